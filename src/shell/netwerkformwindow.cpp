#include "shell/netwerkformwindow.h"

#include "base/fileutils.h"
#include "base/messageport.h"
#include "base/utils.h"
#include "editing/locationcontroller.h"
#include "editing/view.h"
#include "locationfile/loadnetwerk.h"
#include "locationfile/savenetwerk.h"
#include "locationwindow/fnetwerk.h"
#include "locationwindow/netwerkframe.h"
#include "locationwindow/printport.h"
#include "model/free.h"
#include "model/kopie.h"
#include "model/nieuw.h"
#include "model/opties.h"
#include "shell/mainwindowcontroller.h"
#include "shell/qtprinter.h"
#include "shell/toolwindows.h"
#include "typelib/zoektype.h"
#include "views/fmemo.h"

#include <algorithm>
#include <iterator>

#include <QApplication>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QMdiSubWindow>
#include <QTimer>

namespace kelvo {

namespace {

constexpr const char *AdapterName = "LocationWindow";

} // namespace

NetwerkformWindow *NetwerkformWindow::Create(NetwerkFrame &frame, MainWindowController &main,
                                             UserMessagePort &messages, TMemoForm *memo)
{
    TNetwerkform *form = TNetwerkform::Create(frame, TNetwerkform::DefaultCaption());
    return new NetwerkformWindow(*form, main, messages, memo);
}

NetwerkformWindow *NetwerkformWindow::Of(QWidget *widget)
{
    if (widget == nullptr)
        return nullptr;
    return widget->findChild<NetwerkformWindow *>(QString::fromLatin1(AdapterName),
                                                  Qt::FindDirectChildrenOnly);
}

bool NetwerkformWindow::Implements(std::string_view command)
{
    // Commands whose dialog or service the program does not have yet stay disabled until it
    // comes; the window carries them out already when it is given one.
    static constexpr std::string_view Commands[] = {
        // Carried out by the window.
        "FileSaveActn", "FileSaveAsActn", "FileCommentaarAction", "FilePDFAction", "PrintDlg",
        "PrintPreviewDlg", "PrintScreenDlg", "EditUndo", "EditRedo", "UndoActn", "RedoActn",
        "UndoAction0", "UndoAction1", "UndoAction2", "UndoAction3", "UndoAction4", "UndoAction5",
        "UndoAction6", "UndoAction7", "UndoAction8", "RedoAction0", "RedoAction1", "RedoAction2",
        "RedoAction3", "RedoAction4", "RedoAction5", "RedoAction6", "RedoAction7", "RedoAction8",
        "EditParametersAction", "EditOmgevingAction", "ViewtijdRangeAction",
        "ViewtijdVolgendeAction", "ViewtijdVorigeAction", "ViewtijdSelectAction", "FCmdView",
        "InzoomenAction", "UitzoomenAction", "ZoomRechthoekAction", "ZoomNetwerkAction",
        "ZoomGeselecteerdAction", "ZoomGeselecteerdBladAction",
        "ZoomGeselecteerdVolgendeBladAction", "ZoomVolgendGeselecteerdBladAction",
        "SelecteerVorigAction", "SelecteerZoekendAction", "SelecteerInverseAction",
        "SelecteerAllesAction", "MemSelectedAddAction", "MemSelectedSubtractAction",
        "MemSelectedRecallAction", "MemSelectedClearAction", "SelecteerBijzonderheidAction",
        "VerwijderBijzonderhedenAction", "SelecteerObjectAction", "SelecteerObjectNietAction",
        "SelecteerNotitieAction", "SelecteerTypeAction", "SnelleBerekeningAction",
        "BerekenenTemperatuurAction", "BerekenenMaxStroomAction", "BerekenenHeatmapAction",
        "BerekenenHeatmapGradientAction", "BerekenenHeatmapBandAction", "FCmdModeEdit",
        "FCmdModeResult", "FCmdModeResultQAT", "NieuwCircuitAction", "NieuwWarmtebronAction",
        "NieuwMeetpuntAction", "NieuwTekstAction", "NieuwBuisbankAction", "NieuwLegendaAction",
        "NieuwBladAction", "EditDelete", "VerwijderBladAction", "VerwijderGedragAction",
        "VerwijderGroeiAction", "VerwijderPatroonAction", "VerwijderSelectieAction",
        "EditSelectieAction", "NieuwGroeiAction", "EditGroeiAction", "NieuwPatroonAction",
        "EditPatroonAction", "EditCollectiefTakAction", "EditBladAction", "FileEigenschappenAction",
        "EditHerplaatsenObecttekstAction", "EditHerplaatsenObjectCompleetAction", "DeleteActn",
        "CollectiefActn", "FileVerzendenAction", "FilePublicerenAction", "SendActn", "PrepareActn",
        "FileHyperlinksAction", "FileVariabelenAction", "FileExporterenAction",
        "ResultatenExporterenAction", "NetwerkVergelijkenAction1", "NetwerkVergelijkenAction2",
        "NetwerkVergelijkenAction3", "NetwerkVergelijkenAction4", "NetwerkVergelijkenAction5",
        "NetwerkVergelijkenActn", "EditTypeUpdatenAction", "EditSpeciaalActn",
        // The internal clipboard.
        "EditCut", "EditCopy", "EditPaste", "EditPasteSpecial",
        // The text gallery, taking the currents over and adding another location.
        "FCmdTekst", "RepresenterenActn", "ResultatenOvernemenAction", "NetwerkToevoegenAction1",
        "NetwerkToevoegenAction2", "NetwerkToevoegenAction3", "NetwerkToevoegenAction4",
        "NetwerkToevoegenAction5", "NetwerkToevoegenActn",
        // The result views.
        "FileInfoAction", "ResultatenOverzichtAction", "ResultatenDetailsAction",
        "ResultatenGrafiekAction", "ResultatenOnthoudenAction",
        // The reports.
        "FileRapporterenAction", "FileSnelRapporterenAction",
        // The macro command.
        "BerekenenMacroAction",
        // The analyses of one circuit.
        "BerekenenDagcyclusAction", "BerekenenNoodstroomAction", "BerekenenStapbelastingAction",
        "BerekenenGevoeligheidAction",
        // Carried out by the main window around it.
        "FileCloseActn", "WindowCascade", "WindowTileHorizontal", "WindowTileVertical"};
    return std::find(std::begin(Commands), std::end(Commands), command) != std::end(Commands);
}

NetwerkformWindow::NetwerkformWindow(TNetwerkform &form, MainWindowController &main,
                                     UserMessagePort &messages, TMemoForm *memo)
    : QObject(&form), m_form(&form), m_main(main), m_messages(messages), m_memo(memo)
{
    setObjectName(QString::fromLatin1(AdapterName));
    if (QMdiSubWindow *sub = form.SubWindow())
        sub->installEventFilter(this);
    form.installEventFilter(this);
    m_backupTimer = new QTimer(this);
    connect(m_backupTimer, &QTimer::timeout, this, [this] {
        if (m_form)
            m_form->Controller().BackupTimerTimer();
    });
    ApplyBackupTimer();
}

void NetwerkformWindow::ApplyBackupTimer()
{
    const LocationController &c = m_form->Controller();
    if (c.BackupTimerEnabled) {
        m_backupTimer->start(c.BackupTimerInterval);
    } else {
        m_backupTimer->stop();
    }
}

TNetwerkform *NetwerkformWindow::Form() const
{
    return m_form;
}

std::string NetwerkformWindow::Caption() const
{
    return m_form ? m_form->windowTitle().toStdString() : std::string();
}

void NetwerkformWindow::SetCaption(const std::string &caption)
{
    if (m_form)
        m_form->SetCaption(QString::fromStdString(caption));
}

TNetwerk *NetwerkformWindow::Netwerk()
{
    return m_form ? &m_form->Netwerk() : nullptr;
}

bool NetwerkformWindow::MOpenNetwerk(const std::string &fileNaam, bool messages)
{
    return m_form->Controller().MOpenNetwerk(fileNaam, messages);
}

void NetwerkformWindow::InitNieuwNetwerk()
{
    m_form->Controller().InitNieuwNetwerk();
}

void NetwerkformWindow::MShowNetwerk(TNetwerk &aNetwerk, const std::string &aCaption)
{
    m_form->Controller().MShowNetwerk(aNetwerk, aCaption);
}

bool NetwerkformWindow::FormCloseQuery()
{
    return !m_form || m_form->Controller().FormCloseQuery();
}

bool NetwerkformWindow::IsCalculating() const
{
    return m_form && m_form->Controller().IsCalculating();
}

bool NetwerkformWindow::eventFilter(QObject *watched, QEvent *event)
{
    // The type first: the form's last events come while it is being destroyed, when it may no
    // longer be taken for a location window.
    if (event->type() == QEvent::Close && m_form) {
        // While the worker uses the location nothing closes; else the window asks about saving
        // as the sub-window closes it.
        const bool refused =
            (watched == m_form->SubWindow() || watched == m_form.data()) && IsCalculating();
        if (refused) {
            event->ignore();
            return true;
        }
    }
    return QObject::eventFilter(watched, event);
}

void NetwerkformWindow::MEditMode()
{
    m_form->Controller().MEditMode();
}

void NetwerkformWindow::MResultMode()
{
    m_form->Controller().MResultMode();
}

bool NetwerkformWindow::IsEditMode() const
{
    return !m_form || m_form->Controller().NetwerkMode == nmEdit;
}

bool NetwerkformWindow::HasResultaten() const
{
    return m_form && !m_form->Controller().Netwerk->Resultaten.empty();
}

void NetwerkformWindow::ZetSelectedItemsInRibbon()
{
    m_form->Controller().ZetSelectedItemsInRibbon();
}

TView *NetwerkformWindow::View()
{
    return m_form ? m_form->Controller().View : nullptr;
}

int NetwerkformWindow::NotDeletedSheets() const
{
    return m_form ? m_form->Controller().NotDeletedSheets() : 0;
}

bool NetwerkformWindow::SomeSelected() const
{
    return m_form && m_form->Controller().SomeSelected();
}

void NetwerkformWindow::FormActivate()
{
    m_form->Controller().FormActivate();
}

void NetwerkformWindow::OptionsChanged(std::uint8_t event)
{
    LocationController &c = m_form->Controller();
    if (c.IsCalculating())
        return;
    c.ApplyBackupInterval();
    ApplyBackupTimer();
    c.NetwerkChanged(event);
    c.DrawNetwork();
}

void NetwerkformWindow::OptiesBigChanged()
{
    // Options that the calculation reads: the results no longer hold.
    OptionsChanged(ncRekenopties);
}

void NetwerkformWindow::OptiesLittleChanged()
{
    OptionsChanged(ncWeergave);
}

void NetwerkformWindow::ViewsChanged()
{
    LocationController &c = m_form->Controller();
    if (c.IsCalculating())
        return;
    // A view that is no longer defined falls back to the default view.
    bool known = c.View == DefaultView.get();
    for (const auto &view : ViewList)
        known = known || (view.get() == c.View && !view->Deleted);
    if (!known)
        c.View = DefaultView.get();
    c.NetwerkChanged(ncWeergave);
    c.DrawNetwork();
}

void NetwerkformWindow::MEditOmgeving()
{
    m_form->Controller().MEditOmgeving();
}

void NetwerkformWindow::MViewStandaardView()
{
    m_form->Controller().MViewStandaardView();
}

void NetwerkformWindow::MViewView(int eigenViewNummer)
{
    m_form->Controller().MViewView(eigenViewNummer);
}

void NetwerkformWindow::MBewaarNetwerk()
{
    m_form->Controller().MBewaarNetwerk();
}

void NetwerkformWindow::MBewaarAlsNetwerk()
{
    m_form->Controller().MBewaarAlsNetwerk();
}

void NetwerkformWindow::MRapporteerNetwerk(bool quickStart)
{
    m_form->Controller().MRapporteerNetwerk(quickStart);
}

void NetwerkformWindow::MPDFNetwerk()
{
    m_form->Controller().MPDFNetwerk();
}

void NetwerkformWindow::MEditEigenschappen(int mode)
{
    m_form->Controller().MEditEigenschappen(static_cast<std::uint8_t>(mode));
}

void NetwerkformWindow::MEditCommentaar()
{
    m_form->Controller().MEditCommentaar();
}

void NetwerkformWindow::MEditHyperlinks()
{
    m_form->Controller().MEditHyperlinks();
}

void NetwerkformWindow::MEditVariabelen()
{
    m_form->Controller().MEditVariabelen();
}

void NetwerkformWindow::MEditUndo(int i)
{
    m_form->Controller().MEditUndo(i);
}

void NetwerkformWindow::MEditRedo(int i)
{
    m_form->Controller().MEditRedo(i);
}

void NetwerkformWindow::MEditParameters()
{
    m_form->Controller().MEditParameters();
}

void NetwerkformWindow::MEditUpdateTypen()
{
    m_form->Controller().MEditUpdateTypen();
}

void NetwerkformWindow::MEditSheet()
{
    m_form->Controller().MEditSheet();
}

namespace {

// The mouse button of a new-object command (0 left, 1 right; any other places nothing).
TMouseButton Button(int button)
{
    return button == 0 ? mbLeft : (button == 1 ? mbRight : mbMiddle);
}

} // namespace

void NetwerkformWindow::MNieuwCircuit(int button)
{
    m_form->Controller().MNieuwCircuit(Button(button));
}

void NetwerkformWindow::MNieuwWarmtebron(int button)
{
    m_form->Controller().MNieuwWarmtebron(Button(button));
}

void NetwerkformWindow::MNieuwMeetpunt(int button)
{
    m_form->Controller().MNieuwMeetpunt(Button(button));
}

void NetwerkformWindow::MNieuwTekst(int button)
{
    m_form->Controller().MNieuwTekst(Button(button));
}

void NetwerkformWindow::MNieuwBuisbank(int button)
{
    m_form->Controller().MNieuwBuisbank(Button(button));
}

void NetwerkformWindow::MNieuwLegenda(int button)
{
    m_form->Controller().MNieuwLegenda(Button(button));
}

void NetwerkformWindow::MNieuwBelastingGroei()
{
    m_form->Controller().MNieuwBelastingGroei();
}

void NetwerkformWindow::MNieuwPatroon()
{
    m_form->Controller().MNieuwPatroon();
}

void NetwerkformWindow::MNieuwSheet()
{
    m_form->Controller().MNieuwSheet();
}

void NetwerkformWindow::MNieuwSelectie()
{
    m_form->Controller().MNieuwSelectie();
}

void NetwerkformWindow::MEditBelastinggroei()
{
    m_form->Controller().MEditBelastinggroei();
}

void NetwerkformWindow::MEditPatroon()
{
    m_form->Controller().MEditPatroon();
}

void NetwerkformWindow::MEditSelectie()
{
    m_form->Controller().MEditSelectie();
}

void NetwerkformWindow::MEditMultipleTak()
{
    m_form->Controller().MEditMultipleTak();
}

void NetwerkformWindow::MEditVerwijderGeselecteerd(int verwijderenOfKnippen)
{
    m_form->Controller().MEditVerwijderGeselecteerd(
        static_cast<std::uint8_t>(verwijderenOfKnippen));
}

void NetwerkformWindow::MEditVerwijderSheet()
{
    m_form->Controller().MEditVerwijderSheet();
}

void NetwerkformWindow::MEditVerwijderBelastingsGedrag()
{
    m_form->Controller().MEditVerwijderBelastingsGedrag();
}

void NetwerkformWindow::MEditVerwijderBelastingGroei()
{
    m_form->Controller().MEditVerwijderBelastingGroei();
}

void NetwerkformWindow::MEditVerwijderPatroon()
{
    m_form->Controller().MEditVerwijderPatroon();
}

void NetwerkformWindow::MEditVerwijderSelectie()
{
    m_form->Controller().MEditVerwijderSelectie();
}

void NetwerkformWindow::MEditVerwijderBijzonderheid()
{
    m_form->Controller().MEditVerwijderBijzonderheid();
}

void NetwerkformWindow::MEditHerplaats(bool alles)
{
    m_form->Controller().MEditHerplaats(alles);
}

void NetwerkformWindow::MEditCut()
{
    m_form->Controller().MEditCut();
}

void NetwerkformWindow::MEditCopy()
{
    m_form->Controller().MEditCopy();
}

void NetwerkformWindow::MEditPaste(int button)
{
    m_form->Controller().MEditPaste(Button(button));
}

void NetwerkformWindow::MEditPasteSpecial()
{
    m_form->Controller().MEditPasteSpecial();
}

void NetwerkformWindow::MResultModeViewTijdSelect(int actie)
{
    m_form->Controller().MResultModeViewTijdSelect(static_cast<std::uint8_t>(actie));
}

void NetwerkformWindow::MInfoBerekening()
{
    m_form->Controller().MInfoBerekening();
}

void NetwerkformWindow::MResultatenOnthouden()
{
    m_form->Controller().MResultatenOnthouden();
}

void NetwerkformWindow::MInfoNetwerk()
{
    m_form->Controller().MInfoNetwerk();
}

void NetwerkformWindow::MDetailInfo()
{
    m_form->Controller().MDetailInfo();
}

void NetwerkformWindow::MDagCyclusBerekening(bool quickStart)
{
    m_form->Controller().MDagCyclusBerekening(quickStart);
}

void NetwerkformWindow::MNoodstroomBerekening(bool quickStart)
{
    m_form->Controller().MNoodstroomBerekening(quickStart);
}

void NetwerkformWindow::MStapbelastingBerekening(bool quickStart)
{
    m_form->Controller().MStapbelastingBerekening(quickStart);
}

void NetwerkformWindow::MGevoeligheidsBerekening(bool quickStart)
{
    m_form->Controller().MGevoeligheidsBerekening(quickStart);
}

void NetwerkformWindow::MGrafiekAlgemeen()
{
    m_form->Controller().MGrafiekAlgemeen();
}

template <typename Print> void NetwerkformWindow::OnPrinter(PrinterHandle &printer, Print &&print)
{
    if (QPrinter *qt = QtPrinterOf(printer)) {
        QtPrintTarget target(*qt, &m_messages);
        print(target);
    }
}

void NetwerkformWindow::MPlotNetwerk(PrinterHandle &printer, int fromPage, int toPage,
                                     bool heleBlad, bool quickStart)
{
    OnPrinter(printer, [&](PrintTarget &target) {
        m_form->Controller().MPlotNetwerk(target, fromPage, toPage, heleBlad, quickStart);
    });
}

void NetwerkformWindow::MPlotPreview(PrinterHandle &printer, bool heleBlad)
{
    OnPrinter(printer,
              [&](PrintTarget &target) { m_form->Controller().MPlotPreview(target, heleBlad); });
}

void NetwerkformWindow::MPrintScreen(PrinterHandle &printer, bool heleBlad)
{
    OnPrinter(printer,
              [&](PrintTarget &target) { m_form->Controller().MPrintScreen(target, heleBlad); });
}

void NetwerkformWindow::MSelecteerVorig()
{
    m_form->Controller().MSelecteerVorig();
}

void NetwerkformWindow::MSelecteerZoeken()
{
    m_form->Controller().MSelecteerZoeken();
}

void NetwerkformWindow::MSelecteerObject()
{
    m_form->Controller().MSelecteerObject();
}

void NetwerkformWindow::MDeSelecteerObject()
{
    m_form->Controller().MDeSelecteerObject();
}

void NetwerkformWindow::MSelecteerBijzonderheden()
{
    m_form->Controller().MSelecteerBijzonderheden();
}

void NetwerkformWindow::MSelecteerNotities()
{
    m_form->Controller().MSelecteerNotities();
}

void NetwerkformWindow::MSelecteerType()
{
    m_form->Controller().MSelecteerType();
}

void NetwerkformWindow::MSelecteerInverse()
{
    m_form->Controller().MSelecteerInverse();
}

void NetwerkformWindow::MSelecteerAlles()
{
    m_form->Controller().MSelecteerAlles();
}

void NetwerkformWindow::BAddToMemSelected()
{
    m_form->Controller().BAddToMemSelected();
}

void NetwerkformWindow::BSubtractFromMemSelected()
{
    m_form->Controller().BSubtractFromMemSelected();
}

void NetwerkformWindow::BRecallMemSelected()
{
    m_form->Controller().BRecallMemSelected();
}

void NetwerkformWindow::BClearMemSelected()
{
    m_form->Controller().BClearMemSelected();
}

void NetwerkformWindow::MZoomIn()
{
    m_form->Controller().MZoomIn();
}

void NetwerkformWindow::MZoomOut()
{
    m_form->Controller().MZoomOut();
}

void NetwerkformWindow::MZoomWindow()
{
    m_form->Controller().MZoomWindow();
}

void NetwerkformWindow::MZoomFull()
{
    m_form->Controller().MZoomFull();
}

void NetwerkformWindow::MZoomGeselecteerd()
{
    m_form->Controller().MZoomGeselecteerd();
}

void NetwerkformWindow::MZoomGeselecteerdVolgendeBlad()
{
    m_form->Controller().MZoomGeselecteerdVolgendeBlad();
}

void NetwerkformWindow::MZoomVolgendGeselecteerd()
{
    m_form->Controller().MZoomVolgendGeselecteerd();
}

void NetwerkformWindow::MLastBerekening()
{
    m_form->Controller().MLastBerekening();
}

void NetwerkformWindow::MTemperatuurBerekening(bool quickStart, int heatmap)
{
    m_form->Controller().MTemperatuurBerekening(quickStart, static_cast<std::uint8_t>(heatmap));
}

void NetwerkformWindow::MMaximaleSrtoomBerekening(bool quickStart)
{
    m_form->Controller().MMaximaleSrtoomBerekening(quickStart);
}

void NetwerkformWindow::MMailNetwerk()
{
    m_form->Controller().MMailNetwerk();
}

void NetwerkformWindow::MFTPNetwerk()
{
    m_form->Controller().MFTPNetwerk();
}

void NetwerkformWindow::MExporteerNetwerk()
{
    m_form->Controller().MExporteerNetwerk();
}

void NetwerkformWindow::MResultatenExporteren()
{
    m_form->Controller().MResultatenExporteren();
}

void NetwerkformWindow::MToolsVergelijkNetwerk(TNetwerk *other, const std::string &otherCaption)
{
    if (other != nullptr)
        m_form->Controller().MToolsVergelijkNetwerk(*other, otherCaption);
}

void NetwerkformWindow::MToolsToevoegenVanNetwerk(TNetwerk *other, const std::string &otherCaption)
{
    if (other != nullptr)
        m_form->Controller().MToolsToevoegenVanNetwerk(*other, otherCaption);
}

void NetwerkformWindow::MResultatenOvernemen()
{
    m_form->Controller().MResultatenOvernemen();
}

void NetwerkformWindow::FormKeyDown(int key, unsigned shift)
{
    // A key pressed while the focus is in the window has reached it already.
    if (m_form->SeesKeysOf(QApplication::focusWidget()))
        return;
    m_form->Controller().FormKeyDown(key, shift);
}

void NetwerkformWindow::FormMouseWheel(unsigned shift, int wheelDelta, int x, int y, bool &handled)
{
    const QPoint at = m_form->PaintBox()->mapFromGlobal(QPoint(x, y));
    handled = m_form->Controller().FormMouseWheel(shift, wheelDelta, at.x(), at.y());
}

void NetwerkformWindow::MEditTekstGrootte(int textSize)
{
    m_form->Controller().MEditTekstGrootte(textSize);
}

void NetwerkformWindow::MEditTekstStijl(int vet, int cursief, int onderstreept)
{
    m_form->Controller().MEditTekstStijl(vet, cursief, onderstreept);
}

void NetwerkformWindow::MEditGeenTekst(bool geenTekst)
{
    m_form->Controller().MEditGeenTekst(geenTekst);
}

void NetwerkformWindow::MTruukje()
{
    m_form->Controller().MTruukje();
}

void NetwerkformWindow::MMacro(const std::string &fileNaam)
{
    m_form->Controller().MMacro(fileNaam);
}

void NetwerkformWindow::MEditMacro(MacroEditorWindow &editor)
{
    // The editor as the location window's logic sees it.
    class Binding : public MacroEditorPort {
    public:
        explicit Binding(MacroEditorWindow &editor) : m_editor(editor) {}
        void Setup(TNetwerk *netwerk, TSheet *sheet) override { m_editor.Setup(netwerk, sheet); }
        int ShowModal() override { return m_editor.ShowModal(); }

    private:
        MacroEditorWindow &m_editor;
    };
    Binding binding(editor);
    m_form->Controller().MEditMacro(binding);
}

} // namespace kelvo
