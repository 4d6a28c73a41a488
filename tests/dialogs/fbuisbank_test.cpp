// The duct bank dialog on a fixture location.

#include "dialogs/fbuisbank.h"
#include "dialogs/frbeeld.h"
#include "dialogs/kleurpanel.h"
#include "dialogs/vedits.h"
#include "dialogtest.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QListWidget>
#include <QTabWidget>
#include <QTableWidget>

namespace kelvo {
namespace {

// Tests run the dialog the same way: SetUp loads a network and keeps its file text, Open fills the
// form, the test types and clicks, and then model fields or the whole file text are compared. The
// fixture object is built anew for each test, so edits to the network do not carry over. The form
// is declared after the network and is therefore destroyed before it.
class BuisbankDialog : public ::testing::Test {
protected:
    void SetUp() override
    {
        netwerk = testutil::LoadFixture("objecten.kln");
        // Both raw pointers borrow objects that the network owns. The static_cast below does not
        // check the type, so the fixture's first presentation must really be a
        // TBuisbankPresentatie.
        buisbank = netwerk->BuisbankLijst.at(0).get();
        presentatie = static_cast<TBuisbankPresentatie *>(buisbank->Presentaties.at(0).get());
        form.SetPorts(&messages, &desktop);
        // Taken before the dialog opens, so one comparison later shows whether anything in the
        // written network changed, not just the duct bank.
        before = testutil::FileText(*netwerk);
    }
    void Open(bool withPresentatie = true)
    {
        form.Setup(buisbank, withPresentatie ? presentatie : nullptr, netwerk.get());
        testutil::ShowActive(form);
    }
    template <typename T> T *Child(const char *name) { return testutil::Child<T>(&form, name); }

    std::unique_ptr<TNetwerk> netwerk;
    TBuisbank *buisbank = nullptr;
    TBuisbankPresentatie *presentatie = nullptr;
    TBuisbankForm form;
    testutil::ScriptedMessagePort messages;
    testutil::FakeDesktopPort desktop;
    std::string before;
};

TEST_F(BuisbankDialog, ShowsAndWritesBack)
{
    Open();
    auto *naam = Child<QLineEdit>("NaamEdit");
    EXPECT_EQ(naam->text(), QStringLiteral("Buizenblok"));
    EXPECT_EQ(naam->maxLength(), 25);
    EXPECT_EQ(Child<TLongIntEdit>("DiepteEdit")->text(), QStringLiteral("1200"));
    EXPECT_EQ(Child<QCheckBox>("GeenTekstCheckBox")->text(), QStringLiteral("Geen naam"));
    EXPECT_FALSE(Child<QWidget>("GrootteEdit")->isVisibleTo(&form));
    EXPECT_TRUE(Child<QCheckBox>("OpvullingCheckBox")->isChecked());
    EXPECT_EQ(Child<ColourPanel>("OpvulkleurPanel")->Kleur(), 0xC0C0C0);

    // Typing stops at 25 characters, which falls on the "d" of "dertig"; that cut name is what OK
    // must store.
    testutil::TypeInto(naam, QStringLiteral("Een heel lange naam van dertig tekens"));
    EXPECT_EQ(naam->text().size(), 25);
    testutil::TypeInto(Child<TLongIntEdit>("XEdit"), QStringLiteral("-250"));
    // The field takes an expression: 2*700 has to arrive as 1400, and the depth is stored in Y.
    testutil::TypeInto(Child<TLongIntEdit>("DiepteEdit"), QStringLiteral("2*700"));
    testutil::TypeInto(Child<TLongIntEdit>("HoogteEdit"), QStringLiteral("800"));
    testutil::TypeInto(Child<TLongIntEdit>("BreedteEdit"), QStringLiteral("0"));
    // A decimal comma must be read as 1.35.
    testutil::TypeInto(Child<TDoubleEdit>("RhoEdit"), QStringLiteral("1,35"));
    auto *grid = Child<QTableWidget>("BijzonderhedenGrid");
    grid->item(0, 1)->setText(QStringLiteral("Kerkweg 2"));
    Child<QCheckBox>("OpvullingCheckBox")->setChecked(false);
    auto *list = Child<QListWidget>("SelectieListBox");
    // "Noord" and "Oud" hold the duct bank; "Zuid" does not.
    for (int i = 0; i < list->count(); ++i) {
        // Selects every list but "Noord", so OK has to remove the duct bank from one list, add it
        // to another and leave a list that already holds it without a second entry.
        list->item(i)->setSelected(list->item(i)->text() != QStringLiteral("Noord"));
    }

    testutil::ClickOk(form);
    EXPECT_EQ(form.result(), QDialog::Accepted)
        << messages.Texts().join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(buisbank->Naam, "Een heel lange naam van d");
    EXPECT_EQ(buisbank->X, -250);
    EXPECT_EQ(buisbank->Y, 1400);
    EXPECT_EQ(buisbank->Hoogte, 800);
    EXPECT_EQ(buisbank->Breedte, 0); // no object check besides the fields
    EXPECT_DOUBLE_EQ(buisbank->Rho, 1.35);
    // Only the value in the first row was edited. "a=b=c" must keep its second "=", and an entry
    // without a key is written with a leading "=".
    EXPECT_EQ(buisbank->Bijzonderheden, (TStringList{"Adres=Kerkweg 2", "a=b=c", "=zz"}));
    EXPECT_FALSE(presentatie->Opvulling);
    EXPECT_TRUE(netwerk->SelectieLijst[0]->ZelmarObjecten.empty());
    EXPECT_EQ(netwerk->SelectieLijst[1]->ZelmarObjecten, std::vector<TZelmarObject *>{buisbank});
    EXPECT_EQ(netwerk->SelectieLijst[2]->ZelmarObjecten.size(), 2u);
}

TEST_F(BuisbankDialog, FieldLimitsRefuseAndChangeNothing)
{
    Open();
    testutil::TypeInto(Child<TLongIntEdit>("DiepteEdit"), QStringLiteral("-100001"));
    testutil::TypeInto(Child<TLongIntEdit>("HoogteEdit"), QStringLiteral("10001"));
    testutil::TypeInto(Child<TDoubleEdit>("RhoEdit"), QStringLiteral("11"));
    testutil::TypeInto(Child<TLongIntEdit>("XEdit"), QStringLiteral("1e7"));
    testutil::ClickOk(form);
    // One OK reports all four bad fields, in the form's order and not the order of typing: X was
    // typed last but comes first. "1e7" is read as a number, 10000000, and refused for its size.
    EXPECT_EQ(messages.Texts(),
              (QStringList{QStringLiteral("X: Waarde te groot. Maximaal 1000000."),
                           QStringLiteral("Diepte: Waarde te klein. Minimaal -100000."),
                           QStringLiteral("Hoogte: Waarde te groot. Maximaal 10000."),
                           QStringLiteral("Thermische weerstand: Waarde te groot. Maximaal 10.")}));
    EXPECT_TRUE(form.isVisible());
    // A refused OK must leave no partial write behind.
    EXPECT_EQ(testutil::FileText(*netwerk), before);
    testutil::ClickCancel(form);
    EXPECT_EQ(form.result(), QDialog::Rejected);
    EXPECT_EQ(testutil::FileText(*netwerk), before);
}

TEST_F(BuisbankDialog, CancelChangesNothing)
{
    Open();
    testutil::TypeInto(Child<QLineEdit>("NaamEdit"), QStringLiteral("Anders"));
    Child<QListWidget>("SelectieListBox")->clearSelection();
    Child<QCheckBox>("OpvullingCheckBox")->setChecked(false);
    testutil::ClickCancel(form);
    EXPECT_EQ(testutil::FileText(*netwerk), before);
    EXPECT_EQ(netwerk->SelectieLijst[0]->ZelmarObjecten.size(), 1u);
}

TEST_F(BuisbankDialog, WithoutAPresentationNoPageAndNoChange)
{
    Open(false);
    auto *pages = Child<QTabWidget>("PageControl");
    EXPECT_FALSE(pages->isTabVisible(pages->indexOf(Child<QWidget>("PresentatieTab"))));
    Child<QCheckBox>("OpvullingCheckBox")->setChecked(false);
    testutil::ClickOk(form);
    EXPECT_EQ(form.result(), QDialog::Accepted);
    EXPECT_TRUE(presentatie->Opvulling);
    // Only the particular without "=" took its written form.
    std::string expected = before;
    // If the fixture lacks this text, find returns npos and replace throws, so the test cannot
    // pass by accident.
    expected.replace(expected.find("#8 zz"), 5, "#8 =zz");
    EXPECT_EQ(testutil::FileText(*netwerk), expected);
}

TEST_F(BuisbankDialog, Screenshots)
{
    Open();
    testutil::SaveAllPages(form, QStringLiteral("fbuisbank"));
}

} // namespace
} // namespace kelvo
