/*
 * Shows code snippets as list items and exchanges them with the editor as plain text by drag and
 * drop. Each item keeps its code in one data role, and a built-in one also keeps its Dutch caption
 * in another, from which the shown text is translated again when the language changes. Drags out
 * of the list carry the code, while drops are checked against the widget given to SetSource before
 * they become new items.
 */
#include "macroui/macrosnippetlist.h"

#include "macro/macrosyntax.h"

#include <QCoreApplication>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMimeData>

namespace kelvo {

namespace {

// Holds the full code, which is what is dragged; the item's text is only a caption.
constexpr int CodeRole = Qt::UserRole;
constexpr int CaptionRole = Qt::UserRole + 1; // the Dutch caption of a built-in snippet

} // namespace

MacroSnippetList::MacroSnippetList(QWidget *parent) : QListWidget(parent)
{
    setObjectName(QStringLiteral("CodeList"));
    setDragEnabled(true);
    setAcceptDrops(true);
    setDropIndicatorShown(false);
    setDragDropMode(QAbstractItemView::DragDrop);
    setDefaultDropAction(Qt::CopyAction);
    setSelectionMode(QAbstractItemView::SingleSelection);
    for (const MacroSnippet &snippet : MacroSnippets()) {
        QStringList lines;
        for (std::string_view line : snippet.Lines) {
            lines << QString::fromUtf8(line.data(), static_cast<qsizetype>(line.size()));
        }
        auto *item = new QListWidgetItem(this);
        item->setData(CodeRole, lines.join(QLatin1Char('\n')));
        item->setData(CaptionRole,
                      QString::fromUtf8(snippet.Caption.data(),
                                        static_cast<qsizetype>(snippet.Caption.size())));
    }
    // The built-in items have no text or tooltip until this call gives them both.
    Retranslate();
}

void MacroSnippetList::Retranslate()
{
    for (int row = 0; row < count(); ++row) {
        QListWidgetItem *entry = item(row);
        const QString caption = entry->data(CaptionRole).toString();
        // Snippets added by the user have no caption role, so their text is left as it is in every
        // language. Built-in ones are translated from the stored Dutch, not from the text shown,
        // which may already be a translation.
        if (!caption.isEmpty()) {
            entry->setText(
                QCoreApplication::translate("MacroEditor", caption.toUtf8().constData()));
        }
        entry->setToolTip(entry->data(CodeRole).toString());
    }
}

void MacroSnippetList::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange) {
        Retranslate();
    }
    QListWidget::changeEvent(event);
}

QString MacroSnippetList::CodeOf(const QListWidgetItem *item)
{
    return item != nullptr ? item->data(CodeRole).toString() : QString();
}

void MacroSnippetList::AddSnippet(const QString &code)
{
    auto *entry = new QListWidgetItem(this);
    // Only the caption is trimmed; the code keeps its indentation.
    entry->setText(code.section(QLatin1Char('\n'), 0, 0).trimmed());
    entry->setData(CodeRole, code);
    entry->setToolTip(code);
}

QStringList MacroSnippetList::mimeTypes() const
{
    // Offering plain text alone lets a text editor take the snippet as ordinary text.
    return {QStringLiteral("text/plain")};
}

// Joins the code of the dragged items with line feeds. The caller takes ownership of the returned
// object.
QMimeData *MacroSnippetList::mimeData(const QList<QListWidgetItem *> &items) const
{
    auto *data = new QMimeData;
    QStringList codes;
    for (const QListWidgetItem *entry : items) {
        codes << CodeOf(entry);
    }
    data->setText(codes.join(QLatin1Char('\n')));
    return data;
}

bool MacroSnippetList::AcceptsDropFrom(const QObject *source) const
{
    // Refuses everything until SetSource is called. The source is null for a drag from another
    // program; the parent test admits the editor's viewport, a child of the editor.
    return m_source != nullptr && source != nullptr &&
           (source == m_source || source->parent() == m_source);
}

bool MacroSnippetList::Accepts(const QDropEvent *event) const
{
    return AcceptsDropFrom(event->source()) && event->mimeData()->hasText();
}

void MacroSnippetList::dragEnterEvent(QDragEnterEvent *event)
{
    if (Accepts(event)) {
        // A copy, because a move would make the editor delete the dragged text from the macro.
        event->setDropAction(Qt::CopyAction);
        event->accept();
    } else {
        event->ignore();
    }
}

void MacroSnippetList::dragMoveEvent(QDragMoveEvent *event)
{
    if (Accepts(event)) {
        event->setDropAction(Qt::CopyAction);
        event->accept();
    } else {
        event->ignore();
    }
}

void MacroSnippetList::dropEvent(QDropEvent *event)
{
    if (!Accepts(event)) {
        event->ignore();
        return;
    }
    // The base class is not called, so it cannot insert items of its own.
    AddSnippet(event->mimeData()->text());
    event->setDropAction(Qt::CopyAction);
    event->accept();
}

} // namespace kelvo
