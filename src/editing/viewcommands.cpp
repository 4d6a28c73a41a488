// Commands of the location window that change how the location is shown, or produce output
// from it, without changing it: the label view, the result kind shown, the overlap list, the
// report, the whole location as one PDF, and whether a printed page is better turned.

#include "base/printutil.h"
#include "base/utils.h"
#include "base/vertaal.h"
#include "editing/busycursor.h"
#include "editing/currentoptions.h"
#include "editing/locationcontroller.h"
#include "model/desktop.h"
#include "model/kleur.h"
#include "model/opties.h"
#include "model/zelmarobjectutils.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

namespace kelvo {

namespace {

// Centimetres become millimetres, then inches, then pixels: a margin of 1 cm at 600 pixels per
// inch is 10 * 600 / 25.4 = 236.2, so 236 pixels.
std::int32_t MarginPixels(double centimetres, std::int32_t pixelsPerInch)
{
    return Round(centimetres * 10.0 * pixelsPerInch / 25.4);
}

// A name in the folder of target that no file has yet, for writing before the rename. It is
// short whatever the target's name: a target name of the longest length must still be written.
std::filesystem::path TemporaryBeside(const std::filesystem::path &target)
{
    // Staying in the target's own folder keeps the later rename within one file system; a rename
    // across file systems fails.
    const std::filesystem::path folder = target.parent_path();
    for (int i = 0;; ++i) {
        std::filesystem::path candidate = folder / (".kelvo-pdf.~" + std::to_string(i) + ".tmp");
        std::error_code ec;
        // A name counts as free only when the query itself succeeded; an error moves on to the
        // next number.
        if (!std::filesystem::exists(candidate, ec) && !ec) {
            return candidate;
        }
        // Bounds the search when no query succeeds, as in a folder that cannot be read: number
        // 1001 is returned without having been found free.
        if (i > 1000) {
            return candidate;
        }
    }
}

} // namespace

// ---- views -------------------------------------------------------------------------------

void LocationController::MViewStandaardView()
{
    // The labels are rebuilt from the new view before drawing, because drawing only shows the
    // lines already stored on the objects. View stays null when there is no DefaultView, hence the
    // check before its name is remembered.
    View = DefaultView.get();
    RefreshLabelsOf(true, true);
    DrawNetwork();
    if (View != nullptr) {
        RecentViewNaam = View->Naam;
    }
    AbleNetworkActionsAndStatusBar(false);
}

void LocationController::MViewView(std::int32_t EigenViewNummer)
{
    // The number counts from 1 and passes over deleted views: with the second of four views
    // deleted, number 3 gives index 2, the fourth view of ViewList. A number beyond the last one
    // leaves the current view in place.
    TView *view = GetViewByIndex(EigenViewNummer - 1);
    if (view == nullptr) {
        return;
    }
    View = view;
    RefreshLabelsOf(true, true);
    DrawNetwork();
    RecentViewNaam = View->Naam;
    AbleNetworkActionsAndStatusBar(false);
}

void LocationController::MKiesJaar(std::int32_t)
{
    BusyCursor busy(context_.Ui);
    DrawNetwork();
    busy.End();
    AbleNetworkActionsAndStatusBar(false);
}

void LocationController::MViewHerteken()
{
    DrawNetwork();
}

void LocationController::MInfoBerekening()
{
    // The test is on the kind being shown, so the information is available only while temperatures
    // are on display.
    if (ActiveResultaat == bTemp && context_.WindowDialogs != nullptr) {
        context_.WindowDialogs->ShowTemperatuurInfo(*Netwerk, ActiveSheet);
    }
}

// ---- result kinds ------------------------------------------------------------------------

void LocationController::MResultModeSelect(std::int32_t Tag)
{
    BusyCursor busy(context_.Ui);
    switch (Tag) {
    case 1:
        ActiveBerekening = bTemp;
        // Has to precede ShowResultKind, which selects the result colours again before it draws.
        ClearResultKleur(*Netwerk, 1);
        break;
    case 2:
        ActiveBerekening = bStroom;
        break;
    case 41:
        ActiveBerekening = bMacro;
        break;
    // An unknown tag leaves ActiveBerekening as it was, and ShowResultKind then shows that kind.
    default:
        break;
    }
    ShowResultKind();
    busy.End();
}

void LocationController::MResultModeViewTijdSelect(std::uint8_t)
{
    BusyCursor busy(context_.Ui);
    if (ActiveResultaat == bTemp) {
        ClearResultKleur(*Netwerk, 1);
    }
    ShowResultKind();
    busy.End();
}

void LocationController::RefreshLabelsOf(bool edit, bool result)
{
    // A command that refreshes several times puts its budget in commandBudget_, and all its
    // refreshes draw on it. Otherwise null is passed and the refresh works on a budget of its own.
    WorkBudget *shared = commandBudget_ ? &*commandBudget_ : nullptr;
    const std::string message = context_.Operations.RefreshLabels(
        *Netwerk, View, ActiveResultaat, edit, result, context_.Macros, shared);
    // With a shared budget the warning is given once per command: a PDF with three result kinds
    // refreshes at least three times, but the user is told once. Without one, each refresh that
    // runs out tells it.
    if (message.empty() || (shared != nullptr && commandBudgetTold_)) {
        return;
    }
    commandBudgetTold_ = shared != nullptr;
    Tell(MessageKind::Warning, message);
}

void LocationController::ShowResultKind()
{
    // The order matters: RefreshLabelsOf reads ActiveResultaat, so that is set first, and labels,
    // colours, faults and drawing attributes must all belong to the new kind before DrawNetwork
    // shows them.
    ActiveResultaat = ActiveBerekening;
    NetwerkMode = nmResult;
    const LocationOperations &ops = context_.Operations;
    RefreshLabelsOf(false, true);
    const auto slot = static_cast<std::int32_t>(ActiveResultaat);
    SelectResultKleur(*Netwerk, slot);
    SelectResultStoring(*Netwerk, slot);
    ops.ResetTekenAttributen(*Netwerk, true, ActiveResultaat);
    DrawNetwork();
    AbleNetworkActionsAndStatusBar(false);
}

void LocationController::MResultatenOnthouden()
{
    if (context_.WindowDialogs != nullptr) {
        context_.WindowDialogs->OnthoudResultaten(*Netwerk, ActiveResultaat);
    }
    // The command's check follows the kept results at once, also when it was clicked while
    // checked (results are kept again, nothing is dropped).
    AbleNetworkActionsAndStatusBar(false);
}

// ---- report ------------------------------------------------------------------------------

void LocationController::MRapporteerNetwerk(bool QuickStart)
{
    ReportPort *reports = context_.Reports;
    if (reports == nullptr) {
        return;
    }
    TReport *report = nullptr;
    // A quick start asks nothing: it takes the most recently used report, or the default one when
    // that name is no longer found. The other way lets the user choose a report and its options,
    // and giving up either dialog ends the command.
    if (QuickStart) {
        report = reports->FindReport(RecentReportNaam);
        if (report == nullptr) {
            report = reports->DefaultReport();
        }
    } else {
        report = reports->KiesRapport(vertaal("LocationWindow", "kiezen"), true, RecentReportNaam);
        DrawNetwork();
        if (report == nullptr) {
            return;
        }
        RecentReportNaam = reports->ReportNaam(*report);
        if (!reports->ReportOptions(NotDeletedSheets() > 1, false)) {
            return;
        }
        DrawNetwork();
    }
    if (report == nullptr) {
        return;
    }
    // A null sheet asks for the whole location; otherwise only the active sheet is reported.
    reports->MaakRapport(*Netwerk, reports->AllSheets() ? nullptr : ActiveSheet, *report,
                         NetwerkMode == nmResult, ActiveResultaat);
}

// ---- the whole location as a PDF ----------------------------------------------------------

void LocationController::MPDFNetwerk()
{
    // The pages are written to a temporary file that takes the target's name only after EndDoc has
    // succeeded, so a failed or stopped run leaves an existing PDF as it was. First come all
    // sheets with edit labels, then all sheets again for each result kind present.
    if (context_.Print == nullptr || context_.WindowDialogs == nullptr) {
        return;
    }
    std::vector<TSheet *> sheets;
    for (const auto &sheet : Netwerk->SheetLijst) {
        if (sheet && !sheet->Deleted) {
            sheets.push_back(sheet.get());
        }
    }
    if (sheets.empty()) {
        return;
    }

    SaveDialogSetup setup;
    setup.Title = vertaal("LocationWindow", "PDF opslaan");
    setup.DefaultExtension = "pdf";
    setup.Filters = {vertaal("LocationWindow", "PDF-bestand (*.pdf)")};
    // The proposal is the location's own name beside its file, so "plant.abc" gives "plant.pdf" in
    // the same folder. A location never saved has no file, so its caption and the configured
    // folder serve instead.
    if (!Netwerk->FileNaam.empty()) {
        const std::filesystem::path file(Netwerk->FileNaam);
        setup.InitialFolder = file.parent_path().string();
        setup.FileName = file.stem().string() + ".pdf";
    } else {
        setup.InitialFolder = CurrentOptions().Dir_NetwerkFiles;
        setup.FileName = caption_ + ".pdf";
    }
    const std::optional<SaveDialogResult> chosen = context_.WindowDialogs->SaveDialog(setup);
    if (!chosen || chosen->FileName.empty()) {
        return;
    }
    const std::string name = chosen->FileName;
    const std::filesystem::path target(name);
    const std::filesystem::path temporary = TemporaryBeside(target);
    // Removal uses an error code so that a temporary file that was never created does not raise an
    // exception before the user is told.
    const auto failed = [&] {
        std::error_code ec;
        std::filesystem::remove(temporary, ec);
        Tell(MessageKind::Error, vertaal("LocationWindow", "Fout bij opslaan") + " " + name + ".");
    };

    // A file without write permission is not replaced, as a location file is not.
    FileLockPort *lock = context_.FileLock;
    if (lock != nullptr && lock->FileExists(name) && lock->IsReadOnly(name)) {
        Tell(MessageKind::Error, vertaal("LocationWindow", "Fout bij opslaan") + " " + name + ".");
        return;
    }
    std::unique_ptr<PrintTarget> pdf = context_.Print->CreatePdf(temporary.string());
    if (!pdf) {
        failed();
        return;
    }
    // The text macros of every page of every kind share one budget.
    struct CommandBudget {
        // The destructor clears the budget on every way out, including the early return when
        // BeginDoc fails. Left in place, it would be shared by later refreshes that have nothing
        // to do with this command.
        LocationController &window;
        ~CommandBudget() { window.commandBudget_.reset(); }
    } commandBudget{*this};
    if (context_.Macros != nullptr) {
        commandBudget_.emplace(context_.Macros->NewRefreshBudget());
        commandBudgetTold_ = false;
    }
    std::vector<TBerekening> kinds;
    // The order of this list is the order of the result pages; a kind without results gets none.
    for (TBerekening kind : {bTemp, bStroom, bMacro}) {
        if (Netwerk->Resultaten.contains(kind)) {
            kinds.push_back(kind);
        }
    }

    BusyCursor busy(context_.Ui);
    pdf->SetOrientation(poLandscape);
    // The scale stays set until ResetDpiScale, so each return after this line has to be preceded
    // by that call.
    SetDpiScale(pdf->Page().PixelsPerInch);
    // The document's title is the location's name, not where its file happens to lie.
    const std::string title = Netwerk->FileNaam.empty()
                                  ? caption_
                                  : std::filesystem::path(Netwerk->FileNaam).stem().string();
    if (!pdf->BeginDoc(title)) {
        ResetDpiScale();
        busy.End();
        failed();
        return;
    }
    // Two sheets with temperature and current results make 2 * (1 + 2) = 6 pages.
    const auto total = static_cast<std::int32_t>(sheets.size() * (1 + kinds.size()));
    context_.Print->BeginProgress(vertaal("LocationWindow", "PDF opslaan"), total);
    std::int32_t done = 0;
    bool ok = true;
    bool stopped = false;
    const auto page = [&](TSheet *sheet, TBerekening kind, bool resultMode) {
        if (!ok || stopped) {
            return;
        }
        // BeginDoc already supplies the first page, so a new one is requested only from the second
        // on.
        if (done > 0 && !pdf->NewPage()) {
            ok = false;
            return;
        }
        SheetPlot plot;
        plot.Sheet = sheet;
        plot.Resultaat = kind;
        plot.HeleBlad = true;
        plot.ResultMode = resultMode;
        plot.Kleurenprinter = true;
        pdf->PlotSheet(*Netwerk, plot);
        ++done;
        // A false answer means the user stopped. This also holds after the last page: the document
        // is then dropped although every sheet was plotted.
        stopped = !context_.Print->StepProgress(done);
    };

    // The label lines live on the objects, so the window must be in the right mode before its
    // pages are plotted: edit mode here, and MResultModeSelect before the pages of each kind.
    MEditMode();
    for (TSheet *sheet : sheets) {
        page(sheet, bGeen, false);
    }
    for (TBerekening kind : kinds) {
        if (!ok || stopped) {
            break;
        }
        MResultModeSelect(kind == bTemp ? 1 : kind == bStroom ? 2 : 41);
        BusyCursor busyKind(context_.Ui);
        for (TSheet *sheet : sheets) {
            page(sheet, kind, true);
        }
    }
    context_.Print->EndProgress();
    if (ok && !stopped) {
        ok = pdf->EndDoc();
    } else {
        pdf->Abort();
    }
    // The PDF object goes before its file is renamed or removed, as Windows can refuse both while
    // a file is still open.
    pdf.reset();
    ResetDpiScale();
    busy.End();

    // Stopping is the user's own choice, so the partial file disappears without an error message.
    if (stopped) {
        std::error_code ec;
        std::filesystem::remove(temporary, ec);
        return;
    }
    std::error_code ec;
    // The rename replaces an existing target. When it is skipped, ec stays clear, which is why ok
    // is tested as well.
    if (ok) {
        std::filesystem::rename(temporary, target, ec);
    }
    if (!ok || ec) {
        failed();
    }
}

// ---- orientation -------------------------------------------------------------------------

bool LocationController::AutoOrientatieRotate(const TSheet *aSheet, bool PrintAlles,
                                              const PrintTarget &printer)
{
    if (aSheet == nullptr) {
        return false;
    }
    TRect extents;
    // Without a sheet or without extents there is nothing to fit, and the page stays as it is.
    if (!context_.Operations.GetSheetExtents(*Netwerk, aSheet, NetwerkMode == nmResult, !PrintAlles,
                                             extents, nullptr)) {
        return false;
    }
    return ViewPortAutoOrientatieRotate(extents, printer);
}

bool LocationController::ViewPortAutoOrientatieRotate(const TRect &aViewPort,
                                                      const PrintTarget &printer) const
{
    return PageShouldTurn(aViewPort, printer.Page());
}

bool PageShouldTurn(const TRect &r, const PrintPage &page)
{
    const TOptions &o = CurrentOptions();
    const std::int32_t p = page.PixelsPerInch;
    const std::int32_t top = MarginPixels(o.Plot_MargeBoven, p);
    const std::int32_t bottom = MarginPixels(o.Plot_MargeOnder, p);
    const std::int32_t left = MarginPixels(o.Plot_MargeLinks, p);
    const std::int32_t right = MarginPixels(o.Plot_MargeRechts, p);
    const double wc = static_cast<double>(page.Width) - right - left;
    const double hc = static_cast<double>(page.Height) - bottom - top;
    // Turning swaps the paper's width and height, but the margins keep their sides: left and right
    // still come off the width.
    const double wt = static_cast<double>(page.Height) - right - left;
    const double ht = static_cast<double>(page.Width) - bottom - top;
    // An extent without width or height (a single point) counts as one sheet unit.
    const double rw = std::max<double>(static_cast<double>(r.Right) - r.Left, 1.0);
    const double rh = std::max<double>(static_cast<double>(r.Bottom) - r.Top, 1.0);
    // Each value is the largest scale at which the extent fits. Without margins, an extent of 400
    // by 200 on a page of 2100 by 2970 gives min(5.25, 14.85) = 5.25, and turned min(7.425, 10.5)
    // = 7.425, so the page should turn.
    const double current = std::min(wc / rw, hc / rh);
    const double turned = std::min(wt / rw, ht / rh);
    // Equal scales do not turn the page, as with a square extent and four equal margins.
    return turned > current;
}

} // namespace kelvo
