// The sheet dialog: what it shows and writes back, and the entries it refuses.

#include "dialogs/fsheet.h"
#include "dialogs/vedits.h"
#include "dialogtest.h"

#include <QLineEdit>
#include <QPlainTextEdit>

namespace kelvo {
namespace {

// The sheet belongs to the network, so comparing the text of the whole network shows that neither
// this sheet nor anything else in the file was changed by a refused or cancelled dialog.
class SheetDialog : public ::testing::Test {
protected:
    void SetUp() override
    {
        netwerk = testutil::LoadFixture("objecten.kln");
        sheet = netwerk->SheetLijst.at(1).get();
        // These values are set before the file text is taken, so they count as the starting state.
        // 0.25 is exact in a float, which allows the plain comparison after OK.
        sheet->Commentaar = {"Eerste regel", "Tweede regel"};
        sheet->NetwerkSheet.Z = 0.25f;
        form.SetPorts(&messages, nullptr);
        before = testutil::FileText(*netwerk);
    }
    void Open()
    {
        form.Setup(sheet);
        testutil::ShowActive(form);
    }
    template <typename T> T *Child(const char *name) { return testutil::Child<T>(&form, name); }

    std::unique_ptr<TNetwerk> netwerk;
    TSheet *sheet = nullptr;
    TSheetForm form;
    testutil::ScriptedMessagePort messages;
    std::string before;
};

TEST_F(SheetDialog, ShowsTheSheetAndWritesItBack)
{
    Open();
    EXPECT_EQ(form.windowTitle(), QStringLiteral("Blad"));
    EXPECT_EQ(form.property(HelpContextProperty).toInt(), 190);
    EXPECT_EQ(Child<QLineEdit>("NaamEdit")->text(), QStringLiteral("Blad 2"));
    EXPECT_EQ(Child<QPlainTextEdit>("CommentaarMemo")->toPlainText(),
              QStringLiteral("Eerste regel\nTweede regel"));
    EXPECT_EQ(Child<TLongIntEdit>("BreedteEdit")->text(), QStringLiteral("20"));
    EXPECT_EQ(form.focusWidget(), Child<QLineEdit>("NaamEdit"));
    testutil::SaveAllPages(form, QStringLiteral("fsheet"));

    // The numbers sit on the edges of what is accepted: 0 for the width, and 25 for the height,
    // which is its maximum. The comment goes from two lines to one, so a leftover second line
    // would show.
    testutil::TypeInto(Child<QLineEdit>("NaamEdit"), QStringLiteral("Doorsnede B"));
    testutil::TypeInto(Child<TLongIntEdit>("BreedteEdit"), QStringLiteral("0"));
    testutil::TypeInto(Child<TLongIntEdit>("HoogteEdit"), QStringLiteral("25"));
    Child<QPlainTextEdit>("CommentaarMemo")->setPlainText(QStringLiteral("Nieuw commentaar"));
    testutil::ClickOk(form);
    EXPECT_EQ(form.result(), QDialog::Accepted);
    EXPECT_TRUE(messages.messages.empty());
    EXPECT_EQ(sheet->Naam, "Doorsnede B");
    EXPECT_EQ(sheet->GrofRasterBreedte, 0);
    EXPECT_EQ(sheet->GrofRasterHoogte, 25);
    EXPECT_EQ(sheet->Commentaar, TStringList{"Nieuw commentaar"});
    // Number, colour and the view of the sheet stay.
    EXPECT_EQ(sheet->Nr, 2);
    EXPECT_EQ(sheet->Kleur, 0x00FFFFFF);
    EXPECT_EQ(sheet->NetwerkSheet.Z, 0.25f);
}

TEST_F(SheetDialog, RefusedEntriesKeepTheDialogOpenAsTyped)
{
    // The numbers are one above their maximum, 41 for 40 and 26 for 25. A name is refused when it
    // is empty or contains quotes.
    const struct {
        const char *field;
        QString typed;
        QString message; // contained in the one error box
    } cases[] = {
        {"BreedteEdit", QStringLiteral("41"),
         QStringLiteral("Grof-rasterbreedte: Waarde te groot. Maximaal 40.")},
        {"HoogteEdit", QStringLiteral("26"),
         QStringLiteral("Grof-rasterhoogte: Waarde te groot. Maximaal 25.")},
        {"NaamEdit", QString(), QStringLiteral("Naam is leeg")},
        {"NaamEdit", QStringLiteral("Blad 'twee'"), QStringLiteral("Naam bevat quote(s)")},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.field);
        // The port collects messages over the whole test, so it is cleared to let the count of one
        // apply to this case.
        messages.messages.clear();
        // Setup fills the fields from the sheet again. Otherwise the refused entry of the previous
        // case would still be there and be refused too.
        Open();
        // The number fields are found as QLineEdit as well, so one loop serves both kinds of
        // field.
        auto *field = Child<QLineEdit>(c.field);
        testutil::TypeInto(field, c.typed);
        testutil::ClickOk(form);
        ASSERT_EQ(messages.messages.size(), 1u);
        EXPECT_EQ(messages.messages[0].type, MsgDlgType::Error);
        EXPECT_EQ(messages.messages[0].buttons, mb::Cancel);
        EXPECT_TRUE(messages.messages[0].text.contains(c.message))
            << messages.messages[0].text.toStdString();
        EXPECT_TRUE(form.isVisible());
        EXPECT_EQ(field->text(), c.typed);
        // Checked twice: OK must not write part of the entries before it refuses, and Cancel must
        // not write them afterwards.
        EXPECT_EQ(testutil::FileText(*netwerk), before);
        testutil::ClickCancel(form);
        EXPECT_EQ(testutil::FileText(*netwerk), before);
    }
}

} // namespace
} // namespace kelvo
