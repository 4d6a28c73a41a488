/*
 * Builds the main window around an MDI area of location windows and connects its menus, toolbar
 * and view box to whichever location is current. The constructor first creates the services the
 * location windows use, then the actions from one table, and then turns the actions off until a
 * location needs them. Commands find their action by object name and look up the active form when
 * triggered, so one connection serves each window opened later. OpenLocationWindow runs the other
 * way: it creates a window, loads a file into its controller, fills the tabs and refreshes the
 * window list. The destructor must remove the windows before the services they point to.
 */
#include "standinmainwindow.h"

#include "dialogs/dialogports.h"
#include "editing/view.h"
#include "locationfile/loadnetwerk.h"
#include "locationwindow/fnetwerk.h"
#include "locationwindow/objectdialogs.h"
#include "reports/report.h"
#include "views/fselect1.h"

#include <set>

#include <QAction>
#include <QComboBox>
#include <QFileInfo>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrinter>
#include <QStatusBar>
#include <QToolBar>

namespace kelvo {

namespace {

// One menu item. The name is the key by which code finds the action, so it must be unique in the
// table; captions do recur, such as "Blad" under Bewerken and under Nieuw. Menu and caption are
// read as UTF-8 because captions hold letters like the ë of "Kopiëren"; the name is read as
// Latin-1.
struct ActionEntry {
    const char *menu;
    const char *name;
    const char *caption; // null: set at run time
};

// The location commands by menu, with their captions.
constexpr ActionEntry Entries[] = {
    {"Bestand", "FileSaveActn", "Opslaan"},
    {"Bestand", "FileSaveAsActn", "Opslaan als"},
    {"Bestand", "FileCloseActn", "Sluiten"},
    {"Bestand", "FileInfoAction", "Informatie"},
    {"Bestand", "FileEigenschappenAction", "Eigenschappen"},
    {"Bestand", "FileCommentaarAction", "Commentaar"},
    {"Bestand", "FileHyperlinksAction", "Hyperlinks"},
    {"Bestand", "FileVariabelenAction", "Variabelen"},
    {"Bestand", "FileControleAction", "Controleren"},
    {"Bestand", "FileRapporterenAction", "Rapporteren"},
    {"Bestand", "FileSnelRapporterenAction", "Snel rapporteren"},
    {"Bestand", "FilePDFAction", "PDF"},
    {"Bestand", "FileExporterenAction", "Exporteren"},
    {"Bestand", "FileVerzendenAction", "Per e-mail"},
    {"Bestand", "FilePublicerenAction", "Met FTP"},
    {"Bestand", "PrintDlg", "Afdrukken"},
    {"Bestand", "PrintPreviewDlg", "Afdrukvoorbeeld"},
    {"Bestand", "PrintScreenDlg", "Scherm afdrukken"},
    {"Bestand", "PrepareActn", "Voorbereiden"},
    {"Bestand", "SendActn", "Verzenden"},
    {"Bewerken", "EditUndo", "Ongedaan maken"},
    {"Bewerken", "EditRedo", "Opnieuw"},
    {"Bewerken", "UndoActn", "Ongedaan maken"},
    {"Bewerken", "RedoActn", "Opnieuw"},
    {"Bewerken", "UndoAction0", nullptr},
    {"Bewerken", "UndoAction1", nullptr},
    {"Bewerken", "UndoAction2", nullptr},
    {"Bewerken", "UndoAction3", nullptr},
    {"Bewerken", "UndoAction4", nullptr},
    {"Bewerken", "UndoAction5", nullptr},
    {"Bewerken", "UndoAction6", nullptr},
    {"Bewerken", "UndoAction7", nullptr},
    {"Bewerken", "UndoAction8", nullptr},
    {"Bewerken", "RedoAction0", nullptr},
    {"Bewerken", "RedoAction1", nullptr},
    {"Bewerken", "RedoAction2", nullptr},
    {"Bewerken", "RedoAction3", nullptr},
    {"Bewerken", "RedoAction4", nullptr},
    {"Bewerken", "RedoAction5", nullptr},
    {"Bewerken", "RedoAction6", nullptr},
    {"Bewerken", "RedoAction7", nullptr},
    {"Bewerken", "RedoAction8", nullptr},
    {"Bewerken", "EditCut", "Knippen"},
    {"Bewerken", "EditCopy", "Kopiëren"},
    {"Bewerken", "EditPaste", "Plakken"},
    {"Bewerken", "EditPasteSpecial", "Plakken speciaal..."},
    {"Bewerken", "DeleteActn", "Verwijderen"},
    {"Bewerken", "EditDelete", "Geselecteerd"},
    {"Bewerken", "VerwijderBladAction", "Blad"},
    {"Bewerken", "VerwijderGedragAction", "Belastingsgedrag"},
    {"Bewerken", "VerwijderGroeiAction", "Belastinggroei"},
    {"Bewerken", "VerwijderPatroonAction", "Profiel"},
    {"Bewerken", "VerwijderSelectieAction", "Selectie"},
    {"Bewerken", "VerwijderBijzonderhedenAction", "Bijzonderheid"},
    {"Bewerken", "EditParametersAction", "Parameters"},
    {"Bewerken", "EditSpeciaalActn", "Speciaal"},
    {"Bewerken", "EditTypeUpdatenAction", "Typen updaten"},
    {"Bewerken", "CollectiefActn", "Collectief"},
    {"Bewerken", "EditCollectiefTakAction", "Tak"},
    {"Bewerken", "EditBladAction", "Blad"},
    {"Bewerken", "EditOmgevingAction", "Omgeving"},
    {"Bewerken", "EditTrendsActn", "Trends"},
    {"Bewerken", "EditGedragAction", "Belastingsgedrag"},
    {"Bewerken", "EditGroeiAction", "Belastinggroei"},
    {"Bewerken", "EditPatroonAction", "Profiel"},
    {"Bewerken", "EditSelectieAction", "Selectie"},
    {"Bewerken", "EditHerplaatsenObecttekstAction", "Objecttekst"},
    {"Bewerken", "EditHerplaatsenObjectCompleetAction", "Object compleet"},
    {"Nieuw", "NieuwCircuitAction", "Circuit"},
    {"Nieuw", "NieuwWarmtebronAction", "Warmtebron"},
    {"Nieuw", "NieuwMeetpuntAction", "Meetpunt"},
    {"Nieuw", "NieuwTekstAction", "Tekst"},
    {"Nieuw", "NieuwBuisbankAction", "Buisbank"},
    {"Nieuw", "NieuwLegendaAction", "Legenda"},
    {"Nieuw", "NieuwGedragAction", "Belastingsgedrag"},
    {"Nieuw", "NieuwGroeiAction", "Belastinggroei"},
    {"Nieuw", "NieuwPatroonAction", "Profiel"},
    {"Nieuw", "NieuwBladAction", "Blad"},
    {"Nieuw", "NieuwSelectieAction", "Selectie"},
    {"Selecteren", "SelecteerObjectAction", "Object"},
    {"Selecteren", "SelecteerObjectNietAction", "Object niet"},
    {"Selecteren", "SelecteerZoekendAction", "Zoeken"},
    {"Selecteren", "SelecteerBijzonderheidAction", "Bijzonderheid"},
    {"Selecteren", "SelecteerNotitieAction", "Notitie"},
    {"Selecteren", "SelecteerTypeAction", "Type"},
    {"Selecteren", "SelecterenSpeciaalActn", "Speciaal"},
    {"Selecteren", "SelecteerGeavanceerdAction", "Geavanceerd"},
    {"Selecteren", "SelecteerSpeciaalRevisieAction", "Revisie"},
    {"Selecteren", "SelecteerSpeciaalDubbelIDAction", "Dubbel ID"},
    {"Selecteren", "SelecteerVorigAction", "Vorig"},
    {"Selecteren", "SelecteerInverseAction", "Inverse"},
    {"Selecteren", "SelecteerAllesAction", "Alles"},
    {"Selecteren", "MemSelectedAddAction", "S+"},
    {"Selecteren", "MemSelectedSubtractAction", "S -"},
    {"Selecteren", "MemSelectedRecallAction", "SR"},
    {"Selecteren", "MemSelectedClearAction", "SC"},
    {"Beeld", "InzoomenAction", "Inzoomen"},
    {"Beeld", "UitzoomenAction", "Uitzoomen"},
    {"Beeld", "ZoomRechthoekAction", "Zoom rechthoek"},
    {"Beeld", "ZoomNetwerkAction", "Zoom hele locatie"},
    {"Beeld", "ZoomGeselecteerdAction", "Zoom geselecteerd"},
    {"Beeld", "ZoomGeselecteerdBladAction", "Alle geselecteerde objecten op dit blad"},
    {"Beeld", "ZoomGeselecteerdVolgendeBladAction", "Alle geselecteerde objecten op volgende blad"},
    {"Beeld", "ZoomVolgendGeselecteerdBladAction", "Volgende geselecteerde object op dit blad"},
    {"Beeld", "ViewtijdRangeAction", "Bereik"},
    {"Beeld", "ViewtijdVolgendeAction", "Volgende"},
    {"Beeld", "ViewtijdVorigeAction", "Vorige"},
    {"Beeld", "ViewtijdSelectAction", "Selecteren"},
    {"Berekenen", "SnelleBerekeningAction", "Laatste berekening"},
    {"Berekenen", "BerekenenTemperatuurAction", "Temperatuur"},
    {"Berekenen", "BerekenenMaxStroomAction", "Maximale stroom"},
    {"Berekenen", "BerekenenMacroAction", "Macro"},
    {"Berekenen", "BerekenenDagcyclusAction", "Dagcyclus"},
    {"Berekenen", "BerekenenNoodstroomAction", "Noodstroom"},
    {"Berekenen", "BerekenenHeatmapAction", "Heatmap"},
    {"Berekenen", "BerekenenHeatmapGradientAction", "Heatmap - gradiënt"},
    {"Berekenen", "BerekenenHeatmapBandAction", "Heatmap - band"},
    {"Berekenen", "BerekenenStapbelastingAction", "Stapbelasting"},
    {"Berekenen", "BerekenenGevoeligheidAction", "Gevoeligheid"},
    {"Resultaten", "ResultatenOverzichtAction", "Overzicht"},
    {"Resultaten", "ResultatenDetailsAction", "Details"},
    {"Resultaten", "ResultatenOnthoudenAction", "Onthouden"},
    {"Resultaten", "ResultatenExporterenAction", "Exporteren"},
    {"Resultaten", "ResultatenOvernemenAction", "Overnemen"},
    {"Extra", "NetwerkVergelijkenActn", "Vergelijken met locatie"},
    {"Extra", "NetwerkVergelijkenAction1", nullptr},
    {"Extra", "NetwerkVergelijkenAction2", nullptr},
    {"Extra", "NetwerkVergelijkenAction3", nullptr},
    {"Extra", "NetwerkVergelijkenAction4", nullptr},
    {"Extra", "NetwerkVergelijkenAction5", nullptr},
    {"Extra", "NetwerkOvernemenActn", "Overnemen uit locatie"},
    {"Extra", "NetwerkOvernemenAction1", nullptr},
    {"Extra", "NetwerkOvernemenAction2", nullptr},
    {"Extra", "NetwerkOvernemenAction3", nullptr},
    {"Extra", "NetwerkOvernemenAction4", nullptr},
    {"Extra", "NetwerkOvernemenAction5", nullptr},
    {"Extra", "NetwerkToevoegenActn", "Toevoegen van locatie"},
    {"Extra", "NetwerkToevoegenAction1", nullptr},
    {"Extra", "NetwerkToevoegenAction2", nullptr},
    {"Extra", "NetwerkToevoegenAction3", nullptr},
    {"Extra", "NetwerkToevoegenAction4", nullptr},
    {"Extra", "NetwerkToevoegenAction5", nullptr},
    {"Venster", "WindowCascade", "Cascade"},
    {"Venster", "WindowTileHorizontal", "Horizontaal"},
    {"Venster", "WindowTileVertical", "Verticaal"},
};

} // namespace

// The order of the steps matters: services that take another object by pointer or reference come
// after it, and AddActions comes before anything that uses the actions, the window menu or the
// view box.
StandInMainWindow::StandInMainWindow(QWidget *parent) : QMainWindow(parent)
{
    setWindowTitle(QStringLiteral("Kelvo"));
    mdiArea_ = new QMdiArea(this);
    // Stepping to the next or previous window follows the order in which windows were opened, not
    // the order of last use.
    mdiArea_->setActivationOrder(QMdiArea::CreationOrder);
    setCentralWidget(mdiArea_);

    // The first panel is wider, and only the last has a stretch factor, so spare width goes to
    // panel 4 and the others keep their size.
    for (int i = 0; i < 5; ++i) {
        panels_[i] = new QLabel(this);
        panels_[i]->setObjectName(QStringLiteral("StatusPanel%1").arg(i));
        panels_[i]->setMinimumWidth(i == 0 ? 160 : 90);
        statusBar()->addPermanentWidget(panels_[i], i == 4 ? 1 : 0);
    }

    // The factory is made first because ObjectDialogs is built on a reference to it.
    dialogFactory_ = std::make_unique<QtObjectDialogFactory>(this);
    dialogs_ = std::make_unique<ObjectDialogs>(*dialogFactory_);
    // The service table holds plain pointers while the members of this window own the objects. The
    // pointers are good only as long as those members live, which is why the destructor frees the
    // location windows itself.
    services_.Dialogs = dialogs_.get();
    services_.Klembord = &klembord_;
    // Looks the report up at each call, so the answer follows the reports known at that moment.
    services_.ReportExists = [](std::string_view naam) { return FindReport(naam) != nullptr; };
    messagePort_ = std::make_unique<QtMessagePort>(this);
    selecteerForm_ = new TSelecteerForm(this);
    services_.Chooser = selecteerForm_;
    windowDialogs_ = std::make_unique<QtLocationDialogs>(this);
    windowDialogs_->SetChooser(selecteerForm_);
    reports_ = std::make_unique<ProgramReportPort>(selecteerForm_);
    services_.Messages = messagePort_.get();
    services_.WindowDialogs = windowDialogs_.get();
    services_.Reports = reports_.get();
    // Needs messagePort_ to exist already, since it is given the plain pointer; the destructor
    // releases the print port before the message port for the same reason.
    printPort_ = std::make_unique<QtPrintPort>(this, messagePort_.get());
    services_.Print = printPort_.get();

    AddActions();
    // Must follow AddActions: it walks the action map and uses the view box, both filled there.
    // The window therefore starts with its commands off.
    DisableNetworkItems();

    // Qt also reports a null window when the area merely loses its active window, for instance
    // when another application comes to the front. The test for an empty list keeps the commands
    // on in that case and turns them off only once the last location is gone.
    connect(mdiArea_, &QMdiArea::subWindowActivated, this, [this](QMdiSubWindow *window) {
        if (window == nullptr && mdiArea_->subWindowList().isEmpty()) {
            DisableNetworkItems();
            PopulateChildWindows();
        }
    });
}

StandInMainWindow::~StandInMainWindow()
{
    // The location windows go before the services they use; they are freed, not closed, so no
    // window asks about its changes here.
    for (QMdiSubWindow *window : mdiArea_->subWindowList()) {
        // Deleting during the loop is allowed because subWindowList returns a copy of the list.
        delete window;
    }
    // Deleted here rather than left to the Qt parent, which would free it only after the members
    // of this class are gone.
    delete mdiArea_;
    mdiArea_ = nullptr;
    printPort_.reset();
}

// Creates one action per table row and then connects the commands. A row alone gives an item
// without effect; the effect comes from a ForwardZoom, Forward or connect call that uses the same
// name.
void StandInMainWindow::AddActions()
{
    // Only a lookup by name. The order of the menus on the bar is that of their first row in the
    // table, because each is added to the bar when it is first met.
    std::map<QString, QMenu *> menus;
    for (const ActionEntry &entry : Entries) {
        const QString menuName = QString::fromUtf8(entry.menu);
        // A new key gets a null pointer, and the reference lets the creation below store the menu
        // straight into the map. The second "Bestand" row then finds the menu made by the first.
        QMenu *&menu = menus[menuName];
        if (menu == nullptr) {
            menu = menuBar()->addMenu(menuName);
        }
        // Rows without a caption start with a single space as text until their real text is set.
        auto *action = new QAction(entry.caption != nullptr ? QString::fromUtf8(entry.caption)
                                                            : QStringLiteral(" "),
                                   this);
        action->setObjectName(QString::fromLatin1(entry.name));
        menu->addAction(action);
        // Two rows with the same name would leave only the later one in this map; the earlier
        // would stay in its menu, out of reach of FrameAction and DisableNetworkItems.
        actions_[action->objectName()] = action;
    }
    // Relies on the table having "Venster" rows: without them the lookup would give a null menu.
    // The separator divides the fixed items from the open windows that PopulateChildWindows
    // appends.
    windowMenu_ = menus[QStringLiteral("Venster")];
    windowMenu_->addSeparator();

    ForwardZoom("InzoomenAction", [](TNetwerkform &f) { f.Controller().MZoomIn(); });
    ForwardZoom("UitzoomenAction", [](TNetwerkform &f) { f.Controller().MZoomOut(); });
    ForwardZoom("ZoomNetwerkAction", [](TNetwerkform &f) { f.Controller().MZoomFull(); });
    ForwardZoom("ZoomGeselecteerdAction",
                [](TNetwerkform &f) { f.Controller().MZoomGeselecteerd(); });
    // Runs the same command as ZoomGeselecteerdAction above; the two items differ only in menu
    // text.
    ForwardZoom("ZoomGeselecteerdBladAction",
                [](TNetwerkform &f) { f.Controller().MZoomGeselecteerd(); });
    ForwardZoom("ZoomGeselecteerdVolgendeBladAction",
                [](TNetwerkform &f) { f.Controller().MZoomGeselecteerdVolgendeBlad(); });
    ForwardZoom("ZoomVolgendGeselecteerdBladAction",
                [](TNetwerkform &f) { f.Controller().MZoomVolgendGeselecteerd(); });
    // These keys have no modifier. They belong to the actions, so they do nothing while
    // DisableNetworkItems has the actions off. FrameAction's result is used unchecked here, so the
    // names must match table rows exactly.
    FrameAction(QStringLiteral("InzoomenAction"))->setShortcut(QKeySequence(Qt::Key_Plus));
    FrameAction(QStringLiteral("UitzoomenAction"))->setShortcut(QKeySequence(Qt::Key_Minus));
    FrameAction(QStringLiteral("ZoomNetwerkAction"))->setShortcut(QKeySequence(Qt::Key_0));

    connect(FrameAction(QStringLiteral("WindowCascade")), &QAction::triggered, mdiArea_,
            &QMdiArea::cascadeSubWindows);
    // QMdiArea has a single tile command without a direction, so both directions go through Tile.
    // "Horizontaal" gives full-width windows one below the other, "Verticaal" full-height windows
    // side by side.
    connect(FrameAction(QStringLiteral("WindowTileHorizontal")), &QAction::triggered, this,
            [this] { Tile(true); });
    connect(FrameAction(QStringLiteral("WindowTileVertical")), &QAction::triggered, this,
            [this] { Tile(false); });

    auto *toolbar = addToolBar(tr("Beeld"));
    toolbar->setObjectName(QStringLiteral("BeeldToolBar"));
    for (const char *name :
         {"InzoomenAction", "UitzoomenAction", "ZoomNetwerkAction", "ZoomGeselecteerdAction"}) {
        // The toolbar shows the same action objects as the menu, so enabling, disabling and
        // triggering hold for both at once.
        toolbar->addAction(FrameAction(QString::fromLatin1(name)));
    }
    toolbar->addSeparator();
    toolbar->addWidget(new QLabel(tr("View") + QStringLiteral(" "), toolbar));
    viewGallery_ = new QComboBox(toolbar);
    viewGallery_->setObjectName(QStringLiteral("FCmdView"));
    viewGallery_->setMinimumContentsLength(14);
    toolbar->addWidget(viewGallery_);
    // Comes last because it connects to the view box created just above.
    ForwardCommands();
}

// Connects a zoom action to the form that is active at the moment of the trigger, and does nothing
// when there is none. The command is a plain function pointer, so only lambdas without captures
// fit; commands that need captured values go through Forward.
void StandInMainWindow::ForwardZoom(const char *name, void (*command)(TNetwerkform &))
{
    connect(FrameAction(QString::fromLatin1(name)), &QAction::triggered, this, [this, command] {
        if (TNetwerkform *form = ActiveForm()) {
            command(*form);
        }
    });
}

// Like ForwardZoom, but hands over the controller and takes a std::function, so that a command may
// capture values such as the undo index or this window. The connection keeps its own copy of the
// command.
void StandInMainWindow::Forward(const QString &name,
                                std::function<void(LocationController &)> command)
{
    connect(FrameAction(name), &QAction::triggered, this, [this, command] {
        if (TNetwerkform *form = ActiveForm()) {
            command(form->Controller());
        }
    });
}

void StandInMainWindow::ForwardCommands()
{
    using C = LocationController;
    Forward(QStringLiteral("FileSaveActn"), [](C &c) { c.MBewaarNetwerk(); });
    Forward(QStringLiteral("FileSaveAsActn"), [](C &c) { c.MBewaarAlsNetwerk(); });
    Forward(QStringLiteral("FileEigenschappenAction"), [](C &c) { c.MEditEigenschappen(0); });
    Forward(QStringLiteral("FileCommentaarAction"), [](C &c) { c.MEditCommentaar(); });
    Forward(QStringLiteral("FileHyperlinksAction"), [](C &c) { c.MEditHyperlinks(); });
    Forward(QStringLiteral("FileVariabelenAction"), [](C &c) { c.MEditVariabelen(); });
    Forward(QStringLiteral("FileRapporterenAction"), [](C &c) { c.MRapporteerNetwerk(false); });
    Forward(QStringLiteral("FileSnelRapporterenAction"), [](C &c) { c.MRapporteerNetwerk(true); });
    Forward(QStringLiteral("FilePDFAction"), [](C &c) { c.MPDFNetwerk(); });
    Forward(QStringLiteral("EditUndo"), [](C &c) { c.MEditUndo(0); });
    Forward(QStringLiteral("EditRedo"), [](C &c) { c.MEditRedo(0); });
    // Covers the nine undo and nine redo rows, UndoAction0 to UndoAction8 and likewise for redo.
    // The index is captured by value, so each action keeps its own number: UndoAction3 calls
    // MEditUndo(3). EditUndo above makes the same call as UndoAction0.
    for (int i = 0; i <= 8; ++i) {
        Forward(QStringLiteral("UndoAction%1").arg(i), [i](C &c) { c.MEditUndo(i); });
        Forward(QStringLiteral("RedoAction%1").arg(i), [i](C &c) { c.MEditRedo(i); });
    }
    Forward(QStringLiteral("EditBladAction"), [](C &c) { c.MEditSheet(); });
    Forward(QStringLiteral("EditOmgevingAction"), [](C &c) { c.MEditOmgeving(); });
    Forward(QStringLiteral("EditTypeUpdatenAction"), [](C &c) { c.MEditUpdateTypen(); });
    Forward(QStringLiteral("EditParametersAction"), [](C &c) { c.MEditParameters(); });
    Forward(QStringLiteral("ResultatenOnthoudenAction"), [](C &c) { c.MResultatenOnthouden(); });
    Forward(QStringLiteral("NieuwCircuitAction"), [](C &c) { c.MNieuwCircuit(mbLeft); });
    Forward(QStringLiteral("NieuwWarmtebronAction"), [](C &c) { c.MNieuwWarmtebron(mbLeft); });
    Forward(QStringLiteral("NieuwMeetpuntAction"), [](C &c) { c.MNieuwMeetpunt(mbLeft); });
    Forward(QStringLiteral("NieuwTekstAction"), [](C &c) { c.MNieuwTekst(mbLeft); });
    Forward(QStringLiteral("NieuwBuisbankAction"), [](C &c) { c.MNieuwBuisbank(mbLeft); });
    Forward(QStringLiteral("NieuwLegendaAction"), [](C &c) { c.MNieuwLegenda(mbLeft); });
    Forward(QStringLiteral("NieuwBladAction"), [](C &c) { c.MNieuwSheet(); });
    Forward(QStringLiteral("NieuwSelectieAction"), [](C &c) { c.MNieuwSelectie(); });
    Forward(QStringLiteral("EditDelete"), [](C &c) { c.MEditVerwijderGeselecteerd(1); });
    Forward(QStringLiteral("VerwijderBladAction"), [](C &c) { c.MEditVerwijderSheet(); });
    Forward(QStringLiteral("VerwijderGedragAction"),
            [](C &c) { c.MEditVerwijderBelastingsGedrag(); });
    Forward(QStringLiteral("VerwijderGroeiAction"), [](C &c) { c.MEditVerwijderBelastingGroei(); });
    Forward(QStringLiteral("VerwijderPatroonAction"), [](C &c) { c.MEditVerwijderPatroon(); });
    Forward(QStringLiteral("VerwijderSelectieAction"), [](C &c) { c.MEditVerwijderSelectie(); });
    Forward(QStringLiteral("EditSelectieAction"), [](C &c) { c.MEditSelectie(); });
    Forward(QStringLiteral("EditCollectiefTakAction"), [](C &c) { c.MEditMultipleTak(); });
    // Both reposition items use one method and differ only in the flag: false for the text item,
    // true for the complete object.
    Forward(QStringLiteral("EditHerplaatsenObecttekstAction"),
            [](C &c) { c.MEditHerplaats(false); });
    Forward(QStringLiteral("EditHerplaatsenObjectCompleetAction"),
            [](C &c) { c.MEditHerplaats(true); });
    Forward(QStringLiteral("PrintPreviewDlg"),
            [this](C &c) { c.MPlotPreview(*printPort_->Printer(), true); });
    Forward(QStringLiteral("PrintScreenDlg"),
            [this](C &c) { c.MPrintScreen(*printPort_->Printer(), true); });
    // Shows the print dialog on the shared printer and turns the chosen range into a call of
    // MPlotNetwerk. With three sheets and pages 2 to 3 chosen, the call gets 2, 3 and true; a
    // selection gets 0, 0 and false, since no page numbers apply. Cancelling prints nothing.
    Forward(QStringLiteral("PrintDlg"), [this](C &c) {
        QPrinter &printer = printPort_->SharedPrinter();
        QPrintDialog dialog(&printer, this);
        const int sheets = c.NotDeletedSheets();
        // The lower bound of 1 keeps the range valid when no sheets remain: 0 sheets gives the
        // range 1 to 1 instead of 1 to 0.
        dialog.setMinMax(1, std::max(1, sheets));
        dialog.setFromTo(1, std::max(1, sheets));
        dialog.setOption(QAbstractPrintDialog::PrintPageRange, true);
        // The choice to print the selection is offered only when something is selected.
        dialog.setOption(QAbstractPrintDialog::PrintSelection, c.SomeSelected());
        if (dialog.exec() != QDialog::Accepted) {
            return;
        }
        switch (dialog.printRange()) {
        case QAbstractPrintDialog::PageRange:
            c.MPlotNetwerk(*printPort_->Printer(), dialog.fromPage(), dialog.toPage(), true, false);
            break;
        case QAbstractPrintDialog::Selection:
            c.MPlotNetwerk(*printPort_->Printer(), 0, 0, false, false);
            break;
        // Any other choice, such as all pages, prints from sheet 1 to the last.
        default:
            c.MPlotNetwerk(*printPort_->Printer(), 1, std::max(1, sheets), true, false);
            break;
        }
    });
    connect(FrameAction(QStringLiteral("FileCloseActn")), &QAction::triggered, this, [this] {
        if (QMdiSubWindow *window = mdiArea_->currentSubWindow()) {
            // Closing, unlike deleting, sends a close event, so the window can still ask about its
            // changes or refuse.
            window->close();
        }
    });
    // The activated signal comes only from a choice by the user. Filling the box in
    // ViewGalleryLabels or setting its row in SetGalleryState does not emit it, so those updates
    // cannot start a view command.
    connect(viewGallery_, &QComboBox::activated, this, [this](int index) {
        if (TNetwerkform *form = ActiveForm()) {
            if (index <= 0) {
                form->Controller().MViewStandaardView();
            } else {
                form->Controller().MViewView(index);
            }
        }
    });
}

// Divides the area evenly over the windows in order of opening. The division is in whole pixels
// and the remainder stays empty: three windows in a height of 700 get 233 each, at 0, 233 and 466,
// which leaves one pixel free at the bottom.
void StandInMainWindow::Tile(bool oneBelowTheOther)
{
    const auto windows = mdiArea_->subWindowList(QMdiArea::CreationOrder);
    // Without this return the divisions below would divide by zero.
    if (windows.isEmpty()) {
        return;
    }
    const QSize area = mdiArea_->viewport()->size();
    const int n = static_cast<int>(windows.size());
    for (int i = 0; i < n; ++i) {
        QMdiSubWindow *window = windows[i];
        // Takes a maximised or minimised window back to its normal state first, so that the
        // geometry set next is the one shown.
        window->showNormal();
        if (oneBelowTheOther) {
            const int h = area.height() / n;
            window->setGeometry(0, i * h, area.width(), h);
        } else {
            const int w = area.width() / n;
            window->setGeometry(i * w, 0, w, area.height());
        }
    }
}

// Gives null for a name that is not in the table. It uses find because the square brackets would
// insert an empty entry, which a const method cannot do.
QAction *StandInMainWindow::FrameAction(const QString &name) const
{
    const auto it = actions_.find(name);
    return it == actions_.end() ? nullptr : it->second;
}

// Panels run from 0 to 4; a number outside that range is ignored.
void StandInMainWindow::SetStatusText(int panel, const QString &text)
{
    if (panel >= 0 && panel < 5) {
        panels_[panel]->setText(text);
    }
}

// An unknown panel gives an empty string, the same as a panel that has been cleared.
QString StandInMainWindow::StatusText(int panel) const
{
    return panel >= 0 && panel < 5 ? panels_[panel]->text() : QString();
}

// Rebuilds the window list at the end of the window menu: it drops the old entries and adds the
// first five windows in order of opening. Titles and the check mark are copied at this moment, so
// a changed title or another active window shows only after a new call.
void StandInMainWindow::PopulateChildWindows()
{
    ++populateCount_;
    for (QAction *action : windowMenu_->actions()) {
        // The property marks the entries added below; the fixed items lack it. The test is for its
        // presence and not its value, so the entry with index 0 is recognised too.
        if (action->property("childWindow").isValid()) {
            windowMenu_->removeAction(action);
            // The entry leaves the menu at once but is freed later, since the rebuild may run
            // while that same action is still handling its trigger.
            action->deleteLater();
        }
    }
    const auto windows = mdiArea_->subWindowList(QMdiArea::CreationOrder);
    for (int i = 0; i < windows.size() && i < 5; ++i) {
        QMdiSubWindow *window = windows[i];
        auto *action = windowMenu_->addAction(window->windowTitle());
        action->setProperty("childWindow", i);
        action->setCheckable(true);
        action->setChecked(window == mdiArea_->currentSubWindow());
        // The entry keeps a plain pointer to the window, so it may be triggered only while that
        // window exists; the list has to be rebuilt when a window goes.
        connect(action, &QAction::triggered, this,
                [this, window] { mdiArea_->setActiveSubWindow(window); });
    }
}

QStringList StandInMainWindow::RibbonCommandNames() const
{
    return {QStringLiteral("FCmdView")};
}

// Returns the default view's name first, if there is one, and then the names from ViewList in
// their order, passing over empty and deleted entries. Although const, it also refills the view
// box when the number of names differs from the number of rows.
QStringList StandInMainWindow::ViewGalleryLabels() const
{
    QStringList labels;
    if (DefaultView) {
        labels << QString::fromStdString(DefaultView->Naam);
    }
    for (const auto &view : ViewList) {
        if (view && !view->Deleted) {
            labels << QString::fromStdString(view->Naam);
        }
    }
    if (viewGallery_->count() != labels.size()) {
        // Refilling puts the box back on its first row, so a caller that wants another row
        // selected must set it afterwards through SetGalleryState.
        viewGallery_->clear();
        viewGallery_->addItems(labels);
    }
    return labels;
}

// Changes only what is given: an absent value leaves the enabled state or the selected row as it
// is. Names other than that of the view box are ignored.
void StandInMainWindow::SetGalleryState(const QString &name, std::optional<bool> enabled,
                                        std::optional<int> selectedItem)
{
    if (name != QLatin1String("FCmdView")) {
        return;
    }
    if (enabled) {
        viewGallery_->setEnabled(*enabled);
    }
    if (selectedItem) {
        viewGallery_->setCurrentIndex(*selectedItem);
    }
}

void StandInMainWindow::ShowMessage(MessageKind kind, const QString &text)
{
    // With a sink set, the message goes there and no box opens; the boxes below are modal and
    // would hold the caller until someone closes them.
    if (MessageSink) {
        MessageSink(kind, text);
        return;
    }
    switch (kind) {
    case MessageKind::Error:
        QMessageBox::critical(this, QStringLiteral("Kelvo"), text, QMessageBox::Cancel);
        break;
    case MessageKind::Warning:
        QMessageBox::warning(this, QStringLiteral("Kelvo"), text);
        break;
    case MessageKind::Information:
        QMessageBox::information(this, QStringLiteral("Kelvo"), text);
        break;
    }
}

// Gives null both when no window is current and when the current one holds another kind of widget,
// so callers test the result. It asks for the current window and not the active one, because the
// latter is null while the application is in the background.
TNetwerkform *StandInMainWindow::ActiveForm() const
{
    QMdiSubWindow *window = mdiArea_->currentSubWindow();
    return window != nullptr ? qobject_cast<TNetwerkform *>(window->widget()) : nullptr;
}

// Turns off each action of the table, and with them the toolbar buttons, and clears the status
// panels. The entries for open windows are not in this map and keep their state.
void StandInMainWindow::DisableNetworkItems()
{
    for (const auto &[name, action] : actions_) {
        action->setEnabled(false);
    }
    viewGallery_->setEnabled(false);
    for (QLabel *panel : panels_) {
        panel->clear();
    }
}

// Finds the lowest number not in use among the open windows. With numbers 1 and 3 taken it gives
// 2; a window renamed to its file name frees its number. Titles whose rest after the space is not
// a whole number do not count.
QString StandInMainWindow::NextCaption() const
{
    const QString base = TNetwerkform::DefaultCaption();
    std::set<int> used;
    for (QMdiSubWindow *window : mdiArea_->subWindowList()) {
        const QString title = window->windowTitle();
        // The space is part of the test, so the number starts one position after the base text.
        if (title.startsWith(base + QLatin1Char(' '), Qt::CaseInsensitive)) {
            bool ok = false;
            const int n = title.mid(base.size() + 1).toInt(&ok);
            if (ok) {
                used.insert(n);
            }
        }
    }
    int n = 1;
    while (used.count(n) != 0) {
        ++n;
    }
    return base + QLatin1Char(' ') + QString::number(n);
}

// Opens a file in a new window and returns the result of the load. The window is created first
// because the network that is loaded belongs to its controller. On lnNietGelezen the window is
// closed and the pointer set to null, so a caller must test it before use; with other results the
// window stays open.
std::int32_t OpenLocationWindow(StandInMainWindow &frame, const QString &fileName,
                                TStringList &messages, TNetwerkform *&window)
{
    window = TNetwerkform::Create(frame, frame.NextCaption());
    LocationController &c = window->Controller();
    // Marks the controller as loading for the duration of LoadNetwerk only; it is cleared before
    // the window is closed or its tabs are filled.
    c.OpeningNetwork = true;
    const std::int32_t result = LoadNetwerk(*c.Netwerk, fileName.toStdString(), messages);
    c.OpeningNetwork = false;
    if (result == lnNietGelezen) {
        window->SubWindow()->close();
        window = nullptr;
        return result;
    }
    // Replaces the numbered caption by the file name without its folder, before
    // PopulateChildWindows copies the titles into the menu.
    window->SetCaption(QFileInfo(fileName).fileName());
    c.FillSheetTabs();
    c.NetwerkChanged(3);
    // The tabs have just been filled from the loaded network; a network that yields none has no
    // first tab to select.
    if (!c.Tabs().empty()) {
        c.SelectTab(0);
    }
    c.AbleNetworkActionsAndStatusBar(false);
    frame.PopulateChildWindows();
    return result;
}

} // namespace kelvo
