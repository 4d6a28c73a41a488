/*
 * Shows the properties and results of one branch at a time and lets the user browse to its
 * neighbours, open a detailed report or ask for editing. Setup stores the network, sheet and
 * branch, and Fill rebuilds the whole window from that state; browsing and a language change end
 * in Fill as well. The form edits nothing itself: Bewerken records the branch and accepts the
 * dialog. QtDetailInfoPort keeps one form for repeated use, runs it modally and hands the recorded
 * branch to its caller.
 */
#include "views/fidetail.h"

#include "base/numberformat.h"
#include "dialogs/ftekst.h"
#include "dialogs/qtext.h"
#include "model/netutils.h"
#include "model/opties.h"
#include "model/vocab.h"
#include "reports/detailinfo.h"
#include "ui_fidetail.h"
#include "views/fmemo.h"

#include <algorithm>

#include <QGuiApplication>
#include <QShowEvent>

namespace kelvo {

namespace {

// The unit is appended as it stands, so callers include the leading blank.
QString Number(double value, const char *unit)
{
    return Q(FloatToCompactStr(value)) + QString::fromUtf8(unit);
}

// True for the three buried ways of laying, whatever their drying; FillPage uses it to choose the
// fields that apply.
bool IsBuried(TLay lay)
{
    return lay == lBurriedNoDrying || lay == lBurriedPartialDrying || lay == lBurriedAvoidDrying;
}

} // namespace

TDetailInfoForm::TDetailInfoForm(QWidget *parent)
    : KelvoDialog(parent), ui(std::make_unique<Ui::TDetailInfoForm>())
{
    setObjectName(QStringLiteral("DetailInfoForm"));
    ui->setupUi(this);
    setProperty(HelpContextProperty, 200);
    ui->ResultaatMemo->setFont(MonoFont(9));
    connect(ui->VorigeButton, &QToolButton::clicked, this, &TDetailInfoForm::Vorige);
    connect(ui->VolgendeButton, &QToolButton::clicked, this, &TDetailInfoForm::Volgende);
    connect(ui->DetailsButton, &QPushButton::clicked, this, &TDetailInfoForm::Details);
    connect(ui->BewerkenButton, &QPushButton::clicked, this, &TDetailInfoForm::Bewerken);
    // Closing rejects the dialog, so an accepted result comes from Bewerken and means that a
    // branch is to be edited.
    connect(ui->SluitenButton, &QPushButton::clicked, this, &QDialog::reject);
}

TDetailInfoForm::~TDetailInfoForm() = default;

void TDetailInfoForm::Retranslate()
{
    ui->retranslateUi(this);
    // The button caption and the duct group title are set in code, and retranslateUi may overwrite
    // them, so the window is filled again. Before Setup there is nothing to fill.
    if (ThisNetwerk != nullptr) {
        Fill();
    }
}

void TDetailInfoForm::Setup(TNetwerk *aNetwerk, TSheet *aSheet, TTak *aTak, TBerekening aBerekening,
                            bool EditMode)
{
    ThisNetwerk = aNetwerk;
    ThisSheet = aSheet;
    ThisBerekening = aBerekening;
    ThisEditMode = EditMode;
    SelectedTakLijst =
        aNetwerk != nullptr ? DetailBrowseList(*aNetwerk, aSheet) : std::vector<TTak *>{};
    // A given branch is taken even when it is not in the browse list; otherwise the first of the
    // list, and null when the list is empty.
    ThisTak = aTak != nullptr             ? aTak
              : !SelectedTakLijst.empty() ? SelectedTakLijst.front()
                                          : nullptr;
    ToBeEditedZelmarObject = nullptr;
    Fill();
}

void TDetailInfoForm::Fill()
{
    FillPage();
    SetButtons();
    ui->ResultaatMemo->clear();
    if (ThisTak != nullptr) {
        ui->ResultaatMemo->setPlainText(
            LinesToMemo(DetailResultaatTekst(*ThisTak, ThisBerekening)));
    }
    // The caption becomes "Bekijken" only outside edit mode and with EditVerhindering set; without
    // GlobalOptions it stays "Bewerken". The click does the same in both cases.
    const bool bekijken =
        !ThisEditMode && GlobalOptions != nullptr && GlobalOptions->EditVerhindering;
    ui->BewerkenButton->setText(bekijken ? tr("Bekijken") : tr("Bewerken"));
}

// Index of the shown branch in the browse list, or -1 when it is not there.
std::int32_t TDetailInfoForm::Position() const
{
    const auto it = std::find(SelectedTakLijst.begin(), SelectedTakLijst.end(), ThisTak);
    return it == SelectedTakLijst.end() ? -1
                                        : static_cast<std::int32_t>(it - SelectedTakLijst.begin());
}

void TDetailInfoForm::SetButtons()
{
    const std::int32_t position = Position();
    ui->VorigeButton->setEnabled(position > 0);
    // The size is made signed before subtracting, since an unsigned 0 - 1 would wrap to a huge
    // number. With three branches, position 2 gives 2 < 2 and disables the button; an empty list
    // gives -1 < -1, also disabled. A branch outside a filled list (-1) leaves it enabled, and
    // Volgende then goes to the first.
    ui->VolgendeButton->setEnabled(position <
                                   static_cast<std::int32_t>(SelectedTakLijst.size()) - 1);
    ui->DetailsButton->setVisible(true);
    ui->BewerkenButton->setEnabled(ThisTak != nullptr);
}

// Picks one page by the sort of branch, fills its fields and hides the other tabs. Without a
// branch the whole tab widget is hidden.
void TDetailInfoForm::FillPage()
{
    QTabWidget *pages = ui->PageControl;
    pages->setVisible(ThisTak != nullptr);
    if (ThisTak == nullptr) {
        return;
    }
    QWidget *page = nullptr;
    // Finds the widgets by name: "Stroom" stands for StroomLabel and StroomValue. A name that
    // matches no widget is skipped silently, so renaming one in the form makes its field stop
    // updating without an error.
    const auto show = [this](const char *name, bool visible, const QString &value = {}) {
        const QString n = QString::fromLatin1(name);
        if (auto *label = findChild<QLabel *>(n + QStringLiteral("Label"))) {
            label->setVisible(visible);
        }
        if (auto *field = findChild<QLabel *>(n + QStringLiteral("Value"))) {
            field->setVisible(visible);
            field->setText(value);
        }
    };
    const TOmgeving *omgeving = ThisNetwerk != nullptr ? ThisNetwerk->Omgeving.get() : nullptr;
    // Without surroundings both buried and air are false, and the fields that depend on either are
    // hidden.
    const bool buried = omgeving != nullptr && IsBuried(omgeving->Lay);
    const bool air = omgeving != nullptr && IsLayInAir(omgeving->Lay);
    auto *circuit = dynamic_cast<TCircuit *>(ThisTak);
    if (circuit == nullptr) {
        page = ui->VerbindingPage;
        show("VerbindingNaam", true, Q(ThisTak->Naam));
    } else if (IsWarmtebron(*circuit)) {
        page = ui->WarmtebronPage;
        show("WarmtebronNaam", true, Q(circuit->Naam));
        show("Warmte", circuit->bWarmteBronWarmte, Number(circuit->WarmteBronWarmte, " W/m"));
        show("WarmtebronDiameter", true, Number(circuit->D_ext_ast, " mm"));
        show("WarmtebronX", true, Number(circuit->Xpos[0], " mm"));
        show("WarmtebronDiepte", true, Number(circuit->Depth[0], " mm"));
    } else if (IsMeetpunt(*circuit)) {
        page = ui->MeetpuntPage;
        show("MeetpuntNaam", true, Q(circuit->Naam));
        show("MeetpuntDiameter", true, Number(circuit->D_ext_ast, " mm"));
        show("MeetpuntX", true, Number(circuit->Xpos[0], " mm"));
        show("MeetpuntDiepte", true, Number(circuit->Depth[0], " mm"));
    } else {
        page = ui->CircuitPage;
        show("CircuitNaam", true, Q(circuit->Naam));
        show("Stroom", true, Number(circuit->Stroom, " A"));
        // This label has no value beside it that needs filling, so it is switched directly.
        ui->StroomVergrendelenLabel->setVisible(circuit->CurrentLock);
        show("Kabeltype", true, circuit->Kabeltype ? Q(circuit->Kabeltype->Naam) : QString());
        show("ThetaCondMax", true, QString::number(circuit->ThetaCondMax) + QStringLiteral(" °C"));
        show("Fasevolgorde", buried, Q(GetPhaseSequenceText(circuit->PhaseSequence)));
        show("Bonding", true, Q(GetBondingText(circuit->Bonding)));
        show("ConfigAir", air, Q(GetConfigAirText(circuit->ConfigAir)));
        show("CableConfig", buried, Q(GetCableConfigText(circuit->CableConfig)));
        show("Kabelafstand", buried, Number(circuit->Distance, " mm"));
        show("CircuitX", buried, Number(circuit->Xpos[0], " mm"));
        show("CircuitDiepte", buried, Number(circuit->Depth[0], " mm"));
        const RBuis &buis = circuit->Buis;
        // Hiding the group hides the fields in it, so the duct values below can be filled
        // regardless.
        ui->BuisGroup->setVisible(buis.CableInDuct);
        ui->BuisGroup->setTitle(buis.CablesInOneDuct ? tr("Kabels in één buis") : tr("In buis"));
        show("BuisMateriaal", true, Q(GetDuctMatText(buis.DuctMat)));
        show("Binnendiameter", true, Number(buis.DductInt, " mm"));
        show("Buitendiameter", true, Number(buis.DductExt, " mm"));
        // The duct bank belongs to the surroundings, not to the circuit. The null test is part of
        // bank, which makes the dereference below valid.
        const bool bank = omgeving != nullptr && omgeving->Buisbank.Aanwezig;
        ui->BuisbankGroup->setVisible(bank);
        if (bank) {
            const RBuisbank &b = omgeving->Buisbank;
            show("BuisbankDiepte", true, Number(b.Y, " mm"));
            // The height goes without a unit, so that "mm" appears once, after the width.
            show("HoogteBreedte", true,
                 Q(FloatToCompactStr(b.Height)) + QStringLiteral(" x ") + Number(b.Width, " mm"));
            show("ThermWeerstand", true, Number(b.Rho, " Km/W"));
        }
    }
    for (int i = 0; i < pages->count(); ++i) {
        pages->setTabVisible(i, pages->widget(i) == page);
    }
    // Comes after the loop, because hiding the current tab makes the tab widget move to another
    // one.
    pages->setCurrentWidget(page);
}

void TDetailInfoForm::showEvent(QShowEvent *event)
{
    KelvoDialog::showEvent(event);
    if (!event->spontaneous()) {
        // The form is reused, so a branch recorded in an earlier session must not linger.
        ToBeEditedZelmarObject = nullptr;
        ui->SluitenButton->setFocus();
    }
}

void TDetailInfoForm::Vorige()
{
    if (ThisNetwerk == nullptr) {
        return;
    }
    // The list is built anew at each step, so changes since the last one count. If the branch has
    // dropped out, Position gives -1 and nothing happens.
    SelectedTakLijst = DetailBrowseList(*ThisNetwerk, ThisSheet);
    const std::int32_t position = Position();
    if (position > 0) {
        ThisTak = SelectedTakLijst[static_cast<std::size_t>(position - 1)];
        Fill();
    }
}

void TDetailInfoForm::Volgende()
{
    if (ThisNetwerk == nullptr) {
        return;
    }
    SelectedTakLijst = DetailBrowseList(*ThisNetwerk, ThisSheet);
    const std::int32_t position = Position();
    // At the end of three branches 2 + 1 < 3 fails and the branch stays. One that has dropped out
    // of the list gives -1 + 1 = 0, so browsing resumes at the first.
    if (position + 1 < static_cast<std::int32_t>(SelectedTakLijst.size())) {
        ThisTak = SelectedTakLijst[static_cast<std::size_t>(position + 1)];
        Fill();
    }
}

void TDetailInfoForm::Details()
{
    if (ThisTak == nullptr) {
        return;
    }
    const TStringList lines = DetailRapport(*ThisTak, ThisBerekening);
    if (!lines.empty()) {
        m_memo.Get().ShowStringList(tr("Details"), lines);
    }
}

void TDetailInfoForm::Bewerken()
{
    if (ThisTak == nullptr) {
        return;
    }
    // Set before accept(), as the port reads it once exec() has returned.
    ToBeEditedZelmarObject = ThisTak;
    accept();
}

QString TDetailInfoForm::ResultText() const
{
    return ui->ResultaatMemo->toPlainText();
}

QString TDetailInfoForm::PageShown() const
{
    // isHidden tells whether the widget itself was hidden, so the answer also holds while the
    // window is not on screen; isVisible would then be false.
    if (ui->PageControl->isHidden()) {
        return {};
    }
    return ui->PageControl->tabText(ui->PageControl->currentIndex());
}

QString TDetailInfoForm::Value(const QString &name) const
{
    const auto *field = findChild<QLabel *>(name + QStringLiteral("Value"));
    return field != nullptr ? field->text() : QString();
}

bool TDetailInfoForm::ValueShown(const QString &name) const
{
    const auto *field = findChild<QLabel *>(name + QStringLiteral("Value"));
    const auto *label = findChild<QLabel *>(name + QStringLiteral("Label"));
    return field != nullptr && !field->isHidden() && label != nullptr && !label->isHidden();
}

QString TDetailInfoForm::EditCaption() const
{
    return ui->BewerkenButton->text();
}

bool TDetailInfoForm::VorigeEnabled() const
{
    return ui->VorigeButton->isEnabled();
}

bool TDetailInfoForm::VolgendeEnabled() const
{
    return ui->VolgendeButton->isEnabled();
}

bool TDetailInfoForm::BewerkenEnabled() const
{
    return ui->BewerkenButton->isEnabled();
}

// ---- the port ----------------------------------------------------------------------------

QtDetailInfoPort::QtDetailInfoPort(QWidget *parent, std::function<TMemoForm *()> memo)
    : m_parent(parent), m_memo(std::move(memo))
{
}

QtDetailInfoPort::~QtDetailInfoPort()
{
    // The pointer is a QPointer: if the parent has already destroyed the form it is null, and the
    // delete does nothing.
    delete m_form.data();
}

std::int32_t QtDetailInfoPort::ShowDetailInfo(TNetwerk &netwerk, TSheet *sheet, TTak *tak,
                                              TBerekening berekening, bool editMode,
                                              TZelmarObject *&toEdit)
{
    // Made on first use, and again if the earlier form was destroyed along with its parent.
    if (!m_form) {
        m_form = new TDetailInfoForm(m_parent.data());
    }
    m_form->SetMemoForm(m_memo ? m_memo() : nullptr);
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    m_form->Setup(&netwerk, sheet, tak, berekening, editMode);
    // Restored before exec(), so the wait cursor covers only the filling and not the time the
    // dialog is open.
    QGuiApplication::restoreOverrideCursor();
    const bool ok = m_form->exec() == QDialog::Accepted;
    // toEdit is set on each call, to null when the dialog was closed without Bewerken, so the
    // caller never keeps an older value.
    toEdit = ok ? m_form->GetToBeEditedZelmarObject() : nullptr;
    return ok ? 1 : 2;
}

} // namespace kelvo
