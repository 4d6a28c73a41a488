/*
 * Joins an MDI main window to the logic behind it: the form hands itself to the controller and to
 * MainActions as their view, child-window, action and status port, and passes Qt events on to
 * them. Triggers of the named QActions go to MainActions by name, and the logic calls back to set
 * those actions, the status panels and the location windows. The constructor builds everything in
 * a fixed order, Create then runs the start-up step that can fail, and the ribbon loads after the
 * first show. The flags m_closing and m_dyingSubWindow keep callbacks away from windows that are
 * going.
 */
#include "shell/fzelmar.h"

#include "analysis/analysedialogs.h"
#include "base/fileutils.h"
#include "dialogs/desktopopener.h"
#include "dialogs/kelvodialog.h"
#include "editing/actionstate.h"
#include "locationwindow/fnetwerk.h"
#include "locationwindow/objectdialogs.h"
#include "locationwindow/printport.h"
#include "locationwindow/sendservices.h"
#include "locationwindow/windowdialogs.h"
#include "macro/macrocontext.h"
#include "macro/macrorun.h"
#include "macro/macrotrust.h"
#include "macroui/programmacro.h"
#include "model/opties.h"
#include "reports/report.h"
#include "ribbon/ribbonbar.h"
#include "ribbon/ribboncommands.h"
#include "ribbon/ribbonlayout.h"
#include "ribbon/ribbonstatefile.h"
#include "settings/shellinfo.h"
#include "shell/actionlist.h"
#include "shell/helpwindow.h"
#include "shell/infowindows.h"
#include "shell/netwerkformwindow.h"
#include "shell/qtprinter.h"
#include "shell/ribbonbinding.h"
#include "shell/shelltools.h"
#include "shell/versioncheckworker.h"
#include "views/fgrafiek.h"
#include "views/fidetail.h"
#include "views/fmemo.h"
#include "views/fselect1.h"
#include "views/fstringgrid.h"

#include <algorithm>
#include <cstdlib>

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QFontDialog>
#include <QIcon>
#include <QIdentityProxyModel>
#include <QKeyEvent>
#include <QLabel>
#include <QLibraryInfo>
#include <QLocale>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMimeData>
#include <QPageSetupDialog>
#include <QPrintDialog>
#include <QProcess>
#include <QScreen>
#include <QStatusBar>
#include <QStyle>
#include <QTimer>
#include <QTranslator>
#include <QUrl>
#include <QWheelEvent>

namespace kelvo {

namespace {

// Minimum widths in pixels of the status panels, by panel index. CreateStatusBar reads an entry
// for each of its six labels, so the list and that loop have to keep the same length.
constexpr int PanelWidths[] = {150, 100, 100, 150, 200, 500};
// The help of the print and printer set-up dialogs.
constexpr int PrintingHelpContext = 771;

// The files of a file dialog with their sizes and dates in the form of the program's language
// (the default locale) instead of the system's.
class LanguageFileModel : public QIdentityProxyModel {
public:
    using QIdentityProxyModel::QIdentityProxyModel;

    // Only the displayed text of two columns is replaced; the other roles and columns pass
    // through. A file of 1536 bytes reads 1,50 KiB in Dutch and 1.50 KiB in English.
    QVariant data(const QModelIndex &index, int role) const override
    {
        // The cast gives null when the proxy has no source model or one of another kind; the index
        // is then answered by the base class.
        auto *files = qobject_cast<QFileSystemModel *>(sourceModel());
        if (role != Qt::DisplayRole || files == nullptr)
            return QIdentityProxyModel::data(index, role);
        const QModelIndex source = mapToSource(index);
        // These are the columns of QFileSystemModel: 0 name, 1 size, 2 type, 3 date modified.
        constexpr int SizeColumn = 1;
        constexpr int DateColumn = 3;
        if (index.column() == DateColumn)
            return QLocale().toString(files->lastModified(source), QLocale::ShortFormat);
        // A folder keeps the source model's text in the size column; only files get a formatted
        // size.
        if (index.column() == SizeColumn && !files->isDir(source))
            return QLocale().formattedDataSize(files->size(source));
        return QIdentityProxyModel::data(index, role);
    }
};

// Turns Qt's modifier flags into the ss bits that the controller's key and wheel handlers take.
// The bits combine: Ctrl with Shift gives ss::Ctrl | ss::Shift. Other modifiers, such as Meta and
// the keypad flag, are dropped.
unsigned ShiftOf(Qt::KeyboardModifiers modifiers)
{
    unsigned shift = 0;
    if (modifiers & Qt::ShiftModifier)
        shift |= ss::Shift;
    if (modifiers & Qt::AltModifier)
        shift |= ss::Alt;
    if (modifiers & Qt::ControlModifier)
        shift |= ss::Ctrl;
    return shift;
}

// The text viewer of the location windows' long message lists: the program's one viewer.
class MemoTextViewer : public TextViewerPort {
public:
    // Keeps the form by reference and asks it for the memo form at each call, so a memo form that
    // is set later is still found. While there is none, a list is not shown and the caller hears
    // nothing.
    explicit MemoTextViewer(TZelmarForm &main) : m_main(main) {}
    void ShowStringList(const std::string &caption, const TStringList &lines) override
    {
        if (TMemoForm *memo = m_main.MemoForm())
            memo->ShowStringList(QString::fromStdString(caption), lines);
    }

private:
    TZelmarForm &m_main;
};

// The ribbon commands a location window may set, by their field names.
constexpr const char *RibbonFieldNames[] = {"FCmdJaar",          "FCmdModeEdit", "FCmdModeResult",
                                            "FCmdModeResultQAT", "FCmdViewTijd", "FCmdOmtrek",
                                            "FCmdGrootte",       "FCmdTekst",    "FCmdView"};

// The command id of a field name ("FCmdView": CmdView); 0 for none.
int RibbonFieldId(const QString &name)
{
    if (!name.startsWith(QLatin1String("FCmd")))
        return 0;
    const std::string command = name.mid(1).toStdString();
    // A name that merely starts with FCmd still gives 0 when the ribbon has no command of that
    // name.
    const RibbonCommandDef *def = FindRibbonCommand(command);
    return def != nullptr ? def->Id : 0;
}

} // namespace

// A location window is found in two ways: the sub-window's widget is itself a LocationWindow, or
// NetwerkformWindow::Of gives the one that goes with the widget. The result is null for a null
// sub-window and can be null for other contents, so callers test it.
LocationWindow *TZelmarForm::AsLocationWindow(QMdiSubWindow *sub)
{
    if (sub == nullptr)
        return nullptr;
    if (auto *window = dynamic_cast<LocationWindow *>(sub->widget()))
        return window;
    return NetwerkformWindow::Of(sub->widget());
}

// Later objects receive pointers to earlier ones, so the order of the steps matters. A null
// messages or tools makes the form create and own one itself; an object passed in stays the
// caller's and must outlive the form, which keeps only a pointer to it.
TZelmarForm::TZelmarForm(SettingsFolders folders, std::string programFile,
                         std::vector<std::string> arguments, SecretStore &secrets,
                         UserMessagePort *messages, ToolWindowFactory *tools, QWidget *parent)
    : QMainWindow(parent)
{
    setObjectName(QStringLiteral("ZelmarForm"));
    // The location windows show it too, in place of the toolkit's own logo.
    setWindowIcon(QIcon(QStringLiteral(":/icons/kelvo.svg")));
    if (messages == nullptr) {
        m_ownMessagePort = std::make_unique<QtMessagePort>(this);
        messages = m_ownMessagePort.get();
    }
    m_messagePort = messages;
    m_mdi = new QMdiArea(this);
    m_mdi->setObjectName(QStringLiteral("MdiArea"));
    setCentralWidget(m_mdi);
    resize(980, 761);
    setAcceptDrops(true);
    // Comes before the ribbon, which looks its actions up by name through Action; one that did not
    // exist yet would come back as null.
    CreateActions();
    CreateStatusBar();
    m_ribbon = new RibbonBar(
        MainRibbonLayout(), [this](std::string_view name) { return Action(name); },
        RibbonBar::DefaultIconFolder(), this);
    setMenuWidget(m_ribbon);

    m_ribbonTimer = new QTimer(this);
    // One StartRibbonTimer call gives one tick, and a second call before that tick starts the wait
    // again.
    m_ribbonTimer->setSingleShot(true);
    m_versionWorker = new VersionCheckWorker(this);

    // View, children, actions and status all lead back to this form. The controller can call them
    // from the moment it exists, so the MDI area, the actions and the panels are made above.
    MainWindowPorts ports;
    ports.View = this;
    ports.Children = this;
    ports.Actions = this;
    ports.Status = this;
    ports.Messages = m_messagePort;
    ports.Secrets = &secrets;
    m_typeDownloads = std::make_unique<TypeWorkbookDownloads>(this);
    ports.TypeFetch = m_typeDownloads.get();
    m_controller = std::make_unique<MainWindowController>(
        ports, std::move(folders), std::move(programFile), std::move(arguments));
    // Without an available ribbon the controller is given none and no ribbon signals are
    // connected; LoadRibbon then returns at once as well.
    if (m_ribbon->Available()) {
        m_controller->SetRibbon(m_ribbon);
        ConnectRibbon(*m_ribbon, *m_controller, this);
    }
    m_dialogFactory = std::make_unique<QtObjectDialogFactory>(this);
    m_dialogs = std::make_unique<ObjectDialogs>(*m_dialogFactory);
    m_textViewer = std::make_unique<MemoTextViewer>(*this);
    m_services.Dialogs = m_dialogs.get();
    m_services.Klembord = &m_klembord;
    m_services.Macros = &m_textMacros;
    m_services.ReportExists = [](std::string_view naam) { return FindReport(naam) != nullptr; };
    m_services.Messages = m_messagePort;
    m_services.TextViewer = m_textViewer.get();
    m_selecteerForm = new TSelecteerForm(this);
    m_services.Chooser = m_selecteerForm;
    // The memo form goes in as a function, not as a pointer, so that each use reads m_memo as it
    // is at that moment. The report, detail and result ports below take their windows in the same
    // way.
    auto windowDialogs = std::make_unique<QtLocationDialogs>(this, [this] { return m_memo; });
    windowDialogs->SetChooser(m_selecteerForm);
    m_windowDialogs = std::move(windowDialogs);
    // Saved documents go to the desktop's program for them (or to the tests' opener).
    const auto openDocument = [this](const std::string &file) {
        // Looked at on each call, so an opener that is set after construction also counts. It
        // gives no result of its own and is taken as a success.
        if (m_documentOpener) {
            m_documentOpener(file);
            return true;
        }
        return kelvo::OpenWithDesktop(QString::fromStdString(file));
    };
    auto reports = std::make_unique<ProgramReportPort>(
        m_selecteerForm,
        ProgramReportServices{[this] { return m_memo; }, m_messagePort, openDocument});
    reports->SetOwner(this);
    m_reports = std::move(reports);
    m_printPort = std::make_unique<QtPrintPort>(this, m_messagePort);
    m_services.WindowDialogs = m_windowDialogs.get();
    m_detailInfo = std::make_unique<QtDetailInfoPort>(this, [this] { return m_memo; });
    m_resultViews = std::make_unique<QtResultViewPort>(this, [this] { return m_stringGrid; });
    m_services.DetailInfo = m_detailInfo.get();
    m_services.ResultViews = m_resultViews.get();
    m_analyses = std::make_unique<QtAnalysisDialogs>(this, m_messagePort, openDocument);
    m_services.Analyses = m_analyses.get();
    m_services.Reports = m_reports.get();
    m_services.Print = m_printPort.get();
    m_sendServices = std::make_unique<ProgramSendServices>(this, openDocument);
    m_services.Send = m_sendServices->Ports();
    // The default maker of location windows. CreateLocationWindow searches for the sub-window
    // straight after this call, so whatever is put here must return a window that already sits in
    // the MDI area.
    m_factory = [](TZelmarForm &frame) -> LocationWindow * {
        return NetwerkformWindow::Create(frame, frame.Controller(), frame.Messages(),
                                         frame.MemoForm());
    };
    m_macroHost = std::make_unique<MacroHost>();
    m_macroHost->OpenDocument = openDocument;
    m_macroHost->Messages = m_messagePort;
    m_macroHost->ShowNetwerk = [this](TNetwerk &netwerk, const std::string &caption) {
        m_controller->ShowNetwerkInNewWindow(netwerk, caption);
    };
    m_macroPorts = new ProgramMacroPorts(this);
    m_macroPorts->Attach(*m_macroHost);
    // The macro command of the location windows. A macro file acts as a program of the user's:
    // one from elsewhere is asked about first, before the window drops any results (No ends it
    // without a further word).
    m_services.MayRunMacroFile = [this](const std::string &fileName) {
        return MayRunMacroFile(fileName, *m_messagePort);
    };
    m_services.RunMacroFile = [this](const std::string &fileName, TNetwerk &netwerk, TSheet *sheet,
                                     const TCalculationOptions &calc, bool resultMode,
                                     TStringList &output, TStringList &check, TStringList &run) {
        // The inner function takes its arguments by reference, so it is valid only while this call
        // lasts: Run has to call it before returning and may not keep it.
        return m_macroPorts->Run([&] {
            return RunMacroFile(fileName, netwerk, sheet, calc, resultMode, output, check, run,
                                *m_macroHost);
        });
    };

    // The form's own tool windows share the message port, the text viewer and the macro host made
    // above. The contents page of the help is worked out each time it is asked for and not fixed
    // here.
    if (tools == nullptr) {
        auto own = std::make_unique<ShellToolWindows>(
            this, m_controller->Folders(), *m_messagePort, [this] {
                return QString::fromStdString(
                    HelpPageFor(ReadHelpTopics(HelpFolder()), HelpContents, 0, HelpLanguage()));
            });
        own->SetOpener([this](const std::string &target) { return OpenWithDesktop(target); });
        own->SetTextViewer(m_textViewer.get());
        own->SetMacroRuns(m_macroHost.get(), [this](const std::function<bool()> &run) {
            return m_macroPorts->Run(run);
        });
        m_ownTools = std::move(own);
        tools = m_ownTools.get();
    }
    m_tools = tools;
    MainActionPorts actionPorts;
    actionPorts.View = this;
    actionPorts.Children = this;
    actionPorts.Actions = this;
    actionPorts.Messages = m_messagePort;
    actionPorts.Tools = m_tools;
    // Needs the controller and the tool windows, so it comes after both. The connections below and
    // the event filter call it and therefore come later still.
    m_actionsLogic = std::make_unique<MainActions>(*m_controller, actionPorts);

    connect(m_ribbonTimer, &QTimer::timeout, this, [this] { m_controller->RibbonTimerTimer(); });
    connect(m_mdi, &QMdiArea::subWindowActivated, this, [this] { UpdateChildActions(); });
    for (const ActionDef &def : MainWindowActions()) {
        // The lambda keeps its own copy of the name. An action added to the MainWindowActions
        // table is connected by this loop and needs only its handling in MainActions.
        const std::string name(def.Name);
        connect(Action(name), &QAction::triggered, this,
                [this, name] { m_actionsLogic->Execute(name); });
    }
    m_companyTimer = new QTimer(this);
    // 60000 ms: CompanyInfoTimerTimer is called once a minute until the destructor stops the
    // timer. CompanyInfoCheck makes the same call in between.
    m_companyTimer->setInterval(60000);
    connect(m_companyTimer, &QTimer::timeout, this,
            [this] { m_actionsLogic->CompanyInfoTimerTimer(); });
    m_companyTimer->start();
    // A filter on the application also sees the events of dialogs and other windows, which is how
    // eventFilter reaches the file and print dialogs and F1 outside this window. It goes in last
    // because it uses m_actionsLogic.
    qApp->installEventFilter(this);
}

TZelmarForm::~TZelmarForm()
{
    // What could still call into the form is stopped first: the event filter, the timer and the
    // version worker.
    qApp->removeEventFilter(this);
    // The default locale belongs to the whole process and SpeakLocale changes it, so the one kept
    // from before is put back.
    QLocale::setDefault(m_localeBefore);
    m_companyTimer->stop();
    m_versionWorker->Stop();
    // The location windows go before the controller they call back into, asking nothing.
    m_closing = true;
    // The members are destroyed after this body and the MDI area, a child of the form, later
    // still, so without this loop the location windows would outlive the controller. With
    // m_closing set, the destroyed handler made in CreateLocationWindow returns at once. The list
    // is a copy, so deleting while going through it does no harm.
    for (QMdiSubWindow *sub : m_mdi->findChildren<QMdiSubWindow *>())
        delete sub;
}

// The part of start-up that can fail. False means that the controller's FormCreate refused, and
// the actions have then not been brought up to date.
bool TZelmarForm::Create()
{
    if (!m_controller->FormCreate())
        return false;
    m_actionsLogic->UpdateActions();
    return true;
}

void TZelmarForm::SetSplash(TIntroForm *splash)
{
    m_splash = splash;
}

// Only the language counts, not the country: en_GB and en_US both give en.
std::string TZelmarForm::SystemLanguageCode()
{
    return QLocale::languageToCode(QLocale::system().language()).toStdString();
}

// Null for an unknown name. The setters of the action port skip such a name and the getters answer
// false or an empty text, but the constructor and CreateActions use the result unchecked, so the
// names they ask for must be in MainWindowActions.
QAction *TZelmarForm::Action(std::string_view name) const
{
    auto it = m_actions.find(name);
    return it != m_actions.end() ? it->second : nullptr;
}

QLabel *TZelmarForm::Panel(int index) const
{
    return index >= 0 && index < static_cast<int>(m_panels.size()) ? m_panels[index] : nullptr;
}

// Fills m_actions from the MainWindowActions table. The map holds plain pointers; the form owns
// the actions as their QObject parent.
void TZelmarForm::CreateActions()
{
    for (const ActionDef &def : MainWindowActions()) {
        auto *action = new QAction(this);
        action->setObjectName(QString::fromUtf8(def.Name.data(), def.Name.size()));
        action->setProperty("category",
                            QString::fromUtf8(def.Category.data(), def.Category.size()));
        action->setProperty("tag", def.Tag);
        if (!def.Shortcut.empty())
            action->setShortcut(
                QKeySequence(QString::fromUtf8(def.Shortcut.data(), def.Shortcut.size())));
        // A shortcut works only for an action that is attached to a widget. Adding it to the form
        // lets the shortcut work without any menu that shows the action.
        addAction(action);
        m_actions.emplace(std::string(def.Name), action);
    }
    // GoToChildAction1 to GoToChildAction5 have to be in the table, and so does InzoomenAction
    // below. UpdateChildActions runs over the same five numbers.
    for (int tag = 1; tag <= 5; ++tag)
        Action("GoToChildAction" + std::to_string(tag))->setCheckable(true);
    // The plus key: with or without Shift on keyboards where "+" shares the key of "=".
    Action("InzoomenAction")
        ->setShortcuts({QKeySequence(Qt::Key_Plus), QKeySequence(Qt::Key_Equal)});
    RetranslateActions();
}

// The caption in the table is the key of the translation; Qt returns it as it stands when there is
// none. Actions with an empty caption keep the text they have. Captions set while the program runs
// are overwritten here, so the active location window has to give its own again afterwards, as
// changeEvent arranges.
void TZelmarForm::RetranslateActions()
{
    for (const ActionDef &def : MainWindowActions()) {
        if (def.Caption.empty())
            continue;
        // The copy provides the zero-terminated text that translate takes.
        const std::string caption(def.Caption);
        Action(def.Name)->setText(QCoreApplication::translate("Actions", caption.c_str()));
    }
}

void TZelmarForm::CreateStatusBar()
{
    QStatusBar *bar = statusBar();
    bar->setObjectName(QStringLiteral("StatusBar"));
    for (int i = 0; i < 6; ++i) {
        auto *label = new QLabel(bar);
        label->setObjectName(QStringLiteral("Panel%1").arg(i));
        label->setMinimumWidth(PanelWidths[i]);
        label->setFrameShape(QFrame::StyledPanel);
        // Only the last panel, index 5, stretches and takes the width that is left over.
        bar->addWidget(label, i == 5 ? 1 : 0);
        m_panels.push_back(label);
    }
}

// Refreshes the five window entries. It has to run whenever the active window, a title or the set
// of windows changes, hence the calls from the activation, title and destroyed handlers and from
// PopulateChildWindows.
void TZelmarForm::UpdateChildActions()
{
    for (int tag = 1; tag <= 5; ++tag)
        m_controller->GoToChildActionUpdate(tag);
}

// --- MainWindowView -------------------------------------------------------------------------

void TZelmarForm::SetCaption(const std::string &caption)
{
    setWindowTitle(QString::fromStdString(caption));
}

// The box around all screens together. A screen of 1920 x 1080 at (0, 0) with one of 1280 x 1024
// at (1920, 0) gives 0, 0, 3200, 1080. A screen to the left of the main one makes Left negative.
WindowRect TZelmarForm::DesktopRect() const
{
    QRect all;
    for (QScreen *screen : QGuiApplication::screens())
        all = all.united(screen->geometry());
    return {all.left(), all.top(), all.width(), all.height()};
}

void TZelmarForm::PlaceWindow(const WindowRect &rect)
{
    setGeometry(rect.Left, rect.Top, rect.Width, rect.Height);
}

void TZelmarForm::Maximize()
{
    // The flag is added to the present state, so the other state flags are kept.
    setWindowState(windowState() | Qt::WindowMaximized);
}

WindowRect TZelmarForm::CurrentBounds() const
{
    const QRect g = geometry();
    return {g.left(), g.top(), g.width(), g.height()};
}

bool TZelmarForm::IsMaximized() const
{
    return isMaximized();
}

std::vector<std::string> TZelmarForm::OpenFileDialog(const OpenDialogSetup &setup)
{
    // When set, this function answers in place of the dialog. Either way the caller gets a list of
    // names, and the dialog gives an empty one when the user cancels.
    if (m_openDialog)
        return m_openDialog(setup);
    QFileDialog dialog(this, QString::fromStdString(setup.Title),
                       QString::fromStdString(setup.InitialFolder),
                       QString::fromStdString(setup.Filter));
    dialog.setFileMode(setup.MultiSelect ? QFileDialog::ExistingFiles : QFileDialog::ExistingFile);
    dialog.setDefaultSuffix(QString::fromStdString(setup.DefaultExtension));
    dialog.selectFile(QString::fromStdString(setup.FileName));
    std::vector<std::string> files;
    if (dialog.exec() == QDialog::Accepted)
        for (const QString &file : dialog.selectedFiles())
            files.push_back(file.toStdString());
    return files;
}

void TZelmarForm::StartRibbonTimer(int milliseconds)
{
    m_ribbonTimer->start(milliseconds);
}

void TZelmarForm::CloseMainWindow()
{
    // Later, so that a step of start-up that asks for it finishes first.
    QTimer::singleShot(0, this, &QWidget::close);
}

void TZelmarForm::TerminateProgram()
{
    // Ends the process on the spot: no destructors, no exit handlers and no closeEvent run. What
    // closeEvent stores, such as the state of the ribbon, is not stored on this way out.
    std::_Exit(0);
}

bool TZelmarForm::StartDetached(const std::string &program, const std::vector<std::string> &args)
{
    QStringList arguments;
    for (const std::string &arg : args)
        arguments << QString::fromStdString(arg);
    return QProcess::startDetached(QString::fromStdString(program), arguments);
}

std::string TZelmarForm::SystemLanguage() const
{
    return SystemLanguageCode();
}

// The setup goes in as a proposal and comes back as the user's choice; when the dialog is
// cancelled the result is null and the setup is unchanged. The returned handle stays the property
// of the form. The dialogs for printing, printer and page share that one printer, so a setting
// made in one is found again in the next.
PrinterHandle *TZelmarForm::PrintDialog(PrintDialogSetup &setup)
{
    if (m_printDialog)
        return m_printDialog(setup);
    if (!m_printer)
        m_printer = std::make_unique<QtPrinterHandle>();
    QPrintDialog dialog(&m_printer->Printer, this);
    QAbstractPrintDialog::PrintDialogOptions options =
        QAbstractPrintDialog::PrintToFile | QAbstractPrintDialog::PrintShowPageSize;
    // The limits and first values count only when page numbers are offered. With MinPage 1 and
    // MaxPage 12 the user can ask for pages within 1 to 12.
    if (setup.PageNumbers) {
        options |= QAbstractPrintDialog::PrintPageRange;
        dialog.setMinMax(setup.MinPage, setup.MaxPage);
        dialog.setFromTo(setup.FromPage, setup.ToPage);
    }
    if (setup.SelectionOffered)
        options |= QAbstractPrintDialog::PrintSelection;
    dialog.setOptions(options);
    dialog.setPrintRange(setup.Range == PrintRange::Selection ? QAbstractPrintDialog::Selection
                                                              : QAbstractPrintDialog::AllPages);
    if (dialog.exec() != QDialog::Accepted)
        return nullptr;
    switch (dialog.printRange()) {
    case QAbstractPrintDialog::Selection:
        setup.Range = PrintRange::Selection;
        break;
    case QAbstractPrintDialog::PageRange:
        setup.Range = PrintRange::Pages;
        // The page numbers are written back in this case only; for the other ranges they stay as
        // the caller gave them.
        setup.FromPage = dialog.fromPage();
        setup.ToPage = dialog.toPage();
        break;
    default:
        setup.Range = PrintRange::All;
        break;
    }
    return m_printer.get();
}

void TZelmarForm::PrinterSetupDialog()
{
    if (!m_printer)
        m_printer = std::make_unique<QtPrinterHandle>();
    QPrintDialog dialog(&m_printer->Printer, this);
    dialog.setOptions(QAbstractPrintDialog::PrintShowPageSize);
    dialog.setWindowTitle(tr("Printerinstellingen"));
    // The result is not needed: an accepted dialog has already put its choices into the shared
    // printer.
    dialog.exec();
}

void TZelmarForm::PageSetupDialog()
{
    if (!m_printer)
        m_printer = std::make_unique<QtPrinterHandle>();
    QPageSetupDialog dialog(&m_printer->Printer, this);
    dialog.exec();
}

void TZelmarForm::FontDialog()
{
    bool ok = false;
    QFontDialog::getFont(&ok, font(), this);
}

// Only visible windows that are not minimised take part; the others stay where they are.
// CascadeWindows and TileWindows must return a rectangle for each window counted, as the loops
// index them together. With no windows nothing is placed.
void TZelmarForm::ArrangeChildren(ChildArrangement arrangement)
{
    std::vector<QMdiSubWindow *> windows;
    for (QMdiSubWindow *sub : m_mdi->subWindowList(QMdiArea::CreationOrder))
        if (sub->isVisible() && !sub->isMinimized())
            windows.push_back(sub);
    // The rectangles are relative to the viewport of the MDI area, so they start at 0, 0.
    const QRect area = m_mdi->viewport()->rect();
    const WindowRect all{0, 0, area.width(), area.height()};
    const int count = static_cast<int>(windows.size());
    if (arrangement == ChildArrangement::Cascade) {
        // The active window comes last, in front. Each window gets a size of its own: the
        // toolkit's cascade gives a window that was maximised no more than its title bar.
        QMdiSubWindow *active = m_mdi->activeSubWindow();
        const auto it = std::find(windows.begin(), windows.end(), active);
        // Moves the active window to the end and keeps the order of the others: A, B, C, D with B
        // active becomes A, C, D, B.
        if (it != windows.end())
            std::rotate(it, it + 1, windows.end());
        // Each window is shifted by a title bar and a frame width, so that the title of the one
        // behind stays visible. The first window serves to ask the style, when there is one.
        const int step = style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr,
                                              windows.empty() ? nullptr : windows[0]) +
                         style()->pixelMetric(QStyle::PM_MdiSubWindowFrameWidth);
        const std::vector<WindowRect> rects = CascadeWindows(count, all, step);
        for (std::size_t i = 0; i < windows.size(); ++i) {
            windows[i]->showNormal();
            windows[i]->setGeometry(rects[i].Left, rects[i].Top, rects[i].Width, rects[i].Height);
            // Raising in list order puts each window above the one before it, so the active one,
            // now last, ends up in front.
            windows[i]->raise();
        }
        // After the rotation the iterator points to another window; it only tells here whether the
        // active one was in the list. An active window that is minimised is thus not activated
        // again.
        if (active != nullptr && it != windows.end())
            m_mdi->setActiveSubWindow(active);
        return;
    }
    const std::vector<WindowRect> rects =
        TileWindows(count, all, arrangement == ChildArrangement::SideBySide);
    for (std::size_t i = 0; i < windows.size(); ++i) {
        windows[i]->showNormal();
        windows[i]->setGeometry(rects[i].Left, rects[i].Top, rects[i].Width, rects[i].Height);
    }
}

// Calls may nest, and each puts one more cursor on Qt's stack. After two calls and one EndWait the
// depth is 1 and the wait cursor is still shown.
void TZelmarForm::BeginWait()
{
    ++m_waitDepth;
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
}

void TZelmarForm::EndWait()
{
    // A surplus call stops here, since restoring once more could take away an override cursor set
    // elsewhere.
    if (m_waitDepth <= 0)
        return;
    --m_waitDepth;
    QGuiApplication::restoreOverrideCursor();
}

void TZelmarForm::OpenDocument(const std::string &target)
{
    OpenWithDesktop(target);
}

bool TZelmarForm::OpenWithDesktop(const std::string &target)
{
    if (m_documentOpener) {
        m_documentOpener(target);
        return true;
    }
    return kelvo::OpenWithDesktop(QString::fromStdString(target));
}

// A folder set in m_helpFolder wins and is returned as it is, unchecked. Otherwise the first
// candidate that holds contexts.ini is taken: a program in /opt/kelvo/bin with nothing beside it
// can find /opt/kelvo/share/kelvo/help/. A folder found this way ends in a slash, and the text is
// empty when there is none.
std::string TZelmarForm::HelpFolder() const
{
    if (!m_helpFolder.empty())
        return m_helpFolder;
    const QString program = QCoreApplication::applicationDirPath();
    for (const QString &folder :
         {program + QStringLiteral("/help"), program + QStringLiteral("/share/kelvo/help"),
          program + QStringLiteral("/../share/kelvo/help"), QStringLiteral(KELVO_BUILD_HELP_DIR)})
        if (QFileInfo::exists(folder + QStringLiteral("/contexts.ini")))
            return QDir::cleanPath(folder).toStdString() + "/";
    return {};
}

HelpWindow *TZelmarForm::Help() const
{
    return m_help;
}

void TZelmarForm::ShowHelp(const std::string &page)
{
    // The window is made when there is none yet and used again after that, so its opener is set
    // once. The contents page is looked up again on each call.
    if (!m_help) {
        m_help = new HelpWindow(this);
        // Web addresses, and the page itself on request, go to the desktop's browser; without
        // one the user is told so.
        m_help->SetOpener([this](const QUrl &url) {
            // A local file is passed on as a plain path, other addresses as the full text of the
            // URL.
            const QString target = url.isLocalFile() ? url.toLocalFile() : url.toString();
            if (!OpenWithDesktop(target.toStdString()))
                m_messagePort->MessageDlg(tr("Er is geen programma gevonden dat %1 kan openen.")
                                              .arg(target)
                                              .toStdString(),
                                          MsgDlgType::Warning, mb::OK, 0);
            return true;
        });
    }
    const std::string contents =
        HelpPageFor(ReadHelpTopics(HelpFolder()), HelpContents, 0, HelpLanguage());
    m_help->ShowPage(QString::fromStdString(page), QString::fromStdString(contents));
}

void TZelmarForm::SetSplashStatus(int status)
{
    // Start-up can run without a splash window; this call and HideSplash then do nothing.
    if (m_splash)
        m_splash->SetStatus(status);
}

void TZelmarForm::HideSplash()
{
    if (m_splash)
        m_splash->hide();
}

void TZelmarForm::CompanyInfoCheck()
{
    m_actionsLogic->CompanyInfoTimerTimer();
}

// Keeps at most one translator installed: the program's English one or the toolkit's Dutch one.
// The program's own texts are Dutch in the source and need no translator for that language.
void TZelmarForm::SetEnglish(bool english)
{
    // Returns only when the wanted state is complete. In English that is the program's translator
    // present and the toolkit's absent, in Dutch the reverse. The first call for Dutch therefore
    // goes on although m_english is already false, because the toolkit's translator is still to be
    // loaded.
    if (english == m_english && (m_translator != nullptr) == english &&
        (m_qtTranslator != nullptr) != english)
        return;
    if (m_translator) {
        // The application keeps a plain pointer to a translator, so it is taken out before the
        // object is destroyed.
        QCoreApplication::removeTranslator(m_translator.get());
        m_translator.reset();
    }
    if (m_qtTranslator) {
        QCoreApplication::removeTranslator(m_qtTranslator.get());
        m_qtTranslator.reset();
    }
    m_english = false;
    if (english) {
        auto translator = std::make_unique<QTranslator>();
        // When the English file does not load, m_english stays false and the program goes on in
        // Dutch, with the toolkit's Dutch texts from the block below.
        if (translator->load(QStringLiteral(":/i18n/kelvo_en.qm"))) {
            QCoreApplication::installTranslator(translator.get());
            m_translator = std::move(translator);
            m_english = true;
        }
    }
    if (!m_english) {
        // The toolkit's own windows (file, print and colour dialogs, standard buttons) speak
        // Dutch too when its Dutch translation is installed.
        auto qt = std::make_unique<QTranslator>();
        if (qt->load(QStringLiteral("qtbase_nl.qm"),
                     QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
            QCoreApplication::installTranslator(qt.get());
            m_qtTranslator = std::move(qt);
        }
    }
    // Takes m_english and not the argument, so that dates and numbers follow the language really
    // shown, also after a failed load.
    SpeakLocale(m_english);
    RetranslateActions();
}

void TZelmarForm::SpeakLocale(bool english)
{
    // The toolkit writes dates, month names and numbers (the date picker, the file dialog's
    // dates, the charts' thousands) in the form of the language shown: the system's own form
    // when it is of that language, else the language's main one.
    const QLocale::Language language = english ? QLocale::English : QLocale::Dutch;
    // For English, a system set to en_US keeps en_US, while one set to de_DE gets en_GB. For
    // Dutch, nl_BE is kept and any other language gives nl_NL.
    const QLocale system = QLocale::system();
    const QLocale locale =
        system.language() == language
            ? system
            : QLocale(language, english ? QLocale::UnitedKingdom : QLocale::Netherlands);
    if (QLocale() == locale)
        return;
    QLocale::setDefault(locale);
    // Every window made before takes the new form.
    QEvent change(QEvent::LocaleChange);
    QCoreApplication::sendEvent(qApp, &change);
}

void TZelmarForm::StartVersionCheck(const std::string &address)
{
    m_versionWorker->Start(address, [this](const std::string &text) {
        // The answer arrives later and may come when the window is already closing; it is then
        // dropped.
        if (!m_closing)
            m_controller->VersionTextArrived(text);
    });
}

void TZelmarForm::StopVersionCheck()
{
    m_versionWorker->Stop();
}

void TZelmarForm::ApplyOptionsLooks()
{
    if (m_memo != nullptr && GlobalOptions)
        m_memo->SetMarges(GlobalOptions->Plot_MargeBoven, GlobalOptions->Plot_MargeOnder,
                          GlobalOptions->Plot_MargeLinks, GlobalOptions->Plot_MargeRechts);
    // A light grey status bar, and the frame behind the location windows a shade (2.5 % of
    // the lightness) darker than the ribbon.
    statusBar()->setStyleSheet(
        QStringLiteral("QStatusBar { background: #e9ebee; border-top: 1px solid #c8ccd2; }"));
    const QColor ribbon = m_ribbon->palette().color(QPalette::Window);
    const float hue = ribbon.hslHueF();
    const float saturation = ribbon.hslSaturationF();
    // Only the lightness changes: 0.95 becomes 0.925. The clamp keeps a very dark ribbon at 0,
    // where 0.01 would otherwise give a negative value.
    const float lightness = std::clamp(ribbon.lightnessF() - 0.025f, 0.0f, 1.0f);
    m_mdi->setBackground(QColor::fromHslF(hue, saturation, lightness));
}

// --- ChildWindowPort ------------------------------------------------------------------------

std::vector<LocationWindow *> TZelmarForm::ChildWindows()
{
    // Lists the location windows in order of creation. The dying sub-window is told by its address
    // before AsLocationWindow calls any function of it.
    std::vector<LocationWindow *> windows;
    for (QMdiSubWindow *sub : m_mdi->subWindowList(QMdiArea::CreationOrder))
        if (sub != m_dyingSubWindow)
            if (LocationWindow *window = AsLocationWindow(sub))
                windows.push_back(window);
    return windows;
}

LocationWindow *TZelmarForm::ActiveChild()
{
    QMdiSubWindow *sub = m_mdi->activeSubWindow();
    // With nothing active and nothing dying both pointers are null, and the answer is null too.
    return sub != m_dyingSubWindow ? AsLocationWindow(sub) : nullptr;
}

QMdiSubWindow *TZelmarForm::SubWindowOf(LocationWindow *window) const
{
    for (QMdiSubWindow *sub : m_mdi->subWindowList())
        if (sub != m_dyingSubWindow && AsLocationWindow(sub) == window)
            return sub;
    return nullptr;
}

// Returns null when the factory gives no window or when the window has no sub-window in the MDI
// area. The handlers are connected before the window is shown, so that title changes from then on
// reach the window entries.
LocationWindow *TZelmarForm::CreateLocationWindow()
{
    LocationWindow *window = m_factory(*this);
    QMdiSubWindow *sub = SubWindowOf(window);
    if (window == nullptr || sub == nullptr)
        return nullptr;
    // Makes closing delete the window instead of hiding it, which in turn sends the destroyed
    // signal handled below.
    sub->setAttribute(Qt::WA_DeleteOnClose);
    if (sub->widget() != nullptr)
        sub->widget()->setAttribute(Qt::WA_DeleteOnClose);
    sub->setWindowIcon(windowIcon());
    connect(sub, &QObject::destroyed, this, [this, sub] {
        if (m_closing)
            return;
        // The area still lists the sub-window while it is destroyed, when none of its own
        // functions may be called any more: it counts as gone already.
        m_dyingSubWindow = sub;
        if (m_mdi->activeSubWindow() == nullptr)
            m_controller->DisableNetworkItems();
        m_controller->PopulateChildWindows();
        UpdateChildActions();
        // Cleared again because a later sub-window can get the same address and would then be
        // taken for the dying one.
        m_dyingSubWindow = nullptr;
    });
    connect(sub, &QWidget::windowTitleChanged, this, [this] { UpdateChildActions(); });
    // The title can be changed on the sub-window or on the widget inside it, so both are followed.
    if (sub->widget() != nullptr)
        connect(sub->widget(), &QWidget::windowTitleChanged, this,
                [this] { UpdateChildActions(); });
    sub->showMaximized();
    return window;
}

// Deletes the window without a close event, so it is not asked and cannot refuse. RequestClose is
// the way that does ask.
void TZelmarForm::CloseLocationWindow(LocationWindow *window)
{
    // Gone at once, so that the numbering of the next window does not see it.
    QMdiSubWindow *sub = SubWindowOf(window);
    if (sub == nullptr)
        return;
    // Read now, as the sub-window is gone after the next line. Its destroyed handler runs within
    // that delete, so the window entries have been refreshed before another window is activated.
    const bool maximized = sub->isMaximized();
    delete sub;
    // The frame restored the window it showed before; it comes back as it was.
    const QList<QMdiSubWindow *> rest = m_mdi->subWindowList(QMdiArea::ActivationHistoryOrder);
    // The list runs from the longest ago to the latest activated, so the last one is the window
    // used before.
    if (!rest.isEmpty()) {
        m_mdi->setActiveSubWindow(rest.back());
        if (maximized)
            rest.back()->showMaximized();
    }
}

void TZelmarForm::RequestClose(LocationWindow *window)
{
    if (QMdiSubWindow *sub = SubWindowOf(window))
        sub->close();
}

void TZelmarForm::ActivateChild(LocationWindow *window)
{
    if (QMdiSubWindow *sub = SubWindowOf(window)) {
        m_mdi->setActiveSubWindow(sub);
        sub->raise();
        if (sub->widget() != nullptr)
            sub->widget()->setFocus();
        // Back from a dialog the program itself may not be the active window any more.
        activateWindow();
    }
}

// --- ActionPort and StatusPort --------------------------------------------------------------

void TZelmarForm::SetEnabled(std::string_view name, bool enabled)
{
    if (QAction *a = Action(name))
        a->setEnabled(enabled);
}

void TZelmarForm::SetVisible(std::string_view name, bool visible)
{
    if (QAction *a = Action(name))
        a->setVisible(visible);
}

void TZelmarForm::SetChecked(std::string_view name, bool checked)
{
    if (QAction *a = Action(name))
        a->setChecked(checked);
}

void TZelmarForm::SetCaption(std::string_view name, const std::string &caption)
{
    // This text lasts until the next RetranslateActions, which puts the table's caption back for
    // actions that have one.
    if (QAction *a = Action(name))
        a->setText(QString::fromStdString(caption));
}

bool TZelmarForm::Enabled(std::string_view name) const
{
    const QAction *a = Action(name);
    return a != nullptr && a->isEnabled();
}

bool TZelmarForm::Visible(std::string_view name) const
{
    const QAction *a = Action(name);
    return a != nullptr && a->isVisible();
}

bool TZelmarForm::Checked(std::string_view name) const
{
    const QAction *a = Action(name);
    return a != nullptr && a->isChecked();
}

std::string TZelmarForm::Caption(std::string_view name) const
{
    const QAction *a = Action(name);
    return a != nullptr ? a->text().toStdString() : std::string();
}

// Finds the action that a location window wants to set. Names of ribbon commands, such as
// FCmdView, lead to the ribbon's own action and other names to the map of the form. Null tells the
// caller that there is nothing to set.
QAction *TZelmarForm::FrameAction(const QString &name) const
{
    // A location command the location window does not have yet stays as it is: disabled.
    const std::string command = name.toStdString();
    const std::vector<std::string> &locationCommands = NetwerkActionNames();
    const bool isLocationCommand = name.startsWith(QLatin1String("FCmd")) ||
                                   std::find(locationCommands.begin(), locationCommands.end(),
                                             command) != locationCommands.end();
    if (isLocationCommand && !NetwerkformWindow::Implements(command))
        return nullptr;
    if (const int id = RibbonFieldId(name); id != 0) {
        // An id for which the controller has no field counts as absent, as it does in
        // RibbonCommandNames, ViewGalleryLabels and SetGalleryState.
        if (!m_controller->HasField(id))
            return nullptr;
        const RibbonCommand *command = m_ribbon->Command(id);
        return command != nullptr ? command->Action() : nullptr;
    }
    return Action(name.toStdString());
}

void TZelmarForm::SetStatusText(int panel, const QString &text)
{
    if (QLabel *label = Panel(panel))
        label->setText(text);
}

void TZelmarForm::UpdateRecentNetwerken(const std::string &fileNaam)
{
    m_controller->UpdateRecentNetwerken(fileNaam);
}

void TZelmarForm::DisableNetworkItems()
{
    m_controller->DisableNetworkItems();
}

void TZelmarForm::PopulateChildWindows()
{
    m_controller->PopulateChildWindows();
    UpdateChildActions();
}

QStringList TZelmarForm::RibbonCommandNames() const
{
    QStringList names;
    for (const char *field : RibbonFieldNames) {
        const QString name = QString::fromLatin1(field);
        const int id = RibbonFieldId(name);
        if (id != 0 && m_controller->HasField(id))
            names << name;
    }
    return names;
}

QStringList TZelmarForm::ViewGalleryLabels() const
{
    QStringList labels;
    if (!m_controller->HasField(ribbonid::View))
        return labels;
    for (int i = 0; i < m_ribbon->GalleryItemCount(ribbonid::View); ++i)
        labels << QString::fromStdString(m_ribbon->GalleryItemLabel(ribbonid::View, i));
    return labels;
}

// An optional without a value leaves that part of the gallery as it is. The selected item is also
// set for a gallery whose enabled state is held back below.
void TZelmarForm::SetGalleryState(const QString &name, std::optional<bool> enabled,
                                  std::optional<int> selectedItem)
{
    const int id = RibbonFieldId(name);
    if (id == 0 || !m_controller->HasField(id))
        return;
    // The galleries wait for the window's view and text commands: they stay disabled.
    if (enabled && NetwerkformWindow::Implements(name.toStdString()))
        m_ribbon->SetEnabled(id, *enabled);
    if (selectedItem)
        m_ribbon->SetGallerySelectedItem(id, *selectedItem);
}

void TZelmarForm::ShowMessage(MessageKind kind, const QString &text)
{
    // An error gets a Cancel button, a warning and an information an OK button. The answer is not
    // used.
    switch (kind) {
    case MessageKind::Error:
        m_messagePort->MessageDlg(text.toStdString(), MsgDlgType::Error, mb::Cancel, 0);
        break;
    case MessageKind::Warning:
        m_messagePort->MessageDlg(text.toStdString(), MsgDlgType::Warning, mb::OK, 0);
        break;
    case MessageKind::Information:
        m_messagePort->MessageDlg(text.toStdString(), MsgDlgType::Information, mb::OK, 0);
        break;
    }
}

// Writes to the same labels as SetStatusText. An index outside 0 to 5 is ignored, and PanelText
// gives an empty text for it.
void TZelmarForm::SetPanelText(int panel, const std::string &text)
{
    if (QLabel *label = Panel(panel))
        label->setText(QString::fromStdString(text));
}

std::string TZelmarForm::PanelText(int panel) const
{
    const QLabel *label = Panel(panel);
    return label != nullptr ? label->text().toStdString() : std::string();
}

// --- events ---------------------------------------------------------------------------------

void TZelmarForm::showEvent(QShowEvent *event)
{
    QMainWindow::showEvent(event);
    // Show events come again when the window is hidden and shown, while FormShow and the loading
    // of the ribbon belong to the first one only.
    if (m_shown)
        return;
    m_shown = true;
    m_controller->FormShow();
    // The ribbon loads once the window is first shown.
    QTimer::singleShot(0, this, [this] { LoadRibbon(); });
}

// Passes the ribbon's signals on to the controller; ids without a branch in the gallery and toggle
// handlers are ignored. The connections end with the context object, and until then the controller
// must exist, since the lambdas keep a plain pointer to it.
void TZelmarForm::ConnectRibbon(RibbonBar &ribbon, MainWindowController &controller,
                                QObject *context)
{
    MainWindowController *c = &controller;
    connect(&ribbon, &RibbonBar::commandCreated, context, [c](int id) { c->CommandCreated(id); });
    connect(&ribbon, &RibbonBar::gallerySelected, context, [c](int id, RibbonVerb verb, int index) {
        if (id == ribbonid::Tekst)
            c->CmdTekstSelect(verb, index);
        else if (id == ribbonid::View)
            c->CmdViewSelect(verb, index);
    });
    connect(&ribbon, &RibbonBar::toggleExecuted, context, [c](int id, RibbonVerb verb) {
        if (id == ribbonid::ModeEdit)
            c->CmdModeEditToggle(verb);
        else if (id == ribbonid::ModeResult)
            c->CmdModeResultToggle(verb);
        else if (id == ribbonid::ModeResultQAT)
            c->CmdModeResultQATToggle(verb);
    });
    connect(&ribbon, &RibbonBar::recentSelected, context,
            [c](RibbonVerb verb, int index) { c->CmdRecentSelect(verb, index); });
    connect(&ribbon, &RibbonBar::recentPinned, context,
            [c](int index, bool pinned) { c->RecentPinned(index, pinned); });
}

void TZelmarForm::LoadRibbon()
{
    // The call arrives by a timer after the first show, and by then the window may be closing.
    // Loading a second time is prevented as well.
    if (!m_ribbon->Available() || m_ribbon->Loaded() || m_closing)
        return;
    const QString file = QString::fromStdString(RibbonFiles().Read);
    // The saved state goes in before Load, and the controller is told only once the ribbon is
    // loaded.
    m_ribbon->SetState(RibbonBar::ReadState(file, MainRibbonLayout()));
    m_ribbon->Load();
    m_controller->RibbonLoaded();
}

RibbonStateFiles TZelmarForm::RibbonFiles() const
{
    return FindRibbonStateFiles(m_controller->Folders());
}

bool TZelmarForm::RibbonAvailable() const
{
    return m_ribbon->Available();
}

void TZelmarForm::closeEvent(QCloseEvent *event)
{
    // A refusal leaves everything as it was: no flag is set, no timer stopped and nothing saved,
    // so the window can simply go on.
    if (!m_controller->CloseQuery()) {
        event->ignore();
        return;
    }
    // From here on LoadRibbon does nothing, a late version text is dropped, and location windows
    // that are destroyed no longer call the controller.
    m_closing = true;
    m_ribbonTimer->stop();
    // A ribbon that was never loaded has not taken up the saved state; writing its state could
    // replace the user's file with an empty one.
    if (m_ribbon->Loaded()) {
        // A state that could not be saved is lost without a word, as the ribbon's own
        // preferences are; a file of the former name then stays.
        const RibbonStateFiles files = RibbonFiles();
        if (RibbonBar::WriteState(QString::fromStdString(files.Write), m_ribbon->State()))
            RemoveFormerRibbonState(files);
    }
    m_controller->FormClose();
    event->accept();
}

void TZelmarForm::keyPressEvent(QKeyEvent *event)
{
    // The controller sees the key first, but the base class gets it in every case, as FormKeyDown
    // does not report back whether it used it.
    m_controller->FormKeyDown(VirtualKeyOf(*event), ShiftOf(event->modifiers()));
    QMainWindow::keyPressEvent(event);
}

void TZelmarForm::wheelEvent(QWheelEvent *event)
{
    bool handled = false;
    // The location window takes the position on the screen.
    const QPoint at = event->globalPosition().toPoint();
    // The delta is passed in Qt's unit of an eighth of a degree; a notch of a common wheel is 120,
    // negative when turned towards the user.
    m_controller->FormMouseWheel(ShiftOf(event->modifiers()), event->angleDelta().y(), at.x(),
                                 at.y(), handled);
    // An event that was not handled is left unaccepted, as Qt expects from a widget that does not
    // use it.
    event->setAccepted(handled);
}

void TZelmarForm::dragEnterEvent(QDragEnterEvent *event)
{
    if (event->mimeData()->hasUrls())
        event->acceptProposedAction();
}

void TZelmarForm::dropEvent(QDropEvent *event)
{
    // Local files become plain paths and other addresses keep their full text, so the controller
    // can receive both kinds in one list.
    std::vector<std::string> names;
    for (const QUrl &url : event->mimeData()->urls())
        names.push_back(url.isLocalFile() ? url.toLocalFile().toStdString()
                                          : url.toString().toStdString());
    event->acceptProposedAction();
    m_controller->DropFiles(names);
}

bool TZelmarForm::eventFilter(QObject *watched, QEvent *event)
{
    // A dialog may be shown more than once, so each change first looks whether it has been made.
    // The dialog is the parent of the proxy model and deletes it. A help context that a print
    // dialog already has is kept.
    if (event->type() == QEvent::Show) {
        // The toolkit's file dialog writes the files' dates in the system's form, not the
        // language's.
        if (auto *dialog = qobject_cast<QFileDialog *>(watched))
            if (dynamic_cast<LanguageFileModel *>(dialog->proxyModel()) == nullptr)
                dialog->setProxyModel(new LanguageFileModel(dialog));
        // The toolkit's print and page dialogs have the help of printing.
        if (qobject_cast<QPrintDialog *>(watched) != nullptr ||
            qobject_cast<QPageSetupDialog *>(watched) != nullptr)
            if (HelpContextOf(static_cast<QWidget *>(watched)) == 0)
                watched->setProperty(HelpContextProperty, PrintingHelpContext);
    }
    // Other windows ask for help with this event. Context 0 stands for no topic and opens the
    // contents page; any other number opens its topic. True ends the handling here.
    if (event->type() == HelpRequestEvent::EventType()) {
        const int context = static_cast<HelpRequestEvent *>(event)->Context();
        m_actionsLogic->ApplicationHelp(context != 0 ? HelpContext : HelpContents, context);
        event->accept();
        return true;
    }
    // F1 in another window than this one: its help topic, before any shortcut sees the key.
    if ((event->type() == QEvent::ShortcutOverride || event->type() == QEvent::KeyPress) &&
        watched->isWidgetType()) {
        // The casts rely on the two tests above: both event types carry a QKeyEvent, and the
        // watched object is a widget and not, for example, a QWindow.
        auto *key = static_cast<QKeyEvent *>(event);
        QWidget *target = static_cast<QWidget *>(watched)->window();
        // Shift with the plus key zooms the location a little (the window's own key). The X11
        // key mapper also offers "+" typed with Shift as a plain "+", the zoom-in shortcut, so
        // the key is claimed before any shortcut sees it.
        if (event->type() == QEvent::ShortcutOverride && target == this &&
            (key->key() == Qt::Key_Plus || key->key() == Qt::Key_Equal) &&
            key->modifiers() == Qt::ShiftModifier && ActiveChild() != nullptr) {
            // Accepting the override makes Qt deliver the key as an ordinary key press instead of
            // running the shortcut, so it can reach keyPressEvent and FormKeyDown.
            event->accept();
            return true;
        }
        // In this window F1 is left alone and goes the usual way of keys and shortcuts. Elsewhere
        // it comes by twice: the override is claimed first, and the key press that follows opens
        // the help.
        if (key->key() == Qt::Key_F1 && key->modifiers() == Qt::NoModifier && target != this) {
            if (event->type() == QEvent::ShortcutOverride) {
                event->accept();
                return true;
            }
            // The key arrives first at the widget that has the focus.
            const int context = HelpContextOf(static_cast<QWidget *>(watched));
            m_actionsLogic->ApplicationHelp(context != 0 ? HelpContext : HelpContents, context);
            // Stops the key at the first widget; otherwise it could climb to the parents, and each
            // would open the help again.
            return true;
        }
    }
    return QMainWindow::eventFilter(watched, event);
}

void TZelmarForm::changeEvent(QEvent *event)
{
    // Qt sends this event to the top-level windows after a translator is installed or removed, so
    // SetEnglish leads here too. The plain captions must come first, because FormActivate then
    // writes over some of them.
    if (event->type() == QEvent::LanguageChange) {
        RetranslateActions();
        // The captions the active location window gives the commands (the repeat command
        // named after its last calculation, the undo steps, the window entries) come back over
        // the plain ones just set.
        if (!m_closing)
            if (LocationWindow *child = ActiveChild())
                child->FormActivate();
    }
    QMainWindow::changeEvent(event);
}

} // namespace kelvo
