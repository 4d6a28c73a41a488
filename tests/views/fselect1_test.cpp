// The generic list chooser as the user sees it: the list of a chooser, sorting on a header
// click, choosing with a click, a double click or Ctrl+A, hints, the width it needs, and an
// empty window after every use; in Dutch and in English.

#include "../editing/editing_testutil.h"
#include "base/messageport.h"
#include "base/vertaal.h"
#include "editing/preselect.h"
#include "modal.h"
#include "model/nieuw.h"
#include "reports/kiesrapport.h"
#include "reports/report.h"
#include "screenshot.h"
#include "shell/vertaalhook.h"
#include "views/fselect1.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QHeaderView>
#include <QMenu>
#include <QPushButton>
#include <QTest>
#include <QTranslator>
#include <QTreeWidget>

namespace kelvo {
namespace {

using testutil::WhenModal;

// Reads the captions from top to bottom as the list shows them at this moment, so the result also
// tells how the list is sorted.
QStringList Rows(const TSelecteerForm &form)
{
    QStringList rows;
    for (int i = 0; i < form.ListView()->topLevelItemCount(); ++i) {
        rows << form.ListView()->topLevelItem(i)->text(0);
    }
    return rows;
}

// The match is exact and respects case, which matters because the test list holds both "b" and
// "B". Returns null when no row has the caption.
QTreeWidgetItem *Row(const TSelecteerForm &form, const QString &caption)
{
    const auto found = form.ListView()->findItems(caption, Qt::MatchExactly, 0);
    return found.isEmpty() ? nullptr : found.front();
}

// Needs a visible list, since the position comes from the row's place on screen. A missing row
// fails the test but leaves this helper alone, and the caller's next steps still run.
void ClickRow(TSelecteerForm &form, const QString &caption, Qt::KeyboardModifiers modifiers = {})
{
    QTreeWidgetItem *row = Row(form, caption);
    ASSERT_NE(row, nullptr) << caption.toStdString();
    const QRect r = form.ListView()->visualItemRect(row);
    QTest::mouseClick(form.ListView()->viewport(), Qt::LeftButton, modifiers, r.center());
}

void ClickHeader(TSelecteerForm &form, int column)
{
    QHeaderView *header = form.ListView()->header();
    // Aims at the middle of the section: near an edge the press would grab the handle that resizes
    // the column.
    const QPoint at(header->sectionViewportPosition(column) + header->sectionSize(column) / 2,
                    header->height() / 2);
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, at);
}

// The location already has one growth, "Groei", and four are added, which makes a list of five.
// Their names mix capitals and small letters and are not in order, so sorting and exact matching
// have something to tell apart.
class SelecteerFormTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        net = editingtest::MakeRichLocation();
        for (const char *naam : {"b", "B", "a", "Ab"}) {
            auto groei = CreateGroei(net.get());
            groei->Naam = naam;
            // The network owns the growths; the choosers hand back plain pointers to them, so it
            // has to outlive every choice a test looks at.
            net->GroeiLijst.push_back(std::move(groei));
        }
    }

    std::unique_ptr<TNetwerk> net;
    TSelecteerForm form;
};

TEST_F(SelecteerFormTest, ChoosingAGrowthToEdit)
{
    QStringList shown;
    QString title;
    // The action is set up before the chooser is called, because that call does not return until
    // the window closes. The action must therefore close the window itself. What the test wants to
    // check later is copied out, since the window is emptied after use.
    WhenModal<TSelecteerForm>([&](TSelecteerForm &f) {
        title = f.windowTitle();
        shown = Rows(f);
        EXPECT_EQ(f.ListView()->headerItem()->text(0), QStringLiteral("Naam"));
        EXPECT_EQ(f.ListView()->selectionMode(), QAbstractItemView::SingleSelection);
        EXPECT_EQ(f.focusWidget(), f.ListView());
        EXPECT_GE(f.width(), 360);
        testutil::SaveScreenshot(f, QStringLiteral("fselect1_belastinggroei"));
        ClickRow(f, QStringLiteral("B"));
        QTest::mouseClick(f.findChild<QPushButton *>(QStringLiteral("OkButton")), Qt::LeftButton);
    });
    TGroei *chosen = KiesGroei(form, *net, "bewerken", false);
    ASSERT_NE(chosen, nullptr);
    EXPECT_EQ(chosen->Naam, "B");
    EXPECT_EQ(title, QStringLiteral("Belastinggroei bewerken"));
    // Before any click on the header the rows keep the order of the network's list.
    EXPECT_EQ(shown, (QStringList{"Groei", "b", "B", "a", "Ab"}));
    // The window is empty again.
    EXPECT_EQ(form.ListView()->topLevelItemCount(), 0);
    EXPECT_EQ(form.ListView()->columnCount(), 0);
    EXPECT_TRUE(form.Items().empty());

    // Escape cancels.
    WhenModal<TSelecteerForm>([](TSelecteerForm &f) {
        ClickRow(f, QStringLiteral("a"));
        QTest::keyClick(f.ListView(), Qt::Key_Escape);
    });
    // Row "a" was selected when Escape was pressed, and still nothing is returned.
    EXPECT_EQ(KiesGroei(form, *net, "bewerken", false), nullptr);
}

// The report chooser opens with nothing selected when no report was used before; the list shows
// its first row, "Kelvo", as the current one, and OK (a click or Enter) chooses it. A chooser of
// several entries confirmed with nothing selected chooses nothing.
TEST_F(SelecteerFormTest, OkTakesTheCurrentRowOfASingleChoice)
{
    // Sets up the reports, the default one included, before the chooser can list them; FreeReports
    // at the end of the test clears them again.
    InitReports();
    for (const bool enter : {false, true}) {
        QString current;
        // Starts at -1, so a window that never opened cannot pass for one with nothing selected.
        int selected = -1;
        WhenModal<TSelecteerForm>([&](TSelecteerForm &f) {
            selected = static_cast<int>(f.ListView()->selectedItems().size());
            if (f.ListView()->currentItem() != nullptr) {
                current = f.ListView()->currentItem()->text(0);
            }
            testutil::SaveScreenshot(f, QStringLiteral("fselect1_rapport_kiezen"));
            if (enter) {
                QTest::keyClick(f.ListView(), Qt::Key_Return);
            } else {
                QTest::mouseClick(f.findChild<QPushButton *>(QStringLiteral("OkButton")),
                                  Qt::LeftButton);
            }
        });
        // The empty last argument stands for no report used before. No row is selected then, and
        // the choice rests on the current row.
        EXPECT_EQ(KiesRapport(form, "kiezen", true, ""), DefaultReport.get()) << enter;
        EXPECT_EQ(selected, 0);
        EXPECT_EQ(current, QStringLiteral("Kelvo"));
    }

    WhenModal<TSelecteerForm>([](TSelecteerForm &f) {
        QTest::mouseClick(f.findChild<QPushButton *>(QStringLiteral("OkButton")), Qt::LeftButton);
    });
    std::vector<TGroei *> groei;
    // Confirming still returns true, with an empty list. A caller has to look at the list as well
    // and cannot take true to mean that something was chosen.
    EXPECT_TRUE(KiesTeVerwijderenGroei(form, *net, "verwijderen", true, groei));
    EXPECT_TRUE(groei.empty());
    FreeReports();
}

TEST_F(SelecteerFormTest, HeaderClicksSortAscendingDescendingAscending)
{
    std::vector<QStringList> orders;
    std::vector<Qt::SortOrder> indicators;
    WhenModal<TSelecteerForm>([&](TSelecteerForm &f) {
        for (int click = 0; click < 3; ++click) {
            ClickHeader(f, 0);
            orders.push_back(Rows(f));
            indicators.push_back(f.ListView()->header()->sortIndicatorOrder());
        }
        testutil::SaveScreenshot(f, QStringLiteral("fselect1_gesorteerd"));
        f.reject();
    });
    KiesGroei(form, *net, "bewerken", false);
    // The order goes by character code, in which capitals come before small letters, so "Groei"
    // stands before "a". A third click goes back to ascending; there is no unsorted state in the
    // cycle.
    const QStringList ascending{"Ab", "B", "Groei", "a", "b"};
    const QStringList descending{"b", "a", "Groei", "B", "Ab"};
    // Stops here if the window did not yield three orders, because the lines below index into
    // them.
    ASSERT_EQ(orders.size(), 3u);
    EXPECT_EQ(orders[0], ascending);
    EXPECT_EQ(orders[1], descending);
    EXPECT_EQ(orders[2], ascending);
    EXPECT_EQ(indicators, (std::vector<Qt::SortOrder>{Qt::AscendingOrder, Qt::DescendingOrder,
                                                      Qt::AscendingOrder}));
}

TEST_F(SelecteerFormTest, DoubleClickConfirmsAndCtrlASelectsAll)
{
    WhenModal<TSelecteerForm>([](TSelecteerForm &f) {
        QTreeWidgetItem *row = Row(f, QStringLiteral("Ab"));
        const QPoint at = f.ListView()->visualItemRect(row).center();
        // A real double click begins with an ordinary click, which selects the row. The test sends
        // both, as the user's mouse would.
        QTest::mouseClick(f.ListView()->viewport(), Qt::LeftButton, {}, at);
        QTest::mouseDClick(f.ListView()->viewport(), Qt::LeftButton, {}, at);
    });
    TGroei *chosen = KiesGroei(form, *net, "bewerken", false);
    ASSERT_NE(chosen, nullptr);
    EXPECT_EQ(chosen->Naam, "Ab");

    EXPECT_EQ(form.SelectAllAction()->text(), QStringLiteral("Alles selecteren"));
    EXPECT_EQ(form.SelectAllAction()->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_A));
    // The same window switches to extended selection for a chooser of several entries, after the
    // single choice above. Ctrl+A must then take all five rows.
    WhenModal<TSelecteerForm>([](TSelecteerForm &f) {
        EXPECT_EQ(f.ListView()->selectionMode(), QAbstractItemView::ExtendedSelection);
        QTest::keyClick(f.ListView(), Qt::Key_A, Qt::ControlModifier);
        EXPECT_EQ(f.ListView()->selectedItems().size(), 5);
        testutil::SaveScreenshot(f, QStringLiteral("fselect1_verwijderen_alles"));
        f.accept();
    });
    std::vector<TGroei *> gekozen;
    EXPECT_TRUE(KiesTeVerwijderenGroei(form, *net, "verwijderen", true, gekozen));
    EXPECT_EQ(gekozen.size(), 5u);

    // A double click on empty space confirms with nothing chosen.
    WhenModal<TSelecteerForm>([](TSelecteerForm &f) {
        const QPoint below(20, f.ListView()->viewport()->height() - 5);
        QTest::mouseDClick(f.ListView()->viewport(), Qt::LeftButton, {}, below);
    });
    // The five growths of the previous choice are removed first, so the empty list below says
    // something about this call.
    gekozen.clear();
    EXPECT_TRUE(KiesTeVerwijderenGroei(form, *net, "verwijderen", true, gekozen));
    EXPECT_TRUE(gekozen.empty());
}

// Fills the window by hand, in the order a chooser would: caption and mode, clear, start filling,
// the column, then the rows. The entries carry the addresses of two local numbers, which serve
// purely as recognisable data.
TEST_F(SelecteerFormTest, HintsOfTheSelectedEntryAndTheWidthTheCaptionNeeds)
{
    int first = 1, second = 2;
    form.SetCaption(std::string(40, 'x'));
    form.SetMultiSelect(false);
    form.ClearAll();
    form.StartFill();
    form.AddColumn("Naam", 300);
    form.AddSubItem(form.AddItem("een", false, &first, "de eerste"), "1");
    // This entry is added without a hint. Going to it from "een" must clear the tooltip, or the
    // hint of the other entry would stay.
    form.AddItem("twee", &second);
    QString hintOne;
    QString hintTwo;
    int width = 0;
    WhenModal<TSelecteerForm>([&](TSelecteerForm &f) {
        width = f.width();
        ClickRow(f, QStringLiteral("een"));
        hintOne = f.ListView()->toolTip();
        ClickRow(f, QStringLiteral("twee"));
        hintTwo = f.ListView()->toolTip();
        f.accept();
    });
    EXPECT_EQ(form.ShowModal(), mr::OK);
    // The window was shown directly and not through a chooser, so nothing has emptied it yet and
    // the selection can still be read.
    EXPECT_EQ(form.FirstSelectedData(), &second);
    EXPECT_GE(width, 380);
    EXPECT_EQ(hintOne, QStringLiteral("de eerste"));
    EXPECT_TRUE(hintTwo.isEmpty());

    // The next chooser opens no narrower, even when it needs less.
    int next = 0;
    WhenModal<TSelecteerForm>([&](TSelecteerForm &f) {
        next = f.width();
        f.reject();
    });
    KiesSelectie(form, *net, "bewerken");
    EXPECT_GE(next, width);
}

TEST_F(SelecteerFormTest, InEnglish)
{
    InstallVertaalHook();
    QTranslator english;
    // Loading is checked before the translator is installed, so a failure here leaves the language
    // of the program as it was.
    ASSERT_TRUE(english.load(QStringLiteral(":/i18n/kelvo_en.qm")));
    QCoreApplication::installTranslator(&english);
    {
        // A new window is made now that the translator is in place, since the fixture's one was
        // built in Dutch. The inner block destroys it before the translator is removed.
        TSelecteerForm englishForm;
        QString title;
        QString column;
        WhenModal<TSelecteerForm>([&](TSelecteerForm &f) {
            title = f.windowTitle();
            column = f.ListView()->headerItem()->text(0);
            EXPECT_EQ(f.findChild<QPushButton *>(QStringLiteral("CancelButton"))->text(),
                      QStringLiteral("Cancel"));
            EXPECT_EQ(f.SelectAllAction()->text(), QStringLiteral("Select all"));
            // The name of an entry is data and is not translated, so the row is still called
            // "Profiel".
            ClickRow(f, QStringLiteral("Profiel"));
            testutil::SaveScreenshot(f, QStringLiteral("fselect1_en"));
            f.reject();
        });
        std::vector<TPatroon *> patronen;
        // The verb is passed already translated, while the chooser adds the noun and decides the
        // order. Dutch puts the verb last, as in "Belastinggroei bewerken".
        KiesTeVerwijderenPatronen(englishForm, *net, vertaal("LocationWindow", "verwijderen"), true,
                                  patronen);
        // The verb first, as English puts it.
        EXPECT_EQ(title, QStringLiteral("Delete profile"));
        EXPECT_EQ(column, QStringLiteral("Name"));

        // The report chooser in the word order of the language.
        InitReports();
        WhenModal<TSelecteerForm>([&](TSelecteerForm &f) {
            title = f.windowTitle();
            testutil::SaveScreenshot(f, QStringLiteral("fselect1_rapport_en"));
            f.reject();
        });
        KiesRapport(englishForm, vertaal("LocationWindow", "kiezen"), true, "Kelvo");
        EXPECT_EQ(title, QStringLiteral("Choose report"));
        FreeReports();
    }
    // Ends the switch to English, so that tests run later in the same program find Dutch texts
    // again. The hook is installed once more after the translator has gone.
    QCoreApplication::removeTranslator(&english);
    InstallVertaalHook();
}

} // namespace
} // namespace kelvo
