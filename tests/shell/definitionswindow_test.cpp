// Report and view definitions in the program: from the ribbon's tab Extra "Rapporten" fills a
// new definition that is written to the user's reports file, "Views" changes the view of an
// open location, whose labels follow, and "Rapporteren" makes a workbook of the new definition
// after the report options chose "Excel".

#include "../settings/settings_testutil.h"
#include "dialogs/freport.h"
#include "dialogs/freportopties.h"
#include "dialogs/fview.h"
#include "editing/locationcontroller.h"
#include "locationwindow/fnetwerk.h"
#include "modal.h"
#include "model/objref.h"
#include "model/opties.h"
#include "reports/report.h"
#include "ribbon/ribbonbar.h"
#include "ribbon/ribboncommands.h"
#include "shell/fzelmar.h"
#include "shell/netwerkformwindow.h"
#include "shell/vertaalhook.h"
#include "shell_fakes.h"
#include "typelib/typeutil.h"
#include "views/fmemo.h"
#include "views/fselect1.h"

#include <filesystem>
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTabBar>
#include <QTest>
#include <QToolButton>
#include <QTreeWidget>

namespace kelvo {
namespace {

using namespace testutil;

// Runs the definition dialogs through a real main window and checks what they leave in memory, in
// the user's ini files and on the drawing. The fixture builds a shown window with its ribbon
// loaded, and the one test goes through stages that lean on each other: the report definition made
// first is the one chosen last, and the view changed in between is deleted afterwards. Each dialog
// is modal, so its handler is handed to WhenModal before the command that opens it; the command
// returns only when the handler has closed the dialog.
constexpr int CommandViews = 146;
constexpr int CommandRapporten = 147;
constexpr int CommandRapporteren = 52;

class DefinitionsInTheProgram : public SettingsTest {
protected:
    void SetUp() override
    {
        // The base comes first because the window below is built from its folders.
        SettingsTest::SetUp();
        ClearTypeLists();
        IgnoreNoTypes = true;
        // The test looks up captions such as "Maximale stroom" literally, so the language is fixed
        // before the window is made.
        GlobalOptions->Taal = 0;
        GlobalReportOptions = TReportOptions{};
        RegisterRibbonCommands();
        InstallVertaalHook();
        window =
            std::make_unique<TZelmarForm>(folders, folders.ProgramMap + "kelvo",
                                          std::vector<std::string>{}, secrets, &messages, nullptr);
        memo = std::make_unique<TMemoForm>(window.get());
        window->SetMemoForm(memo.get());
        // Paths to be opened are only recorded, so the workbook is not handed to another program
        // and the test can inspect its name.
        window->SetDocumentOpener([this](const std::string &file) { opened.push_back(file); });
        ASSERT_TRUE(window->Create());
        window->resize(1280, 860);
        window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
        // The ribbon loads only after the window is shown; before that there are no buttons for
        // ClickOnExtra to find.
        ASSERT_TRUE(QTest::qWaitFor([this] { return window->Ribbon()->Loaded(); }));
    }
    void TearDown() override
    {
        // The memo has the window as its Qt parent. Destroying the window first would delete the
        // memo as its child, and the unique_ptr would then delete it a second time.
        memo.reset();
        window.reset();
        // The report options are global and the test changes them, so they are reset for whatever
        // test runs next.
        GlobalReportOptions = TReportOptions{};
        ClearTypeLists();
        SettingsTest::TearDown();
    }

    // Clicks the command's button on the ribbon's tab Extra.
    void ClickOnExtra(int command)
    {
        RibbonBar &ribbon = *window->Ribbon();
        QTabBar &tabs = *ribbon.Tabs();
        // Tab texts can hold an ampersand for the shortcut letter. It is removed from the copy
        // tabText returns, so the tab itself keeps it.
        for (int i = 0; i < tabs.count(); ++i)
            if (tabs.tabText(i).remove(QLatin1Char('&')) == QStringLiteral("Extra"))
                tabs.setCurrentIndex(i);
        QToolButton *button = nullptr;
        // A command can have several places on the ribbon; only one that is visible now can
        // receive a mouse click.
        for (QWidget *place : ribbon.PlacesOf(command))
            if (place->isVisible())
                button = qobject_cast<QToolButton *>(place);
        // A failing ASSERT leaves only this helper, not the test. Callers therefore check
        // afterwards that their dialog was really shown.
        ASSERT_NE(button, nullptr) << command;
        ASSERT_TRUE(button->isEnabled()) << command;
        QTest::mouseClick(button, Qt::LeftButton);
    }

    // The editor of the name being edited in the form's tree of definitions.
    static QLineEdit *NameEditor(QWidget &form)
    {
        // An item view makes its editor a child of its viewport, so the result is null when no
        // name is being edited.
        auto *tree = form.findChild<QTreeWidget *>(QStringLiteral("TreeView"));
        return tree != nullptr ? tree->viewport()->findChild<QLineEdit *>() : nullptr;
    }

    // Members are destroyed in reverse order. The log must precede the messages that point to it,
    // and both the secrets and the messages must outlive the window that uses them.
    FakeSecretStore secrets;
    Log log;
    ScriptedMessages messages{&log};
    std::unique_ptr<TZelmarForm> window;
    std::unique_ptr<TMemoForm> memo;
    std::vector<std::string> opened;
};

TEST_F(DefinitionsInTheProgram, ReportsViewsAndAReportFromTheRibbon)
{
    // "Rapporten": a new definition with the circuit's name and cable type name.
    bool reportsShown = false;
    WhenModal<TReportForm>([&](TReportForm &form) {
        reportsShown = true;
        QTest::mouseClick(form.findChild<QPushButton *>(QStringLiteral("NieuwButton")),
                          Qt::LeftButton);
        QLineEdit *editor = NameEditor(form);
        // The dialog is rejected by hand here: returning without closing it would leave its modal
        // loop running and the ribbon click would never return.
        if (editor == nullptr) {
            ADD_FAILURE() << "no name editor";
            form.reject();
            return;
        }
        // The name offered is left as it is (Escape), then renamed as an edit ending would.
        QTest::keyClick(editor, Qt::Key_Escape);
        QApplication::processEvents();
        form.findChild<QTreeWidget *>(QStringLiteral("TreeView"))
            ->currentItem()
            ->setText(0, QStringLiteral("Kolommen"));
        auto *kinds = form.findChild<QTreeWidget *>(QStringLiteral("ComponentTreeView"));
        kinds->setCurrentItem(kinds->topLevelItem(0));
        // The maximum current heads the results of the maximum-current calculation.
        const auto stroom =
            form.CurrentTreeView()->findItems(QStringLiteral("Maximale stroom"), Qt::MatchExactly);
        ASSERT_EQ(stroom.size(), 1);
        ASSERT_EQ(stroom.front()->childCount(), 6);
        EXPECT_EQ(stroom.front()->child(0)->text(0), QStringLiteral("Imax [A]"));
        // Both rows are selected before one click on the select button. The search is recursive
        // because a caption may sit below a heading.
        for (const QString &caption : {QStringLiteral("Naam"), QStringLiteral("Typenaam")})
            form.CurrentTreeView()
                ->findItems(caption, Qt::MatchExactly | Qt::MatchRecursive)
                .front()
                ->setSelected(true);
        QTest::mouseClick(form.findChild<QPushButton *>(QStringLiteral("SelecteerItemButton")),
                          Qt::LeftButton);
        QTest::mouseClick(form.findChild<QDialogButtonBox *>(QStringLiteral("ButtonBox"))
                              ->button(QDialogButtonBox::Ok),
                          Qt::LeftButton);
    });
    ClickOnExtra(CommandRapporten);
    ASSERT_TRUE(reportsShown);
    const std::string reportsFile = folders.UserMap + "kelvoReports.ini";
    // The comparison is exact: the two chosen columns appear as 102 and 141, followed by a space,
    // and lines end in CR LF.
    EXPECT_EQ(ReadFile(reportsFile), "[Reports]\r\nKolommen=CI:102,141 \r\n\r\n");

    // "Views": the open location's view shows the cable type in edit mode after OK.
    auto view = NewView();
    view->Naam = "Kabels";
    view->EditTakNaam = true;
    // The list takes over ownership and the local pointer is empty from here on, so the view is
    // reached as ViewList[0].
    ViewList.push_back(std::move(view));
    ASSERT_TRUE(window->Controller().OpenInNewWindow(KELVO_EXAMPLES_DIR
                                                     "/drie_circuits_onderlinge_opwarming.kln"));
    auto *location = dynamic_cast<NetwerkformWindow *>(window->ChildWindows()[0]);
    ASSERT_NE(location, nullptr);
    LocationController &c = location->Form()->Controller();
    c.View = ViewList[0].get();
    c.NetwerkChanged(ncWeergave);
    TTak *circuit = nullptr;
    // Empty entries of the list are skipped and the first circuit found is kept.
    for (const auto &tak : c.Netwerk->TakLijst)
        if (tak && TakSoort(tak.get()) == tsCircuit && circuit == nullptr)
            circuit = tak.get();
    ASSERT_NE(circuit, nullptr);
    auto *withType = static_cast<TCircuit *>(circuit);
    ASSERT_NE(withType->Kabeltype, nullptr);
    const std::string typeNaam = withType->Kabeltype->Naam;
    // An empty name would be found in every string, and labelsHoldType would then hold for any
    // label at all.
    ASSERT_FALSE(typeNaam.empty());
    // Reads the circuit's strings anew at each call, so the same check serves before and after the
    // change.
    const auto labelsHoldType = [&] {
        for (const std::string &line : circuit->EditStrings)
            if (line.find(typeNaam) != std::string::npos)
                return true;
        return false;
    };
    EXPECT_FALSE(labelsHoldType());
    bool viewsShown = false;
    WhenModal<TViewForm>([&](TViewForm &form) {
        viewsShown = true;
        auto *tree = form.findChild<QTreeWidget *>(QStringLiteral("TreeView"));
        // The checkbox is ticked without choosing a row first, so the form must open with this
        // view current.
        EXPECT_EQ(tree->currentItem()->text(0), QStringLiteral("Kabels"));
        form.findChild<QCheckBox *>(QStringLiteral("EditTakTypeCheckBox"))->setChecked(true);
        QTest::mouseClick(form.findChild<QDialogButtonBox *>(QStringLiteral("ButtonBox"))
                              ->button(QDialogButtonBox::Ok),
                          Qt::LeftButton);
    });
    ClickOnExtra(CommandViews);
    ASSERT_TRUE(viewsShown);
    EXPECT_TRUE(ViewList[0]->EditTakType);
    EXPECT_TRUE(labelsHoldType());
    // Two flags are on, EditTakNaam from the start and EditTakType from the checkbox, and the
    // stored value has two ones.
    EXPECT_EQ(ReadFile(folders.UserMap + "kelvoViews.ini"), "[Views]\r\nKabels=1100 000\r\n\r\n");

    // The view deleted: the location falls back to the default view, the file loses the key.
    WhenModal<TViewForm>([&](TViewForm &form) {
        QTest::mouseClick(form.findChild<QPushButton *>(QStringLiteral("VerwijderButton")),
                          Qt::LeftButton);
        QTest::mouseClick(form.findChild<QDialogButtonBox *>(QStringLiteral("ButtonBox"))
                              ->button(QDialogButtonBox::Ok),
                          Qt::LeftButton);
    });
    ClickOnExtra(CommandViews);
    // The deleted view stays in the list with a mark, so index 0 is still valid, while the
    // location's pointer has moved to the default view.
    EXPECT_TRUE(ViewList[0]->Deleted);
    EXPECT_EQ(c.View, DefaultView.get());
    EXPECT_EQ(ReadFile(folders.UserMap + "kelvoViews.ini"), "[Views]\r\n\r\n");

    // "Rapporteren": the new definition, "Excel" in the options, the workbook made and opened.
    GlobalReportOptions.AllObjects = true;
    bool chosen = false;
    bool optionsShown = false;
    WhenModal<TSelecteerForm>([&](TSelecteerForm &chooser) {
        QTreeWidgetItem *row = nullptr;
        // Every column is compared, so the search does not depend on which one holds the name.
        for (int i = 0; i < chooser.ListView()->topLevelItemCount(); ++i)
            for (int col = 0; col < chooser.ListView()->columnCount(); ++col)
                if (chooser.ListView()->topLevelItem(i)->text(col) == QStringLiteral("Kolommen"))
                    row = chooser.ListView()->topLevelItem(i);
        if (row == nullptr) {
            ADD_FAILURE() << "the new definition is not offered";
            chooser.reject();
            return;
        }
        chooser.ListView()->setCurrentItem(row);
        row->setSelected(true);
        chosen = true;
        // Registered before the chooser's OK is clicked, because the options dialog follows from
        // that click.
        WhenModal<TReportOptionsForm>([&](TReportOptionsForm &options) {
            optionsShown = true;
            EXPECT_EQ(options.parentWidget(), window.get());
            QTest::mouseClick(
                options.findChild<QAbstractButton *>(QStringLiteral("DoelExcelRadioButton")),
                Qt::LeftButton);
            QTest::mouseClick(options.findChild<QDialogButtonBox *>(QStringLiteral("ButtonBox"))
                                  ->button(QDialogButtonBox::Ok),
                              Qt::LeftButton);
        });
        QTest::mouseClick(chooser.findChild<QPushButton *>(QStringLiteral("OkButton")),
                          Qt::LeftButton);
    });
    // The action is triggered directly, so it does not matter which ribbon tab is showing.
    window->Ribbon()->Command(CommandRapporteren)->Action()->trigger();
    ASSERT_TRUE(chosen);
    ASSERT_TRUE(optionsShown);
    EXPECT_EQ(GlobalReportOptions.Doel, 2);
    // An ASSERT, since the checks below read opened[0].
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_TRUE(opened[0].ends_with(".xlsx")) << opened[0];
    EXPECT_NE(opened[0].find(" - Kolommen - "), std::string::npos) << opened[0];
    EXPECT_TRUE(std::filesystem::exists(opened[0]));
    // The text after the check is evaluated only when it fails, so front() is never called on an
    // empty list.
    EXPECT_TRUE(messages.Boxes.empty()) << messages.Boxes.front().Text;
    // No override cursor, such as a wait cursor, may remain once the report is done.
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}

} // namespace
} // namespace kelvo
