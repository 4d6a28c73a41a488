/*
 * Runs the ribbon together with the window controller behind it, using fake windows, messages and
 * actions instead of the real main window. Captions, enabled states and checks travel from the
 * main window's actions to the ribbon's commands and on to each widget that shows a command. The
 * user's choices go the other way, through the controller to the active fake window, which writes
 * the calls it gets to a shared log. The ribbon makes its commands in Load, so tests set up recent
 * files, views and the active window before it when the first filling matters. The saved ribbon
 * state and layouts that cannot be shown are tested through RibbonBar itself.
 */
#include "../settings/settings_testutil.h"
#include "../shell/shell_fakes.h"
#include "base/vertaal.h"
#include "editing/view.h"
#include "model/desktop.h"
#include "ribbon/ribbonbar.h"
#include "ribbon/ribboncommands.h"
#include "safetynet.h"
#include "screenshot.h"
#include "shell/actionlist.h"
#include "shell/fzelmar.h"
#include "shell/mainwindowcontroller.h"
#include "shell/ribbonbinding.h"
#include "shell/vertaalhook.h"

#include <filesystem>
#include <gtest/gtest.h>

#include <QComboBox>
#include <QCoreApplication>
#include <QListWidget>
#include <QMenu>
#include <QStackedWidget>
#include <QTabBar>
#include <QTest>
#include <QToolButton>
#include <QTranslator>
#include <QVBoxLayout>

namespace kelvo {
namespace {

namespace fs = std::filesystem;
using namespace testutil;

// Builds one ribbon with its controller for each test, but does not load it: a test calls Load
// itself once the data it needs is in place.
class RibbonTest : public SettingsTest {
protected:
    void SetUp() override
    {
        // The base set-up comes first and the base tear-down last, so everything built here lives
        // inside the environment that the base class provides.
        SettingsTest::SetUp();
        RegisterRibbonCommands();
        host = std::make_unique<QWidget>();
        host->resize(1280, 200);
        for (const ActionDef &def : MainWindowActions()) {
            auto *action = new QAction(host.get());
            // translate() needs a null-terminated text, which c_str() of this copy gives.
            const std::string caption(def.Caption);
            action->setText(QCoreApplication::translate("Actions", caption.c_str()));
            actions[std::string(def.Name)] = action;
        }
        // A QAction can be checked only when it is checkable, and the tests check the numbered
        // window actions.
        for (int i = 1; i <= 5; ++i)
            actions["GoToChildAction" + std::to_string(i)]->setCheckable(true);
        ribbon = new RibbonBar(
            MainRibbonLayout(),
            [this](std::string_view name) {
                // A name without an action gives a null pointer to the ribbon. Looking it up with
                // operator[] would quietly add an empty entry to the map instead.
                auto it = actions.find(std::string(name));
                return it != actions.end() ? it->second : nullptr;
            },
            QStringLiteral(KELVO_SHARE_DIR "/kelvo/icons"), host.get());
        // No margins and a stretch at the bottom keep the ribbon at the top of the host over its
        // full width.
        auto *layout = new QVBoxLayout(host.get());
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(ribbon);
        layout->addStretch(1);
        // The ports hold the addresses of the fixture's fakes, so the controller must not outlive
        // them.
        MainWindowPorts ports{&view, &children, &fakeActions, &status, &messages, &secrets};
        controller = std::make_unique<MainWindowController>(ports, folders, "kelvo",
                                                            std::vector<std::string>{});
        // The controller is tied to the ribbon before anything is loaded, because it gets its
        // fields from the commands as Load makes them.
        controller->SetRibbon(ribbon);
        TZelmarForm::ConnectRibbon(*ribbon, *controller, host.get());
    }
    void TearDown() override
    {
        // The host is the Qt parent of the ribbon and the actions, so this deletes them while the
        // controller that they are connected to still exists.
        host.reset();
        controller.reset();
        SettingsTest::TearDown();
    }
    // Shows the ribbon as the running program would. This is a void function because the ASSERT
    // macros return from the function they stand in; a failure here therefore ends Load and not
    // the test that called it.
    void Load()
    {
        controller->ApplyOptions(); // every application mode on, as when the window shows
        ribbon->Load();
        host->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(host.get(), testutil::SafetyNetMs));
    }
    // Gives the main window's action by name. An unknown name throws, so a typing error in a test
    // does not end in a null pointer.
    QAction *A(const std::string &name) { return actions.at(name); }
    // Gives the ribbon's own action for a command id. It is a different object from the main
    // window's action that it may be linked to, which is how the tests can change one and look at
    // the other.
    QAction *C(int id) { return ribbon->Command(id)->Action(); }

    // Declared before the fakes that write to it, since members are built in the order of their
    // declaration and those fakes take the log when they are built.
    Log log;
    FakeView view{log};
    FakeChildren children{log};
    FakeActions fakeActions{log};
    FakeStatus status{log};
    ScriptedMessages messages{&log};
    FakeSecretStore secrets;
    std::map<std::string, QAction *> actions;
    std::unique_ptr<QWidget> host;
    // Owned by the host widget, so it is no longer valid once the host is reset.
    RibbonBar *ribbon = nullptr;
    std::unique_ptr<MainWindowController> controller;
};

TEST_F(RibbonTest, FieldsStayEmptyUntilTheRibbonLoads)
{
    ASSERT_TRUE(ribbon->Available());
    // A command the ribbon has not made yet is not kept, whoever asks.
    controller->CommandCreated(ribbonid::Tekst);
    controller->CommandCreated(ribbonid::ChildWindows);
    EXPECT_FALSE(controller->HasField(ribbonid::Tekst));
    EXPECT_FALSE(controller->HasField(ribbonid::ChildWindows));
    controller->DisableNetworkItems(); // safe while every field is empty
    controller->ApplyLanguage();
    controller->FillViewGallery();
    // With no field for the gallery yet, the filling just asked for had nowhere to go and left no
    // items behind.
    EXPECT_EQ(ribbon->GalleryItemCount(ribbonid::View), 0);
    EXPECT_EQ(ribbon->Command(ribbonid::Tekst)->Categories.size(), 0);

    std::map<int, int> made;
    // Connected before Load, so that no announcement is missed.
    QObject::connect(ribbon, &RibbonBar::commandCreated, host.get(), [&](int id) { ++made[id]; });
    Load();
    EXPECT_TRUE(controller->HasField(ribbonid::Tekst));
    EXPECT_TRUE(controller->HasField(217));
    EXPECT_FALSE(controller->HasField(35)); // linked to an action, no field
    ribbon->Load();                         // a second load makes nothing again
    // Each placed command once per load: CmdPrint, placed three times, too.
    const std::vector<int> placed = PlacedCommandIds(MainRibbonLayout());
    // The size is compared first because made[id] adds an entry for an id that is absent. An equal
    // size and a count of 1 for each placed id together show that no other command was announced.
    EXPECT_EQ(made.size(), placed.size());
    for (int id : placed)
        EXPECT_EQ(made[id], 1) << id;
}

TEST_F(RibbonTest, OneCommandPerIdInAllItsPlaces)
{
    Load();
    // CmdPrint: the split button of the application menu, its own menu, the toolbar.
    EXPECT_EQ(ribbon->PlacesOf(37).size(), 2u);
    EXPECT_EQ(ribbon->PlacesOf(162).size(), 2u); // CmdWindowClose
    EXPECT_EQ(ribbon->PlacesOf(150).size(), 2u); // CmdModeEdit
    A("PrintDlg")->setEnabled(false);
    // PlacesOf lists two widgets, although CmdPrint is placed three times: the entry in its own
    // menu is the action C(37) itself, which is looked for in split->menu() below.
    for (QWidget *place : ribbon->PlacesOf(37))
        EXPECT_FALSE(place->isEnabled());
    auto *split = qobject_cast<QToolButton *>(
        ribbon->ApplicationMenu()->findChild<QToolButton *>(QStringLiteral("MenuButton37")));
    ASSERT_NE(split, nullptr);
    EXPECT_TRUE(split->menu()->actions().contains(C(37)));
    // Its menu section carries the caption the binding gave the menu group, in every language.
    ASSERT_FALSE(split->menu()->actions().isEmpty());
    EXPECT_EQ(split->menu()->actions().front()->text().toStdString(),
              "Het netwerk afdrukken (na voorbeeld)");
    // The heading of the menu has to follow the action of command 57 after the menu has been
    // built, not only take its text once.
    C(57)->setText("Print the network");
    EXPECT_EQ(split->menu()->actions().front()->text().toStdString(), "Print the network");
    A("PrintDlg")->setEnabled(true);
    for (QWidget *place : ribbon->PlacesOf(37))
        EXPECT_TRUE(place->isEnabled());
    // Command 162 is linked to this action, so its state must reach both places without the ribbon
    // being told.
    A("FileCloseActn")->setEnabled(false);
    for (QWidget *place : ribbon->PlacesOf(162))
        EXPECT_FALSE(place->isEnabled());
    // The state is set on the ribbon's own action here, and both buttons must show it.
    C(150)->setEnabled(true);
    C(150)->setChecked(true);
    for (QWidget *place : ribbon->PlacesOf(150))
        EXPECT_TRUE(qobject_cast<QToolButton *>(place)->isChecked());
}

TEST_F(RibbonTest, QuickAccessMenuNamesButtonsAsTheRibbonAndClicksLeaveNoFocus)
{
    Load();
    // The quick calculation follows its action, on the ribbon and in the toolbar's menu alike.
    A("SnelleBerekeningAction")->setText(QStringLiteral("Last calculation"));
    // The button is found by its object name, so the name is part of what this test relies on.
    auto *customize = ribbon->findChild<QToolButton *>(QStringLiteral("QatCustomize"));
    ASSERT_NE(customize, nullptr);
    QStringList entries;
    // The texts are read after the action was renamed, so a menu that kept the text it was built
    // with would fail here.
    for (QAction *entry : customize->menu()->actions())
        entries << entry->text();
    EXPECT_TRUE(entries.contains(QStringLiteral("Last calculation")))
        << entries.join(';').toStdString();
    EXPECT_FALSE(entries.contains(QStringLiteral("Snel")));
    // A click on a ribbon button does not take the focus, so no focus frame stays on it.
    for (QWidget *place : ribbon->PlacesOf(122))
        EXPECT_EQ(place->focusPolicy(), Qt::NoFocus) << place->objectName().toStdString();
}

TEST_F(RibbonTest, CaptionsComeFromTheActions)
{
    Load();
    const std::pair<int, const char *> cases[] = {{48, "Controleren"},
                                                  {59, "Plakken speciaal..."},
                                                  {122, "Laatste berekening"},
                                                  {125, "Heatmap - gradiënt"},
                                                  {215, "Kruisende kabels"},
                                                  {54, "Zelmar Online"},
                                                  {55, "Zelmar Company"},
                                                  {2, "Start"},
                                                  {217, "Basis"},
                                                  {218, "Extended"},
                                                  {219, "Diversen"},
                                                  {121, "Andere locatie"},
                                                  {118, "Verticaal"},
                                                  {119, "Horizontaal"},
                                                  {120, "Cascade"},
                                                  {57, "Het netwerk afdrukken (na voorbeeld)"},
                                                  {64, "Tekst"},
                                                  {149, "View"},
                                                  {150, "Edit"},
                                                  {152, "Result"},
                                                  {32, "Onlangs geopende locaties"}};
    // Compared as UTF-8 bytes, so that a caption such as "Heatmap - gradiënt" matches its literal
    // exactly.
    for (const auto &[id, caption] : cases)
        EXPECT_EQ(C(id)->text().toStdString(), caption) << id;
    EXPECT_EQ(C(166)->toolTip(), "Met het e-mailprogramma");
    // The window arrangements keep their own caption.
    A("WindowCascade")->setText("Trapsgewijs");
    EXPECT_EQ(C(120)->text(), "Cascade");
    // Numbered items show what their actions get at run time.
    A("UndoAction0")->setText("Ongedaan maken: verplaatsen");
    // Visibility follows the numbered action just as its text does, so an unused undo step leaves
    // no empty item.
    A("UndoAction0")->setVisible(true);
    A("UndoAction1")->setVisible(false);
    EXPECT_EQ(C(181)->text(), "Ongedaan maken: verplaatsen");
    EXPECT_TRUE(C(181)->isVisible());
    EXPECT_FALSE(C(182)->isVisible());
    A("GoToChildAction1")->setText("a.kln");
    A("GoToChildAction1")->setChecked(true);
    EXPECT_EQ(C(208)->text(), "a.kln");
    EXPECT_TRUE(C(208)->isChecked());
    // Running a linked command runs its action.
    int opened = 0;
    QObject::connect(A("FileOpen"), &QAction::triggered, [&] { ++opened; });
    // The count is kept on the main window's action, so 1 shows that the command passed the
    // trigger on, and did so only once.
    C(34)->trigger();
    EXPECT_EQ(opened, 1);
}

TEST_F(RibbonTest, TheThreeCalculationGroupsEachTakeTheirOwnLanguage)
{
    // One recent file is set before loading, as the pin button whose tooltip is checked below
    // exists only for an entry in the list.
    RecentNetwerken = {{"/a.kln", 0}};
    Load();
    QTranslator english;
    // The translator must stay alive for as long as it is installed; it is removed further down,
    // before this local goes out of scope.
    ASSERT_TRUE(english.load(QStringLiteral(":/i18n/kelvo_en.qm")));
    QCoreApplication::installTranslator(&english);
    InstallVertaalHook();
    controller->ApplyLanguage();
    // Qt posts language changes to the widgets as events, so the captions are read only after
    // these have been handled.
    QCoreApplication::processEvents();
    // The ribbon's own texts follow the language too.
    EXPECT_EQ(ribbon->ApplicationButton()->text().toStdString(), "File");
    EXPECT_EQ(ribbon->QuickAccessMenuButton()->toolTip().toStdString(),
              "Customise the Quick Access Toolbar");
    EXPECT_EQ(ribbon->QuickAccessMenuButton()->menu()->actions().back()->text().toStdString(),
              "Minimise the ribbon");
    EXPECT_EQ(ribbon->ApplicationMenu()->PinButton(0)->toolTip().toStdString(), "Pin to the list");
    EXPECT_EQ(C(217)->text(), "Basic");
    EXPECT_EQ(C(218)->text(), "Extended");
    EXPECT_EQ(C(219)->text(), "Miscellaneous");
    EXPECT_EQ(C(2)->text(), "Home");
    EXPECT_EQ(ribbon->Tabs()->tabText(0), "Home");
    EXPECT_EQ(ribbon->GalleryItemLabel(ribbonid::View, 0), "Default");
    // Going back to the first language shows that the captions are translated anew each time from
    // their source text, and not from the English that was on display.
    QCoreApplication::removeTranslator(&english);
    controller->ApplyLanguage();
    QCoreApplication::processEvents();
    EXPECT_EQ(C(217)->text(), "Basis");
    EXPECT_EQ(ribbon->ApplicationButton()->text().toStdString(), "Bestand");
    // The translation hook is not part of the fixture, so it is cleared here to keep it from
    // working on in later tests.
    SetVertaler({});
}

TEST_F(RibbonTest, TextGalleryCallsTheActiveWindow)
{
    Load();
    RibbonCommand *tekst = ribbon->Command(ribbonid::Tekst);
    EXPECT_EQ(tekst->Categories,
              QStringList({"Grootte", "Vet", "Cursief", "Onderstreept", "Zichtbaar"}));
    // Items 0 to 13 are the sizes. Then come four pairs of "Wel" and "Niet" for the other
    // categories: 14 + 4 * 2 = 22, so bold has items 14 and 15 and visibility has 20 and 21.
    ASSERT_EQ(tekst->Items.size(), 22u);
    EXPECT_EQ(tekst->Items[13].Label, "72");
    EXPECT_EQ(tekst->Items[14].Label, "Wel");
    EXPECT_EQ(tekst->Items[21].Label, "Niet");
    EXPECT_EQ(tekst->Items[21].Category, 4);
    // Without an active window there is no text to change, so the gallery is off.
    EXPECT_FALSE(C(ribbonid::Tekst)->isEnabled());

    controller->CmdTekstSelect(RibbonVerb::Execute, 0); // no window: nothing
    FakeLocationWindow *w = children.Add("a.kln");
    children.Active = w;
    log.clear();
    // The style call takes bold, italic and underline, with 1 for on, 0 for off and -1 for leave
    // as it is, so each item changes a single property. The last pair is reversed, because the
    // call asks whether the text is hidden: "Wel" gives False and "Niet" gives True.
    const std::pair<int, const char *> cases[] = {
        {0, "MEditTekstGrootte(8)"},      {13, "MEditTekstGrootte(72)"},
        {14, "MEditTekstStijl(1,-1,-1)"}, {15, "MEditTekstStijl(0,-1,-1)"},
        {16, "MEditTekstStijl(-1,1,-1)"}, {19, "MEditTekstStijl(-1,-1,0)"},
        {20, "MEditGeenTekst(False)"},    {21, "MEditGeenTekst(True)"}};
    for (const auto &[index, call] : cases) {
        // The log is emptied for each item, so comparing the whole log also shows that an item
        // makes no second call.
        log.clear();
        // Through the menu, as a user chooses.
        QAction *item =
            ribbon->TekstMenu()->findChild<QAction *>(QStringLiteral("TekstItem%1").arg(index));
        ASSERT_NE(item, nullptr) << index;
        item->trigger();
        EXPECT_EQ(log, Log{call}) << index;
    }
    log.clear();
    // A preview changes nothing, and neither does an index outside 0 to 21: -1 and 22 lie just
    // past both ends.
    controller->CmdTekstSelect(RibbonVerb::Preview, 3);
    controller->CmdTekstSelect(RibbonVerb::Execute, -1);
    controller->CmdTekstSelect(RibbonVerb::Execute, 22);
    EXPECT_TRUE(log.empty());
}

TEST_F(RibbonTest, ViewGalleryListsTheViewsAndEmitsOnlyTheUsersChoice)
{
    // The views are in the list before Load because the gallery is filled when its command is
    // made. The standard view always comes first, so two views give three rows.
    for (const char *name : {"Kabels", "Stromen"}) {
        auto v = NewView();
        v->Naam = name;
        ViewList.push_back(std::move(v));
    }
    Load();
    QComboBox *combo = ribbon->ViewGallery();
    ASSERT_EQ(combo->count(), 3);
    EXPECT_EQ(combo->itemText(0), "Standaard");
    EXPECT_EQ(combo->itemText(2), "Stromen");
    EXPECT_FALSE(combo->isEnabled());
    // The width is measured in the font of the box itself, so that it holds a long view name
    // whatever font is used.
    EXPECT_GT(combo->minimumWidth(),
              combo->fontMetrics().horizontalAdvance("een lange viewnaam....."));

    // The gallery keeps its own labels, so a change in ViewList shows only after FillViewGallery.
    ViewList[0]->Naam = "Kabels2";
    ViewList.pop_back();
    controller->FillViewGallery();
    ASSERT_EQ(combo->count(), 3); // rewritten in place, never removed
    EXPECT_EQ(combo->itemText(1), "Kabels2");

    FakeLocationWindow *w = children.Add("a.kln");
    children.Active = w;
    log.clear();
    // Showing the window's current view must not look like a choice; otherwise the window would be
    // told to switch to the view it already has. Hence the row changes while the log stays empty.
    ribbon->SetGallerySelectedItem(ribbonid::View, 2);
    EXPECT_EQ(combo->currentIndex(), 2);
    EXPECT_TRUE(log.empty());
    ribbon->SetEnabled(ribbonid::View, true);
    // QComboBox emits activated when the user chooses a row, so emitting it here does the same as
    // picking from the list.
    combo->activated(0);
    combo->activated(2);
    // Row 0 is the standard view and has a call of its own; any other row passes its row number.
    EXPECT_EQ(log, (Log{"MViewStandaardView", "MViewView(2)"}));
    children.Active = nullptr;
    log.clear();
    // Without an active window the choice has no receiver and is dropped.
    combo->activated(1);
    controller->CmdViewSelect(RibbonVerb::Preview, 1);
    EXPECT_TRUE(log.empty());
}

TEST_F(RibbonTest, ModeTogglesExcludeEachOther)
{
    FakeLocationWindow *w = children.Add("a.kln");
    // The window needs results here, because the result toggles are enabled only for a window that
    // has them.
    w->Results = true;
    children.Active = w;
    Load();
    // A window that is active when the toggles are made enables them.
    EXPECT_TRUE(C(150)->isEnabled());
    EXPECT_TRUE(C(150)->isChecked());
    EXPECT_TRUE(C(152)->isEnabled());
    EXPECT_FALSE(C(151)->isChecked());

    log.clear();
    // The click is on the toolbar's button while the checks read the commands, so this shows that
    // both share one state.
    ribbon->QuickAccessButton(152)->click(); // result from the quick access toolbar
    EXPECT_TRUE(C(152)->isChecked());
    EXPECT_FALSE(C(150)->isChecked());
    EXPECT_EQ(log.back(), "MResultMode");
    // A checkable button normally goes off at a second click. Here one mode must remain chosen, so
    // the toggle has to stay on.
    ribbon->QuickAccessButton(152)->click(); // a checked toggle stays checked
    EXPECT_TRUE(C(152)->isChecked());
    log.clear();
    // Choosing edit also shows that leaving the result mode clears every other toggle, whichever
    // one was on.
    C(150)->trigger();
    EXPECT_TRUE(C(150)->isChecked());
    EXPECT_FALSE(C(151)->isChecked());
    EXPECT_FALSE(C(152)->isChecked());
    EXPECT_EQ(log.back(), "MEditMode");
    log.clear();
    C(150)->trigger(); // a checked edit toggle stays checked too
    EXPECT_TRUE(C(150)->isChecked());
    // Choosing the mode that is already on does not call the window again.
    EXPECT_TRUE(log.empty());

    // Without results the result toggles stay off.
    children.Windows.clear();
    FakeLocationWindow *plain = children.Add("b.kln");
    children.Active = plain;
    // The toggles get their first state when they are made, so a second ribbon is loaded with the
    // other window active. It has no action lookup and no icon folder; the edit toggle still
    // becomes enabled, as its state comes from the controller.
    RibbonBar *fresh = new RibbonBar(MainRibbonLayout(), {}, {}, host.get());
    controller->SetRibbon(fresh);
    TZelmarForm::ConnectRibbon(*fresh, *controller, host.get());
    fresh->Load();
    EXPECT_FALSE(fresh->Command(151)->Action()->isEnabled());
    EXPECT_TRUE(fresh->Command(150)->Action()->isEnabled());
}

TEST_F(RibbonTest, RecentLocationsWithPinsAndTheMissingFileQuestion)
{
    const std::string a = folders.StartMap + "a.kln";
    Put(a, "x");
    // Three kinds of entry: a pinned file that exists, a file that is missing and a web address. A
    // Waarde of 1 means pinned.
    RecentNetwerken = {{a, 1}, {folders.StartMap + "weg.kln", 0}, {"https://h/x/web.kln", 0}};
    Load();
    QListWidget *list = ribbon->ApplicationMenu()->RecentList();
    ASSERT_EQ(list->count(), 3);
    const auto &items = ribbon->Command(ribbonid::Recent)->Recent;
    // The label is only the file name, while the full path is kept beside it for opening.
    EXPECT_EQ(items[0], (RecentRibbonItem{"a.kln", a, true}));
    EXPECT_EQ(items[2].Label, "web.kln");
    EXPECT_TRUE(ribbon->ApplicationMenu()->PinButton(0)->isChecked());
    EXPECT_FALSE(ribbon->ApplicationMenu()->PinButton(1)->isChecked());

    // A click on a pin changes the shared recent list directly: entry 1 goes from 0 to 1 and entry
    // 0 from 1 to 0.
    ribbon->ApplicationMenu()->PinButton(1)->click();
    EXPECT_EQ(RecentNetwerken[1].Waarde, 1);
    ribbon->ApplicationMenu()->PinButton(0)->click();
    EXPECT_EQ(RecentNetwerken[0].Waarde, 0);

    // The missing file: Cancel opens nothing, Ignore still tries.
    log.clear();
    messages.Answers = {mr::Cancel};
    controller->CmdRecentSelect(RibbonVerb::Execute, 1);
    // This is an ASSERT because the next lines read the first box, which must exist.
    ASSERT_EQ(messages.Boxes.size(), 1u);
    EXPECT_EQ(messages.Boxes[0].Text,
              "Locatiebestand " + folders.StartMap + "weg.kln bestaat niet.");
    EXPECT_EQ(messages.Boxes[0].Buttons, mb::Cancel | mb::Ignore);
    EXPECT_TRUE(children.Windows.empty());
    messages.Answers = {mr::Ignore};
    controller->CmdRecentSelect(RibbonVerb::Execute, 1);
    // IndexIn gives -1 when the log has no such line. After Ignore a new window is made and the
    // missing file is passed to it for opening.
    EXPECT_NE(IndexIn(log, "caption:Locatie 1"), -1);
    EXPECT_NE(IndexIn(log, "open:" + folders.StartMap + "weg.kln"), -1);
    // A web address is never tested; an existing file opens without a question.
    messages.Boxes.clear();
    // Emitting itemClicked does what a click on the row does, without needing its position on the
    // screen.
    list->itemClicked(list->item(2));
    list->itemClicked(list->item(0));
    EXPECT_TRUE(messages.Boxes.empty());
    EXPECT_NE(IndexIn(log, "open:https://h/x/web.kln"), -1);
    EXPECT_NE(IndexIn(log, "open:" + a), -1);
}

TEST_F(RibbonTest, AnEmptyRecentListShowsNothing)
{
    Load();
    // An empty list gets no placeholder row.
    EXPECT_EQ(ribbon->ApplicationMenu()->RecentList()->count(), 0);
}

TEST_F(RibbonTest, QuickAccessChoicesAndTheCollapsedRibbonSurviveARestart)
{
    Load();
    std::vector<int> shown;
    // Visibility is asked relative to the ribbon, so it tells whether the button itself was
    // hidden, whatever the state of the windows around it. Of the 17 buttons tried, the 10 default
    // ones remain, in the order of this list.
    for (int id : {35, 37, 52, 159, 160, 88, 136, 137, 138, 139, 150, 152, 122, 129, 130, 131, 132})
        if (ribbon->QuickAccessButton(id)->isVisibleTo(ribbon))
            shown.push_back(id);
    EXPECT_EQ(shown, (std::vector<int>{35, 159, 160, 136, 137, 138, 139, 150, 152, 122}));

    const QString file = QString::fromStdString(folders.UserMap) + "kelvoRibbon.xml";
    RibbonState state = ribbon->State();
    // The ids are given out of order on purpose: State returns them in the toolbar's own order, so
    // 37, 35, 130 is saved and read back as 35, 37, 130.
    state.QuickAccess = {37, 35, 130};
    state.Minimized = true;
    ribbon->SetState(state);
    EXPECT_TRUE(ribbon->Minimized());
    EXPECT_TRUE(RibbonBar::WriteState(file, ribbon->State())); // makes the user folder
    const RibbonState read = RibbonBar::ReadState(file, MainRibbonLayout());
    EXPECT_EQ(read.QuickAccess, (std::vector<int>{35, 37, 130}));
    EXPECT_TRUE(read.Minimized);

    // A double click on a tab collapses and opens the ribbon again.
    ribbon->Tabs()->tabBarDoubleClicked(0);
    // The ribbon was collapsed by the state set above, so this one double click has to open it.
    EXPECT_FALSE(ribbon->Minimized());
}

TEST_F(RibbonTest, ABadStateFileGivesTheDefaultsForWhatItCannotUse)
{
    const std::vector<int> defaults = {35, 159, 160, 136, 137, 138, 139, 150, 152, 122};
    const std::string dir = folders.StartMap;
    struct Case {
        const char *name;
        const char *text;
        std::vector<int> quickAccess;
        bool minimized;
    };
    // Each setting falls back by itself. In the truncated file Minimized is complete and is used,
    // but the toolbar list is never closed, so the 37 in it is dropped and the defaults apply. In
    // the last file an unknown id, an id that is no number and a repeated 52 leave only one 52,
    // and "ja" does not count as 1.
    const Case cases[] = {
        {"missing", nullptr, defaults, false},
        {"garbage", "\x01\x02 not xml at all", defaults, false},
        {"truncated",
         "<RibbonState><Minimized>1</Minimized><QuickAccessToolbar><Command id=\"37\"/>", defaults,
         true},
        {"unknown_ids",
         "<RibbonState><QuickAccessToolbar><Command id=\"999\"/><Command id=\"x\"/>"
         "<Command id=\"52\"/><Command id=\"52\"/></QuickAccessToolbar>"
         "<Minimized>ja</Minimized></RibbonState>",
         {52},
         false},
    };
    for (const Case &c : cases) {
        const std::string path = dir + c.name + ".xml";
        // The case without a text writes no file, so that reading a path that does not exist is
        // tried as well.
        if (c.text != nullptr)
            Put(path, c.text);
        const RibbonState state =
            RibbonBar::ReadState(QString::fromStdString(path), MainRibbonLayout());
        EXPECT_EQ(state.QuickAccess, c.quickAccess) << c.name;
        EXPECT_EQ(state.Minimized, c.minimized) << c.name;
    }
    // A save that cannot be done is no error.
    Put(m_dir.File("blocker"), "");
    // The name "blocker" belongs to a file, so no folder can be made there and the write fails.
    // The caller learns this from the returned false and not from an exception.
    EXPECT_FALSE(RibbonBar::WriteState(QString::fromStdString(m_dir.File("blocker") + "/x.xml"),
                                       RibbonState{}));
}

TEST_F(RibbonTest, ALayoutTheRibbonCannotShowMakesItUnavailable)
{
    // Works on its own copy of the layout with a single mistake in it, so that the refusal can
    // come only from that mistake.
    RibbonLayout unknownId = MainRibbonLayout();
    unknownId.Tabs[0].Children[0].Children.push_back(
        RibbonNode{RibbonKind::Button, 500, {}, 0, true});
    // Available is asked without a Load, so the layout has already been judged when the ribbon is
    // constructed.
    RibbonBar first(unknownId, {}, {});
    EXPECT_FALSE(first.Available());
    RibbonLayout unknownKind = MainRibbonLayout();
    // The value 99 lies outside the kinds that the ribbon knows; the cast is the only way to put
    // it in the layout.
    unknownKind.Tabs[1].Children[0].Children[0].Kind = static_cast<RibbonKind>(99);
    RibbonBar second(unknownKind, {}, {});
    EXPECT_FALSE(second.Available());
}

TEST_F(RibbonTest, EveryTabAndTheApplicationMenuLookRight)
{
    RecentNetwerken = {{"/home/piet/Locaties/Wijk Noord.kln", 1},
                       {"/home/piet/Locaties/kabelbaan_zuid.kln", 0},
                       {"https://intranet/locaties/station.kln", 0}};
    Load();
    // These actions are switched on explicitly, so that their buttons appear enabled in the
    // pictures.
    for (const auto &[action, on] : std::vector<std::pair<const char *, bool>>{
             {"FileSaveActn", true}, {"PrintDlg", true}, {"EditCut", true}})
        A(action)->setEnabled(on);
    for (int i = 0; i < 5; ++i) {
        ribbon->Tabs()->setCurrentIndex(i);
        // The short wait runs the event loop, so that the newly chosen tab is laid out and painted
        // before its picture is taken.
        QTest::qWait(20);
        SaveScreenshot(*host, QStringLiteral("ribbon_tab_%1").arg(i + 1));
    }
    ribbon->ApplicationButton()->click();
    // The menu is opened by a click on its button, and the wait ends as soon as it is visible,
    // with the safety net as the upper limit.
    ASSERT_TRUE(QTest::qWaitFor([&] { return ribbon->ApplicationMenu()->isVisible(); },
                                testutil::SafetyNetMs));
    SaveScreenshot(*ribbon->ApplicationMenu(), QStringLiteral("ribbon_application_menu"));
    // Hidden before the next menu opens, so that only one popup is open at a time.
    ribbon->ApplicationMenu()->hide();
    // popup() returns at once, while exec() would hold the test until someone closed the menu. The
    // wait after it gives the menu time to paint.
    ribbon->QuickAccessMenuButton()->menu()->popup(QPoint(0, 0));
    QTest::qWait(50);
    SaveScreenshot(*ribbon->QuickAccessMenuButton()->menu(), QStringLiteral("ribbon_qat_menu"));
    ribbon->QuickAccessMenuButton()->menu()->hide();
}

} // namespace
} // namespace kelvo
