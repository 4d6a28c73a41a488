// The question of INPUT: which input shows for which kind, the file chooser of a text question
// about a file, the unit of a number, the branches offered, the answers, and the limits of the
// number entry. Screenshots in Dutch and English.

#include "../dialogs/dialogtest.h"
#include "dialogs/vedits.h"
#include "macroui/fmacroinput.h"
#include "model/free.h"
#include "model/nieuw.h"
#include "model/opties.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QTimer>

namespace kelvo {
namespace {

using namespace testutil;

// Each test gets fresh options, a network of three circuits and one form that it may show several
// times. The ports are declared before the form, so they outlive it when the fixture is destroyed.
class MacroInputTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        CreateDefaultOptions();
        // From here the form's messages and file requests land in the two fakes, where a test can
        // read them back or set the file chosen beforehand.
        form.SetPorts(&messages, &desktop);
        netwerk = NieuwNetwerk();
        for (const char *naam : {"K1", "K2 weg", "K3"}) {
            auto c = CreateCircuit(netwerk.get());
            c->Naam = naam;
            auto *p = new TTakPresentatie;
            p->Present = true;
            // Only the second circuit is deleted, in its single presentation; the network keeps
            // it, so Tak(1) still reaches it while the branch list leaves it out.
            p->Deleted = std::string(naam) == "K2 weg";
            c->Presentaties.emplace_back(p);
            netwerk->TakLijst.push_back(std::move(c));
        }
    }
    void TearDown() override
    {
        // Undoes SetUp in reverse: the network is emptied while the options still exist.
        ClearNetwerk(*netwerk);
        FreeOptions();
    }
    // The index counts the deleted circuit too: 0 is K1, 1 is K2 weg, 2 is K3. The network keeps
    // ownership, and an index outside 0 to 2 is not caught.
    TTak *Tak(int i) { return netwerk->TakLijst[static_cast<std::size_t>(i)].get(); }

    // Shows the question as the dialog shows it.
    void Show(const std::string &prompt, TInputSoort soort, bool b = false, double x = 0,
              const std::string &txt = {}, TTak *object = nullptr)
    {
        // Setup fills the form before it becomes visible. show() returns at once, unlike a modal
        // run, and the pending events are handled so that visibility and focus are settled when
        // the test looks.
        form.Setup(prompt, soort, b, x, txt, object, netwerk.get());
        form.show();
        QApplication::processEvents();
    }

    ScriptedMessagePort messages;
    FakeDesktopPort desktop;
    TMacroInputForm form;
    std::unique_ptr<TNetwerk> netwerk;
};

TEST_F(MacroInputTest, OneInputForEachKind)
{
    struct Case {
        const char *prompt;
        TInputSoort soort;
        const char *visible; // the one input shown
        bool browse;
        const char *shownPrompt;
        const char *unit; // null: no unit label
    };
    // A value's prompt is split at the semicolon: "Stroom;A" shows "Stroom" with unit "A", while
    // "Aantal;" leaves an empty unit and so no label. The browse button needs both a text question
    // and "bestand" in the prompt, in upper or lower case: "Bestand;x" as a value gets none.
    const Case cases[] = {
        {"Invoerbestand", miText, "Edit", true, "Invoerbestand", nullptr},
        {"Naam van het BESTAND", miText, "Edit", true, "Naam van het BESTAND", nullptr},
        {"Naam", miText, "Edit", false, "Naam", nullptr},
        {"Bestand;x", miValue, "DoubleEdit", false, "Bestand", "x"},
        {"Stroom;A", miValue, "DoubleEdit", false, "Stroom", "A"},
        {"Aantal", miValue, "DoubleEdit", false, "Aantal", nullptr},
        {"Aantal;", miValue, "DoubleEdit", false, "Aantal", nullptr},
        {"Aan", miBoolean, "BooleanComboBox", false, "Aan", nullptr},
        {"Schakelaar", miSwitch, "StandComboBox", false, "Schakelaar", nullptr},
        {"Richting", miSupply, "SupplyComboBox", false, "Richting", nullptr},
        {"Circuit", miObject, "ObjectComboBox", false, "Circuit", nullptr},
    };
    for (const Case &c : cases) {
        Show(c.prompt, c.soort);
        for (const char *name : {"Edit", "DoubleEdit", "BooleanComboBox", "StandComboBox",
                                 "SupplyComboBox", "ObjectComboBox"}) {
            // All six inputs are compared, so a second visible one fails as surely as a missing
            // one.
            EXPECT_EQ(Child<QWidget>(&form, name)->isVisible(), std::string(name) == c.visible)
                << c.prompt << " " << name;
        }
        EXPECT_EQ(form.BrowseButton()->isVisible(), c.browse) << c.prompt;
        EXPECT_EQ(form.Prompt()->text().toStdString(), c.shownPrompt) << c.prompt;
        EXPECT_EQ(form.EenheidLabel()->isVisible(), c.unit != nullptr) << c.prompt;
        if (c.unit != nullptr) {
            EXPECT_EQ(form.EenheidLabel()->text().toStdString(), c.unit);
        }
        // Focus can only be judged in an active window; where the platform does not activate the
        // form, the check passes without looking at the focus.
        EXPECT_EQ(QApplication::focusWidget() == Child<QWidget>(&form, c.visible) ||
                      !form.isActiveWindow(),
                  true)
            << c.prompt;
        form.hide();
    }
}

TEST_F(MacroInputTest, BranchesNotDeletedAndTheCurrentOne)
{
    // K3 is third in the network but second in the box, since the deleted K2 weg is skipped; hence
    // index 1 below.
    Show("Circuit", miObject, false, 0, {}, Tak(2));
    QComboBox *box = form.ObjectComboBox();
    ASSERT_EQ(box->count(), 2);
    EXPECT_EQ(box->itemText(0), QStringLiteral("circuit K1"));
    EXPECT_EQ(box->itemText(1), QStringLiteral("circuit K3"));
    EXPECT_EQ(box->currentIndex(), 1);
    // A deleted current one selects none; OK then answers none.
    form.hide();
    Show("Circuit", miObject, false, 0, {}, Tak(1));
    EXPECT_EQ(box->currentIndex(), -1);
    ClickOk(form);
    EXPECT_EQ(form.result(), QDialog::Accepted);
    // Starts at a real circuit, so that the null afterwards can only have been written by GetOut.
    TTak *answer = Tak(0);
    bool b = false;
    double x = 0;
    std::string txt;
    form.GetOut(miObject, b, x, txt, answer);
    EXPECT_EQ(answer, nullptr);
}

TEST_F(MacroInputTest, AnswersOfEachKind)
{
    // These four carry over from one question to the next. The text's starting value shows that a
    // boolean answer leaves it alone.
    bool b = false;
    double x = 0;
    std::string txt = "onveranderd";
    TTak *object = nullptr;

    Show("Aan", miBoolean, false);
    EXPECT_EQ(form.BooleanComboBox()->currentText(), QStringLiteral("onwaar"));
    form.BooleanComboBox()->setCurrentIndex(1);
    EXPECT_EQ(form.BooleanComboBox()->currentText(), QStringLiteral("waar"));
    ClickOk(form);
    form.GetOut(miBoolean, b, x, txt, object);
    EXPECT_TRUE(b);
    EXPECT_EQ(txt, "onveranderd");

    // b is still true from the previous answer, so the false below proves that the switch's answer
    // was written.
    Show("Stand", miSwitch, true);
    EXPECT_EQ(form.StandComboBox()->currentText(), QStringLiteral("gesloten"));
    form.StandComboBox()->setCurrentIndex(0);
    ClickOk(form);
    form.GetOut(miSwitch, b, x, txt, object);
    EXPECT_FALSE(b);

    Show("Aantal", miValue, false, 3);
    EXPECT_EQ(form.DoubleEdit()->text(), QStringLiteral("3"));
    // The decimal comma is typed as a Dutch user would; 12.5 is exact in binary, so comparing for
    // equality holds.
    TypeInto(form.DoubleEdit(), QStringLiteral("12,5"));
    ClickOk(form);
    EXPECT_EQ(form.result(), QDialog::Accepted);
    form.GetOut(miValue, b, x, txt, object);
    EXPECT_EQ(x, 12.5);

    // Must be set before the click, because the fake port answers the request with it at once. The
    // text already in the edit goes along as the file name of the request.
    desktop.chosenFile = QStringLiteral("/data/invoer.txt");
    Show("Invoerbestand", miText, false, 0, "oud.txt");
    EXPECT_EQ(form.Edit()->text(), QStringLiteral("oud.txt"));
    QTest::mouseClick(form.BrowseButton(), Qt::LeftButton);
    ASSERT_EQ(desktop.fileRequests.size(), 1u);
    EXPECT_EQ(desktop.fileRequests[0].title, QStringLiteral("Selecteer bestand"));
    EXPECT_EQ(desktop.fileRequests[0].fileName, QStringLiteral("oud.txt"));
    ClickOk(form);
    form.GetOut(miText, b, x, txt, object);
    EXPECT_EQ(txt, "/data/invoer.txt");
}

TEST_F(MacroInputTest, TheNumberEntryRefusesValuesBeyondItsLimits)
{
    // One value just above the upper limit, one far below the lower and one that is no number.
    for (const char *text : {"100000001", "-1E9", "veel"}) {
        // Emptied for each text, so that the last message belongs to this refusal and not to an
        // earlier one.
        messages.messages.clear();
        Show("Aantal", miValue, false, 3);
        TypeInto(form.DoubleEdit(), QString::fromLatin1(text));
        ClickOk(form);
        EXPECT_TRUE(form.isVisible()) << text;
        ASSERT_FALSE(messages.messages.empty()) << text;
        EXPECT_EQ(messages.messages.back().type, MsgDlgType::Error) << text;
        // A refused OK leaves the form open, so it is closed here before the next text is tried.
        form.reject();
    }
    Show("Aantal", miValue, false, 3);
    // Exactly the lower limit is still accepted: the bound itself belongs to the range.
    TypeInto(form.DoubleEdit(), QStringLiteral("-100000000"));
    ClickOk(form);
    EXPECT_EQ(form.result(), QDialog::Accepted);
}

TEST_F(MacroInputTest, AskKeepsThePresentValueOnCancel)
{
    MacroInputQuestion question;
    question.Kenmerk = "Aantal";
    question.Soort = miValue;
    question.Real = 3;
    // Ask blocks until the form closes, so the click is queued first and runs inside Ask's own
    // event loop. Without it the test would hang.
    QTimer::singleShot(0, [this] {
        EXPECT_EQ(QApplication::activeModalWidget(), &form);
        EXPECT_EQ(form.DoubleEdit()->text(), QStringLiteral("3"));
        ClickCancel(form);
    });
    EXPECT_FALSE(form.Ask(question));
    EXPECT_EQ(question.Real, 3);

    // The same question is asked again, still holding 3 after the cancel; only OK writes the typed
    // 7 back.
    QTimer::singleShot(0, [this] {
        TypeInto(form.DoubleEdit(), QStringLiteral("7"));
        ClickOk(form);
    });
    EXPECT_TRUE(form.Ask(question));
    EXPECT_EQ(question.Real, 7);
}

TEST_F(MacroInputTest, Screenshots)
{
    Show("Stroom;A", miValue, false, 250.5);
    EXPECT_EQ(form.windowTitle(), QStringLiteral("Macro-input"));
    EXPECT_TRUE(SaveScreenshot(form, QStringLiteral("macro_input_getal")));
    form.hide();
    Show("Invoerbestand", miText, false, 0, "/data/invoer.txt");
    EXPECT_TRUE(SaveScreenshot(form, QStringLiteral("macro_input_bestand")));
    form.hide();
    {
        // English lasts as long as this block. The form was made under Dutch, so its title and
        // button must follow the language when shown again.
        const InEnglish english;
        Show("Circuit", miObject, false, 0, {}, Tak(0));
        EXPECT_EQ(form.windowTitle(), QStringLiteral("Macro input"));
        EXPECT_TRUE(SaveScreenshot(form, QStringLiteral("macro_input_circuit_en")));
        form.hide();
        Show("Invoerbestand", miText, false, 0, "/data/invoer.txt");
        EXPECT_EQ(form.BrowseButton()->text(), QStringLiteral("Browse"));
        EXPECT_TRUE(SaveScreenshot(form, QStringLiteral("macro_input_bestand_en")));
        form.hide();
    }
}

} // namespace
} // namespace kelvo
