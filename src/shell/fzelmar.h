#pragma once

// The main window: a frame of location windows (one sub-window each) with the action list and a
// status bar of six panels. Its logic lives in MainWindowController; this class turns Qt's
// events into controller calls and lends the controller its actions, panels, child windows,
// dialogs and timers.

#include "dialogs/dialogports.h"
#include "dialogs/typedownload.h"
#include "editing/klembord.h"
#include "locationwindow/netwerkframe.h"
#include "ribbon/ribbonstatefile.h"
#include "shell/mainactions.h"
#include "shell/mainports.h"
#include "shell/mainwindowcontroller.h"
#include "shell/textmacros.h"
#include "shell/toolwindows.h"

#include <functional>
#include <map>
#include <memory>

#include <QLocale>
#include <QMainWindow>
#include <QPointer>

class QAction;
class QLabel;
class QMdiArea;
class QMdiSubWindow;
class QTimer;
class QTranslator;

namespace kelvo {

class MacroHost;
class ProgramMacroPorts;
class ProgramSendServices;
class QtPrinterHandle;
class RibbonBar;
class SecretStore;
class TIntroForm;
class TMemoForm;
class TSelecteerForm;
class TStringGridForm;
class QtDetailInfoPort;
class QtResultViewPort;
class QtAnalysisDialogs;
class VersionCheckWorker;
class HelpWindow;

class TZelmarForm : public QMainWindow,
                    public MainWindowView,
                    public ChildWindowPort,
                    public ActionPort,
                    public StatusPort,
                    public NetwerkFrame {
    Q_OBJECT
public:
    // Makes a location window in a sub-window of the frame's area and answers it; null when
    // none was made. The program makes the drawing and editing window.
    using LocationWindowFactory = std::function<LocationWindow *(TZelmarForm &)>;

    // messages: the message port to use (null for message boxes); tools: the tool windows
    // (null for the program's own).
    TZelmarForm(SettingsFolders folders, std::string programFile,
                std::vector<std::string> arguments, SecretStore &secrets,
                UserMessagePort *messages = nullptr, ToolWindowFactory *tools = nullptr,
                QWidget *parent = nullptr);
    ~TZelmarForm() override;

    // Runs the creation steps; false when the program was ended for an update.
    bool Create();

    MainWindowController &Controller() { return *m_controller; }
    MainActions &Actions() { return *m_actionsLogic; }
    // The splash window of the start; it may be gone already.
    void SetSplash(TIntroForm *splash);
    // The primary language of the user's locale as a two-letter code ("nl", "de", "en").
    static std::string SystemLanguageCode();
    UserMessagePort &Messages() { return *m_messagePort; }
    void SetMemoForm(TMemoForm *memo) { m_memo = memo; }
    // The shared table window (the program body's; one of its own is made when none is set).
    void SetStringGridForm(TStringGridForm *grid) { m_stringGrid = grid; }
    // The location windows' own dialogs, the text viewer and the save dialog (the program's
    // unless set); location windows made afterwards use them.
    void SetWindowDialogs(LocationDialogPort *dialogs) { m_services.WindowDialogs = dialogs; }
    void SetLocationWindowFactory(LocationWindowFactory factory) { m_factory = std::move(factory); }
    // The open dialog of tests; the program shows a file dialog.
    void SetOpenDialog(std::function<std::vector<std::string>(const OpenDialogSetup &)> dialog)
    {
        m_openDialog = std::move(dialog);
    }
    // The print dialog of tests; the program shows the platform's print dialog.
    void SetPrintDialog(std::function<PrinterHandle *(PrintDialogSetup &)> dialog)
    {
        m_printDialog = std::move(dialog);
    }
    // Where documents and web addresses go in tests; the program opens them on the desktop.
    void SetDocumentOpener(std::function<void(const std::string &)> opener)
    {
        m_documentOpener = std::move(opener);
    }
    // What outlives the program's macro runs: workbook 0 of a run is opened as documents are
    // (OpenDocument), a location a macro shows appears in a new location window.
    MacroHost &ProgramMacroHost() { return *m_macroHost; }
    // The debug window, the question of INPUT and the guard of the program's macro runs.
    ProgramMacroPorts &MacroPorts() { return *m_macroPorts; }
    // Mail, FTP, export and comparison services of the location windows.
    ProgramSendServices &SendServices() { return *m_sendServices; }
    // The help folder of tests; the program looks beside itself.
    void SetHelpFolder(std::string folder) { m_helpFolder = std::move(folder); }
    QTimer *CompanyInfoTimer() const { return m_companyTimer; }
    // The help window; null until help was first asked for.
    HelpWindow *Help() const;
    QAction *Action(std::string_view name) const;
    TMemoForm *MemoForm() const { return m_memo; }
    // The generic list chooser of the program, made with the main window.
    TSelecteerForm *SelecteerForm() const { return m_selecteerForm; }
    // The windows of the location windows' result views: the detail results, and the table
    // and chart windows.
    QtDetailInfoPort &DetailInfoWindow() const { return *m_detailInfo; }
    QtResultViewPort &ResultViewWindows() const { return *m_resultViews; }
    // The analysis dialogs of one circuit.
    QtAnalysisDialogs &AnalysisDialogs() const { return *m_analyses; }
    // The window of a sub-window of the area; null for none.
    static LocationWindow *AsLocationWindow(QMdiSubWindow *sub);
    QLabel *Panel(int index) const;

    // MainWindowView
    void SetCaption(const std::string &caption) override;
    WindowRect DesktopRect() const override;
    void PlaceWindow(const WindowRect &rect) override;
    void Maximize() override;
    WindowRect CurrentBounds() const override;
    bool IsMaximized() const override;
    std::vector<std::string> OpenFileDialog(const OpenDialogSetup &setup) override;
    PrinterHandle *PrintDialog(PrintDialogSetup &setup) override;
    void PrinterSetupDialog() override;
    void PageSetupDialog() override;
    void FontDialog() override;
    void ArrangeChildren(ChildArrangement arrangement) override;
    void BeginWait() override;
    void EndWait() override;
    void OpenDocument(const std::string &target) override;
    std::string HelpFolder() const override;
    void ShowHelp(const std::string &page) override;
    std::string HelpLanguage() const override { return m_english ? "en" : "nl"; }
    void StartRibbonTimer(int milliseconds) override;
    void CloseMainWindow() override;
    void TerminateProgram() override;
    bool StartDetached(const std::string &program, const std::vector<std::string> &args) override;
    std::string SystemLanguage() const override;
    void SetEnglish(bool english) override;
    bool RibbonAvailable() const override;
    void StartVersionCheck(const std::string &address) override;
    void StopVersionCheck() override;
    void SetSplashStatus(int status) override;
    void HideSplash() override;
    void ApplyOptionsLooks() override;
    void CompanyInfoCheck() override;

    // ChildWindowPort
    std::vector<LocationWindow *> ChildWindows() override;
    LocationWindow *ActiveChild() override;
    LocationWindow *CreateLocationWindow() override;
    void CloseLocationWindow(LocationWindow *window) override;
    void RequestClose(LocationWindow *window) override;
    void ActivateChild(LocationWindow *window) override;

    // ActionPort
    void SetEnabled(std::string_view name, bool enabled) override;
    void SetVisible(std::string_view name, bool visible) override;
    void SetChecked(std::string_view name, bool checked) override;
    void SetCaption(std::string_view name, const std::string &caption) override;
    bool Enabled(std::string_view name) const override;
    bool Visible(std::string_view name) const override;
    bool Checked(std::string_view name) const override;
    std::string Caption(std::string_view name) const override;

    // StatusPort
    void SetPanelText(int panel, const std::string &text) override;
    std::string PanelText(int panel) const override;

    // NetwerkFrame: what the location windows reach of the main window.
    QMdiArea *MdiArea() const override { return m_mdi; }
    QAction *FrameAction(const QString &name) const override;
    void SetStatusText(int panel, const QString &text) override;
    void PopulateChildWindows() override;
    void UpdateRecentNetwerken(const std::string &fileNaam) override;
    void DisableNetworkItems() override;
    QStringList RibbonCommandNames() const override;
    QStringList ViewGalleryLabels() const override;
    void SetGalleryState(const QString &name, std::optional<bool> enabled,
                         std::optional<int> selectedItem) override;
    void ShowMessage(MessageKind kind, const QString &text) override;
    NetwerkformServices &Services() override { return m_services; }

    bool EnglishLoaded() const { return m_english; }
    RibbonBar *Ribbon() const { return m_ribbon; }
    // Routes the ribbon's commands, galleries, toggles and recent list to the window logic.
    static void ConnectRibbon(RibbonBar &ribbon, MainWindowController &controller,
                              QObject *context);
    // Where the ribbon state is read from and saved to (shell/ribbonstatefile.h).
    RibbonStateFiles RibbonFiles() const;

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dropEvent(QDropEvent *event) override;
    void changeEvent(QEvent *event) override;
    // F1 in any window but this one and the Help buttons of message boxes: the help topic of
    // the nearest help context.
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // The toolkit's number and date forms (the default locale) of the language shown.
    static void SpeakLocale(bool english);
    void CreateActions();
    void RetranslateActions();
    // Opens a document or web address (the tests' opener when set); false when the desktop
    // refused it.
    bool OpenWithDesktop(const std::string &target);
    void CreateStatusBar();
    void UpdateChildActions();
    QMdiSubWindow *SubWindowOf(LocationWindow *window) const;

    void LoadRibbon();

    QMdiArea *m_mdi = nullptr;
    RibbonBar *m_ribbon = nullptr;
    std::map<std::string, QAction *, std::less<>> m_actions;
    std::vector<QLabel *> m_panels;
    std::unique_ptr<QtMessagePort> m_ownMessagePort;
    UserMessagePort *m_messagePort = nullptr;
    // Declared before the controller, which uses it: it goes after.
    std::unique_ptr<TypeWorkbookDownloads> m_typeDownloads;
    std::unique_ptr<MainWindowController> m_controller;
    std::unique_ptr<ToolWindowFactory> m_ownTools;
    ToolWindowFactory *m_tools = nullptr;
    std::unique_ptr<MainActions> m_actionsLogic;
    std::unique_ptr<QtPrinterHandle> m_printer;
    QPointer<TIntroForm> m_splash;
    QPointer<HelpWindow> m_help;
    std::function<PrinterHandle *(PrintDialogSetup &)> m_printDialog;
    std::function<void(const std::string &)> m_documentOpener;
    std::string m_helpFolder;
    QTimer *m_companyTimer = nullptr;
    int m_waitDepth = 0;
    // What every location window shares.
    std::unique_ptr<ObjectDialogFactory> m_dialogFactory;
    std::unique_ptr<ObjectDialogs> m_dialogs;
    TKlembord m_klembord;
    MacroTextMacros m_textMacros;
    std::unique_ptr<MacroHost> m_macroHost;
    ProgramMacroPorts *m_macroPorts = nullptr;
    std::unique_ptr<TextViewerPort> m_textViewer;
    std::unique_ptr<LocationDialogPort> m_windowDialogs;
    std::unique_ptr<ReportPort> m_reports;
    std::unique_ptr<PrintPort> m_printPort;
    std::unique_ptr<ProgramSendServices> m_sendServices;
    NetwerkformServices m_services;
    TMemoForm *m_memo = nullptr;
    TSelecteerForm *m_selecteerForm = nullptr;
    TStringGridForm *m_stringGrid = nullptr;
    std::unique_ptr<QtDetailInfoPort> m_detailInfo;
    std::unique_ptr<QtResultViewPort> m_resultViews;
    std::unique_ptr<QtAnalysisDialogs> m_analyses;
    LocationWindowFactory m_factory;
    std::function<std::vector<std::string>(const OpenDialogSetup &)> m_openDialog;
    QTimer *m_ribbonTimer = nullptr;
    VersionCheckWorker *m_versionWorker = nullptr;
    std::unique_ptr<QTranslator> m_translator;
    std::unique_ptr<QTranslator> m_qtTranslator;
    bool m_english = false;
    // The locale before the program chose the one of its language, given back at the end.
    QLocale m_localeBefore;
    bool m_shown = false;
    bool m_closing = false;
    // The sub-window whose destruction is being handled, compared by address only.
    const QMdiSubWindow *m_dyingSubWindow = nullptr;
};

} // namespace kelvo
