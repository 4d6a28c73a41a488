// Commands reached as a user reaches them in the real main window: the drawing's menu by a right
// click on empty space ("Nieuw" > "Belastinggroei", "Profiel"; "Representeren"; the result
// views with "Onthouden" in result mode, the result chart with nothing selected), the undo and
// redo buttons of the ribbon by a click on their caption, and Shift+= on the drawing.

#include "base/numberformat.h"
#include "dialogs/desktopopener.h"
#include "editing/locationcontroller.h"
#include "editing/sheetview.h"
#include "locationwindow/fnetwerk.h"
#include "locationwindow/sheettabbar.h"
#include "mainwindowscripts.h"
#include "modal.h"
#include "model/select.h"
#include "rating/heatmap.h"
#include "ribbon/ribbonbar.h"
#include "safetynet.h"
#include "screenshot.h"
#include "shell/fzelmar.h"
#include "shell/netwerkformwindow.h"
#include "views/fgrafiek.h"
#include "views/fgroei.h"
#include "views/fpatroon.h"
#include "views/kelvochart.h"

#include <cmath>
#include <filesystem>
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QDialogButtonBox>
#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTabBar>
#include <QTest>
#include <QTimer>
#include <QToolButton>

namespace kelvo {
namespace {

using namespace testutil;

class ReachedAsAUser : public MainWindowScripts {
protected:
    // The sample (or fixture) in a window of the shown main window.
    LocationController &Open(const std::string &file) { return OpenLocation(file, location); }
    // Temperature clicked on the ribbon's Calculate tab; the window is then in result mode.
    void CalculateTemperatures(LocationController &c)
    {
        ASSERT_NO_FATAL_FAILURE(ClickCalculation(
            c, "Button123", [&] { return c.Netwerk->Resultaten.contains(bTemp); }));
        ASSERT_EQ(c.NetwerkMode, nmResult);
    }
    QWidget *Drawing() const { return location->Form()->PaintBox(); }
    QPoint Pixel(std::int32_t x, std::int32_t y) const
    {
        const TPoint p =
            SheetToPixel(location->Form()->Controller().ActiveSheet->NetwerkSheet, x, y);
        return {p.X, p.Y};
    }
    // A right click on empty space of the drawing; the menu it opens.
    QMenu *RightClick()
    {
        const QPoint at = Pixel(-1500, -500);
        QTest::mousePress(Drawing(), Qt::RightButton, {}, at);
        QTest::mouseRelease(Drawing(), Qt::RightButton, {}, at);
        QMenu *menu = location->Form()->ContextMenu();
        EXPECT_NE(menu, nullptr);
        if (menu != nullptr) {
            EXPECT_TRUE(QTest::qWaitForWindowExposed(menu, SafetyNetMs));
        }
        return menu;
    }
    // The captions of the menu's entries, submenus included.
    static QStringList Captions(const QMenu &menu)
    {
        QStringList captions;
        for (const QAction *a : menu.actions()) {
            if (!a->isSeparator()) {
                captions << a->text();
            }
        }
        return captions;
    }
    static QAction *Entry(const QMenu &menu, const QString &caption)
    {
        for (QAction *a : menu.actions()) {
            if (a->text() == caption) {
                return a;
            }
        }
        ADD_FAILURE() << "no entry " << caption.toStdString();
        return nullptr;
    }
    // A click on the entry of the menu; for a submenu, the submenu it opens.
    static QMenu *Click(QMenu &menu, const QString &caption)
    {
        QAction *entry = Entry(menu, caption);
        if (entry == nullptr) {
            return nullptr;
        }
        const QPoint at = menu.actionGeometry(entry).center();
        QTest::mouseMove(&menu, at);
        QTest::mouseClick(&menu, Qt::LeftButton, {}, at);
        if (entry->menu() != nullptr) {
            EXPECT_TRUE(QTest::qWaitFor([&] { return entry->menu()->isVisible(); }, SafetyNetMs));
            return entry->menu();
        }
        return nullptr;
    }
    static void ClickOk(QWidget &dialog)
    {
        QTest::mouseClick(dialog.findChild<QDialogButtonBox *>(QStringLiteral("ButtonBox"))
                              ->button(QDialogButtonBox::Ok),
                          Qt::LeftButton);
    }

    NetwerkformWindow *location = nullptr;
};

// A location without load growths or profiles gets its first ones from "Nieuw" in the drawing's
// menu.
TEST_F(ReachedAsAUser, NewLoadGrowthAndProfileFromTheDrawingsMenu)
{
    LocationController &c = Open(KELVO_EXAMPLES_DIR "/drie_circuits_onderlinge_opwarming.kln");
    ASSERT_TRUE(c.Netwerk->GroeiLijst.empty());
    const std::size_t patronen = c.Netwerk->PatroonLijst.size();

    QMenu *menu = RightClick();
    ASSERT_NE(menu, nullptr);
    QMenu *nieuw = Click(*menu, QStringLiteral("N&ieuw"));
    ASSERT_NE(nieuw, nullptr);
    EXPECT_EQ(Captions(*nieuw),
              (QStringList{QStringLiteral("Belasting&groei..."), QStringLiteral("&Profiel...")}));
    SaveScreenshot(*menu, QStringLiteral("programma_tekening_menu"));
    SaveScreenshot(*nieuw, QStringLiteral("programma_tekening_menu_nieuw"));
    WhenModal<TGroeiForm>([&](TGroeiForm &form) {
        form.findChild<QLineEdit *>(QStringLiteral("NaamEdit"))->setText(QStringLiteral("Wijk"));
        ClickOk(form);
    });
    Click(*nieuw, QStringLiteral("Belasting&groei..."));
    ASSERT_EQ(c.Netwerk->GroeiLijst.size(), 1u);
    EXPECT_EQ(c.Netwerk->GroeiLijst[0]->Naam, "Wijk");

    menu = RightClick();
    ASSERT_NE(menu, nullptr);
    nieuw = Click(*menu, QStringLiteral("N&ieuw"));
    ASSERT_NE(nieuw, nullptr);
    WhenModal<TPatroonForm>([&](TPatroonForm &form) {
        form.findChild<QLineEdit *>(QStringLiteral("NaamEdit"))->setText(QStringLiteral("Dag"));
        ClickOk(form);
    });
    Click(*nieuw, QStringLiteral("&Profiel..."));
    ASSERT_EQ(c.Netwerk->PatroonLijst.size(), patronen + 1);
    EXPECT_EQ(c.Netwerk->PatroonLijst.back()->Naam, "Dag");
    EXPECT_TRUE(messages.Boxes.empty()) << messages.Boxes.front().Text;
}

// The selection of another sheet gets a presentation on this one, at the right click.
TEST_F(ReachedAsAUser, RepresentFromTheDrawingsMenu)
{
    LocationController &c = Open(KELVO_TEST_DATA_DIR "/shell/twee_bladen.kln");
    ASSERT_EQ(c.Netwerk->SheetLijst.size(), 2u);
    TSheet *sheetB = c.Netwerk->SheetLijst[1].get();
    // On sheet B with nothing selected there is nothing to represent.
    QTabBar *tabs = location->Form()->TabControl();
    QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(1).center());
    ASSERT_EQ(c.ActiveSheet, sheetB);
    QMenu *menu = RightClick();
    ASSERT_NE(menu, nullptr);
    EXPECT_FALSE(Captions(*menu).contains(QStringLiteral("R&epresenteren")));
    menu->close();

    // Everything of sheet A selected (Ctrl+A on its drawing), then back on sheet B.
    QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(0).center());
    Drawing()->setFocus();
    QTest::keyClick(Drawing(), Qt::Key_A, Qt::ControlModifier);
    ASSERT_TRUE(c.Netwerk->TakLijst[0]->Selected);
    QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(1).center());
    ASSERT_EQ(c.ActiveSheet, sheetB);
    menu = RightClick();
    ASSERT_NE(menu, nullptr);
    QMenu *sheets = Click(*menu, QStringLiteral("R&epresenteren"));
    ASSERT_NE(sheets, nullptr);
    EXPECT_EQ(Captions(*sheets), QStringList{QStringLiteral("Tracé A")});
    SaveScreenshot(*menu, QStringLiteral("programma_tekening_menu_met_selectie"));
    SaveScreenshot(*sheets, QStringLiteral("programma_tekening_menu_representeren"));
    Click(*sheets, QStringLiteral("Tracé A"));
    for (const auto &tak : c.Netwerk->TakLijst) {
        EXPECT_TRUE(std::any_of(tak->Presentaties.begin(), tak->Presentaties.end(),
                                [&](const auto &p) { return p->Sheet == sheetB; }))
            << tak->Naam;
    }
    ASSERT_FALSE(c.UndoSessions.empty());
    EXPECT_EQ(c.UndoSessions.front()->LaatsteActie, "Representeren");
}

// In result mode the drawing's menu offers the result views; "Onthouden" keeps the results,
// shows checked from then on, and the chart offers its "Onthouden".
TEST_F(ReachedAsAUser, KeepResultsFromTheDrawingsMenu)
{
    LocationController &c = Open(KELVO_EXAMPLES_DIR "/drie_circuits_onderlinge_opwarming.kln");
    // In edit mode the menu has none of them.
    QMenu *menu = RightClick();
    ASSERT_NE(menu, nullptr);
    EXPECT_FALSE(Captions(*menu).contains(QStringLiteral("O&nthouden")));
    menu->close();

    ASSERT_NO_FATAL_FAILURE(CalculateTemperatures(c));

    menu = RightClick();
    ASSERT_NE(menu, nullptr);
    EXPECT_TRUE(Captions(*menu).contains(QStringLiteral("Overzich&t...")));
    EXPECT_TRUE(Captions(*menu).contains(QStringLiteral("&Grafiek...")));
    QAction *onthouden = Entry(*menu, QStringLiteral("O&nthouden"));
    ASSERT_NE(onthouden, nullptr);
    EXPECT_TRUE(onthouden->isCheckable());
    EXPECT_FALSE(onthouden->isChecked());
    SaveScreenshot(*menu, QStringLiteral("programma_tekening_menu_resultaten"));
    Click(*menu, QStringLiteral("O&nthouden"));
    EXPECT_TRUE(c.Netwerk->SaveResultaten.contains(bTemp));
    EXPECT_TRUE(c.Netwerk->TakLijst[0]->SaveResultaten.contains(bTemp));

    menu = RightClick();
    ASSERT_NE(menu, nullptr);
    onthouden = Entry(*menu, QStringLiteral("O&nthouden"));
    ASSERT_NE(onthouden, nullptr);
    EXPECT_TRUE(onthouden->isChecked());
    bool offered = false;
    WhenModal<TGrafiekForm>([&](TGrafiekForm &chart) {
        offered = chart.OnthoudenEnabled();
        chart.reject();
    });
    Click(*menu, QStringLiteral("&Grafiek..."));
    EXPECT_TRUE(offered);
    EXPECT_TRUE(messages.Boxes.empty()) << messages.Boxes.front().Text;
}

// The result chart opened with no circuit selected is no empty white box: it says what to
// select. Once the circuits are selected they have their bars.
TEST_F(ReachedAsAUser, TheResultChartWithNothingSelectedSaysWhatToSelect)
{
    LocationController &c = Open(KELVO_EXAMPLES_DIR "/drie_circuits_onderlinge_opwarming.kln");
    ASSERT_NO_FATAL_FAILURE(CalculateTemperatures(c));
    // A click on empty space leaves nothing selected.
    QTest::mouseClick(Drawing(), Qt::LeftButton, {}, Pixel(-1500, -500));
    for (const auto &tak : c.Netwerk->TakLijst) {
        ASSERT_FALSE(tak->Selected) << tak->Naam;
    }

    QMenu *menu = RightClick();
    ASSERT_NE(menu, nullptr);
    bool shown = false;
    WhenModal<TGrafiekForm>([&](TGrafiekForm &chart) {
        shown = true;
        QApplication::processEvents();
        EXPECT_TRUE(chart.Chart()->isVisible());
        EXPECT_TRUE(chart.Chart()->Bars().empty());
        EXPECT_EQ(chart.Chart()->Message(),
                  QStringLiteral("Selecteer een of meer circuits om hun resultaten te zien."));
        SaveScreenshot(chart, QStringLiteral("programma_grafiek_niets_geselecteerd"));
        chart.reject();
    });
    Click(*menu, QStringLiteral("&Grafiek..."));
    EXPECT_TRUE(shown);

    // With the circuits selected (Ctrl+A on the drawing) they have their bars, and the text
    // is gone.
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get(), SafetyNetMs));
    Drawing()->setFocus();
    QTest::keyClick(Drawing(), Qt::Key_A, Qt::ControlModifier);
    ASSERT_TRUE(c.Netwerk->TakLijst[0]->Selected);
    menu = RightClick();
    ASSERT_NE(menu, nullptr);
    shown = false;
    WhenModal<TGrafiekForm>([&](TGrafiekForm &chart) {
        shown = true;
        EXPECT_EQ(chart.Chart()->Bars().size(), 3u);
        EXPECT_TRUE(chart.Chart()->Message().isEmpty());
        chart.reject();
    });
    Click(*menu, QStringLiteral("&Grafiek..."));
    EXPECT_TRUE(shown);
    EXPECT_TRUE(messages.Boxes.empty()) << messages.Boxes.front().Text;
}

// The caption of "Ongedaan maken" and of "Opnieuw" in the ribbon undoes and redoes the last
// step; the arrow beside it opens the list of steps.
TEST_F(ReachedAsAUser, UndoAndRedoButtonsRunOnTheirCaption)
{
    LocationController &c = Open(KELVO_EXAMPLES_DIR "/drie_circuits_onderlinge_opwarming.kln");
    Drawing()->setFocus();
    QTest::keyClick(Drawing(), Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(Drawing(), Qt::Key_Delete);
    ASSERT_EQ(c.UndoSessions.size(), 1u);
    window->Ribbon()->Tabs()->setCurrentIndex(0);
    auto *undo = window->Ribbon()->findChild<QToolButton *>(QStringLiteral("Button180"));
    auto *redo = window->Ribbon()->findChild<QToolButton *>(QStringLiteral("Button170"));
    ASSERT_NE(undo, nullptr);
    ASSERT_NE(redo, nullptr);
    ASSERT_TRUE(QTest::qWaitFor([&] { return undo->isEnabled(); }, SafetyNetMs));

    // A list opened by a click on the caption instead (in a loop of its own) is closed again.
    QTimer closer;
    QObject::connect(&closer, &QTimer::timeout, [] {
        if (QWidget *popup = QApplication::activePopupWidget()) {
            popup->close();
        }
    });
    closer.start(20);
    QTest::mouseClick(undo, Qt::LeftButton, {}, QPoint(12, undo->height() / 2));
    EXPECT_TRUE(c.UndoSessions.empty());
    EXPECT_EQ(c.RedoSessions.size(), 1u);
    ASSERT_TRUE(QTest::qWaitFor([&] { return redo->isEnabled(); }, SafetyNetMs));

    QTest::mouseClick(redo, Qt::LeftButton, {}, QPoint(12, redo->height() / 2));
    EXPECT_TRUE(c.RedoSessions.empty());
    EXPECT_EQ(c.UndoSessions.size(), 1u);
    closer.stop();

    // The arrow opens the list (in a loop of its own, closed again from here).
    bool listed = false;
    QTimer::singleShot(0, [&] {
        listed = QTest::qWaitFor(
            [&] { return undo->menu() != nullptr && undo->menu()->isVisible(); }, SafetyNetMs);
        if (undo->menu() != nullptr) {
            SaveScreenshot(*undo->menu(), QStringLiteral("programma_ongedaan_maken_lijst"));
        }
        if (undo->menu() != nullptr) {
            undo->menu()->close();
        }
    });
    QTest::mouseClick(undo, Qt::LeftButton, {}, QPoint(undo->width() - 4, undo->height() / 2));
    EXPECT_TRUE(listed);
    EXPECT_EQ(c.UndoSessions.size(), 1u);
}

// Shift with the plus key zooms one percent: the window takes the key before the zoom-in
// shortcut, which the X11 key mapper offers for "+" typed with Shift as well. The plain key
// zooms by the shortcut.
TEST_F(ReachedAsAUser, ShiftPlusZoomsOnePercent)
{
    LocationController &c = Open(KELVO_EXAMPLES_DIR "/drie_circuits_onderlinge_opwarming.kln");
    Drawing()->setFocus();
    c.SetZoom(1.0, 0, 0);
    const TSheetZoom &v = c.ActiveSheet->NetwerkSheet;

    QKeyEvent shifted(QEvent::ShortcutOverride, Qt::Key_Plus, Qt::ShiftModifier,
                      QStringLiteral("+"));
    shifted.ignore();
    QApplication::sendEvent(Drawing(), &shifted);
    EXPECT_TRUE(shifted.isAccepted());
    QTest::keyClick(Drawing(), Qt::Key_Plus, Qt::ShiftModifier);
    EXPECT_NEAR(v.Z, 1.01, 1e-4);

    c.SetZoom(1.0, 0, 0);
    QTest::keyClick(Drawing(), Qt::Key_Equal);
    EXPECT_NEAR(v.Z, std::sqrt(2.0), 1e-3);
}

// The heat map under the pointer: on a conductor the map holds 0 as a mark, the status bar shows
// the conductor's temperature instead. Another window made active clears what was the first
// window's.
TEST_F(ReachedAsAUser, TheHeatMapTemperatureUnderThePointer)
{
    LocationController &c = Open(KELVO_EXAMPLES_DIR "/drie_circuits_onderlinge_opwarming.kln");
    NetwerkformWindow *first = location;
    window->Ribbon()->Tabs()->setCurrentIndex(2);
    auto *heatmap = window->Ribbon()->findChild<QToolButton *>(QStringLiteral("Button212"));
    ASSERT_NE(heatmap, nullptr);
    QTest::mouseClick(heatmap, Qt::LeftButton, {}, QPoint(12, heatmap->height() / 2));
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return !c.IsCalculating() && c.Netwerk->Omgeving->HeatMap != nullptr; },
        SafetyNetMs));
    QTest::qWait(20);
    const auto *a2 = dynamic_cast<const TCircuit *>(c.Netwerk->TakLijst[1].get());
    ASSERT_NE(a2, nullptr);
    const TRect outline = CircuitRect(*a2);
    const THeatmapItem *mark = nullptr;
    for (const auto &item : c.Netwerk->Omgeving->HeatMap->Items) {
        const std::int32_t x = (item->Rect.Left + item->Rect.Right) / 2;
        const std::int32_t y = (item->Rect.Top + item->Rect.Bottom) / 2;
        if (item->Temperatuur == 0 && x > outline.Left && x < outline.Right && y > outline.Top &&
            y < outline.Bottom) {
            mark = item.get();
            break;
        }
    }
    ASSERT_NE(mark, nullptr);
    const std::int32_t x = (mark->Rect.Left + mark->Rect.Right) / 2;
    const std::int32_t y = (mark->Rect.Top + mark->Rect.Bottom) / 2;
    c.SetZoom(4.0, x, y);
    QTest::mouseMove(Drawing(), Pixel(x, y));
    const QString shown = window->Panel(3)->text();
    QStringList conductors;
    for (int phase = 1; phase <= 3; ++phase) {
        conductors << QString::fromStdString(FloatToFixedStr(a2->Results->T_Geleider[phase], 1)) +
                          QStringLiteral(" °C");
    }
    EXPECT_TRUE(conductors.contains(shown)) << shown.toStdString();
    SaveScreenshot(*window, QStringLiteral("programma_heatmap_geleider"));

    // A second window, then the first again: its panel waits for the pointer.
    Open(KELVO_EXAMPLES_DIR "/enkel_circuit_in_grond.kln");
    EXPECT_TRUE(window->Panel(3)->text().isEmpty());
    QTest::mouseMove(Drawing(), Drawing()->rect().center());
    window->ActivateChild(first);
    QApplication::processEvents();
    EXPECT_EQ(window->ActiveChild(), first);
    EXPECT_TRUE(window->Panel(3)->text().isEmpty()) << window->Panel(3)->text().toStdString();
    EXPECT_TRUE(window->Panel(0)->text().isEmpty());
}

// The heat map of the duct-bank sample, reached from the ribbon: the ground surface reads the
// ground temperature under the pointer, the measuring point above the bank its own calculated
// temperature, and the drawing shows each cell in its colour.
TEST_F(ReachedAsAUser, TheHeatMapAroundADuctBank)
{
    LocationController &c = Open(KELVO_EXAMPLES_DIR "/buizenblok_warmtebron_meetpunt.kln");
    ASSERT_TRUE(c.Netwerk->Omgeving->Buisbank.Aanwezig);
    window->Ribbon()->Tabs()->setCurrentIndex(2);
    auto *heatmap = window->Ribbon()->findChild<QToolButton *>(QStringLiteral("Button212"));
    ASSERT_NE(heatmap, nullptr);
    ASSERT_TRUE(heatmap->isEnabled());
    QTest::mouseClick(heatmap, Qt::LeftButton, {}, QPoint(12, heatmap->height() / 2));
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return !c.IsCalculating() && !c.Netwerk->Omgeving->HeatMap->Items.empty(); },
        SafetyNetMs));
    QTest::qWait(20);
    const TCircuit *meetpunt = nullptr;
    for (const auto &t : c.Netwerk->TakLijst) {
        if (t->Naam == "Meetpunt boven blok") {
            meetpunt = dynamic_cast<const TCircuit *>(t.get());
        }
    }
    ASSERT_NE(meetpunt, nullptr);
    ASSERT_NE(meetpunt->Results, nullptr);
    const double calculated = meetpunt->ThetaCond[1];
    EXPECT_NEAR(calculated, 40.79, 0.01);

    c.SetZoom(0.25, 0, 800);
    QApplication::processEvents();
    const auto shownAt = [&](std::int32_t x, std::int32_t y) {
        const QPoint p = Pixel(x, y);
        EXPECT_TRUE(Drawing()->rect().contains(p)) << x << ", " << y;
        QTest::mouseMove(Drawing(), p);
        return window->Panel(3)->text();
    };
    EXPECT_EQ(shownAt(-1200, 20), QStringLiteral("15 °C"));
    EXPECT_EQ(shownAt(300, 20), QStringLiteral("15 °C"));
    const QString atPoint = shownAt(0, 700);
    ASSERT_TRUE(atPoint.endsWith(QStringLiteral(" °C"))) << atPoint.toStdString();
    EXPECT_NEAR(atPoint.chopped(3).toDouble(), calculated, 1.0) << atPoint.toStdString();

    // The drawing: a coarse cell far from everything, in its own colour.
    QTest::mouseMove(Drawing(), Drawing()->rect().topLeft());
    const QImage drawn = Drawing()->grab().toImage();
    const THeatmapItem *cell = FindHeatmapItemAt(*c.Netwerk->Omgeving->HeatMap, -1200, 300);
    ASSERT_NE(cell, nullptr);
    const QPoint centre =
        Pixel((cell->Rect.Left + cell->Rect.Right) / 2, (cell->Rect.Top + cell->Rect.Bottom) / 2);
    const QColor colour = drawn.pixelColor(centre * drawn.devicePixelRatio());
    EXPECT_EQ(colour.red() + colour.green() * 256 + colour.blue() * 65536, cell->Kleur)
        << colour.name().toStdString();
    EXPECT_LT(cell->Temperatuur, 25);
    SaveScreenshot(*window, QStringLiteral("programma_heatmap_buizenblok"));
}

// The location's export handed to a desktop that has no program for workbooks but opens
// folders: the place of the file is said, and "Map openen" opens its folder.
TEST_F(ReachedAsAUser, AnExportNoProgramOpensIsToldWithItsFolder)
{
    const std::string bin = Folder("bin");
    const std::string exportFolder = Folder("export");
    GlobalOptions->Dir_Temp = exportFolder;
    WriteFile(bin + "xdg-open", "#!/bin/sh\nprintf '%s\\n' \"$1\" >> \"" + bin +
                                    "opened\"\n[ -d \"$1\" ] && exit 0\n"
                                    "echo \"xdg-open: no method available for opening '$1'\" >&2\n"
                                    "exit 3\n");
    std::filesystem::permissions(bin + "xdg-open", std::filesystem::perms::owner_all);
    const DesktopOpenerSettings kept = DesktopOpener();
    DesktopOpener().Program = QString::fromStdString(bin + "xdg-open");

    Open(KELVO_EXAMPLES_DIR "/drie_circuits_onderlinge_opwarming.kln");
    window->Ribbon()->Tabs()->setCurrentIndex(4);
    auto *exporteren = window->Ribbon()->findChild<QToolButton *>(QStringLiteral("Button143"));
    ASSERT_NE(exporteren, nullptr);
    messages.Answers.push_back(mr::OpenFolder);
    WhenModal<QDialog>([](QDialog &settings) { ClickOk(settings); });
    QTest::mouseClick(exporteren, Qt::LeftButton);
    DesktopOpener() = kept;

    ASSERT_EQ(messages.Boxes.size(), 1u);
    const std::string &text = messages.Boxes[0].Text;
    EXPECT_EQ(text.rfind("Het exportbestand is opgeslagen als " + exportFolder, 0), 0u) << text;
    EXPECT_EQ(messages.Boxes[0].Buttons, mb::OK | mb::OpenFolder);
    const std::string file = text.substr(36, text.size() - 37);
    EXPECT_TRUE(std::filesystem::exists(file)) << file;
    // The file first, then its folder.
    EXPECT_EQ(ReadFile(bin + "opened"),
              file + "\n" + exportFolder.substr(0, exportFolder.size() - 1) + "\n");
}

} // namespace
} // namespace kelvo
