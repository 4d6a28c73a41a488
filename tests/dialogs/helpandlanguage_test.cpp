// What every dialog carries besides its fields: the help context number of each form and frame,
// and a language switch while a dialog exists (the dialogs are made once and kept for the run).

#include "base/vertaal.h"
#include "dialoglogic/selectielijst.h"
#include "dialogs/fbuisbank.h"
#include "dialogs/fcircuit.h"
#include "dialogs/feigenschappen.h"
#include "dialogs/fkabeltypefilter.h"
#include "dialogs/flegenda.h"
#include "dialogs/fmedittak.h"
#include "dialogs/fomgeving.h"
#include "dialogs/fpastespecial.h"
#include "dialogs/frbijzonderheden.h"
#include "dialogs/fselectie.h"
#include "dialogs/fsheet.h"
#include "dialogs/ftekst.h"
#include "dialogs/fwarmtebron.h"
#include "dialogs/vedits.h"
#include "dialogtest.h"
#include "shell/vertaalhook.h"

#include <functional>

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QTabBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QTranslator>

namespace kelvo {
namespace {

// Checks two things the dialogs have in common: their help context numbers and their texts after a
// language switch. One table of factories, numbers and titles feeds the tests that go through all
// the dialogs, while others open a single form to look at its frames, its fields or the texts its
// code sets. The help tests ask both the dialog itself and the lookup that starts at a widget
// inside it. The language tests install or remove a translator on the application, deliver the
// events this posts, and then read the texts again. The fixture takes the translator away after
// each test, because it works on the whole application.
struct DialogCase {
    const char *name;
    std::function<std::unique_ptr<KelvoDialog>()> make;
    int helpContext;
    QString dutchTitle;
    QString englishTitle;
};

// A dialog is made only when its factory is called, so fetching the table again costs no dialogs.
// The titles are plain literals and stay the same under a translator. The order matters: tests
// pair dialog i with row i, and one takes the circuit dialog to be row 0.
std::vector<DialogCase> Dialogs()
{
    return {
        {"circuit", [] { return std::make_unique<TCircuitForm>(); }, 310, QStringLiteral("Circuit"),
         QStringLiteral("Circuit")},
        {"warmtebron", [] { return std::make_unique<TWarmtebronForm>(); }, 310,
         QStringLiteral("Warmtebron"), QStringLiteral("Heat source")},
        {"meetpunt", [] { return std::make_unique<TMeetpuntForm>(); }, 310,
         QStringLiteral("Meetpunt"), QStringLiteral("Measuring point")},
        {"tekst", [] { return std::make_unique<TTekstForm>(); }, 510, QStringLiteral("Tekst"),
         QStringLiteral("Text")},
        {"buisbank", [] { return std::make_unique<TBuisbankForm>(); }, 515,
         QStringLiteral("Buisbank"), QStringLiteral("Duct bank")},
        {"legenda", [] { return std::make_unique<TLegendaForm>(); }, 517, QStringLiteral("Legenda"),
         QStringLiteral("Legend")},
        {"takken", [] { return std::make_unique<TMultipleTakEditForm>(); }, 121,
         QStringLiteral("Takken collectief bewerken"), QStringLiteral("Edit branches together")},
        {"omgeving", [] { return std::make_unique<TOmgevingForm>(); }, 105,
         QStringLiteral("Omgeving"), QStringLiteral("Environment")},
        {"kabeltypefilter", [] { return std::make_unique<TKabeltypeFilterForm>(); }, 310,
         QStringLiteral("Kabeltypefilter"), QStringLiteral("Cable type filter")},
        {"selectie", [] { return std::make_unique<TSelectieForm>(); }, 162,
         QStringLiteral("Selectie"), QStringLiteral("Selection")},
        {"blad", [] { return std::make_unique<TSheetForm>(); }, 190, QStringLiteral("Blad"),
         QStringLiteral("Sheet")},
        {"eigenschappen", [] { return std::make_unique<TEigenschappenForm>(); }, 105,
         QStringLiteral("Eigenschappen"), QStringLiteral("Properties")},
        {"plakkenspeciaal", [] { return std::make_unique<TPlakkenSpeciaalForm>(); }, 116,
         QStringLiteral("Plakken speciaal"), QStringLiteral("Paste special")},
    };
}

TEST(DialogHelp, EveryDialogCarriesItsHelpContext)
{
    for (const DialogCase &c : Dialogs()) {
        const std::unique_ptr<KelvoDialog> dialog = c.make();
        // The number is read twice: as the property set on the dialog, and through the lookup used
        // for widgets, which must find it on the dialog itself.
        EXPECT_EQ(dialog->property(HelpContextProperty).toInt(), c.helpContext) << c.name;
        EXPECT_EQ(HelpContextOf(dialog.get()), c.helpContext) << c.name;
    }
}

// A field of a page answers with its dialog's number, a field inside a frame with the frame's.
TEST(DialogHelp, FramesCarryTheirOwnAndFieldsInheritTheirs)
{
    // This form is neither set up nor shown, so the numbers must be there from its construction.
    TCircuitForm circuit;
    const struct {
        const char *frame;
        int context;
    } frames[] = {{"BijzonderhedenFrame", 160}, {"BeeldFrame", 161}, {"NotitieFrame", 163}};
    for (const auto &f : frames) {
        auto *frame = circuit.findChild<QWidget *>(QString::fromLatin1(f.frame));
        ASSERT_NE(frame, nullptr) << f.frame;
        EXPECT_EQ(frame->property(HelpContextProperty).toInt(), f.context) << f.frame;
    }
    EXPECT_EQ(
        HelpContextOf(circuit.findChild<QTableWidget *>(QStringLiteral("BijzonderhedenGrid"))),
        160);
    EXPECT_EQ(HelpContextOf(circuit.findChild<QWidget *>(QStringLiteral("TekstGrootteEdit"))), 161);
    EXPECT_EQ(HelpContextOf(circuit.findChild<QLineEdit *>(QStringLiteral("NaamEdit"))), 310);
    // No widget gives 0 and not a failure.
    EXPECT_EQ(HelpContextOf(nullptr), 0);

    TBuisbankForm buisbank;
    // The selection list inside this form answers with 162, the number the selection dialog has in
    // the table, and not with the 515 of the duct bank.
    EXPECT_EQ(HelpContextOf(buisbank.findChild<QWidget *>(QStringLiteral("SelectieListBox"))), 162);

    // The dialog answers for the widget that has the focus.
    auto netwerk = testutil::LoadFixture("objecten.kln");
    TBuisbank *bank = netwerk->BuisbankLijst[0].get();
    buisbank.Setup(bank, static_cast<TBuisbankPresentatie *>(bank->Presentaties[0].get()),
                   netwerk.get());
    // The form has to be shown and active, otherwise setFocus gives no widget the focus that
    // HelpContext asks about.
    testutil::ShowActive(buisbank);
    buisbank.findChild<QLineEdit *>(QStringLiteral("NaamEdit"))->setFocus();
    EXPECT_EQ(buisbank.HelpContext(), 515);
    auto *pages = buisbank.findChild<QTabWidget *>(QStringLiteral("PageControl"));
    // The page comes first, because a widget on a hidden page can't take the focus. The answer
    // then changes from 515 to 160 within the same dialog.
    pages->setCurrentWidget(buisbank.findChild<QWidget *>(QStringLiteral("BijzonderhedenTab")));
    buisbank.findChild<QTableWidget *>(QStringLiteral("BijzonderhedenGrid"))->setFocus();
    EXPECT_EQ(buisbank.HelpContext(), 160);
    buisbank.hide();
}

// Installing or removing a translator while the dialogs exist changes their texts at once.
class DialogLanguage : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Needed for the texts that come from vertaal; TearDown takes the translating function
        // away again with an empty one.
        InstallVertaalHook();
        ASSERT_TRUE(english.load(QStringLiteral(":/i18n/kelvo_en.qm")));
    }
    void TearDown() override
    {
        // Removing the translator posts events as well, so they are delivered here while the
        // fixture still exists. Removing one that was never installed does no harm.
        QCoreApplication::removeTranslator(&english);
        Deliver();
        SetVertaler({});
    }
    // Qt tells the widgets of a new language through posted events. Handling one can post others,
    // so this goes round three times before a test reads any text.
    static void Deliver()
    {
        for (int i = 0; i < 3; ++i) {
            QCoreApplication::sendPostedEvents();
            QApplication::processEvents();
        }
    }
    void Switch(bool toEnglish)
    {
        if (toEnglish) {
            QCoreApplication::installTranslator(&english);
        } else {
            QCoreApplication::removeTranslator(&english);
        }
        Deliver();
    }
    // A member, because the application keeps only a pointer to an installed translator and
    // TearDown still needs it.
    QTranslator english;
};

TEST_F(DialogLanguage, EveryDialogFollowsASwitch)
{
    std::vector<std::unique_ptr<KelvoDialog>> dialogs;
    // All dialogs are made in Dutch first, so a later English title can come only from the switch
    // and not from the construction. They are never shown, and must follow all the same.
    for (const DialogCase &c : Dialogs()) {
        dialogs.push_back(c.make());
        EXPECT_EQ(dialogs.back()->windowTitle(), c.dutchTitle) << c.name;
    }
    Switch(true);
    const std::vector<DialogCase> cases = Dialogs();
    for (std::size_t i = 0; i < cases.size(); ++i) {
        EXPECT_EQ(dialogs[i]->windowTitle(), cases[i].englishTitle) << cases[i].name;
        // The Cancel button is checked in each dialog, since its text is separate from the title.
        EXPECT_EQ(testutil::CancelButton(*dialogs[i])->text(), QStringLiteral("Cancel"))
            << cases[i].name;
    }
    // Row 0 of the table is the circuit dialog. Its first tab stands for the texts inside a page.
    auto *circuitPages = dialogs[0]->findChild<QTabWidget *>(QStringLiteral("PageControl"));
    EXPECT_EQ(circuitPages->tabText(0), QStringLiteral("General"));
    Switch(false);
    for (std::size_t i = 0; i < cases.size(); ++i) {
        EXPECT_EQ(dialogs[i]->windowTitle(), cases[i].dutchTitle) << cases[i].name;
        EXPECT_EQ(testutil::CancelButton(*dialogs[i])->text(), QStringLiteral("Annuleren"))
            << cases[i].name;
    }
    EXPECT_EQ(circuitPages->tabText(0), QStringLiteral("Algemeen"));
}

// Every page of every dialog after a switch to English, to be looked at for clipped texts.
TEST_F(DialogLanguage, EnglishScreenshots)
{
    auto netwerk = testutil::LoadFixture("grond_circuit_warmtebron_meetpunt.kln");
    auto *circuit = static_cast<TCircuit *>(netwerk->TakLijst.at(0).get());
    auto *presentatie = static_cast<TTakPresentatie *>(circuit->Presentaties.at(0).get());
    // One line of history, its three parts separated by tabs, to give the properties dialog
    // something to show.
    netwerk->Eigenschappen->Historie = {"1-1-2025\tjan\taangelegd"};
    // The selection dialog needs a selection to edit and the objects selected at the moment; the
    // second holds just the circuit.
    TSelectie selectieVoorbeeld;
    selectieVoorbeeld.Naam = "Noord";
    TSelectie geselecteerd;
    geselecteerd.ZelmarObjecten = {circuit};
    std::vector<std::unique_ptr<KelvoDialog>> dialogs;
    for (const DialogCase &c : Dialogs()) {
        dialogs.push_back(c.make());
    }
    // Before the setups below, so that texts filled in by a Setup are made in English too.
    Switch(true);
    const std::vector<DialogCase> cases = Dialogs();
    for (std::size_t i = 0; i < cases.size(); ++i) {
        // Each cast picks the dialog type that is given data here. A dialog that matches none of
        // them is shown as its constructor left it.
        if (auto *form = dynamic_cast<TCircuitForm *>(dialogs[i].get())) {
            form->SetUp(circuit, presentatie, netwerk.get(), true);
        } else if (auto *omgeving = dynamic_cast<TOmgevingForm *>(dialogs[i].get())) {
            omgeving->Setup(netwerk->Omgeving.get(), false);
        } else if (auto *sheet = dynamic_cast<TSheetForm *>(dialogs[i].get())) {
            sheet->Setup(netwerk->SheetLijst.at(0).get());
        } else if (auto *eigenschappen = dynamic_cast<TEigenschappenForm *>(dialogs[i].get())) {
            eigenschappen->Setup(netwerk.get(), 0);
        } else if (auto *selectie = dynamic_cast<TSelectieForm *>(dialogs[i].get())) {
            selectie->Setup(&selectieVoorbeeld, &geselecteerd, &geselecteerd, true);
        } else if (auto *plakken = dynamic_cast<TPlakkenSpeciaalForm *>(dialogs[i].get())) {
            plakken->Setup(vertaal("LocationWindow", "Geen bijzonderheden"));
        }
        testutil::ShowActive(*dialogs[i]);
        // Every page's tab shows whole, without scrolling the tab row.
        if (auto *pages = dialogs[i]->findChild<QTabWidget *>(QStringLiteral("PageControl"))) {
            const QTabBar *bar = pages->tabBar();
            for (int tab = 0; tab < bar->count(); ++tab) {
                // Hidden tabs are skipped, since they take no place in the row.
                if (bar->isTabVisible(tab)) {
                    // Both rectangles are in the tab bar's own coordinates. In a bar 300 wide, a
                    // tab from 200 to 290 passes and one from 280 to 340 fails, because part of it
                    // could be reached only by scrolling.
                    EXPECT_TRUE(bar->rect().contains(bar->tabRect(tab)))
                        << cases[i].name << " tab " << tab;
                }
            }
        }
        // The row's name makes the file name, for example "circuit_en".
        testutil::SaveAllPages(*dialogs[i],
                               QString::fromLatin1(cases[i].name) + QStringLiteral("_en"));
        // Hidden before the next one is shown, so one dialog at a time is on the screen.
        dialogs[i]->hide();
    }
}

// The texts the code sets (the duct bank's "Geen naam", the selection count, the particulars
// header) and the names in the reports of the numeric fields follow as well.
TEST_F(DialogLanguage, CodeTextsAndFieldNamesFollow)
{
    auto netwerk = testutil::LoadFixture("objecten.kln");
    TBuisbank *bank = netwerk->BuisbankLijst[0].get();
    TBuisbankForm form;
    testutil::ScriptedMessagePort messages;
    form.SetPorts(&messages, nullptr);
    form.Setup(bank, static_cast<TBuisbankPresentatie *>(bank->Presentaties[0].get()),
               netwerk.get());
    testutil::ShowActive(form);
    auto *geenTekst = form.findChild<QCheckBox *>(QStringLiteral("GeenTekstCheckBox"));
    auto *count = form.findChild<QLabel *>(QStringLiteral("InAantalSelectiesLabel"));
    auto *grid = form.findChild<QTableWidget *>(QStringLiteral("BijzonderhedenGrid"));
    EXPECT_EQ(geenTekst->text(), QStringLiteral("Geen naam"));
    // Kept from before the switch, to compare with both the English text and the text after
    // switching back.
    const QString dutchCount = count->text();

    Switch(true);
    EXPECT_EQ(geenTekst->text(), QStringLiteral("No name"));
    // The duct bank is in two selections.
    EXPECT_EQ(dutchCount, QStringLiteral("in 2 selecties"));
    // The expected text is made at this moment, so in English. The next line makes sure the two
    // aren't equal merely because both stayed Dutch.
    EXPECT_EQ(count->text(), QString::fromStdString(InAantalSelectiesTekst(2)));
    EXPECT_NE(count->text(), dutchCount);
    EXPECT_EQ(grid->horizontalHeaderItem(0)->text(), QStringLiteral("Characteristic"));
    auto *depth = form.findChild<TLongIntEdit *>(QStringLiteral("DiepteEdit"));
    // -200000 is below the field's minimum of -100000, so OK reports it under the field's
    // translated name and the form stays open.
    testutil::TypeInto(depth, QStringLiteral("-200000"));
    testutil::ClickOk(form);
    EXPECT_EQ(messages.Texts(),
              QStringList{QStringLiteral("Depth: Value too small. Minimum -100000.")});

    Switch(false);
    EXPECT_EQ(geenTekst->text(), QStringLiteral("Geen naam"));
    EXPECT_EQ(count->text(), dutchCount);
    EXPECT_EQ(grid->horizontalHeaderItem(0)->text(), QStringLiteral("Kenmerk"));
    // The English report is dropped so that only the next one is compared.
    messages.messages.clear();
    // Nothing is typed again: the refused value is still in the field, so the same OK must give
    // the same report, now in Dutch.
    testutil::ClickOk(form);
    EXPECT_EQ(messages.Texts(),
              QStringList{QStringLiteral("Diepte: Waarde te klein. Minimaal -100000.")});
    form.hide();
}

// "Berekenen" shows its answer in the language of the moment.
TEST_F(DialogLanguage, TheEnvironmentsAnswerFollows)
{
    auto netwerk = testutil::LoadFixture("grond_circuit_warmtebron_meetpunt.kln");
    TOmgevingForm form;
    testutil::ScriptedMessagePort messages;
    form.SetPorts(&messages, nullptr);
    form.Setup(netwerk->Omgeving.get(), false);
    testutil::ShowActive(form);
    // With this fixture the answer is a fixed sentence and not a number, which makes it fit to
    // follow through a switch.
    QTest::mouseClick(form.findChild<QWidget *>(QStringLiteral("BerekenenButton")), Qt::LeftButton);
    auto *answer = form.findChild<QLabel *>(QStringLiteral("ResultaatLabel"));
    EXPECT_EQ(answer->text(), QStringLiteral("Te moeilijk."));
    Switch(true);
    EXPECT_EQ(answer->text(), QCoreApplication::translate("kelvo::TOmgevingForm", "Te moeilijk."));
    // translate gives the source text back when it finds no translation, so the comparison above
    // would also pass on an untranslated label. This line rules that out.
    EXPECT_NE(answer->text(), QStringLiteral("Te moeilijk."));
    Switch(false);
    EXPECT_EQ(answer->text(), QStringLiteral("Te moeilijk."));
    form.hide();
}

} // namespace
} // namespace kelvo
