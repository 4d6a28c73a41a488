// Circuits left without a result, as the real main window tells them: a circuit refused for its
// current leaves the good one beside it without a result, and a box names it; a circuit the
// reader left out leaves its neighbour without a result until the location is saved without it;
// a held current past its limit is named with its excess in the warning box.

#include "base/numberformat.h"
#include "editing/locationcontroller.h"
#include "locationwindow/fnetwerk.h"
#include "mainwindowscripts.h"
#include "modal.h"
#include "ribbon/ribbonbar.h"
#include "safetynet.h"
#include "screenshot.h"
#include "shell/fzelmar.h"
#include "shell/netwerkformwindow.h"
#include "views/fmemo.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <unistd.h>

#include <QDialogButtonBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

namespace kelvo {
namespace {

using namespace testutil;

std::string DataFile(const char *name)
{
    return std::string(KELVO_TEST_DATA_DIR) + "/rating/" + name;
}

template <typename Boxes> std::string AllBoxes(const Boxes &boxes)
{
    std::string text;
    for (const auto &box : boxes) {
        text += box.Text + "\n";
    }
    return text;
}

class UnratedCircuits : public MainWindowScripts {};

TEST_F(UnratedCircuits, TheGoodCircuitBesideARefusedOneIsNamed)
{
    NetwerkformWindow *location = nullptr;
    LocationController &c = OpenLocation(DataFile("absurd_current_beside_good.kln"), location);
    messages.Boxes.clear();
    ASSERT_NO_FATAL_FAILURE(
        ClickCalculation(c, "Button123", [&] { return messages.Boxes.size() >= 2; }));
    SaveScreenshot(*window, QStringLiteral("programma_geweigerd_naast_gewoon"));
    const std::string said = AllBoxes(messages.Boxes);
    EXPECT_NE(said.find("Geen geldige uitkomst voor Absurd:"), std::string::npos) << said;
    EXPECT_NE(said.find("Geen geldige uitkomst voor Gewoon: ze worden samen berekend met Absurd, "
                        "waarvoor geen geldige uitkomst is."),
              std::string::npos)
        << said;
    EXPECT_EQ(said.find("berekend alsof"), std::string::npos) << said;
    for (const TCircuit *circuit : c.Netwerk->Omgeving->CircuitList) {
        EXPECT_EQ(circuit->Results, nullptr) << circuit->Naam;
    }
}

// The reader refuses the flat circuit B with all its cables in one duct. Opening shows its
// refusal in the list of errors, which waits for the user (the test's timer finds it and clicks
// its OK); the trefoil A beside B then gets no result, and the box names B and why, until the
// location is saved without B.
TEST_F(UnratedCircuits, ALocationReadWithoutACircuitIsNotCalculatedUntilSavedWithoutIt)
{
    // A copy of its own, for the window saves it.
    const std::filesystem::path copy = std::filesystem::temp_directory_path() /
                                       ("weggelaten_" + std::to_string(::getpid()) + ".kln");
    std::filesystem::copy_file(DataFile("left_out_flat_in_one_duct.kln"), copy,
                               std::filesystem::copy_options::overwrite_existing);
    QString errors;
    QString caption;
    bool closedByClick = false;
    WhenModal<TMemoForm>([&](TMemoForm &memo) {
        errors = memo.TextArea()->toPlainText();
        caption = memo.windowTitle();
        SaveScreenshot(memo, QStringLiteral("programma_circuit_weggelaten_bij_openen"));
        ASSERT_TRUE(memo.ConfirmButton()->isVisible());
        QTest::mouseClick(memo.ConfirmButton(), Qt::LeftButton);
        closedByClick = !memo.isVisible();
    });
    NetwerkformWindow *location = nullptr;
    LocationController &c = OpenLocation(copy.string(), location);
    EXPECT_TRUE(closedByClick);
    EXPECT_TRUE(caption.contains(QStringLiteral("Fouten in"))) << caption.toStdString();
    EXPECT_TRUE(errors.contains(QStringLiteral("Circuit B [2]: Alle kabels in één buis "
                                               "uitsluitend toegestaan in driehoek")))
        << errors.toStdString();
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    ASSERT_EQ(c.Netwerk->Omgeving->LeftOut.size(), 1u);

    messages.Boxes.clear();
    ASSERT_NO_FATAL_FAILURE(
        ClickCalculation(c, "Button124", [&] { return !messages.Boxes.empty(); }));
    SaveScreenshot(*window, QStringLiteral("programma_circuit_weggelaten"));
    ASSERT_EQ(messages.Boxes.size(), 1u) << AllBoxes(messages.Boxes);
    EXPECT_EQ(messages.Boxes[0].Type, MsgDlgType::Error);
    EXPECT_EQ(messages.Boxes[0].Text.rfind("Geen geldige uitkomst voor A: het circuit B (Alle "
                                           "kabels in één buis uitsluitend toegestaan in "
                                           "driehoek) is bij het lezen van de locatie weggelaten",
                                           0),
              0u)
        << messages.Boxes[0].Text;
    EXPECT_NE(c.NetwerkMode, nmResult);
    ASSERT_EQ(c.Netwerk->Omgeving->CircuitList.size(), 1u);
    const TCircuit &a = *c.Netwerk->Omgeving->CircuitList.front();
    EXPECT_EQ(a.Naam, "A");
    EXPECT_EQ(a.Results, nullptr);
    EXPECT_FALSE(a.Resultaten.contains(bStroom));

    // Saved without it (the window asks first, for the file was read in part), the location is
    // what the window shows: it calculates.
    messages.Boxes.clear();
    messages.Answers.push_back(mr::Yes);
    c.MBewaarNetwerk();
    EXPECT_NE(AllBoxes(messages.Boxes).find("gedeeltelijk gelezen"), std::string::npos)
        << AllBoxes(messages.Boxes);
    EXPECT_TRUE(c.Netwerk->Omgeving->LeftOut.empty());
    messages.Boxes.clear();
    ASSERT_NO_FATAL_FAILURE(
        ClickCalculation(c, "Button124", [&] { return c.Netwerk->Resultaten.contains(bStroom); }));
    SaveScreenshot(*window, QStringLiteral("programma_circuit_weggelaten_opgeslagen"));
    std::filesystem::remove(copy);
    EXPECT_TRUE(messages.Boxes.empty()) << AllBoxes(messages.Boxes);
    EXPECT_NE(c.Netwerk->Omgeving->CircuitList.front()->Results, nullptr);
}

// The environment dialog works on a copy of the environment and puts it back on OK; the undo of
// that edit puts back a snapshot. Neither loses the circuit the reader left out: after the
// ground resistivity is changed in the dialog, and again after that change is undone, A beside
// the left-out B gets no result and the box names B.
TEST_F(UnratedCircuits, TheEnvironmentDialogAndItsUndoKeepWhatWasLeftOut)
{
    const std::filesystem::path copy =
        std::filesystem::temp_directory_path() /
        ("weggelaten_omgeving_" + std::to_string(::getpid()) + ".kln");
    std::filesystem::copy_file(DataFile("left_out_flat_in_one_duct.kln"), copy,
                               std::filesystem::copy_options::overwrite_existing);
    WhenModal<TMemoForm>(
        [&](TMemoForm &memo) { QTest::mouseClick(memo.ConfirmButton(), Qt::LeftButton); });
    NetwerkformWindow *location = nullptr;
    LocationController &c = OpenLocation(copy.string(), location);
    std::filesystem::remove(copy);
    ASSERT_EQ(c.Netwerk->Omgeving->LeftOut.size(), 1u);
    const auto expectRefused = [&](const char *when) {
        SCOPED_TRACE(when);
        ASSERT_EQ(c.Netwerk->Omgeving->LeftOut.size(), 1u);
        messages.Boxes.clear();
        ASSERT_NO_FATAL_FAILURE(
            ClickCalculation(c, "Button124", [&] { return !messages.Boxes.empty(); }));
        ASSERT_EQ(messages.Boxes.size(), 1u) << AllBoxes(messages.Boxes);
        EXPECT_EQ(messages.Boxes[0].Text.rfind("Geen geldige uitkomst voor A: het circuit B (", 0),
                  0u)
            << messages.Boxes[0].Text;
        ASSERT_EQ(c.Netwerk->Omgeving->CircuitList.size(), 1u);
        EXPECT_EQ(c.Netwerk->Omgeving->CircuitList.front()->Results, nullptr);
    };

    bool accepted = false;
    EXPECT_EQ(Run("EditOmgevingAction", {[&](QWidget &dialog) {
                      auto *rho = dialog.findChild<QLineEdit *>(QStringLiteral("RhoGroundEdit"));
                      ASSERT_NE(rho, nullptr);
                      rho->setFocus();
                      rho->selectAll();
                      QTest::keyClicks(rho, QStringLiteral("1,2"));
                      SaveScreenshot(dialog, QStringLiteral("programma_omgeving_na_weglaten"));
                      auto *buttons = dialog.findChild<QDialogButtonBox *>();
                      ASSERT_NE(buttons, nullptr);
                      QTest::mouseClick(buttons->button(QDialogButtonBox::Ok), Qt::LeftButton);
                      accepted = !dialog.isVisible();
                  }}),
              1);
    EXPECT_TRUE(accepted);
    EXPECT_DOUBLE_EQ(c.Netwerk->Omgeving->RhoGround, 1.2);
    expectRefused("after the environment dialog");

    ASSERT_TRUE(window->Action("EditUndo")->isEnabled());
    window->Action("EditUndo")->trigger();
    QApplication::processEvents();
    EXPECT_DOUBLE_EQ(c.Netwerk->Omgeving->RhoGround, 1.0);
    expectRefused("after its undo");
}

TEST_F(UnratedCircuits, AHeldCurrentPastItsLimitIsNamedWithItsExcess)
{
    NetwerkformWindow *location = nullptr;
    LocationController &c = OpenLocation(DataFile("held_over_limit.kln"), location);
    messages.Boxes.clear();
    ASSERT_NO_FATAL_FAILURE(
        ClickCalculation(c, "Button124", [&] { return !messages.Boxes.empty(); }));
    SaveScreenshot(*window, QStringLiteral("programma_vastgehouden_boven_grens"));
    ASSERT_EQ(messages.Boxes.size(), 1u) << AllBoxes(messages.Boxes);
    EXPECT_EQ(messages.Boxes[0].Type, MsgDlgType::Warning);
    const std::string &text = messages.Boxes[0].Text;
    // The current as entered, the temperature reached and the excess to the hundredth of a
    // kelvin.
    const TCircuit *vast = c.Netwerk->Omgeving->CircuitList.back();
    ASSERT_EQ(vast->Naam, "Vast");
    const std::string expected = "Vast: vastgehouden op 600 A, de geleider bereikt " +
                                 FloatToFixedStr(vast->ThetaCond[0], 2) + " °C, " +
                                 FloatToFixedStr(vast->ThetaCond[0] - 90.0, 2) +
                                 " K boven de toelaatbare 90 °C.";
    EXPECT_EQ(text.substr(0, text.find('\n')), expected) << text;
    EXPECT_EQ(c.NetwerkMode, nmResult);
}

} // namespace
} // namespace kelvo
