#pragma once

// What a user can read in a window: every text of every widget shown (captions, labels,
// buttons, group titles, tabs, list and table items with their headers, menus, tooltips, charts,
// read-only text areas), each with where it stands, and the word lists that tell the two
// languages of the program apart.

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QAction>
#include <QChart>
#include <QChartView>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFile>
#include <QFileDialog>
#include <QFontDatabase>
#include <QFontDialog>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLegendMarker>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QRegularExpression>
#include <QSpinBox>
#include <QStackedWidget>
#include <QTabBar>
#include <QTextDocument>
#include <QTextEdit>
#include <QToolButton>
#include <QValueAxis>
#include <QWidget>
#include <QXmlStreamReader>
#include <QtEndian>

namespace kelvo::testutil {

struct ShownText {
    QString Where;
    QString Text;
};

// A widget the user can see once its window is shown: nothing on the way up is hidden, but the
// pages of a stack (a tab page not chosen now) count as shown.
inline bool Shown(const QWidget *widget)
{
    for (const QWidget *w = widget; w != nullptr; w = w->parentWidget()) {
        if (w->isWindow())
            return !w->isHidden() || w == widget;
        if (w->isHidden() && qobject_cast<const QStackedWidget *>(w->parentWidget()) == nullptr)
            return false;
    }
    return true;
}

inline QString PlainText(const QString &text)
{
    if (!Qt::mightBeRichText(text))
        return text;
    QTextDocument document;
    document.setHtml(text);
    return document.toPlainText();
}

class TextHarvest {
public:
    // Every text of the window and of everything on it.
    void Window(QWidget *window, const QString &where)
    {
        const QString place =
            where + QLatin1Char('/') +
            (window->objectName().isEmpty() ? QString::fromLatin1(window->metaObject()->className())
                                            : window->objectName());
        Add(place, window->windowTitle());
        Widget(window, place);
        for (QWidget *w : window->findChildren<QWidget *>())
            if (Shown(w) && (!w->isWindow() || qobject_cast<QMenu *>(w) != nullptr))
                Widget(w, place);
    }

    // The entries of a menu and its submenus.
    void Menu(QMenu *menu, const QString &where)
    {
        if (menu == nullptr || !m_menus.insert(menu).second)
            return;
        // A menu fills or renames its entries as it opens.
        emit menu->aboutToShow();
        Add(where, menu->title());
        for (QAction *action : menu->actions())
            Action(action, where);
    }

    void Action(QAction *action, const QString &where)
    {
        if (action == nullptr || action->isSeparator() || !action->isVisible())
            return;
        Add(where, action->text());
        if (action->toolTip() != action->text() &&
            action->toolTip() != QString(action->text()).remove(QLatin1Char('&')))
            Add(where, action->toolTip());
        Add(where, action->statusTip());
        Menu(action->menu(), where + QLatin1Char('/') + action->text());
    }

    const std::vector<ShownText> &Texts() const { return m_texts; }

private:
    static bool FontList(const QComboBox &combo)
    {
        if (combo.count() == 0)
            return false;
        const QStringList families = QFontDatabase::families();
        for (int i = 0; i < combo.count(); ++i)
            if (!families.contains(combo.itemText(i)))
                return false;
        return true;
    }

    void Add(const QString &where, const QString &text)
    {
        const QString plain = PlainText(text).trimmed();
        if (plain.isEmpty())
            return;
        if (m_seen.insert({where, plain}).second)
            m_texts.push_back({where, plain});
    }

    void Widget(QWidget *w, const QString &window)
    {
        const QString where =
            window + QLatin1Char('/') +
            (w->objectName().isEmpty() ? QString::fromLatin1(w->metaObject()->className())
                                       : w->objectName());
        Add(where, w->toolTip());
        Add(where, w->statusTip());
        Add(where, w->whatsThis());
        if (auto *label = qobject_cast<QLabel *>(w)) {
            Add(where, label->text());
        } else if (auto *button = qobject_cast<QAbstractButton *>(w)) {
            Add(where, button->text());
        } else if (auto *group = qobject_cast<QGroupBox *>(w)) {
            Add(where, group->title());
        } else if (auto *tabs = qobject_cast<QTabBar *>(w)) {
            for (int i = 0; i < tabs->count(); ++i) {
                if (!tabs->isTabVisible(i))
                    continue;
                Add(where, tabs->tabText(i));
                Add(where, tabs->tabToolTip(i));
            }
        } else if (auto *combo = qobject_cast<QComboBox *>(w)) {
            // A list of the machine's fonts is data: its names ("Lato Black") are no words of
            // the program's own.
            if (!FontList(*combo))
                for (int i = 0; i < combo->count(); ++i)
                    Add(where, combo->itemText(i));
        } else if (auto *edit = qobject_cast<QLineEdit *>(w)) {
            Add(where, edit->placeholderText());
            if (edit->isReadOnly())
                Add(where, edit->text());
        } else if (auto *spin = qobject_cast<QSpinBox *>(w)) {
            Add(where, spin->prefix());
            Add(where, spin->suffix());
            Add(where, spin->specialValueText());
        } else if (auto *spin = qobject_cast<QDoubleSpinBox *>(w)) {
            Add(where, spin->prefix());
            Add(where, spin->suffix());
            Add(where, spin->specialValueText());
        } else if (auto *text = qobject_cast<QPlainTextEdit *>(w)) {
            if (text->isReadOnly())
                Lines(where, text->toPlainText());
        } else if (auto *text = qobject_cast<QTextEdit *>(w)) {
            if (text->isReadOnly())
                Lines(where, text->toPlainText());
        } else if (auto *view = qobject_cast<QAbstractItemView *>(w)) {
            // The files a file dialog lists, with the system's names of their types, are the
            // user's, not the program's; the families, styles and sizes of the fonts a font
            // dialog lists are the machine's.
            if (qobject_cast<QFileDialog *>(w->window()) == nullptr &&
                !(qobject_cast<QFontDialog *>(w->window()) != nullptr &&
                  std::string_view(w->metaObject()->className()) == "QFontListView"))
                Items(view, where);
        } else if (auto *chart = qobject_cast<QChartView *>(w)) {
            Chart(chart->chart(), where);
        } else if (auto *menu = qobject_cast<QMenu *>(w)) {
            Menu(menu, where);
        }
        if (qobject_cast<QMenu *>(w) == nullptr)
            for (QAction *action : w->actions())
                Action(action, where);
        if (auto *button = qobject_cast<QAbstractButton *>(w))
            if (auto *tool = qobject_cast<QToolButton *>(button))
                Menu(tool->menu(), where);
    }

    void Lines(const QString &where, const QString &text)
    {
        for (const QString &line : text.split(QLatin1Char('\n')))
            Add(where, line);
    }

    void Items(QAbstractItemView *view, const QString &where)
    {
        QAbstractItemModel *model = view->model();
        if (model == nullptr || qobject_cast<QHeaderView *>(view) != nullptr)
            return;
        auto *table = view->findChild<QHeaderView *>();
        (void)table;
        for (int c = 0; c < model->columnCount(); ++c)
            Add(where, model->headerData(c, Qt::Horizontal).toString());
        const int rows = std::min(model->rowCount(), 300);
        for (int r = 0; r < rows; ++r) {
            const QString header = model->headerData(r, Qt::Vertical).toString();
            // Numbered rows say nothing.
            if (!header.contains(QRegularExpression(QStringLiteral("^\\d+$"))))
                Add(where, header);
            for (int c = 0; c < model->columnCount(); ++c) {
                const QModelIndex index = model->index(r, c);
                Add(where, model->data(index, Qt::DisplayRole).toString());
                Add(where, model->data(index, Qt::ToolTipRole).toString());
                Children(model, index, where, 1);
            }
        }
    }

    void Children(QAbstractItemModel *model, const QModelIndex &parent, const QString &where,
                  int depth)
    {
        if (depth > 4 || !model->hasChildren(parent))
            return;
        const int rows = std::min(model->rowCount(parent), 300);
        for (int r = 0; r < rows; ++r)
            for (int c = 0; c < model->columnCount(parent); ++c) {
                const QModelIndex index = model->index(r, c, parent);
                Add(where, model->data(index, Qt::DisplayRole).toString());
                Children(model, index, where, depth + 1);
            }
    }

    void Chart(QChart *chart, const QString &where)
    {
        if (chart == nullptr)
            return;
        Add(where, chart->title());
        for (QAbstractAxis *axis : chart->axes())
            Add(where, axis->titleText());
        for (QAbstractSeries *series : chart->series())
            Add(where, series->name());
    }

    std::vector<ShownText> m_texts;
    std::set<std::pair<QString, QString>> m_seen;
    std::set<QMenu *> m_menus;
};

// The words of a text, in lower case: runs of letters, without the mnemonic marks.
inline QStringList WordsOf(const QString &text)
{
    // File names and paths are the user's, in no language; one or two letters (units, "en" in a
    // path) tell no language apart.
    static const QRegularExpression path(QStringLiteral("\\S*/\\S*"));
    QString plain = text;
    plain.remove(path);
    plain.replace(QStringLiteral("&&"), QStringLiteral("\x01"));
    plain.remove(QLatin1Char('&'));
    QStringList words;
    static const QRegularExpression word(QStringLiteral("[\\p{L}]+"));
    for (auto it = word.globalMatch(plain); it.hasNext();)
        if (const QString w = it.next().captured(); w.size() > 2)
            words << w.toLower();
    return words;
}

// The texts of the program's translation file: each Dutch source with its English.
struct TranslationPairs {
    std::vector<std::pair<QString, QString>> Pairs;
};

inline TranslationPairs ReadTsFile(const QString &fileName)
{
    TranslationPairs pairs;
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        return pairs;
    QXmlStreamReader xml(&file);
    QString source;
    while (!xml.atEnd()) {
        xml.readNext();
        if (!xml.isStartElement())
            continue;
        if (xml.name() == QLatin1String("source"))
            source = xml.readElementText();
        else if (xml.name() == QLatin1String("translation") ||
                 xml.name() == QLatin1String("numerusform"))
            pairs.Pairs.emplace_back(source, xml.readElementText());
    }
    return pairs;
}

// The English kept beside the sources (context, Dutch, English per line).
inline void ReadTsvFile(const QString &fileName, TranslationPairs &pairs)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        return;
    for (const QByteArray &line : file.readAll().split('\n')) {
        const QList<QByteArray> fields = line.split('\t');
        if (fields.size() >= 3)
            pairs.Pairs.emplace_back(QString::fromUtf8(fields[1]), QString::fromUtf8(fields[2]));
    }
}

// The words only one side of the pairs uses: with dutch true the words of the Dutch texts that
// no English text holds, else the other way round.
inline std::set<QString> OwnWords(const TranslationPairs &pairs, bool dutch)
{
    std::set<QString> own;
    std::set<QString> other;
    for (const auto &[nl, en] : pairs.Pairs) {
        for (const QString &w : WordsOf(dutch ? nl : en))
            own.insert(w);
        for (const QString &w : WordsOf(dutch ? en : nl))
            other.insert(w);
    }
    std::set<QString> result;
    std::set_difference(own.begin(), own.end(), other.begin(), other.end(),
                        std::inserter(result, result.end()));
    return result;
}

// The source texts of a Qt translation file (.qm) with a translation that differs from them:
// the English a window of the toolkit shows when that translation is not loaded.
inline std::set<QString> QmSourceTexts(const QString &fileName)
{
    std::set<QString> sources;
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        return sources;
    const QByteArray data = file.readAll();
    constexpr int MagicLength = 16;
    int pos = MagicLength;
    const auto u32 = [&](int at) {
        return qFromBigEndian<quint32>(reinterpret_cast<const uchar *>(data.constData() + at));
    };
    while (pos + 5 <= data.size()) {
        const auto tag = static_cast<uchar>(data[pos]);
        const int length = static_cast<int>(u32(pos + 1));
        const int start = pos + 5;
        pos = start + length;
        if (tag != 0x69 || pos > data.size()) // the messages
            continue;
        int at = start;
        QString source;
        QString translation;
        while (at < pos) {
            const auto t = static_cast<uchar>(data[at++]);
            if (t == 1) { // end of a message
                if (!source.isEmpty() && translation != source)
                    sources.insert(source);
                source.clear();
                translation.clear();
                continue;
            }
            const quint32 n = u32(at);
            at += 4;
            if (t == 3 && n != 0xffffffff) { // a translation, UTF-16 big endian
                translation = QString();
                for (quint32 i = 0; i + 1 < n; i += 2)
                    translation += QChar(qFromBigEndian<quint16>(
                        reinterpret_cast<const uchar *>(data.constData() + at + i)));
                at += static_cast<int>(n);
            } else if (t == 6) { // the source text, UTF-8
                source = QString::fromUtf8(data.constData() + at, static_cast<int>(n));
                at += static_cast<int>(n);
            } else if (t != 5 && n != 0xffffffff) { // 5: an obsolete field of four bytes
                at += static_cast<int>(n);
            }
        }
    }
    return sources;
}

} // namespace kelvo::testutil
