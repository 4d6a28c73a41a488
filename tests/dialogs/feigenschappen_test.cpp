// The location properties dialog: its pages from the properties, the history grid with its new
// row, the keys and user name added with the buttons, and what OK and Cancel write.

#include "base/localesettings.h"
#include "base/utils.h"
#include "dialogs/feigenschappen.h"
#include "dialogtest.h"

#include <QCalendarWidget>
#include <QCheckBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QTableWidget>

namespace kelvo {
namespace {

class EigenschappenDialog : public ::testing::Test {
protected:
    void SetUp() override
    {
        netwerk = testutil::LoadFixture("objecten.kln");
        netwerk->BuisbankLijst.at(0)->Bijzonderheden.push_back("Eigenaar=Net");
        e = netwerk->Eigenschappen.get();
        form.SetPorts(&messages, nullptr);
        form.SetUserName([] { return std::string("piet"); });
    }
    void Open(std::uint8_t mode = 0)
    {
        form.Setup(netwerk.get(), mode);
        testutil::ShowActive(form);
        before = testutil::FileText(*netwerk);
    }
    template <typename T> T *Child(const char *name) { return testutil::Child<T>(&form, name); }
    QTableWidget *Grid() { return Child<QTableWidget>("HistorieGrid"); }
    QString Cell(int row, int column)
    {
        const QTableWidgetItem *item = Grid()->item(row, column);
        return item != nullptr ? item->text() : QString();
    }
    void SetCell(int row, int column, const QString &text)
    {
        Grid()->item(row, column)->setText(text);
    }

    std::unique_ptr<TNetwerk> netwerk;
    TNetwerkEigenschappen *e = nullptr;
    TEigenschappenForm form;
    testutil::ScriptedMessagePort messages;
    std::string before;
};

TEST_F(EigenschappenDialog, WithoutHistoryOneNewRowDatedTodayAndOkLeavesItEmpty)
{
    Open();
    EXPECT_EQ(form.windowTitle(), QStringLiteral("Eigenschappen"));
    EXPECT_EQ(form.property(HelpContextProperty).toInt(), 105);
    EXPECT_EQ(Child<QLineEdit>("KlantEdit")->text(), QStringLiteral("Voorbeeld Netbeheer"));
    EXPECT_EQ(Child<QLineEdit>("PlaatsEdit")->text(), QStringLiteral("Arnhem"));
    EXPECT_EQ(Child<QDateEdit>("DatumPicker")->date(), QDate(2025, 1, 1));
    ASSERT_EQ(Grid()->rowCount(), 1);
    EXPECT_EQ(Grid()->horizontalHeaderItem(0)->text(), QStringLiteral("Wanneer"));
    EXPECT_EQ(Cell(0, 0), QDate::currentDate().toString(QStringLiteral("dd-MM-yyyy")));
    EXPECT_EQ(Grid()->currentColumn(), 1);
    EXPECT_EQ(Child<QLabel>("GebruikersnaamLabel")->text(), QStringLiteral("piet"));
    EXPECT_EQ(form.focusWidget(), testutil::OkButton(form));
    QStringList beschikbaar;
    auto *list = Child<QListWidget>("BeschikbaarListBox");
    for (int i = 0; i < list->count(); ++i) {
        beschikbaar << list->item(i)->text();
    }
    // "a=b=c" gives the key "a"; a line without "=" has none.
    EXPECT_EQ(beschikbaar, (QStringList{"a", "Adres", "Eigenaar"}));
    testutil::SaveAllPages(form, QStringLiteral("feigenschappen"));
    testutil::ClickOk(form);
    EXPECT_TRUE(e->Historie.empty());
    EXPECT_EQ(testutil::FileText(*netwerk), before);
}

// A location without a date shows none (not the first day of the day count) and keeps none;
// a date chosen then is kept.
TEST_F(EigenschappenDialog, ALocationWithoutADateShowsNone)
{
    e->Datum = 0.0;
    Open();
    auto *datum = Child<QDateEdit>("DatumPicker");
    EXPECT_TRUE(datum->text().trimmed().isEmpty()) << datum->text().toStdString();
    // Its calendar opens at the present month.
    QTest::mouseClick(datum, Qt::LeftButton, {}, QPoint(datum->width() - 8, datum->height() / 2));
    ASSERT_NE(datum->calendarWidget(), nullptr);
    ASSERT_TRUE(QTest::qWaitFor([&] { return datum->calendarWidget()->isVisible(); },
                                testutil::SafetyNetMs));
    EXPECT_EQ(datum->calendarWidget()->yearShown(), QDate::currentDate().year());
    EXPECT_EQ(datum->calendarWidget()->monthShown(), QDate::currentDate().month());
    datum->calendarWidget()->window()->close();
    testutil::ClickOk(form);
    EXPECT_EQ(e->Datum, 0.0);

    Open();
    datum->setDate(QDate(2025, 3, 4));
    testutil::ClickOk(form);
    EXPECT_EQ(e->Datum, EncodeDate(2025, 3, 4));
}

TEST_F(EigenschappenDialog, HistoryRowsShowThreeFieldsAndOkWritesWhatWasTyped)
{
    e->Historie = {"1-1-2025\tjan\taangelegd\tvierde veld", "2-1-2025\tkees\tgewijzigd"};
    Open();
    ASSERT_EQ(Grid()->rowCount(), 3);
    EXPECT_EQ(Cell(0, 2), QStringLiteral("aangelegd"));
    EXPECT_EQ(Grid()->currentRow(), 2);
    // Only "Wat" typed in the new row; a tab pasted into a cell becomes a blank.
    SetCell(2, 2, QStringLiteral("kabel\tvervangen"));
    SetCell(1, 1, QString());
    SetCell(1, 2, QStringLiteral("   "));
    testutil::ClickOk(form);
    const std::string today =
        QDate::currentDate().toString(QStringLiteral("dd-MM-yyyy")).toStdString();
    EXPECT_EQ(e->Historie,
              (TStringList{"1-1-2025\tjan\taangelegd", today + "\t\tkabel vervangen"}));
}

// The new row is dated as the program writes dates in its language, as the Datum field shows
// them, whatever the machine's regional form (month first and a two-digit year here); the rows
// already there keep the date as it was written, whatever its form.
TEST_F(EigenschappenDialog, TheNewRowIsDatedInTheFormOfTheLanguage)
{
    const ScopedLocaleSettings american(LocaleSettingsFromFormats(".", "%m/%d/%y", "%I:%M:%S"));
    ASSERT_EQ(ShortDateFormat(), "mm/dd/yy");
    e->Historie = {"12/15/26\tjan\toud in de vorm van toen", "15-12-2026\tkees\tnieuw"};
    const QDate today = QDate::currentDate();
    struct Case {
        bool english;
        QString date;
    };
    for (const Case &c : {Case{false, today.toString(QStringLiteral("dd-MM-yyyy"))},
                          Case{true, today.toString(QStringLiteral("dd/MM/yyyy"))}}) {
        SCOPED_TRACE(c.english);
        std::unique_ptr<testutil::InEnglish> english;
        if (c.english) {
            english = std::make_unique<testutil::InEnglish>();
        }
        Open(1);
        ASSERT_EQ(Grid()->rowCount(), 3);
        EXPECT_EQ(Cell(0, 0), QStringLiteral("12/15/26"));
        EXPECT_EQ(Cell(2, 0), c.date);
        // Mode 1 opens the cell editor on "Wie" of the new row: typed there with the keys.
        QLineEdit *editor = nullptr;
        ASSERT_TRUE(QTest::qWaitFor(
            [&] { return (editor = Grid()->viewport()->findChild<QLineEdit *>()) != nullptr; },
            testutil::SafetyNetMs));
        QTest::keyClicks(editor, QStringLiteral("piet"));
        QTest::keyClick(editor, Qt::Key_Tab);
        ASSERT_EQ(Grid()->currentColumn(), 2);
        ASSERT_TRUE(QTest::qWaitFor(
            [&] {
                editor = Grid()->viewport()->findChild<QLineEdit *>();
                return editor != nullptr && editor->isVisible() && editor->text().isEmpty();
            },
            testutil::SafetyNetMs));
        QTest::keyClicks(editor, QStringLiteral("kabel vervangen"));
        QTest::keyClick(editor, Qt::Key_Return);
        testutil::SaveScreenshot(form, c.english ? QStringLiteral("feigenschappen_historie_en")
                                                 : QStringLiteral("feigenschappen_historie"));
        testutil::ClickOk(form);
        ASSERT_EQ(e->Historie.size(), 3u);
        EXPECT_EQ(e->Historie[0], "12/15/26\tjan\toud in de vorm van toen");
        EXPECT_EQ(e->Historie[2], c.date.toStdString() + "\tpiet\tkabel vervangen");
        e->Historie.pop_back();
    }
}

TEST_F(EigenschappenDialog, KeysAndUserNameAreAppendedAsOftenAsAsked)
{
    e->Gebruikers = {"jan"};
    Open();
    auto *list = Child<QListWidget>("BeschikbaarListBox");
    list->item(1)->setSelected(true); // Adres
    list->item(2)->setSelected(true); // Eigenaar
    QTest::mouseClick(Child<QPushButton>("SelecteerKenmerkButton"), Qt::LeftButton);
    list->clearSelection();
    list->item(1)->setSelected(true);
    QTest::mouseClick(Child<QPushButton>("SelecteerKenmerkButton"), Qt::LeftButton);
    QTest::mouseClick(Child<QPushButton>("AddUserSpeedButton"), Qt::LeftButton);
    QTest::mouseClick(Child<QPushButton>("AddUserSpeedButton"), Qt::LeftButton);
    Child<QCheckBox>("HistorieVragenCheckBox")->setChecked(true);
    testutil::TypeInto(Child<QLineEdit>("VersieEdit"), QStringLiteral("2.1"));
    testutil::ClickOk(form);
    EXPECT_EQ(e->OnzichtbareKenmerken, (TStringList{"Adres", "Eigenaar", "Adres"}));
    EXPECT_EQ(e->Gebruikers, (TStringList{"jan", "piet", "piet"}));
    EXPECT_TRUE(e->HistorieVragen);
    EXPECT_EQ(e->Versie, "2.1");
    EXPECT_EQ(e->Datum, 45658.0); // the date left alone
}

TEST_F(EigenschappenDialog, CancelWritesNothing)
{
    Open();
    testutil::TypeInto(Child<QLineEdit>("KlantEdit"), QStringLiteral("Ander"));
    Child<QDateEdit>("DatumPicker")->setDate(QDate(2030, 6, 1));
    SetCell(0, 2, QStringLiteral("iets"));
    QTest::mouseClick(Child<QPushButton>("AddUserSpeedButton"), Qt::LeftButton);
    testutil::ClickCancel(form);
    EXPECT_EQ(testutil::FileText(*netwerk), before);
}

TEST_F(EigenschappenDialog, ForAHistoryLineItOpensInTheGridWithTheEditorOnTheNewRow)
{
    e->Historie = {"1-1-2025\tjan\taangelegd"};
    Open(1);
    EXPECT_EQ(Child<QTabWidget>("PageControl")->currentWidget()->objectName(),
              QStringLiteral("HistorieTab"));
    QApplication::processEvents(); // the editor opens once the window is up
    auto *editor = Grid()->viewport()->findChild<QLineEdit *>();
    ASSERT_NE(editor, nullptr);
    EXPECT_TRUE(editor->isVisible());
    EXPECT_EQ(Grid()->currentRow(), 1);
    EXPECT_EQ(Grid()->currentColumn(), 1);
    testutil::SaveScreenshot(form, QStringLiteral("feigenschappen_historie_regel"));
    // What is typed into the open editor counts when OK is pressed.
    QTest::keyClicks(editor, QStringLiteral("piet"));
    testutil::ClickOk(form);
    EXPECT_EQ(e->Historie.size(), 2u);
    EXPECT_EQ(e->Historie[1].substr(e->Historie[1].find('\t')), "\tpiet\t");
}

} // namespace
} // namespace kelvo
