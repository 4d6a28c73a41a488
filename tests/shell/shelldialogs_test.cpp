// The options and configuration dialogs, the splash, the about box and the company window, as a
// user works with them (offscreen, with scripted message boxes and choosers).

#include "../dialogs/dialogtest.h"
#include "../settings/settings_testutil.h"
#include "base/vertaal.h"
#include "dialogs/kleurpanel.h"
#include "dialogs/vedits.h"
#include "model/desktop.h"
#include "model/opties.h"
#include "safetynet.h"
#include "settings/ini.h"
#include "shell/fconfig.h"
#include "shell/fopties.h"
#include "shell/infowindows.h"
#include "shell/vertaalhook.h"

#include <cstdlib>
#include <filesystem>

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QRadioButton>
#include <QTableWidget>
#include <QTextEdit>
#include <QTimer>
#include <QToolButton>
#include <QTranslator>

namespace kelvo {
namespace {

namespace fs = std::filesystem;
using testutil::ClickCancel;
using testutil::ClickOk;
using testutil::FakeDesktopPort;
using testutil::ScriptedMessagePort;
using testutil::ShowActive;
using testutil::TypeInto;

// Shows the dialog modally; the action runs once it is up, then the dialog must be gone.
int RunModal(ModalWindow &window, QWidget &dialog, const std::function<void()> &action)
{
    // A zero timer posts the action before ShowModal blocks, so it runs inside the dialog's own
    // event loop. The captured references stay valid because ShowModal is still on the stack at
    // that moment.
    QTimer::singleShot(0, &dialog, [&] {
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&dialog, testutil::SafetyNetMs));
        action();
        // An action that leaves the dialog up, for instance one that only looks, would keep
        // ShowModal from returning and hang the test. Rejecting here ends the loop. The cast
        // requires that the widget handed in is a QDialog.
        if (dialog.isVisible())
            static_cast<QDialog &>(dialog).reject();
    });
    // Callers pass the same object as window and as dialog: one view of it gives ShowModal, the
    // other the widget functions. The result is the one the dialog closed with, thus
    // ToolResultCancel after a Cancel or Escape.
    return window.ShowModal();
}

// Fixture for the options dialog. A test fills GlobalOptions, calls Run to show the form and act
// on it, and then reads GlobalOptions again to see what was stored.
class OptionsDialogTest : public testutil::SettingsTest {
protected:
    void SetUp() override
    {
        SettingsTest::SetUp();
        form = std::make_unique<TOptiesForm>();
        form->SetPorts(&messages, &desktop);
        form->SetHelpFile(QStringLiteral("/usr/share/kelvo/help/index.html"));
    }
    void TearDown() override
    {
        // Teardown runs in the reverse order of SetUp: the form goes before the settings fixture
        // it was built on.
        form.reset();
        SettingsTest::TearDown();
    }
    // Finds a control by object name, so renaming a control in the form breaks the tests that use
    // it. A function with a return value cannot use ASSERT, so a missing control is recorded by
    // name and null is still returned.
    template <typename T> T *Child(const char *name)
    {
        T *child = form->findChild<T *>(QString::fromLatin1(name));
        EXPECT_NE(child, nullptr) << name;
        return child;
    }
    // Setup, show, act, OK (or whatever the action ends with).
    int Run(const std::function<void()> &action)
    {
        // Setup comes before every showing, so one test can change GlobalOptions and call Run
        // again on the same form.
        form->Setup();
        return RunModal(*form, *form, [&] {
            ShowActive(*form);
            action();
        });
    }
    // The ports are declared before the form because members are destroyed in reverse order. The
    // form holds pointers to both, so they have to outlive it.
    ScriptedMessagePort messages;
    FakeDesktopPort desktop;
    std::unique_ptr<TOptiesForm> form;
};

// Two showings of the same form, so the caption and the OK button must be set anew at each Setup
// and not just once at construction.
TEST_F(OptionsDialogTest, CaptionAndOkFollowTheSettingsFile)
{
    GlobalOptions->Naam = "werk";
    Run([&] {
        EXPECT_EQ(form->windowTitle(), "Opties [werk]");
        EXPECT_TRUE(testutil::OkButton(*form)->isVisible());
    });
    // An empty name drops the brackets as well, and read-only settings hide the OK button. Neither
    // action closes the dialog, so RunModal rejects it.
    GlobalOptions->Naam = "";
    GlobalOptions->ReadOnly = true;
    Run([&] {
        EXPECT_EQ(form->windowTitle(), "Opties");
        EXPECT_FALSE(testutil::OkButton(*form)->isVisible());
    });
}

TEST_F(OptionsDialogTest, GermanShowsAsNationalAndIsStoredAsMinusOne)
{
    // Language 2 has no button of its own and selects the national one. OK then stores what that
    // button stands for, so 2 goes in and -1 comes out. Dutch is 0 and English is 1.
    GlobalOptions->Taal = 2;
    const int result = Run([&] {
        EXPECT_TRUE(Child<QRadioButton>("NationaalRadioButton")->isChecked());
        ClickOk(*form);
    });
    EXPECT_EQ(result, ToolResultOk);
    EXPECT_EQ(GlobalOptions->Taal, -1);
    GlobalOptions->Taal = 0;
    Run([&] {
        EXPECT_TRUE(Child<QRadioButton>("NederlandsRadioButton")->isChecked());
        Child<QRadioButton>("EnglishRadioButton")->click();
        ClickOk(*form);
    });
    EXPECT_EQ(GlobalOptions->Taal, 1);
}

// Settings are marked by source and key number, and the form underlines the widget that carries
// the key. For a radio group that is the group box and not its buttons; for an edit field it is
// the label beside it.
TEST_F(OptionsDialogTest, SettingsOfTheCompanyAreUnderlined)
{
    OptionPresent[SourceCompanySettings][10] = true; // Grid: "Fijn raster"
    OptionPresent[SourceCompanySettings][1] = true;  // Language: the group's caption
    OptionPresent[SourceCompanySettings][71] = true; // Topmargin: the edit's label
    Run([&] {
        EXPECT_TRUE(Child<QCheckBox>("FijnRasterCheckBox")->font().underline());
        EXPECT_FALSE(Child<QCheckBox>("GrofRasterCheckBox")->font().underline());
        EXPECT_TRUE(Child<QGroupBox>("TaalRadioGroup")->font().underline());
        EXPECT_FALSE(Child<QRadioButton>("EnglishRadioButton")->font().underline());
        EXPECT_TRUE(Child<QLabel>("MargeBovenLabel")->font().underline());
        EXPECT_FALSE(Child<QLabel>("MargeOnderLabel")->font().underline());
    });
    // With the marks cleared, a second showing must also take the earlier underlining away. Every
    // widget with a settingKey property is checked, so one that keeps its old font is reported by
    // name.
    OptionPresent = {};
    Run([&] {
        for (QWidget *w : form->findChildren<QWidget *>())
            if (w->property("settingKey").isValid()) {
                EXPECT_FALSE(w->font().underline()) << w->objectName().toStdString();
            }
    });
}

TEST_F(OptionsDialogTest, VariablesComeBackAsTheyWere)
{
    // Each text is split at its first equals sign: "b=x=y" gives name "b" and value "x=y". A text
    // without one, "zz", goes into the value column with an empty name.
    GlobalOptions->Variabelen = {"a=1", "b=x=y", "zz"};
    Run([&] {
        auto *grid = Child<QTableWidget>("VariabelenGrid");
        // Three variables plus one empty row for typing. The cells of that last row have no item
        // yet, hence the null check below.
        ASSERT_EQ(grid->rowCount(), 4);
        EXPECT_EQ(grid->item(0, 0)->text(), "a");
        EXPECT_EQ(grid->item(1, 1)->text(), "x=y");
        EXPECT_EQ(grid->item(2, 0)->text(), "");
        EXPECT_EQ(grid->item(2, 1)->text(), "zz");
        EXPECT_EQ(grid->item(3, 0), nullptr);
        ClickOk(*form);
    });
    // The row with an empty name is written back with its equals sign, so "zz" returns as "=zz".
    // Reading that again gives the same two cells, so the text is stable from here on.
    EXPECT_EQ(GlobalOptions->Variabelen, (TStringList{"a=1", "b=x=y", "=zz"}));

    Run([&] {
        auto *grid = Child<QTableWidget>("VariabelenGrid");
        // An equals sign typed in the name column would move the split point when the text is read
        // again. It is replaced by a space on storing: name "c=d" with value "2" becomes "c d=2".
        // The table takes ownership of the new items.
        grid->setItem(3, 0, new QTableWidgetItem(QStringLiteral("c=d")));
        grid->setItem(3, 1, new QTableWidgetItem(QStringLiteral("2")));
        EXPECT_EQ(grid->rowCount(), 5); // typing in the last row opens a new one
        grid->item(0, 0)->setText(QString());
        grid->item(0, 1)->setText(QString()); // an emptied row is dropped
        ClickOk(*form);
    });
    EXPECT_EQ(GlobalOptions->Variabelen, (TStringList{"b=x=y", "=zz", "c d=2"}));
}

TEST_F(OptionsDialogTest, SpinFieldsCorrectWhatIsTyped)
{
    Run([&] {
        // This field runs from 0 to 60. Typing 75 is accepted at first and is brought back to 60
        // when the focus moves to the check box, in the value as well as in the text.
        auto *backup = Child<SpinEdit>("BackupIntervalSpinEdit");
        EXPECT_EQ(backup->minimum(), 0);
        EXPECT_EQ(backup->maximum(), 60);
        EXPECT_EQ(backup->singleStep(), 5);
        TypeInto(backup, QStringLiteral("75"));
        Child<QCheckBox>("NFProtectionCheckBox")->setFocus();
        EXPECT_EQ(backup->value(), 60);
        EXPECT_EQ(backup->text(), "60");
        auto *binnen = Child<SpinEdit>("BinnenMargeSpinEdit");
        // Text that is no number stays visible while the field has the focus. After OK it has
        // become 0 in the stored options.
        TypeInto(binnen, QStringLiteral("ab"));
        EXPECT_EQ(binnen->text(), "ab"); // a stock spin box would refuse the keys
        ClickOk(*form);
    });
    EXPECT_EQ(GlobalOptions->BackupInterval, 60);
    EXPECT_EQ(GlobalOptions->Plot_BinnenMarge, 0);
}

// Escape must reach the dialog from inside a spin field instead of being used up by the field.
// Three fields are tried, each in its own showing.
TEST_F(OptionsDialogTest, EscapeInASpinFieldCancels)
{
    for (const char *name :
         {"BackupIntervalSpinEdit", "PlotFooterBreedteOpHoogteSpinEdit", "BinnenMargeSpinEdit"}) {
        // Set again on each pass, so that the check for 10 at the end does not depend on the pass
        // before it.
        GlobalOptions->BackupInterval = 10;
        const int result = Run([&] {
            auto *spin = Child<SpinEdit>(name);
            // The change is typed in the backup field on every pass, whichever field gets the
            // Escape. The 30 must be lost and the stored 10 must remain.
            TypeInto(Child<SpinEdit>("BackupIntervalSpinEdit"), QStringLiteral("30"));
            spin->setFocus();
            QTest::keyClick(spin, Qt::Key_Escape);
            EXPECT_FALSE(form->isVisible()) << name;
        });
        EXPECT_EQ(result, ToolResultCancel) << name;
        EXPECT_EQ(GlobalOptions->BackupInterval, 10) << name;
    }
}

TEST_F(OptionsDialogTest, MissingFoldersAndFilesAreWarnedAboutAndKept)
{
    // The folder "tmp" exists, but its subfolder "x" does not. With the variable pointing at
    // "tmp", one field resolves to a missing folder and the other to one that is there, which
    // shows that names between percent signs are expanded for the check.
    const std::string tmp = Folder("tmp");
    ::setenv("KELVO_DIALOOG_TMP", tmp.c_str(), 1);
    Run([&] {
        // The page has to be in front first, because a control on a hidden tab page cannot take
        // the keyboard focus.
        form->findChild<QTabWidget *>(QStringLiteral("PageControl"))
            ->setCurrentWidget(Child<QWidget>("BestandslokatiesTab"));
        TypeInto(Child<QLineEdit>("NetwerkFilesEdit"), QStringLiteral("%KELVO_DIALOOG_TMP%/x"));
        TypeInto(Child<QLineEdit>("MacroFilesEdit"), QStringLiteral("%KELVO_DIALOOG_TMP%"));
        TypeInto(Child<QLineEdit>("TypeFile1Edit"),
                 QStringLiteral("https://kelvo.example/Kabels.xlsx"));
        // Moves on from the last field typed in, so that it too is left before OK.
        Child<QLineEdit>("TempEdit")->setFocus();
        ClickOk(*form);
    });
    ::unsetenv("KELVO_DIALOOG_TMP");
    // Two warnings for three fields, since the existing folder gives none. The message quotes the
    // text as typed, not the expanded path. A web address in a type file field is treated as a
    // missing file.
    EXPECT_EQ(messages.Texts(),
              (QStringList{QStringLiteral("Map %KELVO_DIALOOG_TMP%/x bestaat niet."),
                           QStringLiteral("Bestand https://kelvo.example/Kabels.xlsx bestaat "
                                          "niet.")}));
    EXPECT_EQ(messages.messages[0].type, MsgDlgType::Warning);
    EXPECT_EQ(messages.messages[0].buttons, mb::OK);
    // The options keep the variable itself, so the setting still follows the environment later on.
    // A warning does not stop the value from being stored.
    EXPECT_EQ(GlobalOptions->Dir_NetwerkFiles, "%KELVO_DIALOOG_TMP%/x");
    EXPECT_EQ(GlobalOptions->Dir_MacroFiles, "%KELVO_DIALOOG_TMP%");
    EXPECT_EQ(GlobalOptions->TypeFile1, "https://kelvo.example/Kabels.xlsx");
    EXPECT_TRUE(form->TypeItemsChanged());
    EXPECT_FALSE(form->DefaultObjectsChanged());
}

TEST_F(OptionsDialogTest, ChoosersStartWhereTheFieldPoints)
{
    const std::string macros = Folder("macros");
    GlobalOptions->Dir_MacroFiles = macros;
    GlobalOptions->TypeFile2 = "/data/typen/Extra.xlsx";
    // The content kind of a footer item decides which chooser its file field opens: kind 2 asks
    // for a picture and kind 3 for a text file.
    GlobalOptions->Plot_Footer_Item_Inhoud[2] = 2;
    GlobalOptions->Plot_Footer_Item_Inhoud[3] = 3;
    GlobalOptions->Plot_Footer_Item_FileNaam[2] = "/beeld/logo.jpg";
    desktop.chosenFolder = QStringLiteral("/gekozen/map");
    desktop.chosenFile = QStringLiteral("/gekozen/bestand");
    Run([&] {
        Child<QPushButton>("MacroFilesButton")->click();
        Child<QPushButton>("TypeFile2Button")->click();
        Child<QPushButton>("CompanyInfoFileButton")->click();
        QTest::mouseClick(Child<QLineEdit>("FooterItem1FileEdit"), Qt::LeftButton);
        QTest::mouseClick(Child<QLineEdit>("FooterItem2FileEdit"), Qt::LeftButton);
        QTest::mouseClick(Child<QLineEdit>("FooterItem3FileEdit"), Qt::LeftButton);
        ClickOk(*form);
    });
    ASSERT_EQ(desktop.folderRequests.size(), 1u);
    EXPECT_EQ(desktop.folderRequests[0].title, "Selecteer macrobestanden-map");
    EXPECT_EQ(desktop.folderRequests[0].folder.toStdString(), macros);
    ASSERT_EQ(desktop.fileRequests.size(), 4u); // item 1 holds the logo: no dialog
    EXPECT_EQ(desktop.fileRequests[0].title, "Selecteer Excel-bestand");
    // A file setting is split for the chooser: "/data/typen/Extra.xlsx" gives the folder
    // "/data/typen/", with its closing slash, and the name "Extra.xlsx".
    EXPECT_EQ(desktop.fileRequests[0].folder, "/data/typen/");
    EXPECT_EQ(desktop.fileRequests[0].fileName, "Extra.xlsx");
    EXPECT_EQ(desktop.fileRequests[0].filter, "Excel-bestanden (*.xlsx *.xls *.xlsm)");
    EXPECT_EQ(desktop.fileRequests[1].title, "Selecteer RTF-bestand");
    EXPECT_EQ(desktop.fileRequests[2].title, "Selecteer afbeelding");
    EXPECT_EQ(desktop.fileRequests[2].folder, "/beeld/");
    EXPECT_EQ(desktop.fileRequests[2].fileName, "logo.jpg");
    EXPECT_FALSE(desktop.fileRequests[2].filter.contains(QStringLiteral("metafile")));
    EXPECT_EQ(desktop.fileRequests[3].title, "Selecteer tekstbestand");
    EXPECT_EQ(GlobalOptions->Dir_MacroFiles, "/gekozen/map");
    EXPECT_EQ(GlobalOptions->TypeFile2, "/gekozen/bestand");
    EXPECT_EQ(GlobalOptions->Plot_Footer_Item_FileNaam[2], "/gekozen/bestand");
    // The click on item 1 opened no chooser, so its file name must still be empty although the
    // fake desktop had a file ready.
    EXPECT_EQ(GlobalOptions->Plot_Footer_Item_FileNaam[1], "");
}

TEST_F(OptionsDialogTest, ColourSwatchUsesTheCustomColours)
{
    // Colours are stored as numbers with red in the lowest byte: 255 is pure red, and 65280, which
    // is 255 times 256, is pure green.
    CustomKleuren = {"ColorA=255"};
    desktop.chosenColour = QColor(0, 128, 255);
    // Plays the user who changes the second custom colour while the chooser is open. It must be
    // saved next to the colour that was picked.
    desktop.editCustom = [](CustomColours &custom) { custom[1] = QColor(0, 255, 0); };
    Run([&] {
        QTest::mouseClick(Child<ColourPanel>("GridKleurPanel"), Qt::LeftButton);
        ClickOk(*form);
    });
    EXPECT_EQ(desktop.startCustom[0], QColor(255, 0, 0));
    EXPECT_EQ(GlobalOptions->GridKleur, FromQColor(QColor(0, 128, 255)));
    // The list started with one entry and comes back with 16, one for each custom colour place.
    // The entry that was already there keeps its index and its value.
    ASSERT_EQ(CustomKleuren.size(), 16u);
    EXPECT_EQ(CustomKleuren[0], "ColorA=255");
    EXPECT_EQ(CustomKleuren[1], "ColorB=65280");
}

// The rows of the temperature table and their limits; each row its own field.
TEST_F(OptionsDialogTest, TemperaturesAndMargins)
{
    // Counted because a loop over an empty result would pass without checking a single limit.
    int rows = 0;
    Run([&] {
        for (SpinEdit *spin : Child<QGroupBox>("MaxCondTempGroupBox")->findChildren<SpinEdit *>()) {
            ++rows;
            EXPECT_EQ(spin->minimum(), 20);
            EXPECT_EQ(spin->maximum(), spin->objectName() == "HTPESpinEdit" ? 150 : 100);
        }
        TypeInto(Child<SpinEdit>("XLPEFilledSpinEdit"), QStringLiteral("95"));
        for (const auto &[name, speaking] : {std::pair{"MargeBovenEdit", "Bovenmarge"},
                                             {"MargeOnderEdit", "Ondermarge"},
                                             {"MargeLinksEdit", "Linkermarge"},
                                             {"MargeRechtsEdit", "Rechtermarge"}}) {
            auto *edit = Child<TDoubleEdit>(name);
            // The speaking name is the word the user gets to read: a message about a value out of
            // range starts with it.
            EXPECT_EQ(edit->SpeakingName(), speaking);
            EXPECT_EQ(edit->Min(), 0.0);
            EXPECT_EQ(edit->Max(), 100.0);
        }
        ClickOk(*form);
    });
    EXPECT_EQ(rows, 16);
    // The expected table is the default one with a single member changed. Comparing the whole
    // struct also catches a field that writes to the wrong member, or two rows that store into the
    // same one.
    const TMaxCondTemp expected = [] {
        TMaxCondTemp t = DefaultOptions().Calc.MaxCondTemp;
        t.XLPEFilled = 95;
        return t;
    }();
    EXPECT_EQ(GlobalOptions->Calc.MaxCondTemp, expected);
}

TEST_F(OptionsDialogTest, ABadMarginKeepsTheDialogOpen)
{
    const int result = Run([&] {
        form->findChild<QTabWidget *>(QStringLiteral("PageControl"))
            ->setCurrentWidget(Child<QWidget>("AfdrukkenTab"));
        auto *edit = Child<TDoubleEdit>("MargeLinksEdit");
        edit->setFocus();
        edit->selectAll();
        QTest::keyClicks(edit, QStringLiteral("150"));
        // Messages from before this point are dropped, so the first one found afterwards comes
        // from the click on OK.
        messages.messages.clear();
        ClickOk(*form);
        // 150 is above the limit of 100, so OK is refused and the form stays up. The test then has
        // to leave with Cancel, and the stored margin is still 2.0.
        EXPECT_TRUE(form->isVisible());
        ClickCancel(*form);
    });
    EXPECT_EQ(result, ToolResultCancel);
    ASSERT_FALSE(messages.messages.empty());
    EXPECT_TRUE(messages.messages[0].text.startsWith(QStringLiteral("Linkermarge")));
    EXPECT_EQ(GlobalOptions->Plot_MargeLinks, 2.0);
}

// Only a changed type file counts as changed type items; what the dialog does not show comes
// back as it was; Cancel changes nothing.
TEST_F(OptionsDialogTest, WhatPassesThroughAndWhatCancelKeeps)
{
    GlobalOptions->GeselecteerdKleur = 123;
    GlobalOptions->Kruisdraden = true;
    GlobalOptions->SelecteerMode = 2;
    GlobalOptions->KopieGrootte = 777;
    GlobalOptions->JpegFileNaam = "foto.jpg";
    GlobalOptions->Macro_MaxIteraties = 4242;
    GlobalOptions->Default_Patroonnamen = {"P"};
    GlobalOptions->Calc.ThetaAmb_Bovengronds = 31.5;
    // A real copy, taken before the first showing, since OK changes the object behind
    // GlobalOptions. The Cancel check at the end compares with it.
    const TOptions before = *GlobalOptions;
    Run([&] {
        TypeInto(Child<QLineEdit>("MacroFilesEdit"), QStringLiteral("/elders"));
        ClickOk(*form);
    });
    EXPECT_FALSE(form->TypeItemsChanged());
    const TOptions &after = *GlobalOptions;
    EXPECT_EQ(after.GeselecteerdKleur, 123);
    EXPECT_TRUE(after.Kruisdraden);
    EXPECT_EQ(after.SelecteerMode, 2);
    EXPECT_EQ(after.KopieGrootte, 777);
    EXPECT_EQ(after.JpegFileNaam, "foto.jpg");
    EXPECT_EQ(after.Macro_MaxIteraties, 4242);
    EXPECT_EQ(after.Default_Patroonnamen, TStringList{"P"});
    EXPECT_EQ(after.Calc.ThetaAmb_Bovengronds, 31.5);
    EXPECT_EQ(after.Dir_MacroFiles, "/elders");

    const int result = Run([&] {
        TypeInto(Child<QLineEdit>("TypeFile1Edit"), QStringLiteral("Ander.xlsx"));
        Child<QCheckBox>("GrofRasterCheckBox")->click();
        ClickCancel(*form);
    });
    EXPECT_EQ(result, ToolResultCancel);
    // Comparing with the copy from the start is valid here because the first showing changed the
    // macro folder and neither of these two fields.
    EXPECT_EQ(GlobalOptions->TypeFile1, before.TypeFile1);
    EXPECT_EQ(GlobalOptions->GrofRaster, before.GrofRaster);
}

TEST_F(OptionsDialogTest, InfoPageAndHelpContexts)
{
    GlobalOptions->OptieFileNaam = "/home/u/.config/kelvo/kelvo.ini";
    DesktopFileNaam = "/home/u/.config/kelvo/kelvo.dsk";
    Run([&] {
        const QString application = Child<QLabel>("ApplicatieLabel")->text();
        EXPECT_TRUE(application.contains(QStringLiteral(" van "))) << application.toStdString();
        EXPECT_TRUE(application.endsWith(QStringLiteral(" UTC")));
        EXPECT_EQ(Child<QLabel>("OptiesbestandLabel")->text(), "/home/u/.config/kelvo/kelvo.ini");
        EXPECT_EQ(Child<QLabel>("HelpbestandLabel")->text(), "/usr/share/kelvo/help/index.html");
        EXPECT_EQ(Child<QLabel>("BeeldbestandLabel")->text(), "/home/u/.config/kelvo/kelvo.dsk");
        // The numbers tie controls to help topics. Changing a context in the form means changing
        // it here as well.
        const std::pair<const char *, int> contexts[] = {
            {"NFProtectionCheckBox", 701}, {"FijnRasterCheckBox", 703}, {"VariabelenGrid", 700},
            {"TypeFile1Edit", 711},        {"ApplicatieLabel", 711},    {"HTPESpinEdit", 713},
            {"MargeBovenEdit", 715},       {"ButtonBox", 700}};
        for (const auto &[name, context] : contexts)
            EXPECT_EQ(HelpContextOf(Child<QWidget>(name)), context) << name;
    });
    EXPECT_EQ(TOptiesForm::BuildTimeText(0).isEmpty(), false);
}

TEST_F(OptionsDialogTest, EveryPageInDutchAndEnglish)
{
    GlobalOptions->Naam = "werk";
    GlobalOptions->Variabelen = {"klant=Netbeheer Oost", "project=Kruising A12"};
    OptionPresent[SourceCompanySettings][51] = true;
    Run([&] {
        testutil::SaveAllPages(*form, QStringLiteral("opties"));
        for (const char *sub : {"EditorPageControl", "BestandslokatiesPageControl"}) {
            auto *pages = Child<QTabWidget>(sub);
            for (int i = 0; i < pages->count(); ++i) {
                // The nested tab control sits on a page of the outer one. That outer page has to
                // be in front, or the picture would show another page.
                form->findChild<QTabWidget *>(QStringLiteral("PageControl"))
                    ->setCurrentWidget(pages->parentWidget());
                pages->setCurrentIndex(i);
                QApplication::processEvents();
                EXPECT_TRUE(testutil::SaveScreenshot(*form, QStringLiteral("opties_") +
                                                                pages->widget(i)->objectName()));
            }
            pages->setCurrentIndex(0);
        }
        // The hook goes in before the translator, because installing a translator is what sends
        // the language change to the open windows.
        InstallVertaalHook();
        QTranslator english;
        // ASSERT leaves just this lambda, not the test. RunModal then closes the dialog and the
        // test ends normally as failed.
        ASSERT_TRUE(english.load(QStringLiteral(":/i18n/kelvo_en.qm")));
        QCoreApplication::installTranslator(&english);
        QApplication::processEvents();
        // The form is open while the language changes, so its texts must be renewed in place. The
        // settings name in brackets is put back behind the translated caption.
        EXPECT_EQ(form->windowTitle(), "Options [werk]");
        EXPECT_EQ(Child<QCheckBox>("FijnRasterCheckBox")->text(), "Fine grid");
        testutil::SaveAllPages(*form, QStringLiteral("opties_en"));
        // The translator is a local of this lambda and is taken out before it goes out of scope.
        // This also checks the way back to Dutch.
        QCoreApplication::removeTranslator(&english);
        QApplication::processEvents();
        EXPECT_EQ(form->windowTitle(), "Opties [werk]");
    });
}

// --- configuration --------------------------------------------------------------------------

class ConfigDialogTest : public testutil::SettingsTest {
protected:
    void SetUp() override
    {
        SettingsTest::SetUp();
        form = std::make_unique<TConfiguratieForm>(folders);
        form->SetPorts(&messages, &desktop);
    }
    void TearDown() override
    {
        form.reset();
        SettingsTest::TearDown();
    }
    // Unlike the options dialog there is no Setup call: showing the form is enough to fill its
    // fields.
    int Run(const std::function<void()> &action)
    {
        return RunModal(*form, *form, [&] {
            ShowActive(*form);
            action();
        });
    }
    QLineEdit *Start() { return form->findChild<QLineEdit *>(QStringLiteral("OudeStartMapEdit")); }
    QLineEdit *Set() { return form->findChild<QLineEdit *>(QStringLiteral("SetMapEdit")); }
    std::string File() { return ConfigFileNaam(folders); }
    ScriptedMessagePort messages;
    FakeDesktopPort desktop;
    std::unique_ptr<TConfiguratieForm> form;
};

TEST_F(ConfigDialogTest, ShowsTheRawTextsAndWritesThemAsTyped)
{
    const std::string tmp = Folder("tmp");
    // Makes the folder that is typed below, so that leaving the start field gives no warning.
    Folder("tmp/x");
    ::setenv("KELVO_CONFIG_TMP", tmp.c_str(), 1);
    MakeUserFolder();
    // The form was already built in SetUp, before this file existed. That the fields show its
    // contents means the file is read at showing, not at construction.
    Put(File(), "[Directories]\r\nStart=%KELVO_CONFIG_TMP%\r\nSet=\r\n[Internet]\r\nWebsite=w\r\n");
    EXPECT_EQ(form->windowTitle(), "Configuratie");
    EXPECT_EQ(form->property(HelpContextProperty).toInt(), 788);
    const int result = Run([&] {
        EXPECT_EQ(Start()->text(), "%KELVO_CONFIG_TMP%");
        TypeInto(Start(), QStringLiteral("%KELVO_CONFIG_TMP%/x "));
        TypeInto(Set(), QStringLiteral("https://server/set"));
        Start()->setFocus(); // leaving the web address: no warning
        ClickOk(*form);
    });
    ::unsetenv("KELVO_CONFIG_TMP");
    EXPECT_EQ(result, ToolResultOk);
    EXPECT_TRUE(messages.messages.empty()) << messages.Texts().join('|').toStdString();
    const std::string text = testutil::ReadFile(File());
    // The space typed at the end is trimmed and the variable is written unexpanded. A key the
    // dialog does not show, such as Website, must survive the rewrite.
    EXPECT_NE(text.find("Start=%KELVO_CONFIG_TMP%/x\r\n"), std::string::npos) << text;
    EXPECT_NE(text.find("Set=https://server/set\r\n"), std::string::npos) << text;
    EXPECT_NE(text.find("Website=w"), std::string::npos) << text;
}

TEST_F(ConfigDialogTest, NothingToWriteMakesNoFile)
{
    // OK without any input must not leave an empty configuration file behind.
    Run([&] { ClickOk(*form); });
    EXPECT_FALSE(fs::exists(File()));
}

TEST_F(ConfigDialogTest, AMissingFolderIsWarnedAboutEachTimeTheFieldIsLeft)
{
    Run([&] {
        // The spaces around the path are trimmed before the check, the message and the write.
        TypeInto(Start(), QStringLiteral(" /geen/map "));
        Set()->setFocus();
        Start()->setFocus();
        Set()->setFocus();
        TypeInto(Set(), QStringLiteral("/ook/geen/map"));
        Start()->setFocus();
        ClickOk(*form);
    });
    // One message per leaving: twice for the start field as the focus goes back and forth, once
    // for the set field, and a last one for the start field when OK takes the focus.
    EXPECT_EQ(messages.Texts(), (QStringList{QStringLiteral("/geen/map bestaat niet."),
                                             QStringLiteral("/geen/map bestaat niet."),
                                             QStringLiteral("/ook/geen/map bestaat niet."),
                                             QStringLiteral("/geen/map bestaat niet.")}));
    // Written all the same.
    EXPECT_NE(testutil::ReadFile(File()).find("Start=/geen/map"), std::string::npos);
}

TEST_F(ConfigDialogTest, AFailedWriteIsReportedAndTheDialogCloses)
{
    // The user folder cannot be made: a file stands where its parent should be.
    const std::string blocker = Folder("x") + "blok";
    Put(blocker, "geen map");
    folders.UserMap = blocker + "/kelvo/";
    // The form from SetUp was built with the former folders, so a new one is made. It needs its
    // ports again, or the message would not reach the scripted port.
    form = std::make_unique<TConfiguratieForm>(folders);
    form->SetPorts(&messages, &desktop);
    const int result = Run([&] {
        TypeInto(Set(), QStringLiteral("https://server/set"));
        ClickOk(*form);
    });
    // The result is still OK after the failed write; the message is the sole sign of it. Its help
    // button leads to the same context, 788, as the dialog itself.
    EXPECT_EQ(result, ToolResultOk);
    ASSERT_EQ(messages.messages.size(), 1u);
    EXPECT_EQ(messages.messages[0].text, QStringLiteral("Fout bij het schrijven naar ") +
                                             QString::fromStdString(File()) + QLatin1Char('.'));
    EXPECT_EQ(messages.messages[0].buttons, mb::OK | mb::Help);
    EXPECT_EQ(messages.messages[0].helpContext, 788);
}

TEST_F(ConfigDialogTest, FolderChooserAndLooks)
{
    desktop.chosenFolder = QStringLiteral("/gekozen");
    Run([&] {
        form->findChild<QToolButton *>(QStringLiteral("SpeedButton2"))->click();
        EXPECT_EQ(Set()->text(), "/gekozen");
        Start()->setText(QStringLiteral("%HOME%/kelvo-start"));
        EXPECT_TRUE(testutil::SaveScreenshot(*form, QStringLiteral("configuratie")));
    });
    ASSERT_EQ(desktop.folderRequests.size(), 1u);
    EXPECT_EQ(desktop.folderRequests[0].title, "Selecteer setmap");
}

// --- splash, about box, company information -------------------------------------------------

TEST(Splash, OnlyThePictureShowsAndItGoesWhenAnotherWindowIsActive)
{
    // The splash deletes itself, so it lives on the heap, and the guarded pointer turns null once
    // it is gone.
    QPointer<TIntroForm> splash = new TIntroForm("de");
    splash->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(splash, testutil::SafetyNetMs));
    EXPECT_EQ(splash->size(), QSize(600, 555));
    // The labels are hidden but their texts are still kept up to date, so the tests can read them.
    // Status 0 empties the text again.
    EXPECT_FALSE(splash->VersieLabel()->isVisible());
    EXPECT_FALSE(splash->StatusLabel()->isVisible());
    EXPECT_EQ(splash->VersieLabel()->text(), "Version 2.6.2");
    splash->SetStatus(1);
    EXPECT_EQ(splash->StatusLabel()->text(), "Typen einlesen...");
    EXPECT_TRUE(testutil::SaveScreenshot(*splash, QStringLiteral("splash")));
    splash->SetStatus(0);
    EXPECT_EQ(splash->StatusLabel()->text(), "");

    QDialog other;
    ShowActive(other);
    EXPECT_TRUE(QTest::qWaitFor(
        [&] {
            // Plain event processing leaves deferred deletions waiting until control returns to an
            // outer event loop. Sending them by hand lets the wait see the splash disappear.
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            return splash.isNull();
        },
        testutil::SafetyNetMs));

    TIntroForm dutch("nl");
    dutch.show();
    EXPECT_EQ(dutch.VersieLabel()->text(), "Versie 2.6.2");
    dutch.SetStatus(1);
    EXPECT_EQ(dutch.StatusLabel()->text(), "Types inlezen...");
}

TEST(AboutBox, VersionByTheProgramsLanguageAndClosing)
{
    TAboutBox box;
    EXPECT_EQ(box.property(HelpContextProperty).toInt(), 10);
    EXPECT_EQ(box.size(), QSize(450, 610));
    EXPECT_EQ(box.LabelClose()->geometry(), QRect(425, 38, 25, 20));
    // A click on the close label ends the box with the Cancel result, the same as Escape does in
    // the second half.
    int result = RunModal(box, box, [&] {
        EXPECT_EQ(box.VersieLabel()->text(), "Versie 2.6.2");
        EXPECT_TRUE(testutil::SaveScreenshot(box, QStringLiteral("info")));
        QTest::mouseClick(box.LabelClose(), Qt::LeftButton);
        EXPECT_FALSE(box.isVisible());
    });
    EXPECT_EQ(result, ToolResultCancel);

    InstallVertaalHook();
    QTranslator english;
    ASSERT_TRUE(english.load(QStringLiteral(":/i18n/kelvo_en.qm")));
    QCoreApplication::installTranslator(&english);
    // Built after the translator is installed, so its texts are English from the start. The
    // splash, in contrast, is told its language through its constructor.
    TAboutBox englishBox;
    result = RunModal(englishBox, englishBox, [&] {
        EXPECT_EQ(englishBox.VersieLabel()->text(), "Version 2.6.2");
        QTest::keyClick(&englishBox, Qt::Key_Escape);
        EXPECT_FALSE(englishBox.isVisible());
    });
    // Taken out before the checks end, since an installed translator applies to the whole
    // application and would change the texts in later tests.
    QCoreApplication::removeTranslator(&english);
    EXPECT_EQ(result, ToolResultCancel);
}

class CompanyWindowTest : public testutil::SettingsTest {};

TEST_F(CompanyWindowTest, ReadsTheFileAtEveryShowingAndWritesNothing)
{
    const std::string file = Folder("bedrijf") + "info.rtf";
    const std::string first = testutil::ReadFile(KELVO_TEST_DATA_DIR "/base/rtf/bedrijfsinfo.rtf");
    // The window works on a copy in the test's own folder, so rewriting and removing it leaves the
    // shared test data alone.
    Put(file, first);
    GlobalOptions->CompanyInfoFile = file;
    TCompanyInfoForm form;
    EXPECT_EQ(form.windowTitle(), "Kelvo Company");
    EXPECT_TRUE(form.windowFlags() & Qt::WindowStaysOnTopHint);
    form.Show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form, testutil::SafetyNetMs));
    EXPECT_TRUE(form.RichEdit()->toPlainText().startsWith(QStringLiteral("Bedrijfsinformatie")));
    // The degree sign shows that characters outside ASCII survive the reading of the RTF.
    EXPECT_TRUE(form.RichEdit()->toPlainText().contains(QStringLiteral("15 °C")));
    EXPECT_TRUE(testutil::SaveScreenshot(form, QStringLiteral("bedrijfsinfo")));
    // Typing changes the window only.
    form.RichEdit()->moveCursor(QTextCursor::End);
    QTest::keyClicks(form.RichEdit(), QStringLiteral(" extra"));
    EXPECT_EQ(testutil::ReadFile(file), first);
    // Escape hides; the next showing reads the changed file.
    QTest::keyClick(&form, Qt::Key_Escape);
    EXPECT_FALSE(form.isVisible());
    // Rewritten while the window is hidden. The same form object is shown again, so the new text,
    // without the typed " extra", can only come from a fresh read.
    Put(file, "{\\rtf1 Nieuwe tekst}");
    form.Show();
    EXPECT_EQ(form.RichEdit()->toPlainText(), "Nieuwe tekst");
    // A file that is gone leaves what was shown.
    fs::remove(file);
    form.Show();
    EXPECT_EQ(form.RichEdit()->toPlainText(), "Nieuwe tekst");
    // The context menu's one item copies.
    auto *copy = form.findChild<QAction *>(QStringLiteral("KopierenAction"));
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->shortcut(), QKeySequence(QKeySequence::Copy));
    form.hide();
}

} // namespace
} // namespace kelvo
