#include "locationwindow/windowdialogs.h"

#include "dialogs/fhyperlink.h"
#include "dialogs/fomgeving.h"
#include "dialogs/fupdate.h"
#include "dialogs/fvariabelen.h"
#include "editing/locationports.h"
#include "reports/report.h"
#include "shell/memoform.h"

#include <QFileDialog>

namespace kelvo {

namespace {

QString Q(const std::string &text)
{
    return QString::fromStdString(text);
}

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

} // namespace

QtLocationDialogs::QtLocationDialogs(QWidget *parent, std::function<TMemoForm *()> memo)
    : parent_(parent), programMemo_(std::move(memo))
{
}

QtLocationDialogs::~QtLocationDialogs()
{
    delete omgeving_.data();
    delete hyperlinks_.data();
    delete variabelen_.data();
    delete typeUpdate_.data();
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

std::int32_t QtLocationDialogs::SheetForm(TSheet &)
{
    return 2;
}

std::int32_t QtLocationDialogs::OmgevingForm(TOmgeving &omgeving,
                                             bool DisableOndergrondsBovengrondsSwitching)
{
    if (!omgeving_) {
        omgeving_ = new TOmgevingForm(parent_.data());
    }
    omgeving_->Setup(&omgeving, DisableOndergrondsBovengrondsSwitching);
    return omgeving_->exec() == QDialog::Accepted ? 1 : 2;
}

std::int32_t QtLocationDialogs::EigenschappenForm(TNetwerk &, std::uint8_t)
{
    return 2;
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
    if (!typeUpdate_) {
        typeUpdate_ = new TTypeUpdateForm(parent_.data());
    }
    MemoViewer viewer([this]() -> TMemoForm & { return Memo(); });
    typeUpdate_->SetTextViewer(&viewer);
    typeUpdate_->Setup(&netwerk, sheet, SelecteerMode, &sessions, &fouten);
    const int result = typeUpdate_->exec();
    typeUpdate_->SetTextViewer(nullptr);
    return result == QDialog::Accepted ? 1 : 2;
}

TDateTime QtLocationDialogs::KiesPatroonSituatie(TNetwerk &, const std::string &, std::int32_t)
{
    return 0;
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

void QtLocationDialogs::ShowTemperatuurInfo(TNetwerk &, TSheet *) {}

void QtLocationDialogs::OnthoudResultaten(TNetwerk &, TBerekening) {}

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

TReport *ProgramReportPort::KiesRapport(const std::string &, bool, const std::string &)
{
    return nullptr;
}

bool ProgramReportPort::ReportOptions(bool, bool)
{
    return false;
}

bool ProgramReportPort::AllSheets()
{
    return GlobalReportOptions.AllSheets;
}

void ProgramReportPort::MaakRapport(TNetwerk &, TSheet *, TReport &, bool, TBerekening) {}

} // namespace kelvo
