#include "locationwindow/windowdialogs.h"

#include "base/safefile.h"
#include "dialogs/desktopopener.h"
#include "dialogs/dialogports.h"
#include "dialogs/feigenschappen.h"
#include "dialogs/fhyperlink.h"
#include "dialogs/fmedittak.h"
#include "dialogs/fomgeving.h"
#include "dialogs/fpastespecial.h"
#include "dialogs/freportopties.h"
#include "dialogs/fselectie.h"
#include "dialogs/fsheet.h"
#include "dialogs/fupdate.h"
#include "dialogs/fvariabelen.h"
#include "dialogs/qtext.h"
#include "editing/locationports.h"
#include "editing/preselect.h"
#include "render/printpage.h"
#include "reports/grafiek.h"
#include "reports/info.h"
#include "reports/kiesrapport.h"
#include "reports/rapporteren.h"
#include "reports/report.h"
#include "views/fbijzonderheden.h"
#include "views/fgroei.h"
#include "views/fmemo.h"
#include "views/fnotities.h"
#include "views/fpatroon.h"
#include "views/fselecttype.h"
#include "views/fselectzelmar.h"
#include "views/fzoek.h"

#include <QBuffer>
#include <QClipboard>
#include <QCoreApplication>
#include <QFileDialog>
#include <QGuiApplication>
#include <QImage>
#include <QMimeData>
#include <QPainter>
#include <QSvgGenerator>
#include <QUrl>

namespace kelvo {

namespace {

// The larger side of a sheet's picture in a report, in pixels; the document shows it at text
// width, so it stays sharp when printed.
constexpr std::int32_t ReportPictureSize = 2000;

// The text viewer as the dialogs see it.
class MemoViewer : public TextViewerPort {
public:
    explicit MemoViewer(std::function<TMemoForm &()> memo) : memo_(std::move(memo)) {}
    void ShowStringList(const std::string &caption, const TStringList &lines) override
    {
        memo_().ShowStringList(Q(caption), lines);
    }

private:
    std::function<TMemoForm &()> memo_;
};

// The dialog in the slot, made over the parent the first time it is asked for.
template <typename Form> Form &MadeOnce(QPointer<Form> &slot, QWidget *parent)
{
    if (!slot) {
        slot = new Form(parent);
    }
    return *slot;
}

} // namespace

QtLocationDialogs::QtLocationDialogs(QWidget *parent, std::function<TMemoForm *()> memo)
    : parent_(parent), programMemo_(std::move(memo))
{
}

QtLocationDialogs::~QtLocationDialogs()
{
    delete omgeving_.data();
    delete sheet_.data();
    delete eigenschappen_.data();
    delete selectie_.data();
    delete multipleTak_.data();
    delete groei_.data();
    delete patroon_.data();
    delete hyperlinks_.data();
    delete variabelen_.data();
    delete typeUpdate_.data();
    delete plakkenSpeciaal_.data();
    delete zoek_.data();
    delete bijzonderheden_.data();
    delete selecteerZelmar_.data();
    delete notities_.data();
    delete selecteerType_.data();
    delete ownMemo_.data();
}

TMemoForm &QtLocationDialogs::Memo()
{
    if (programMemo_) {
        if (TMemoForm *memo = programMemo_()) {
            return *memo;
        }
    }
    if (!ownMemo_) {
        ownMemo_ = new TMemoForm(parent_.data());
    }
    return *ownMemo_;
}

std::int32_t QtLocationDialogs::SheetForm(TSheet &sheet)
{
    TSheetForm &form = MadeOnce(sheet_, parent_.data());
    form.Setup(&sheet);
    return form.exec() == QDialog::Accepted ? 1 : 2;
}

std::int32_t QtLocationDialogs::OmgevingForm(TOmgeving &omgeving,
                                             bool DisableOndergrondsBovengrondsSwitching)
{
    TOmgevingForm &form = MadeOnce(omgeving_, parent_.data());
    form.Setup(&omgeving, DisableOndergrondsBovengrondsSwitching);
    return form.exec() == QDialog::Accepted ? 1 : 2;
}

std::int32_t QtLocationDialogs::EigenschappenForm(TNetwerk &netwerk, std::uint8_t Mode)
{
    TEigenschappenForm &form = MadeOnce(eigenschappen_, parent_.data());
    form.Setup(&netwerk, Mode);
    return form.exec() == QDialog::Accepted ? 1 : 2;
}

std::int32_t QtLocationDialogs::SelectieForm(TSelectie &selectie, TSelectie &selectedAnyAlive,
                                             TSelectie &selectedSheetAlive, bool Nieuw)
{
    TSelectieForm &form = MadeOnce(selectie_, parent_.data());
    form.Setup(&selectie, &selectedAnyAlive, &selectedSheetAlive, Nieuw);
    return form.exec() == QDialog::Accepted ? 1 : 2;
}

std::int32_t QtLocationDialogs::GroeiForm(TGroei &groei, bool Editable)
{
    TGroeiForm &form = MadeOnce(groei_, parent_.data());
    form.Setup(&groei, Editable);
    return form.exec() == QDialog::Accepted ? 1 : 2;
}

std::int32_t QtLocationDialogs::PatroonForm(TPatroon &patroon, bool Editable)
{
    TPatroonForm &form = MadeOnce(patroon_, parent_.data());
    form.Setup(&patroon, Editable);
    return form.exec() == QDialog::Accepted ? 1 : 2;
}

std::int32_t QtLocationDialogs::ZoekForm(TNetwerk &netwerk, TSheet *sheet,
                                         std::int32_t SelecteerMode, ZoekResultaat &resultaat)
{
    TZoekForm &form = MadeOnce(zoek_, parent_.data());
    form.Setup(&netwerk, sheet, SelecteerMode);
    if (form.exec() != QDialog::Accepted) {
        return 2;
    }
    resultaat = form.Resultaat();
    return 1;
}

std::int32_t QtLocationDialogs::BijzonderhedenForm(TNetwerk &netwerk, TSheet *sheet,
                                                   std::uint8_t Mode, std::int32_t SelectMode,
                                                   TUndoSessionList &sessions, bool &DubbelGeklikt)
{
    TBijzonderhedenForm &form = MadeOnce(bijzonderheden_, parent_.data());
    form.Setup(&netwerk, sheet, Mode, SelectMode, &sessions);
    const bool ok = form.exec() == QDialog::Accepted;
    DubbelGeklikt = ok && form.DubbelGeklikt;
    return ok ? 1 : 2;
}

std::int32_t QtLocationDialogs::SelecteerZelmarForm(TNetwerk &netwerk, TSheet *sheet,
                                                    bool Selecteren, std::int32_t SelecteerMode,
                                                    bool &DubbelGeklikt)
{
    TSelecteerZelmarForm &form = MadeOnce(selecteerZelmar_, parent_.data());
    form.Setup(&netwerk, sheet, Selecteren, SelecteerMode);
    const bool ok = form.exec() == QDialog::Accepted;
    form.GetOut(DubbelGeklikt);
    DubbelGeklikt = ok && DubbelGeklikt;
    return ok ? 1 : 2;
}

std::int32_t QtLocationDialogs::NotitiesForm(TNetwerk &netwerk, TSheet *sheet,
                                             std::int32_t SelecteerMode, bool &DubbelGeklikt)
{
    TNotitiesForm &form = MadeOnce(notities_, parent_.data());
    form.Setup(&netwerk, sheet, SelecteerMode);
    const bool ok = form.exec() == QDialog::Accepted;
    DubbelGeklikt = ok && form.DubbelGeklikt;
    return ok ? 1 : 2;
}

std::int32_t QtLocationDialogs::SelecteerTypeForm(TNetwerk &netwerk, TSheet *sheet,
                                                  std::int32_t SelecteerMode)
{
    TSelecteerTypeForm &form = MadeOnce(selecteerType_, parent_.data());
    form.SetUp(&netwerk, sheet, SelecteerMode);
    return form.exec() == QDialog::Accepted ? 1 : 2;
}

std::int32_t QtLocationDialogs::MultipleTakEditForm(TNetwerk &netwerk, TSheet *sheet,
                                                    std::int32_t SelecteerMode,
                                                    TUndoSessionList &sessions, TStringList &fouten)
{
    TMultipleTakEditForm &form = MadeOnce(multipleTak_, parent_.data());
    // Preparing the dialog may take a moment on a large location.
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    form.Setup(&netwerk, sheet, SelecteerMode, &sessions, &fouten);
    QGuiApplication::restoreOverrideCursor();
    return form.exec() == QDialog::Accepted ? 1 : 2;
}

bool QtLocationDialogs::EditHyperlinks(TStringList &lines)
{
    if (!hyperlinks_) {
        hyperlinks_ = new THyperlinkForm(parent_.data());
    }
    return hyperlinks_->EditStringList(lines);
}

bool QtLocationDialogs::EditVariabelen(TStringList &lines)
{
    if (!variabelen_) {
        variabelen_ = new TVariabelenForm(parent_.data());
    }
    return variabelen_->EditStringList(lines);
}

std::int32_t QtLocationDialogs::TypeUpdateForm(TNetwerk &netwerk, TSheet *sheet,
                                               std::int32_t SelecteerMode,
                                               TUndoSessionList &sessions, TStringList &fouten)
{
    TTypeUpdateForm &form = MadeOnce(typeUpdate_, parent_.data());
    MemoViewer viewer([this]() -> TMemoForm & { return Memo(); });
    form.SetTextViewer(&viewer);
    form.Setup(&netwerk, sheet, SelecteerMode, &sessions, &fouten);
    const int result = form.exec();
    form.SetTextViewer(nullptr);
    return result == QDialog::Accepted ? 1 : 2;
}

TDateTime QtLocationDialogs::KiesPatroonSituatie(TNetwerk &netwerk, const std::string &suffix,
                                                 std::int32_t helpContext)
{
    return chooser_ != nullptr ? kelvo::KiesPatroonSituatie(*chooser_, netwerk, suffix, helpContext)
                               : 0;
}

void QtLocationDialogs::ShowStringList(const std::string &caption, const TStringList &lines)
{
    Memo().ShowStringList(Q(caption), lines);
}

bool QtLocationDialogs::EditStringList(const std::string &caption, const std::string &bevestiging,
                                       TStringList &lines)
{
    return Memo().EditStringList(Q(caption), Q(bevestiging), lines);
}

void QtLocationDialogs::ShowTemperatuurInfo(TNetwerk &netwerk, TSheet *sheet)
{
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    const TStringList lines = TemperatuurInfoLines(netwerk, sheet);
    QGuiApplication::restoreOverrideCursor();
    Memo().ShowStringList(QCoreApplication::translate("LocationWindow", "Info temperatuur"), lines);
}

void QtLocationDialogs::OnthoudResultaten(TNetwerk &netwerk, TBerekening berekening)
{
    kelvo::OnthoudResultaten(netwerk, berekening);
}

std::int32_t QtLocationDialogs::PlakkenSpeciaalForm(const std::string &bijzonderheden,
                                                    bool &plakGeenSelecties)
{
    TPlakkenSpeciaalForm &form = MadeOnce(plakkenSpeciaal_, parent_.data());
    form.Setup(bijzonderheden);
    if (form.exec() != QDialog::Accepted) {
        return 2;
    }
    form.GetOut(plakGeenSelecties);
    return 1;
}

bool QtLocationDialogs::KopieerBladAlsPlaatje(std::int32_t grootte, TNetwerk &netwerk,
                                              TSheet *sheet, bool alleObjecten, bool resultMode,
                                              const std::string &fileName)
{
    QClipboard *clipboard = QGuiApplication::clipboard();
    SheetPictureLayout layout;
    if (!SheetPictureOf(grootte, netwerk, sheet, alleObjecten, resultMode, layout) ||
        layout.Width <= 0 || layout.Height <= 0) {
        if (clipboard != nullptr) {
            clipboard->clear();
        }
        return false;
    }
    const QSize size(layout.Width, layout.Height);
    const QImage png = SheetPictureImage(netwerk, sheet, layout, alleObjecten, resultMode);

    QBuffer svg;
    svg.open(QIODevice::WriteOnly);
    {
        QSvgGenerator generator;
        generator.setOutputDevice(&svg);
        // The resolution of the picture beside it, so that the texts, whose points count at the
        // device's resolution, have the same size against the drawing in both (at the
        // generator's own 72 they came out at three quarters of it).
        generator.setResolution(png.isNull() ? 96 : png.logicalDpiY());
        generator.setSize(size);
        generator.setViewBox(QRect(QPoint(0, 0), size));
        generator.setTitle(QString::fromStdString(sheet->Naam));
        QPainter painter(&generator);
        DrawSheetPicture(painter, netwerk, sheet, layout, alleObjecten, resultMode);
    }

    if (clipboard != nullptr) {
        auto *data = new QMimeData;
        data->setData(QStringLiteral("image/svg+xml"), svg.data());
        data->setImageData(png);
        clipboard->setMimeData(data);
    }
    if (!fileName.empty()) {
        // A picture that cannot be written is no reason to stop the copy.
        std::string reason;
        ReplaceFileSafely(
            fileName,
            std::string_view(svg.data().constData(), static_cast<std::size_t>(svg.data().size())),
            ReplaceFileOptions{}, reason);
    }
    return true;
}

std::optional<SaveDialogResult> QtLocationDialogs::SaveDialog(const SaveDialogSetup &setup)
{
    QFileDialog dialog(parent_.data(), Q(setup.Title), Q(setup.InitialFolder));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    QStringList filters;
    for (const std::string &filter : setup.Filters) {
        filters << Q(filter);
    }
    dialog.setNameFilters(filters);
    if (setup.FilterIndex >= 1 && setup.FilterIndex <= filters.size()) {
        dialog.selectNameFilter(filters[setup.FilterIndex - 1]);
    }
    dialog.setDefaultSuffix(Q(setup.DefaultExtension));
    if (!setup.FileName.empty()) {
        dialog.selectFile(Q(setup.FileName));
    }
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) {
        return std::nullopt;
    }
    SaveDialogResult result;
    result.FileName = dialog.selectedFiles().constFirst().toStdString();
    const qsizetype index = filters.indexOf(dialog.selectedNameFilter());
    result.FilterIndex = index >= 0 ? static_cast<std::int32_t>(index) + 1 : 1;
    return result;
}

// ---- reports -----------------------------------------------------------------------------

ProgramReportPort::~ProgramReportPort()
{
    // Without an owner the options dialog is this port's own.
    if (!options_.isNull() && options_->parent() == nullptr) {
        delete options_;
    }
}

TReport *ProgramReportPort::FindReport(const std::string &naam)
{
    return kelvo::FindReport(naam);
}

TReport *ProgramReportPort::DefaultReport()
{
    return kelvo::DefaultReport.get();
}

std::string ProgramReportPort::ReportNaam(const TReport &report)
{
    return report.Naam;
}

TReport *ProgramReportPort::KiesRapport(const std::string &suffix, bool withDefault,
                                        const std::string &currentNaam)
{
    return chooser_ != nullptr ? kelvo::KiesRapport(*chooser_, suffix, withDefault, currentNaam)
                               : nullptr;
}

bool ProgramReportPort::ReportOptions(bool sheetRadioGroupEnable, bool complexRadioGroupVisible)
{
    if (options_.isNull()) {
        options_ = new TReportOptionsForm(owner_);
        if (services_.Messages != nullptr) {
            options_->SetPorts(services_.Messages, nullptr);
        }
    }
    options_->SetUp(sheetRadioGroupEnable, complexRadioGroupVisible);
    return options_->exec() == QDialog::Accepted;
}

bool ProgramReportPort::AllSheets()
{
    return GlobalReportOptions.AllSheets;
}

void ProgramReportPort::MaakRapport(TNetwerk &netwerk, TSheet *sheet, TReport &report,
                                    bool resultMode, TBerekening berekening)
{
    QtMessagePort boxes;
    RapportPorts ports;
    ports.Messages = services_.Messages != nullptr ? services_.Messages : &boxes;
    ports.BeginBusy = [] { QGuiApplication::setOverrideCursor(Qt::WaitCursor); };
    ports.EndBusy = [] { QGuiApplication::restoreOverrideCursor(); };
    ports.ShowText = [this](const std::string &caption, const TStringList &lines) {
        TMemoForm *memo = services_.Memo ? services_.Memo() : nullptr;
        if (memo != nullptr) {
            memo->ShowStringList(Q(caption), lines);
        }
    };
    ports.OpenFile = [this](const std::string &path) {
        if (services_.OpenDocument) {
            return services_.OpenDocument(path);
        }
        return OpenWithDesktop(Q(path));
    };
    ports.SheetPicture = [](const TNetwerk &aNetwerk, const TSheet &aSheet, bool allObjects,
                            bool aResultMode) {
        // Drawing reads the location and its sheet; it changes neither.
        return SheetPicturePng(ReportPictureSize, const_cast<TNetwerk &>(aNetwerk), &aSheet,
                               allObjects, aResultMode);
    };
    kelvo::MaakRapport(netwerk, sheet, report, resultMode, berekening, GlobalReportOptions, ports);
}

} // namespace kelvo
