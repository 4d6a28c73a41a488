// The load growth and load profile editors in the program: a sample location opened in the real
// main window, a new growth and a new profile made through their actions and confirmed, then
// each opened again through the chooser and its editor.

#include "editing/locationcontroller.h"
#include "locationwindow/fnetwerk.h"
#include "mainwindowscripts.h"
#include "model/opties.h"
#include "ribbon/ribbonbar.h"
#include "ribbon/ribboncommands.h"
#include "safetynet.h"
#include "screenshot.h"
#include "shell/fzelmar.h"
#include "shell/netwerkformwindow.h"
#include "shell/vertaalhook.h"
#include "shell_fakes.h"
#include "typelib/typeutil.h"
#include "views/fgroei.h"
#include "views/fpatroon.h"
#include "views/fselect1.h"

#include <deque>
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QDialogButtonBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>

namespace kelvo {
namespace {

using namespace testutil;

// Drives the editors through the actions of the real main window, so that the menu action, the
// chooser, the dialog and the location's lists are tested together. Run starts an action by name
// and takes one script per modal dialog, in the order the dialogs open; the number it returns is
// compared with the number of scripts. ChooseFirst and ClickOk are the steps the scripts share.
// The changes are then read back from the controller of the location window, and the later steps
// rely on the growth and the profile made by the earlier ones.
class LoadEditorsInTheProgram : public MainWindowScripts {
protected:
    static void ChooseFirst(QWidget &modal)
    {
        auto *chooser = qobject_cast<TSelecteerForm *>(&modal);
        ASSERT_NE(chooser, nullptr);
        ASSERT_GT(chooser->ListView()->topLevelItemCount(), 0);
        chooser->ListView()->topLevelItem(0)->setSelected(true);
        chooser->accept();
    }

    static void ClickOk(QWidget &modal)
    {
        // The click goes to the real OK button and not to accept(), so the dialog's own handling
        // of that button takes part in the test.
        QTest::mouseClick(modal.findChild<QDialogButtonBox *>(QStringLiteral("ButtonBox"))
                              ->button(QDialogButtonBox::Ok),
                          Qt::LeftButton);
    }
};

TEST_F(LoadEditorsInTheProgram, NewAndEditGrowthAndProfileThroughTheirActions)
{
    TZelmarForm &w = *window;
    NetwerkformWindow *location = nullptr;
    // A fatal assertion inside the helper only leaves the helper. This wrapper ends the test too,
    // before the pointer, which starts as null, is used.
    ASSERT_NO_FATAL_FAILURE(ShowWithLocation(
        QStringLiteral(KELVO_EXAMPLES_DIR "/drie_circuits_onderlinge_opwarming.kln"), location));
    LocationController &c = location->Form()->Controller();
    // Lets the event loop run for 50 ms, so that events still pending from opening the window are
    // handled before the counts are taken.
    QTest::qWait(50);
    // The sample may hold growths and profiles of its own, so the later checks compare with these
    // counts plus one.
    const std::size_t groeien = c.Netwerk->GroeiLijst.size();
    const std::size_t patronen = c.Netwerk->PatroonLijst.size();

    // A new growth, named and confirmed.
    EXPECT_EQ(Run("NieuwGroeiAction", {[&](QWidget &modal) {
                      auto *form = qobject_cast<TGroeiForm *>(&modal);
                      ASSERT_NE(form, nullptr);
                      auto *naam = form->findChild<QLineEdit *>(QStringLiteral("NaamEdit"));
                      naam->setText(QStringLiteral("Groei wijk"));
                      SaveScreenshot(*form, QStringLiteral("programma_belastinggroei"));
                      ClickOk(*form);
                  }}),
              1);
    ASSERT_EQ(c.Netwerk->GroeiLijst.size(), groeien + 1);
    EXPECT_EQ(c.Netwerk->GroeiLijst.back()->Naam, "Groei wijk");
    EXPECT_TRUE(c.Modified);

    // Opened again through the chooser; Annuleren changes nothing.
    EXPECT_EQ(Run("EditGroeiAction", {ChooseFirst,
                                      [&](QWidget &modal) {
                                          ASSERT_NE(qobject_cast<TGroeiForm *>(&modal), nullptr);
                                          qobject_cast<QDialog *>(&modal)->reject();
                                      }}),
              2);
    EXPECT_EQ(c.Netwerk->GroeiLijst.back()->Naam, "Groei wijk");

    // A new profile of one day in hours.
    EXPECT_EQ(Run("NieuwPatroonAction", {[&](QWidget &modal) {
                      auto *form = qobject_cast<TPatroonForm *>(&modal);
                      ASSERT_NE(form, nullptr);
                      form->findChild<QLineEdit *>(QStringLiteral("NaamEdit"))
                          ->setText(QStringLiteral("Dag"));
                      // Calls the form's handler directly with index 1; line by line this is what
                      // must lead to the Soort of -24 checked below.
                      form->SoortComboBoxClick(1);
                      SaveScreenshot(*form, QStringLiteral("programma_profiel"));
                      ClickOk(*form);
                  }}),
              1);
    ASSERT_EQ(c.Netwerk->PatroonLijst.size(), patronen + 1);
    EXPECT_EQ(c.Netwerk->PatroonLijst.back()->Naam, "Dag");
    EXPECT_EQ(c.Netwerk->PatroonLijst.back()->PatroonType->Soort, -24);

    EXPECT_EQ(Run("EditPatroonAction", {ChooseFirst,
                                        [&](QWidget &modal) {
                                            auto *form = qobject_cast<TPatroonForm *>(&modal);
                                            ASSERT_NE(form, nullptr);
                                            form->SoortComboBoxClick(9);
                                            ClickOk(*form);
                                        }}),
              2);
    // ChooseFirst took the first row of the chooser, so the change is looked for at front(). The
    // profile Dag was appended at the back, and is the same one only when the sample had no
    // profiles. Index 9 must have replaced the kind by -168.
    EXPECT_EQ(c.Netwerk->PatroonLijst.front()->PatroonType->Soort, -168);
    // Asks the main window's action and not the controller, so it also shows that the edit reached
    // the state of the commands on screen.
    EXPECT_TRUE(w.Action("EditUndo")->isEnabled());
}

} // namespace
} // namespace kelvo
