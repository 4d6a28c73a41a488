// What the real main window tells about circuits the calculation cannot take as they lie: a
// circuit the reader moved onto another (a warning box after opening, and after the temperature
// calculation one that names the overlapping pair), and circuits lying together in air whose
// arrangement leaves that out (an error box, and no results).

#include "editing/extents.h"
#include "editing/locationcontroller.h"
#include "editing/sheetview.h"
#include "locationwindow/fnetwerk.h"
#include "mainwindowscripts.h"
#include "model/calcutils.h"
#include "ribbon/ribbonbar.h"
#include "safetynet.h"
#include "screenshot.h"
#include "shell/fzelmar.h"
#include "shell/netwerkformwindow.h"

#include <algorithm>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <string>

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QTest>
#include <QToolButton>

namespace kelvo {
namespace {

using namespace testutil;

class CircuitPlaceMessages : public MainWindowScripts {
protected:
    LocationController &Open(const std::string &file) { return OpenLocation(file, location); }
    // The boxes shown since `from` whose text holds `part`.
    std::vector<ScriptedMessages::Box> BoxesWith(std::size_t from, const std::string &part) const
    {
        std::vector<ScriptedMessages::Box> found;
        for (std::size_t i = from; i < messages.Boxes.size(); ++i) {
            if (messages.Boxes[i].Text.find(part) != std::string::npos) {
                found.push_back(messages.Boxes[i]);
            }
        }
        return found;
    }

    std::size_t IndexOf(const ScriptedMessages::Box &box) const
    {
        for (std::size_t i = 0; i < messages.Boxes.size(); ++i) {
            if (messages.Boxes[i].Text == box.Text) {
                return i;
            }
        }
        return messages.Boxes.size();
    }

    NetwerkformWindow *location = nullptr;
};

// A circuit read sticking out of its duct bank is moved into the bank by the least distance,
// clear of the circuit there, and told; the two are then rated side by side, neither as touching
// (69.2 degC each) nor as alone (47.5 degC).
TEST_F(CircuitPlaceMessages, ACircuitMovedIntoTheBankIsToldAndLiesClear)
{
    LocationController &c =
        Open(KELVO_TEST_DATA_DIR "/locationfile/k24/moved_onto_another_circuit.kln");
    const auto moved = BoxesWith(0, "Circuit Uitstekend [2]: verplaatst van (X 400, diepte 1200) "
                                    "naar (X 366, diepte 1200).");
    ASSERT_EQ(moved.size(), 1u);
    EXPECT_EQ(moved[0].Type, MsgDlgType::Warning);
    EXPECT_TRUE(BoxesWith(0, "overlapt").empty());

    const std::size_t before = messages.Boxes.size();
    ASSERT_NO_FATAL_FAILURE(ClickCalculation(c, "Button123"));
    ASSERT_TRUE(c.Netwerk->Resultaten.contains(bTemp));
    EXPECT_EQ(c.NetwerkMode, nmResult);
    EXPECT_TRUE(BoxesWith(before, "berekend alsof de kabels elkaar raken").empty());
    const auto &taks = c.Netwerk->TakLijst;
    ASSERT_EQ(taks.size(), 2u);
    for (const auto &tak : taks) {
        const auto &circuit = static_cast<const TCircuit &>(*tak);
        EXPECT_GT(circuit.ThetaCond[0], 47.5) << circuit.Naam;
        EXPECT_LT(circuit.ThetaCond[0], 69.2) << circuit.Naam;
    }
    SaveScreenshot(*window, QStringLiteral("programma_verplaatst_circuit_resultaat"));
}

// One circuit of several clicked on: the studies of one circuit are greyed out, and pointing at
// one (its action, or its button on the ribbon) says that "Gelijkbelaste circuits" must be on;
// with it on they can be chosen and say nothing more.
TEST_F(CircuitPlaceMessages, AGreyedOutStudySaysThatEquallyLoadedCircuitsMustBeOn)
{
    LocationController &c = Open(KELVO_EXAMPLES_DIR "/drie_circuits_onderlinge_opwarming.kln");
    c.Netwerk->Omgeving->GelijkbelasteCircuits = false;
    QWidget *box = location->Form()->PaintBox();
    auto *circuit = dynamic_cast<TCircuit *>(c.Netwerk->TakLijst.front().get());
    ASSERT_NE(circuit, nullptr);
    TRect r;
    GetCircuitRect(*c.Netwerk->Omgeving, circuit, false, r);
    const TPoint p =
        SheetToPixel(c.ActiveSheet->NetwerkSheet, (r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2);
    QTest::mouseClick(box, Qt::LeftButton, Qt::NoModifier, QPoint(p.X, p.Y));
    ASSERT_TRUE(circuit->Selected);
    QApplication::processEvents();

    const std::pair<const char *, int> studies[] = {{"BerekenenDagcyclusAction", 127},
                                                    {"BerekenenNoodstroomAction", 128},
                                                    {"BerekenenStapbelastingAction", 211},
                                                    {"BerekenenGevoeligheidAction", 220}};
    RibbonBar *ribbon = window->Ribbon();
    ASSERT_NE(ribbon, nullptr);
    for (const auto &[name, id] : studies) {
        SCOPED_TRACE(name);
        QAction *action = window->Action(name);
        ASSERT_NE(action, nullptr);
        EXPECT_FALSE(action->isEnabled());
        EXPECT_TRUE(action->toolTip().contains(QStringLiteral("Gelijkbelaste circuits aan")))
            << action->toolTip().toStdString();
        if (RibbonCommand *command = ribbon->Command(id)) {
            EXPECT_TRUE(
                command->Action()->toolTip().contains(QStringLiteral("Gelijkbelaste circuits aan")))
                << command->Action()->toolTip().toStdString();
        }
    }

    c.Netwerk->Omgeving->GelijkbelasteCircuits = true;
    c.AbleNetworkActionsAndStatusBar(true);
    QApplication::processEvents();
    for (const auto &[name, id] : studies) {
        SCOPED_TRACE(name);
        QAction *action = window->Action(name);
        EXPECT_TRUE(action->isEnabled());
        EXPECT_FALSE(action->toolTip().contains(QStringLiteral("Gelijkbelaste")));
        if (RibbonCommand *command = ribbon->Command(id)) {
            EXPECT_FALSE(command->Action()->toolTip().contains(QStringLiteral("Gelijkbelaste")));
        }
    }
}

// With partial drying of the ground the heat map is greyed out; pointing at its button on the
// ribbon, or at its entries, says why, as the studies do.
TEST_F(CircuitPlaceMessages, AGreyedOutHeatMapSaysWhy)
{
    LocationController &c = Open(KELVO_EXAMPLES_DIR "/enkel_circuit_in_grond.kln");
    ASSERT_EQ(c.Netwerk->Omgeving->Lay, lBurriedPartialDrying);
    window->Ribbon()->Tabs()->setCurrentIndex(2);
    QApplication::processEvents();
    auto *button = window->Ribbon()->findChild<QToolButton *>(QStringLiteral("Button212"));
    ASSERT_NE(button, nullptr);
    EXPECT_FALSE(button->isEnabled());
    EXPECT_TRUE(button->toolTip().contains(QStringLiteral("zonder gedeeltelijke gronduitdroging")))
        << button->toolTip().toStdString();
    for (const char *name : {"BerekenenHeatmapAction", "BerekenenHeatmapGradientAction",
                             "BerekenenHeatmapBandAction"}) {
        QAction *action = window->Action(name);
        ASSERT_NE(action, nullptr) << name;
        EXPECT_FALSE(action->isEnabled()) << name;
        EXPECT_TRUE(action->toolTip().contains(QStringLiteral("gedeeltelijke gronduitdroging")))
            << name << ": " << action->toolTip().toStdString();
    }

    // Without drying the map can be made, and its button says no more than its name.
    c.Netwerk->Omgeving->Lay = lBurriedNoDrying;
    c.AbleNetworkActionsAndStatusBar(true);
    QApplication::processEvents();
    EXPECT_TRUE(button->isEnabled());
    EXPECT_FALSE(button->toolTip().contains(QStringLiteral("gronduitdroging")))
        << button->toolTip().toStdString();
}

// A file whose circuit lies above the ground, whose buried trough is empty, whose duct has no size
// and whose current is beyond every bound opens with one warning box that tells every change the
// reader made; the calculation then refuses what it cannot take, and says why.
TEST_F(CircuitPlaceMessages, RepairsOfTheReaderAreToldInOneBox)
{
    LocationController &c = Open(KELVO_TEST_DATA_DIR "/locationfile/k24/repaired_on_reading.kln");
    const auto told = BoxesWith(0, "Circuit Boven de grond [1]: verplaatst van (X 0, diepte -300) "
                                   "naar (X 0, diepte 250).");
    ASSERT_EQ(told.size(), 1u);
    EXPECT_EQ(told[0].Type, MsgDlgType::Warning);
    for (const char *line :
         {"Omgeving: geulvulling 'Niet gevuld' gelezen als 'Zandgevuld'",
          "Circuit Buis zonder maat [2]: Buisbinnendiameter te klein: -2.1475E+9, moet groter "
          "zijn dan 34",
          "Circuit Te veel stroom [3]: Stroom te groot: 1E+308, maximaal 100000000"}) {
        EXPECT_NE(told[0].Text.find(line), std::string::npos) << line << "\n" << told[0].Text;
    }
    SaveScreenshot(*window, QStringLiteral("programma_herstel_bij_inlezen"));

    const std::size_t before = messages.Boxes.size();
    ASSERT_NO_FATAL_FAILURE(ClickCalculation(c, "Button123"));
    EXPECT_FALSE(c.Netwerk->Resultaten.contains(bTemp));
    EXPECT_EQ(BoxesWith(before, "Geen geldige uitkomst voor Buis zonder maat: Buisbinnendiameter "
                                "te klein: -2.1475E+9, moet groter zijn dan 34.")
                  .size(),
              1u);
    EXPECT_EQ(BoxesWith(before, "Geen geldige uitkomst voor Te veel stroom: Stroom te groot: "
                                "1E+308, maximaal 100000000.")
                  .size(),
              1u);
}

// A circuit clicked on, Ctrl+C and Ctrl+V: the copy lands beside the original, clear of it and
// of its labels, selected, and nothing needed telling.
TEST_F(CircuitPlaceMessages, CopyAndPasteOfACircuitLandsClearOfTheOriginal)
{
    LocationController &c = Open(KELVO_EXAMPLES_DIR "/drie_circuits_onderlinge_opwarming.kln");
    TNetwerkform &form = *location->Form();
    QWidget *box = form.PaintBox();
    auto *original = dynamic_cast<TCircuit *>(c.Netwerk->TakLijst.back().get());
    ASSERT_NE(original, nullptr);
    TRect r;
    GetCircuitRect(*c.Netwerk->Omgeving, original, false, r);
    const TPoint p =
        SheetToPixel(c.ActiveSheet->NetwerkSheet, (r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2);
    QTest::mouseClick(box, Qt::LeftButton, Qt::NoModifier, QPoint(p.X, p.Y));
    ASSERT_TRUE(original->Selected);
    const std::size_t before = messages.Boxes.size();
    const std::size_t takken = c.Netwerk->TakLijst.size();
    box->setFocus();
    QTest::keyClick(box, Qt::Key_C, Qt::ControlModifier);
    QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
    ASSERT_EQ(c.Netwerk->TakLijst.size(), takken + 1);
    const auto &pasted = static_cast<const TCircuit &>(*c.Netwerk->TakLijst.back());
    EXPECT_TRUE(pasted.Selected);
    EXPECT_FALSE(original->Selected);
    for (const auto &tak : c.Netwerk->TakLijst) {
        if (tak.get() != &pasted) {
            EXPECT_FALSE(CircuitsOverlap(*c.Netwerk->Omgeving, tak.get(), &pasted)) << tak->Naam;
        }
    }
    TRect own;
    TRect copy;
    ASSERT_TRUE(GetObjectExtents(*c.Netwerk, *original, c.ActiveSheet, false, own));
    ASSERT_TRUE(GetObjectExtents(*c.Netwerk, pasted, c.ActiveSheet, false, copy));
    EXPECT_GT(copy.Left, own.Right) << "the labels do not print over each other";
    EXPECT_EQ(messages.Boxes.size(), before);
    QApplication::processEvents();
    SaveScreenshot(*window, QStringLiteral("programma_kopieren_plakken_ernaast"));
}

// Three circuits under partial drying, and in the sun: the temperature calculation from the
// ribbon is refused with the calculation's own text, the circuits it leaves without a result and
// the way out, in one error box; no circuit gets a result.
TEST_F(CircuitPlaceMessages, LayingsForOneCircuitNameTheCircuitsAndTheWayOut)
{
    const struct {
        const char *lay;
        const char *text;
    } cases[] = {
        {"lBurriedPartialDrying",
         "Gedeeltelijke uitdroging niet mogelijk bij meer dan één circuit. Geen geldige uitkomst "
         "voor Circuit A1, Circuit A2 en Circuit A3: gedeeltelijke gronduitdroging wordt alleen "
         "berekend "
         "voor één circuit per locatie; bereken elk circuit in een eigen locatie, of kies een "
         "ligging zonder gedeeltelijke gronduitdroging."},
        {"lSolar",
         "Zoninstraling niet mogelijk. Geen geldige uitkomst voor Circuit A1, Circuit A2 en "
         "Circuit A3: "
         "zoninstraling wordt alleen berekend voor één circuit per locatie, niet voor een groep; "
         "bereken elk circuit in een eigen locatie, of kies de ligging Kabels in de lucht niet "
         "blootgesteld aan zonlicht."},
    };
    for (const auto &cs : cases) {
        SCOPED_TRACE(cs.lay);
        std::ifstream in(KELVO_EXAMPLES_DIR "/drie_circuits_onderlinge_opwarming.kln",
                         std::ios::binary);
        std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        const std::size_t at = text.find("lBurriedNoDrying");
        ASSERT_NE(at, std::string::npos);
        text.replace(at, std::string_view("lBurriedNoDrying").size(), cs.lay);
        // In air each is a trefoil of its own.
        for (std::size_t c = text.find(" caNone "); c != std::string::npos;
             c = text.find(" caNone ", c)) {
            text.replace(c, 8, " ca3Trefoil ");
        }
        const std::string file = Folder("start") + cs.lay + ".kln";
        std::ofstream(file, std::ios::binary) << text;
        if (!window->isVisible()) {
            Open(file);
        } else {
            ASSERT_TRUE(window->Controller().OpenInNewWindow(file));
            location = dynamic_cast<NetwerkformWindow *>(window->ChildWindows().back());
        }
        ASSERT_NE(location, nullptr);
        LocationController &c = location->Form()->Controller();
        const std::size_t before = messages.Boxes.size();
        ASSERT_NO_FATAL_FAILURE(ClickCalculation(c, "Button123"));
        const auto refused = BoxesWith(before, cs.text);
        ASSERT_EQ(refused.size(), 1u);
        EXPECT_EQ(refused[0].Type, MsgDlgType::Error);
        EXPECT_EQ(messages.Boxes.size(), before + 1);
        EXPECT_FALSE(c.Netwerk->Resultaten.contains(bTemp));
    }
}

// A circuit in air selected with Ctrl+A: the calculations in time (daily cycle, step load,
// emergency current) are off on the ribbon, and their help pages say so and why, in both
// languages, instead of a refusal the user cannot meet.
TEST_F(CircuitPlaceMessages, TheCalculationsInTimeAreOffInAirAndTheirHelpSaysWhy)
{
    LocationController &c = Open(KELVO_EXAMPLES_DIR "/circuit_in_lucht.kln");
    location->Form()->PaintBox()->setFocus();
    QTest::keyClick(location->Form()->PaintBox(), Qt::Key_A, Qt::ControlModifier);
    ASSERT_EQ(std::count_if(c.Netwerk->TakLijst.begin(), c.Netwerk->TakLijst.end(),
                            [](const auto &t) { return t->Selected; }),
              1);
    EXPECT_TRUE(window->Action("BerekenenTemperatuurAction")->isEnabled());
    for (const char *action : {"BerekenenDagcyclusAction", "BerekenenStapbelastingAction",
                               "BerekenenNoodstroomAction"}) {
        EXPECT_FALSE(window->Action(action)->isEnabled()) << action;
    }
    const struct {
        const char *language;
        const char *says;
    } said[] = {{"nl", "Bij kabels in lucht, en bij gedeeltelijke gronduitdroging, staat"},
                {"en", "For cables in air, and with partial drying of the soil,"}};
    for (const auto &l : said) {
        for (const char *page : {"dagcyclus", "stapbelasting", "noodstroom"}) {
            QFile file(QStringLiteral(KELVO_SHARE_DIR "/kelvo/help/%1/%2.html")
                           .arg(QLatin1String(l.language), QLatin1String(page)));
            ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << file.fileName().toStdString();
            const QString text = QString::fromUtf8(file.readAll());
            EXPECT_TRUE(text.contains(QString::fromUtf8(l.says))) << page << " " << l.language;
            EXPECT_FALSE(text.contains(QStringLiteral("met een melding geweigerd")) ||
                         text.contains(QStringLiteral("refused with a message")))
                << page << " " << l.language;
        }
    }
}

TEST_F(CircuitPlaceMessages, CircuitsLyingTogetherInAirAreRefusedWithTheReason)
{
    LocationController &c =
        Open(KELVO_TEST_DATA_DIR "/rating/refused/air_circuits_lying_together.kln");
    // Circuits in air have no place of their own: opening the location says nothing of overlaps.
    EXPECT_TRUE(BoxesWith(0, "overlapt met").empty());
    const std::size_t before = messages.Boxes.size();
    ASSERT_NO_FATAL_FAILURE(ClickCalculation(c, "Button123"));
    const auto refused = BoxesWith(before, "Geen geldige uitkomst voor Links en Rechts: de "
                                           "circuits liggen samen in de lucht en verwarmen "
                                           "elkaar");
    ASSERT_EQ(refused.size(), 1u);
    EXPECT_EQ(refused[0].Type, MsgDlgType::Error);
    EXPECT_FALSE(c.Netwerk->Resultaten.contains(bTemp));
    EXPECT_EQ(c.NetwerkMode, nmEdit);
    for (const auto &tak : c.Netwerk->TakLijst) {
        EXPECT_EQ(static_cast<const TCircuit &>(*tak).Results, nullptr) << tak->Naam;
    }
}

} // namespace
} // namespace kelvo
