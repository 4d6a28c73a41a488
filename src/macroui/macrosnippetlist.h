#pragma once

// The code list of the macro editor: ready-made snippets that are dragged onto the text (their
// lines are inserted where they are dropped), and text selected in the editor dragged onto the
// list becomes a new snippet. Snippets added last as long as the list (the program) does.

#include <QListWidget>

namespace kelvo {

class MacroSnippetList : public QListWidget {
    Q_OBJECT
public:
    explicit MacroSnippetList(QWidget *parent = nullptr);

    // Where drops are accepted from: the editor's text area.
    void SetSource(QWidget *editor) { m_source = editor; }
    // The code of a snippet, its lines joined by line feeds.
    static QString CodeOf(const QListWidgetItem *item);
    // Appends a snippet with the text as code; its caption is the text's first line.
    void AddSnippet(const QString &code);
    // The snippets' captions again in the language now chosen.
    void Retranslate();
    // Text dropped from the editor (or its text area) becomes a snippet; nothing else does.
    bool AcceptsDropFrom(const QObject *source) const;

protected:
    QMimeData *mimeData(const QList<QListWidgetItem *> &items) const override;
    QStringList mimeTypes() const override;
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dragMoveEvent(QDragMoveEvent *event) override;
    void dropEvent(QDropEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    bool Accepts(const QDropEvent *event) const;

    QWidget *m_source = nullptr;
};

} // namespace kelvo
