/*
 * Runs the window in which a macro is written, searched, printed and run. User commands are
 * actions kept by name; their handlers pass the work to the controller, the text editor or the
 * form itself, and ribbon commands are linked to the same actions as the ribbon reports them. The
 * controller in turn works through the form, which hands over and replaces the text, asks for file
 * names, shows output and passes a run on to RunMacro. Messages, viewer and file dialogs can be
 * replaced from outside. The actions must exist before editor signals and ribbon commands look
 * them up.
 */
#include "macroui/fmacro.h"

#include "base/fileutils.h"
#include "dialogs/dialogports.h"
#include "dialogs/kelvodialog.h"
#include "dialogs/qtext.h"
#include "editing/locationports.h"
#include "macro/macrorun.h"
#include "macroui/frealmemo.h"
#include "macroui/macroribbon.h"
#include "macroui/macrosnippetlist.h"
#include "macroui/macrotextedit.h"
#include "ribbon/ribbonbar.h"
#include "ui_fmacro.h"
#include "views/fmemo.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QEvent>
#include <QFileDialog>
#include <QGridLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QTextBlock>
#include <QTextDocument>
#include <QVBoxLayout>

namespace kelvo {

namespace {

// The text viewer of the output when the program gives none.
class OwnViewer : public TextViewerPort {
public:
    // The memo window gets the form as its parent and is not deleted here; ShowOutput makes this
    // viewer once and keeps it, so later output goes to the same window.
    explicit OwnViewer(QWidget *parent) : m_memo(new TMemoForm(parent)) {}
    void ShowStringList(const std::string &caption, const TStringList &lines) override
    {
        m_memo->ShowStringList(Q(caption), lines);
    }

private:
    TMemoForm *m_memo;
};

// The boxes of the controller go wherever the form sends its messages at the time.
class ForwardingMessages : public UserMessagePort {
public:
    explicit ForwardingMessages(std::function<UserMessagePort &()> target)
        : m_target(std::move(target))
    {
    }
    int MessageDlg(const std::string &text, MsgDlgType type, unsigned buttons,
                   int helpContext) override
    {
        return m_target().MessageDlg(text, type, buttons, helpContext);
    }
    int MessageDlgWithDetails(const std::string &text, const std::string &details, MsgDlgType type,
                              unsigned buttons, int helpContext) override
    {
        return m_target().MessageDlgWithDetails(text, details, type, buttons, helpContext);
    }

private:
    // Asked again for each box instead of keeping a reference, because SetPorts may change the
    // form's port while the controller goes on using this one object.
    std::function<UserMessagePort &()> m_target;
};

// The actions with their captions (translated in the context of the form) and keys.
struct ActionDef {
    // Ties this table to AddAction, RibbonLinks and UpdateEditActions by spelling alone: an action
    // whose name is not found here gets neither a key nor a caption.
    const char *Name;
    // The untranslated text; RetranslateActions looks it up again at each change of language, so
    // the table itself stays constant.
    const char *Caption;
    // Empty for an action without a key of its own; AddAction then sets no shortcut.
    const char *Key;
};
constexpr ActionDef ActionDefs[] = {
    {"FileNewAction", QT_TRANSLATE_NOOP("kelvo::TMacroForm", "Nieuw"), "Ctrl+N"},
    {"FileOpenAction", QT_TRANSLATE_NOOP("kelvo::TMacroForm", "Openen"), "Ctrl+O"},
    {"FileSaveAction", QT_TRANSLATE_NOOP("kelvo::TMacroForm", "Opslaan"), "Ctrl+S"},
    {"FileSaveAs1", QT_TRANSLATE_NOOP("kelvo::TMacroForm", "Opslaan als"), ""},
    {"PrintDlg1", QT_TRANSLATE_NOOP("kelvo::TMacroForm", "Afdrukken"), "Ctrl+P"},
    {"FileClose", QT_TRANSLATE_NOOP("kelvo::TMacroForm", "Afsluiten"), ""},
    {"FileCloseAction", QT_TRANSLATE_NOOP("kelvo::TMacroForm", "Sluiten"), ""},
    {"RunAction", QT_TRANSLATE_NOOP("kelvo::TMacroForm", "Uitvoeren"), "F9"},
    {"HelpAction", QT_TRANSLATE_NOOP("kelvo::TMacroForm", "Help"), "F1"},
    {"AdvMemoCut1", QT_TRANSLATE_NOOP("kelvo::TMacroForm", "Knippen"), "Ctrl+X"},
    {"AdvMemoCopy1", QT_TRANSLATE_NOOP("kelvo::TMacroForm", "Kopiëren"), "Ctrl+C"},
    {"AdvMemoPaste1", QT_TRANSLATE_NOOP("kelvo::TMacroForm", "Plakken"), "Ctrl+V"},
    {"AdvMemoUndo1", QT_TRANSLATE_NOOP("kelvo::TMacroForm", "Ongedaan maken"), "Ctrl+Z"},
    {"AdvMemoRedo1", QT_TRANSLATE_NOOP("kelvo::TMacroForm", "Opnieuw"), "Ctrl+Y"},
    {"AdvMemoSelectAll1", QT_TRANSLATE_NOOP("kelvo::TMacroForm", "Alles selecteren"), "Ctrl+A"},
    {"SearchAction", QT_TRANSLATE_NOOP("kelvo::TMacroForm", "Zoeken"), "Ctrl+F"},
    {"ReplaceAction", QT_TRANSLATE_NOOP("kelvo::TMacroForm", "Vervangen"), "Ctrl+H"},
};

// Ribbon commands kept with a caption of their own, and those linked to an action.
struct RibbonCaption {
    int Id;
    const char *Caption;
};
// Translated in the context "Ribbon", not in that of the form. An id belongs either here or in
// RibbonLinks: CommandCreated looks here first and stops at a match, so an id in both would never
// be linked to its action.
constexpr RibbonCaption RibbonCaptions[] = {
    {macroribbon::TabStart, QT_TRANSLATE_NOOP("Ribbon", "Start")},
    {macroribbon::GroupBewerken, QT_TRANSLATE_NOOP("Ribbon", "Bewerken")},
    {macroribbon::GroupKlembord, QT_TRANSLATE_NOOP("Ribbon", "Klembord")},
    {macroribbon::GroupUitvoeren, QT_TRANSLATE_NOOP("Ribbon", "Uitvoeren")},
    {macroribbon::Recent, QT_TRANSLATE_NOOP("Ribbon", "Onlangs geopend")},
};
struct RibbonLink {
    int Id;
    const char *Action;
};
// The action names must be ones the constructor adds, since CommandCreated passes the result of
// the lookup on without testing it for null.
constexpr RibbonLink RibbonLinks[] = {
    {macroribbon::Undo, "AdvMemoUndo1"},
    {macroribbon::Redo, "AdvMemoRedo1"},
    {macroribbon::Open, "FileOpenAction"},
    {macroribbon::Save, "FileSaveAction"},
    {macroribbon::Help, "HelpAction"},
    {macroribbon::Exit, "FileClose"},
    {macroribbon::Cut, "AdvMemoCut1"},
    {macroribbon::Copy, "AdvMemoCopy1"},
    {macroribbon::Paste, "AdvMemoPaste1"},
    {macroribbon::SaveAs, "FileSaveAs1"},
    {macroribbon::New, "FileNewAction"},
    {macroribbon::Print, "PrintDlg1"},
    {macroribbon::Zoeken, "SearchAction"},
    {macroribbon::Vervangen, "ReplaceAction"},
    {macroribbon::SelectAll, "AdvMemoSelectAll1"},
    {macroribbon::Uitvoeren, "RunAction"},
};

} // namespace

// --- find and replace -------------------------------------------------------------------------

MacroSearchDialog::MacroSearchDialog(QWidget *parent,
                                     std::function<bool(bool replace, bool all)> act)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("SearchDialog"));
    auto *grid = new QGridLayout(this);
    m_findLabel = new QLabel(this);
    m_find = new QLineEdit(this);
    m_find->setObjectName(QStringLiteral("FindEdit"));
    m_find->setMinimumWidth(240);
    m_replaceLabel = new QLabel(this);
    m_replace = new QLineEdit(this);
    m_replace->setObjectName(QStringLiteral("ReplaceEdit"));
    m_case = new QCheckBox(this);
    m_next = new QPushButton(this);
    m_next->setDefault(true);
    m_replaceOne = new QPushButton(this);
    m_replaceAll = new QPushButton(this);
    m_close = new QPushButton(this);
    // As buddies, the letters marked with & in the labels move the focus to the fields beside
    // them.
    m_findLabel->setBuddy(m_find);
    m_replaceLabel->setBuddy(m_replace);
    grid->addWidget(m_findLabel, 0, 0);
    grid->addWidget(m_find, 0, 1);
    grid->addWidget(m_replaceLabel, 1, 0);
    grid->addWidget(m_replace, 1, 1);
    grid->addWidget(m_case, 2, 0, 1, 2);
    auto *buttons = new QVBoxLayout;
    buttons->addWidget(m_next);
    buttons->addWidget(m_replaceOne);
    buttons->addWidget(m_replaceAll);
    buttons->addWidget(m_close);
    buttons->addStretch(1);
    grid->addLayout(buttons, 0, 2, 4, 1);
    grid->setRowStretch(3, 1);
    // One button serves both modes and looks at the mode when clicked, not when connected: after
    // Prepare(true) it replaces one occurrence, after Prepare(false) it only finds the next.
    connect(m_next, &QPushButton::clicked, this, [act, this] {
        if (m_replaceMode)
            act(true, false);
        else
            act(false, false);
    });
    connect(m_replaceOne, &QPushButton::clicked, this, [act] { act(true, false); });
    connect(m_replaceAll, &QPushButton::clicked, this, [act] { act(true, true); });
    connect(m_close, &QPushButton::clicked, this, &QDialog::close);
    // The widgets were made without texts; this gives them their first ones, by the same path a
    // change of language takes.
    Retranslate();
}

void MacroSearchDialog::Retranslate()
{
    setWindowTitle(m_replaceMode ? tr("Vervangen") : tr("Zoeken"));
    m_findLabel->setText(tr("&Zoeken naar:"));
    m_replaceLabel->setText(tr("&Vervangen door:"));
    m_case->setText(tr("&Hoofdlettergevoelig"));
    m_next->setText(m_replaceMode ? tr("Volgende &vervangen") : tr("Volgende &zoeken"));
    m_replaceOne->setText(tr("&Vervangen"));
    m_replaceAll->setText(tr("&Alles vervangen"));
    m_close->setText(tr("Sluiten"));
}

void MacroSearchDialog::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange)
        Retranslate();
    QDialog::changeEvent(event);
}

// Sets the one dialog up for finding or for replacing before it is shown. An empty text leaves the
// previous search text in place, so a search can be repeated without typing it again.
void MacroSearchDialog::Prepare(bool replace, const QString &text)
{
    m_replaceMode = replace;
    m_replaceLabel->setVisible(replace);
    m_replace->setVisible(replace);
    // Hidden in both modes, as the default button already replaces a single occurrence in replace
    // mode.
    m_replaceOne->setVisible(false);
    m_replaceAll->setVisible(replace);
    if (!text.isEmpty())
        m_find->setText(text);
    // Selected whole, so that typing at once overwrites the old search text.
    m_find->selectAll();
    m_find->setFocus();
    // The window title and the default button's caption depend on the mode set above, so they are
    // renewed before the size is fitted to them and to the rows now visible.
    Retranslate();
    adjustSize();
}

// --- the form ---------------------------------------------------------------------------------

TMacroForm::TMacroForm(QWidget *parent) : QDialog(parent), ui(std::make_unique<Ui::TMacroForm>())
{
    ui->setupUi(this);
    setWindowFlag(Qt::WindowMaximizeButtonHint, true);
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    // Room the window gains goes to pane 0, while pane 1 keeps its size. The 760 and 220 below are
    // shares of the room there is: a splitter of another size divides it in about that proportion.
    ui->Splitter->setStretchFactor(0, 1);
    ui->Splitter->setStretchFactor(1, 0);
    ui->Splitter->setSizes({760, 220});
    ui->CodeList->SetSource(ui->AdvMemo1);

    // The order counts: m_messages needs the form's own port to point to, and the controller is
    // given the forwarding port by reference, so both must exist before the controller is made.
    m_ownMessages = std::make_unique<QtMessagePort>(this);
    m_messages = m_ownMessages.get();
    m_forward =
        std::make_unique<ForwardingMessages>([this]() -> UserMessagePort & { return *m_messages; });
    // The form is passed twice because it serves the controller in two roles. A run comes back
    // through the last argument to RunLines, which chooses the host.
    m_controller = std::make_unique<MacroEditorController>(
        *this, *this, *m_forward,
        [this](const TStringList &lines, TNetwerk &netwerk, TSheet *sheet,
               const TCalculationOptions &calc, bool resultMode, TStringList &output,
               TStringList &check, TStringList &run) {
            return RunLines(lines, netwerk, sheet, calc, resultMode, output, check, run);
        });

    MacroTextEdit *editor = ui->AdvMemo1;
    AddAction("FileNewAction", [this] { m_controller->FileNew(); });
    AddAction("FileOpenAction", [this] { m_controller->FileOpen(); });
    AddAction("FileSaveAction", [this] { m_controller->FileSave(); });
    AddAction("FileSaveAs1", [this] { m_controller->FileSaveAs(); });
    AddAction("PrintDlg1", [this] { PrintDlg1Execute(); });
    // FileClose closes the window, which leads to reject and its question about unsaved text;
    // FileCloseAction below closes the text through the controller instead.
    AddAction("FileClose", [this] { close(); });
    AddAction("FileCloseAction", [this] { m_controller->FileClose(); });
    AddAction("RunAction", [this] { m_controller->Run(); });
    AddAction("HelpAction", [] { RequestHelp(900); });
    AddAction("AdvMemoCut1", [editor] { editor->cut(); });
    AddAction("AdvMemoCopy1", [editor] { editor->copy(); });
    AddAction("AdvMemoPaste1", [editor] { editor->paste(); });
    AddAction("AdvMemoUndo1", [editor] { editor->undo(); });
    AddAction("AdvMemoRedo1", [editor] { editor->redo(); });
    AddAction("AdvMemoSelectAll1", [editor] { editor->selectAll(); });
    AddAction("SearchAction", [this] { ShowSearch(false); });
    AddAction("ReplaceAction", [this] { ShowSearch(true); });
    RetranslateActions();

    // Connected after the actions are added: UpdateEditActions uses them without a null test, so a
    // signal arriving earlier would end in a null pointer.
    connect(editor, &QPlainTextEdit::undoAvailable, this, [this] { UpdateEditActions(); });
    connect(editor, &QPlainTextEdit::redoAvailable, this, [this] { UpdateEditActions(); });
    connect(editor, &QPlainTextEdit::copyAvailable, this, [this] { UpdateEditActions(); });
    connect(editor, &QPlainTextEdit::selectionChanged, this, [this] { UpdateEditActions(); });
    // Whether pasting is possible can change without any edit here, as when another program copies
    // something, so the clipboard is watched as well.
    connect(QGuiApplication::clipboard(), &QClipboard::dataChanged, this,
            [this] { UpdateEditActions(); });

    // m_search is used inside its own callback. That works because the callback reads the member
    // through the form when a button is clicked, long after the assignment is done. The result
    // tells whether something was found or replaced.
    m_search = new MacroSearchDialog(this, [this](bool replace, bool all) {
        const QString text = m_search->FindEdit()->text();
        const bool caseSensitive = m_search->CaseCheckBox()->isChecked();
        if (!replace)
            return FindNext(text, caseSensitive);
        return Replace(text, m_search->ReplaceEdit()->text(), caseSensitive, all) > 0;
    });

    RegisterMacroRibbonCommands();
    // The lookup given to the ribbon finds no action for any name; actions are tied to commands in
    // CommandCreated instead.
    m_ribbon = new RibbonBar(
        MacroRibbonLayout(), [](std::string_view) -> QAction * { return nullptr; },
        RibbonBar::DefaultIconFolder(), this);
    m_ribbon->setObjectName(QStringLiteral("MacroRibbon"));
    // The ribbon keeps its own height; the text takes what the window gains.
    m_ribbon->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    ui->MainLayout->insertWidget(0, m_ribbon, 0);
    ui->MainLayout->setStretchFactor(ui->Splitter, 1);
    // Connected before Load, so that a command reported while the ribbon loads is not missed. The
    // actions already exist by then, which CommandCreated needs for its links.
    connect(m_ribbon, &RibbonBar::commandCreated, this, [this](int id) { CommandCreated(id); });
    // Only Execute opens the file; any other verb the ribbon sends for a recent item has no
    // effect.
    connect(m_ribbon, &RibbonBar::recentSelected, this, [this](RibbonVerb verb, int index) {
        if (verb == RibbonVerb::Execute)
            m_controller->OpenRecent(index);
    });
    m_ribbon->Load();
    UpdateEditActions();
    editor->setFocus();
}

// Defined here because deleting the form's ui object needs the complete type from ui_fmacro.h.
TMacroForm::~TMacroForm() = default;

// Makes an action owned by the form, gives it the key its name has in ActionDefs and files it
// under that name for Action. The caption is left to RetranslateActions, so an action added after
// that call would stay without one.
QAction *TMacroForm::AddAction(const char *name, std::function<void()> handler)
{
    auto *action = new QAction(this);
    action->setObjectName(QString::fromLatin1(name));
    for (const ActionDef &def : ActionDefs) {
        // Compared as string_view, so the characters count and not the addresses of the two
        // literals. A key goes in only when there is one: RunAction gets F9, FileSaveAs1 none.
        if (std::string_view(def.Name) == name && def.Key[0] != '\0') {
            action->setShortcut(QKeySequence(QString::fromLatin1(def.Key)));
        }
    }
    // Adding the action to the form itself makes its shortcut work in this window, whether or not
    // a widget shows the action.
    addAction(action);
    connect(action, &QAction::triggered, this, [handler = std::move(handler)] { handler(); });
    m_actions[name] = action;
    return action;
}

void TMacroForm::RetranslateActions()
{
    for (const ActionDef &def : ActionDefs) {
        if (QAction *action = Action(def.Name))
            action->setText(tr(def.Caption));
    }
}

// Null for a name that was never added; callers that use the result directly rely on the
// constructor having added it.
QAction *TMacroForm::Action(const char *name) const
{
    auto it = m_actions.find(std::string_view(name));
    return it != m_actions.end() ? it->second : nullptr;
}

MacroTextEdit *TMacroForm::Editor() const
{
    return ui->AdvMemo1;
}

MacroSnippetList *TMacroForm::CodeList() const
{
    return ui->CodeList;
}

// Null brings back the form's own: messages at once, the viewer when ShowOutput next needs it. The
// form stores the pointers without taking ownership, so the ports must outlive their use here.
void TMacroForm::SetPorts(UserMessagePort *messages, TextViewerPort *viewer)
{
    m_messages = messages != nullptr ? messages : m_ownMessages.get();
    m_viewer = viewer;
}

// An empty function brings back the Qt dialog, as both dialog methods test theirs before each use.
void TMacroForm::SetFileDialogs(FileDialogFunction open, FileDialogFunction save)
{
    m_openDialog = std::move(open);
    m_saveDialog = std::move(save);
}

// Brings the edit actions into line with the editor: undo and redo follow the document's history,
// cut and copy the selection. Copy stays possible in a read-only text, cut does not. Linked ribbon
// commands follow the actions.
void TMacroForm::UpdateEditActions()
{
    MacroTextEdit *editor = ui->AdvMemo1;
    const bool selection = editor->textCursor().hasSelection();
    Action("AdvMemoUndo1")->setEnabled(editor->document()->isUndoAvailable());
    Action("AdvMemoRedo1")->setEnabled(editor->document()->isRedoAvailable());
    Action("AdvMemoCut1")->setEnabled(selection && !editor->isReadOnly());
    Action("AdvMemoCopy1")->setEnabled(selection);
    Action("AdvMemoPaste1")->setEnabled(editor->canPaste());
}

// Gives a command its own translated caption or links it to an action, whichever table holds its
// id.
void TMacroForm::CommandCreated(int id)
{
    RibbonCommand *command = m_ribbon->Command(id);
    if (command == nullptr)
        return;
    for (const RibbonCaption &caption : RibbonCaptions) {
        if (caption.Id == id) {
            m_ribbon->SetCaption(
                id, QCoreApplication::translate("Ribbon", caption.Caption).toStdString());
            return;
        }
    }
    for (const RibbonLink &link : RibbonLinks) {
        if (link.Id == id) {
            // The command runs the action and shows its caption and state from now on.
            command->LinkTo(Action(link.Action), false);
            return;
        }
    }
    // CmdInfo, CmdQAT and CmdOptions are left alone.
}

// --- showing and closing ----------------------------------------------------------------------

void TMacroForm::Setup(TNetwerk *netwerk, TSheet *sheet)
{
    m_controller->Setup(netwerk, sheet);
}

void TMacroForm::SetMarges(double boven, double onder, double links, double rechts)
{
    m_controller->SetMarges(boven, onder, links, rechts);
}

void TMacroForm::SetDirOptie(const std::string &folder)
{
    m_controller->SetDirOptie(folder);
}

// Lets the controller prepare itself first, since that may change the text or the state the edit
// actions are then set from.
void TMacroForm::FormShow()
{
    m_controller->FormShow();
    // A change of language shows in the kept captions.
    for (const RibbonCaption &caption : RibbonCaptions)
        m_ribbon->SetCaption(caption.Id,
                             QCoreApplication::translate("Ribbon", caption.Caption).toStdString());
    UpdateEditActions();
    ui->AdvMemo1->setFocus();
}

// FormShow comes first because exec returns only when the window is closed. Leaving through reject
// gives false.
bool TMacroForm::ShowModal()
{
    FormShow();
    return exec() == QDialog::Accepted;
}

// QDialog's close event calls this, so the close button and FileClose both pass through here.
// Returning early leaves the window visible, and the close event is then ignored.
void TMacroForm::reject()
{
    // Closing asks about unsaved text; the window stays when the text was not closed.
    if (!m_controller->FormCloseQuery())
        return;
    // Hidden only once closing is agreed, so that a refused close leaves the search window as it
    // was.
    m_search->hide();
    QDialog::reject();
}

// QDialog would take a plain Escape as reject and close the editor; here the key is consumed
// without effect. All other keys, Escape with a modifier included, keep their usual meaning.
void TMacroForm::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

void TMacroForm::changeEvent(QEvent *event)
{
    // The action texts also carry the linked ribbon captions along; the ribbon captions that
    // belong to no action are renewed in FormShow.
    if (event->type() == QEvent::LanguageChange)
        RetranslateActions();
    QDialog::changeEvent(event);
}

// --- the text -----------------------------------------------------------------------------------

TStringList TMacroForm::Lines() const
{
    TStringList lines;
    const QTextDocument *document = ui->AdvMemo1->document();
    // An empty document still holds one empty block. Without this test it would give one empty
    // line instead of none.
    if (document->isEmpty())
        return lines;
    // One line for each block, so a closing line break counts: the text "a" followed by a line
    // break gives two lines, "a" and an empty one. SetLines turns those two back into the same
    // text.
    for (QTextBlock block = document->begin(); block.isValid(); block = block.next())
        lines.push_back(block.text().toStdString());
    return lines;
}

// Replaces the whole text, which also clears the undo history. Each entry must be free of line
// breaks, or Lines will give back more entries than were put in.
void TMacroForm::SetLines(const TStringList &lines)
{
    QStringList text;
    for (const std::string &line : lines)
        text << Q(line);
    ui->AdvMemo1->setPlainText(text.join(QLatin1Char('\n')));
}

bool TMacroForm::Modified() const
{
    return ui->AdvMemo1->document()->isModified();
}

// The editor's MarkSaved goes along with clearing the mark only; setting it leaves what the editor
// holds as saved alone.
void TMacroForm::SetModified(bool modified)
{
    ui->AdvMemo1->document()->setModified(modified);
    if (!modified)
        ui->AdvMemo1->MarkSaved();
}

// --- the window around the text -----------------------------------------------------------------

void TMacroForm::SetCaption(const std::string &caption)
{
    setWindowTitle(Q(ShownName(caption)));
}

void TMacroForm::SetRunEnabled(bool enabled)
{
    Action("RunAction")->setEnabled(enabled);
}

void TMacroForm::SetCodeListVisible(bool visible)
{
    ui->CodeList->setVisible(visible);
}

void TMacroForm::SetRecentItems(const std::vector<MacroRecentItem> &items)
{
    std::vector<RecentRibbonItem> recent;
    for (const MacroRecentItem &item : items)
        recent.push_back({item.Label, item.Description, false});
    m_ribbon->SetRecentItems(recent);
}

// An empty result means the user cancelled.
std::string TMacroForm::OpenFileDialog(const MacroFileDialog &dialog)
{
    if (m_openDialog)
        return m_openDialog(dialog);
    return QFileDialog::getOpenFileName(this, Q(dialog.Title), Q(dialog.Folder), Q(dialog.Filter))
        .toStdString();
}

std::string TMacroForm::SaveFileDialog(const MacroFileDialog &dialog)
{
    if (m_saveDialog)
        return m_saveDialog(dialog);
    // A dialog object instead of the static call, because only the object takes a default suffix:
    // with "txt" as suffix, a typed name "a" comes back as "a.txt".
    QFileDialog chooser(this, Q(dialog.Title), Q(dialog.Folder), Q(dialog.Filter));
    chooser.setAcceptMode(QFileDialog::AcceptSave);
    chooser.setDefaultSuffix(Q(dialog.DefaultExtension));
    if (chooser.exec() != QDialog::Accepted || chooser.selectedFiles().isEmpty())
        return {};
    return chooser.selectedFiles().front().toStdString();
}

// Without a viewer from SetPorts the form's own is made on first use and kept.
void TMacroForm::ShowOutput(const std::string &caption, const TStringList &lines)
{
    if (m_viewer == nullptr) {
        if (!m_ownViewer)
            m_ownViewer = std::make_unique<OwnViewer>(this);
        m_ownViewer->ShowStringList(caption, lines);
        return;
    }
    m_viewer->ShowStringList(caption, lines);
}

// Qt stacks override cursors, so each call needs its own EndWait: after two calls and one EndWait
// the wait cursor still shows.
void TMacroForm::BeginWait()
{
    ++m_waiting;
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
}

void TMacroForm::EndWait()
{
    // The count keeps a surplus call from taking away a cursor that another part of the program
    // has set.
    if (m_waiting > 0) {
        --m_waiting;
        QGuiApplication::restoreOverrideCursor();
    }
}

void TMacroForm::BringToFront()
{
    raise();
    activateWindow();
    // The debug window the run showed stays in front of the editor, with the focus.
    MacroHost *host = m_host != nullptr ? m_host : m_ownHost.get();
    // The cast gives null both when there is no debug window and when it is of another kind; the
    // editor then stays in front.
    if (auto *debug = host != nullptr ? dynamic_cast<TRealMemoForm *>(host->Debug) : nullptr) {
        debug->BringToFront();
    }
}

// Runs the lines with the host set from outside or, failing that, with one of the form's own. That
// one is made on the first run and reused, so BringToFront can still reach the debug window
// afterwards.
bool TMacroForm::RunLines(const TStringList &lines, TNetwerk &netwerk, TSheet *sheet,
                          const TCalculationOptions &calc, bool resultMode, TStringList &output,
                          TStringList &check, TStringList &run)
{
    MacroHost *host = m_host;
    if (host == nullptr) {
        if (!m_ownHost)
            m_ownHost = std::make_unique<MacroHost>();
        host = m_ownHost.get();
    }
    // Holds the parameters by reference, so a wrapper must call it before it returns and must not
    // keep it for later.
    const auto go = [&] {
        return RunMacro(lines, netwerk, sheet, calc, resultMode, output, check, run, *host);
    };
    return m_wrapper ? m_wrapper(go) : go();
}

// --- find and replace ---------------------------------------------------------------------------

void TMacroForm::ShowSearch(bool replace)
{
    const QString selected = ui->AdvMemo1->textCursor().selectedText();
    // The search field is a single line. Qt marks the line ends in a selection with the paragraph
    // separator, so a selection over several lines is dropped, and Prepare then keeps the old
    // search text.
    m_search->Prepare(replace, selected.contains(QChar::ParagraphSeparator) ? QString() : selected);
    m_search->show();
    m_search->raise();
    m_search->activateWindow();
}

// Searches from the cursor to the end of the text and does not go on from the top. With a
// selection the search starts behind it, so repeated calls step from match to match. When nothing
// is found the cursor stays where it was.
bool TMacroForm::FindNext(const QString &text, bool caseSensitive)
{
    if (text.isEmpty())
        return false;
    const QTextDocument::FindFlags flags =
        caseSensitive ? QTextDocument::FindCaseSensitively : QTextDocument::FindFlags();
    const QTextCursor found =
        ui->AdvMemo1->document()->find(text, ui->AdvMemo1->textCursor(), flags);
    if (found.isNull()) {
        ShowMessage(*m_messages, MsgDlgType::Information,
                    tr("Document doorzocht. De zoektekst is niet gevonden."), mb::OK);
        return false;
    }
    ui->AdvMemo1->setTextCursor(found);
    return true;
}

// Replaces one occurrence, or with all every one from the cursor to the end of the text; what
// stands before the cursor is left alone. Gives the number replaced, 0 for an empty search text,
// which also shows no message.
int TMacroForm::Replace(const QString &text, const QString &with, bool caseSensitive, bool all)
{
    if (text.isEmpty())
        return 0;
    const QTextDocument::FindFlags flags =
        caseSensitive ? QTextDocument::FindCaseSensitively : QTextDocument::FindFlags();
    QTextDocument *document = ui->AdvMemo1->document();
    QTextCursor cursor = ui->AdvMemo1->textCursor();
    // The whole selection must equal the text sought, with case treated as in the search itself; a
    // selection that merely contains it is not replaced.
    const auto same = [&](const QString &selected) {
        return selected.compare(text, caseSensitive ? Qt::CaseSensitive : Qt::CaseInsensitive) == 0;
    };
    int replaced = 0;
    // Makes all replacements one step for undo. The block belongs to the document, not to this
    // cursor object, so the endEditBlock below still closes it after cursor has been assigned
    // another position.
    cursor.beginEditBlock();
    // A selection that is the text sought is replaced first.
    if (cursor.hasSelection() && same(cursor.selectedText())) {
        cursor.insertText(with);
        ++replaced;
    }
    while (all || replaced == 0) {
        QTextCursor found = document->find(text, cursor, flags);
        if (found.isNull())
            break;
        cursor = found;
        if (!all) {
            // One replaced: the next one is shown selected.
            cursor.insertText(with);
            ++replaced;
            // In "ab ab" with the cursor at 0, replacing "ab" by "x" gives "x ab" with the second
            // "ab" selected. The next call finds that selection equal to the text sought and
            // replaces it without searching.
            const QTextCursor next = document->find(text, cursor, flags);
            if (!next.isNull())
                cursor = next;
            break;
        }
        // Leaves the cursor behind the inserted text, so a replacement that contains the search
        // text is not searched again and the loop ends. With "a" replaced by "aa", "aba" becomes
        // "aabaa" from the start of the text, and the count is 2.
        cursor.insertText(with);
        ++replaced;
    }
    cursor.endEditBlock();
    // textCursor gave a copy, so the editor moves only when the cursor is handed back.
    ui->AdvMemo1->setTextCursor(cursor);
    if (replaced == 0)
        ShowMessage(*m_messages, MsgDlgType::Information, tr("Tekst niet gevonden."), mb::OK);
    return replaced;
}

// --- printing -----------------------------------------------------------------------------------

std::vector<MacroPrintedLine> TMacroForm::PrintTo(QPrinter &printer, bool selectionOnly)
{
    QStringList lines;
    if (selectionOnly) {
        // selectedText holds paragraph separators where the text has line breaks, so a split on
        // the line feed would leave the selection in one piece.
        lines = ui->AdvMemo1->textCursor().selectedText().split(QChar::ParagraphSeparator);
    } else {
        for (const std::string &line : Lines())
            lines << Q(line);
    }
    // Puts the origin at the corner of the paper instead of the printable area, so that the
    // margins count from the paper's edge. It is set before the lines are laid out.
    printer.setFullPage(true);
    const MacroEditorController &c = *m_controller;
    const MacroPrintMargins margins{c.MargeBoven(), c.MargeOnder(), c.MargeLinks(),
                                    c.MargeRechts()};
    return PrintMacroLines(printer, printer.resolution(), printer.resolution(), lines, margins,
                           ui->AdvMemo1->font());
}

// Prints to the printer that a function set from outside gives, or to the one chosen in the Qt
// dialog. A null printer means cancelled, and nothing is printed.
void TMacroForm::PrintDlg1Execute()
{
    bool selectionOnly = false;
    QPrinter *printer = nullptr;
    if (m_printDialog) {
        printer = m_printDialog(selectionOnly);
    } else {
        // Kept between calls, so the settings made in the dialog are there the next time.
        if (!m_printer)
            m_printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
        QPrintDialog dialog(m_printer.get(), this);
        // Printing the selection is offered only when there is one.
        dialog.setOption(QAbstractPrintDialog::PrintSelection,
                         ui->AdvMemo1->textCursor().hasSelection());
        dialog.setOption(QAbstractPrintDialog::PrintToFile, true);
        dialog.setOption(QAbstractPrintDialog::PrintShowPageSize, true);
        if (dialog.exec() == QDialog::Accepted) {
            printer = m_printer.get();
            selectionOnly = dialog.printRange() == QAbstractPrintDialog::Selection;
        }
    }
    if (printer != nullptr)
        PrintTo(*printer, selectionOnly);
}

} // namespace kelvo
