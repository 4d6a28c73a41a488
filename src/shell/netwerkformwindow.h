#pragma once

// The location window as the main window reaches it: the drawing and editing window
// (TNetwerkform with its controller) behind the main window's LocationWindow interface. The
// commands the window has are passed on to its controller; commands the window does not have yet
// do nothing.

#include "shell/mainports.h"

#include <QObject>
#include <QPointer>

class QTimer;

namespace kelvo {

class MainWindowController;
class NetwerkFrame;
class TMemoForm;
class TNetwerkform;
class UserMessagePort;

class NetwerkformWindow : public QObject, public LocationWindow {
    Q_OBJECT
public:
    // Makes a location window in the frame's area (maximised, captioned "Locatie") with its
    // adapter, which lives as long as the window.
    static NetwerkformWindow *Create(NetwerkFrame &frame, MainWindowController &main,
                                     UserMessagePort &messages, TMemoForm *memo);
    // The adapter of a window made by Create; null for any other widget.
    static NetwerkformWindow *Of(QWidget *widget);
    // True when the window carries out the main window's location command of that name (an
    // action or a ribbon command field such as "FCmdModeEdit"). The others stay disabled until
    // the window has them.
    static bool Implements(std::string_view command);

    TNetwerkform *Form() const;

    std::string Caption() const override;
    void SetCaption(const std::string &caption) override;
    TNetwerk *Netwerk() override;
    bool MOpenNetwerk(const std::string &fileNaam, bool messages) override;
    void InitNieuwNetwerk() override;
    void MShowNetwerk(TNetwerk &aNetwerk, const std::string &aCaption) override;
    void MEditOmgeving() override;
    bool FormCloseQuery() override;
    bool IsCalculating() const override;
    // The keys and the wheel that reach the main window itself: a key the window has seen
    // already (its focus lies in the window) is not taken twice. The wheel's position is on the
    // screen.
    void FormKeyDown(int key, unsigned shift) override;
    void FormMouseWheel(unsigned shift, int wheelDelta, int x, int y, bool &handled) override;
    // The text gallery.
    void MEditTekstGrootte(int textSize) override;
    void MEditTekstStijl(int vet, int cursief, int onderstreept) override;
    void MEditGeenTekst(bool geenTekst) override;
    void MViewStandaardView() override;
    void MViewView(int eigenViewNummer) override;
    void MEditMode() override;
    void MResultMode() override;
    bool IsEditMode() const override;
    bool HasResultaten() const override;
    void ZetSelectedItemsInRibbon() override;

    TView *View() override;
    int NotDeletedSheets() const override;
    bool SomeSelected() const override;
    void FormActivate() override;
    void OptiesBigChanged() override;
    void OptiesLittleChanged() override;
    void ViewsChanged() override;

    // File, printing, dialogs, undo, views and results.
    void MBewaarNetwerk() override;
    void MBewaarAlsNetwerk() override;
    void MRapporteerNetwerk(bool quickStart) override;
    void MPDFNetwerk() override;
    void MEditEigenschappen(int mode) override;
    void MEditCommentaar() override;
    void MEditHyperlinks() override;
    void MEditVariabelen() override;
    void MEditUndo(int i) override;
    void MEditRedo(int i) override;
    void MEditParameters() override;
    void MEditUpdateTypen() override;
    void MEditSheet() override;
    // Creating, editing and deleting objects; aligning texts and placing labels anew.
    void MNieuwCircuit(int button) override;
    void MNieuwWarmtebron(int button) override;
    void MNieuwMeetpunt(int button) override;
    void MNieuwTekst(int button) override;
    void MNieuwBuisbank(int button) override;
    void MNieuwLegenda(int button) override;
    void MNieuwBelastingGroei() override;
    void MNieuwPatroon() override;
    void MNieuwSheet() override;
    void MNieuwSelectie() override;
    void MEditBelastinggroei() override;
    void MEditPatroon() override;
    void MEditSelectie() override;
    void MEditMultipleTak() override;
    void MEditVerwijderGeselecteerd(int verwijderenOfKnippen) override;
    void MEditVerwijderSheet() override;
    void MEditVerwijderBelastingsGedrag() override;
    void MEditVerwijderBelastingGroei() override;
    void MEditVerwijderPatroon() override;
    void MEditVerwijderSelectie() override;
    void MEditVerwijderBijzonderheid() override;
    void MEditHerplaats(bool alles) override;
    // The internal clipboard.
    void MEditCut() override;
    void MEditCopy() override;
    void MEditPaste(int button) override;
    void MEditPasteSpecial() override;
    void MResultModeViewTijdSelect(int actie) override;
    void MInfoBerekening() override;
    void MResultatenOnthouden() override;
    void MInfoNetwerk() override;
    void MDetailInfo() override;
    void MGrafiekAlgemeen() override;
    void MPlotNetwerk(PrinterHandle &printer, int fromPage, int toPage, bool heleBlad,
                      bool quickStart) override;
    void MPlotPreview(PrinterHandle &printer, bool heleBlad) override;
    void MPrintScreen(PrinterHandle &printer, bool heleBlad) override;

    void MSelecteerVorig() override;
    void MSelecteerZoeken() override;
    void MSelecteerObject() override;
    void MDeSelecteerObject() override;
    void MSelecteerBijzonderheden() override;
    void MSelecteerNotities() override;
    void MSelecteerType() override;
    void MSelecteerInverse() override;
    void MSelecteerAlles() override;
    void BAddToMemSelected() override;
    void BSubtractFromMemSelected() override;
    void BRecallMemSelected() override;
    void BClearMemSelected() override;
    void MZoomIn() override;
    void MZoomOut() override;
    void MZoomWindow() override;
    void MZoomFull() override;
    void MZoomGeselecteerd() override;
    void MZoomGeselecteerdVolgendeBlad() override;
    void MZoomVolgendGeselecteerd() override;
    void MLastBerekening() override;
    void MTemperatuurBerekening(bool quickStart, int heatmap) override;
    void MMaximaleSrtoomBerekening(bool quickStart) override;
    void MDagCyclusBerekening(bool quickStart) override;
    void MNoodstroomBerekening(bool quickStart) override;
    void MStapbelastingBerekening(bool quickStart) override;
    void MGevoeligheidsBerekening(bool quickStart) override;
    void MMacro(const std::string &fileNaam) override;
    void MEditMacro(MacroEditorWindow &editor) override;

    // Keeping and sending the location, exports, comparison and the field dump.
    void MMailNetwerk() override;
    void MFTPNetwerk() override;
    void MExporteerNetwerk() override;
    void MResultatenExporteren() override;
    void MToolsVergelijkNetwerk(TNetwerk *other, const std::string &otherCaption) override;
    void MToolsToevoegenVanNetwerk(TNetwerk *other, const std::string &otherCaption) override;
    void MResultatenOvernemen() override;
    void MTruukje() override;
    // The timer of the timed backup, running while the option BackupInterval asks for it.
    QTimer *BackupTimer() const { return m_backupTimer; }

protected:
    // Neither the sub-window nor the window itself closes while a calculation runs on the
    // location; otherwise the window asks about saving as it closes.
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    NetwerkformWindow(TNetwerkform &form, MainWindowController &main, UserMessagePort &messages,
                      TMemoForm *memo);
    // The backup timer from the options, then the drawing.
    void OptionsChanged(std::uint8_t event);
    // The backup timer as the controller decided it.
    void ApplyBackupTimer();
    // Runs a print command on the printer behind the handle.
    template <typename Print> void OnPrinter(PrinterHandle &printer, Print &&print);

    QPointer<TNetwerkform> m_form;
    MainWindowController &m_main;
    UserMessagePort &m_messages;
    TMemoForm *m_memo = nullptr;
    QTimer *m_backupTimer = nullptr;
};

} // namespace kelvo
