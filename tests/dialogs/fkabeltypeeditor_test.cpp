// The cable type editor as a user works with it (offscreen, scripted message boxes): showing,
// choosing in the lists, the fields, the hints, the drawn cross-section, the entries and the
// question on closing.

#include "base/vertaal.h"
#include "cabletypes.h"
#include "dialogs/fkabeltypeeditor.h"
#include "dialogs/kabeltypesectie.h"
#include "dialogs/vedits.h"
#include "dialogtest.h"
#include "shell/vertaalhook.h"
#include "typelib/typeutil.h"

#include <QComboBox>
#include <QPainter>
#include <QPushButton>
#include <QToolButton>
#include <QTranslator>

namespace kelvo {
namespace {

using testutil::Child;

// Works the editor as a user does: SetUp fills the global KabeltypeLibrary with three types, Open
// shows the form, and the helpers choose, type and click through the widgets by their object
// names. What the form says or asks goes to scripted answers, so no test waits for a person. The
// form edits copies: ThisKabeltype() gives the selected copy, and KabeltypeLibrary changes only
// when closing is answered with Yes. Anything the form must find in the library therefore has to
// be put there before Open.
class KabeltypeEditor : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The library is global, so types left by an earlier test would shift the indexes that the
        // tests select by.
        ClearTypeLists();
        // The order fixes the entries of the name list: 0 is the 6/10 kV cable, 1 the 12/20 kV
        // cable and 2 the PVC cable.
        for (TKabeltype t : {testcables::Xlpe10kV240Al(), testcables::Xlpe20kV240Al(),
                             testcables::Pvc1kV4x95Cu()}) {
            KabeltypeLibrary.push_back(std::make_unique<TKabeltype>(t));
        }
        netwerk = testutil::LoadFixture("drie_circuits_twee_bladen.kln");
        form.SetPorts(&messages, nullptr);
        // Stands in for the box that asks for a name: it records the title, prompt and proposed
        // value as one string and hands out the next name from the queue. An empty queue gives
        // nullopt, so no name. Fill namen before the click that asks.
        form.SetNaamVraag([this](const QString &title, const QString &prompt,
                                 const QString &value) -> std::optional<QString> {
            vragen << title + QLatin1Char('|') + prompt + QLatin1Char('|') + value;
            if (namen.empty())
                return std::nullopt;
            const QString naam = namen.front();
            namen.pop_front();
            return naam;
        });
    }
    void TearDown() override
    {
        // hide() sends no close event, so a test that leaves changed types behind gets no question
        // here. The form must be down before the members go, as messages and namen are declared
        // after it and so are destroyed first.
        form.hide();
        ClearTypeLists();
    }
    // Without a network the list holds only the library, so a new entry gets index 3; with the
    // fixture's network four types of circuits follow and it would get index 7.
    void Open(TNetwerk *active = nullptr)
    {
        form.ActiveNetwerk = active;
        testutil::ShowActive(form);
    }
    template <typename T> T *C(const char *name) { return Child<T>(&form, name); }
    QComboBox *Naam() { return C<QComboBox>("NaamComboBox"); }
    // Chooses an entry of a list as the user does.
    void Choose(const char *combo, int index)
    {
        auto *c = C<QComboBox>(combo);
        // Taking the focus first makes the field being edited finish, as a click on the list
        // would; its value is stored or refused before the choice arrives.
        c->setFocus();
        c->setCurrentIndex(index);
        // setCurrentIndex does not emit activated, which Qt keeps for choices by the user, so it
        // is sent by hand. The list already shows the new index by then; a form that refuses the
        // choice has to set the old one back.
        emit c->activated(index);
    }
    void Select(int index) { Choose("NaamComboBox", index); }
    void Click(const char *button)
    {
        // QAbstractButton covers both the tool buttons and the push buttons, so one helper serves
        // all names.
        QTest::mouseClick(C<QAbstractButton>(button), Qt::LeftButton);
    }
    QStringList Items(const char *combo)
    {
        QStringList items;
        auto *c = C<QComboBox>(combo);
        for (int i = 0; i < c->count(); ++i)
            items << c->itemText(i);
        return items;
    }

    std::unique_ptr<TNetwerk> netwerk;
    TKabeltypeEditorForm form;
    testutil::ScriptedMessagePort messages;
    // Names still to be given, taken from the front, one for each question.
    std::deque<QString> namen;
    QStringList vragen;
};

TEST_F(KabeltypeEditor, ShowsTheLibraryThenTheCircuitsTypesWithNothingSelected)
{
    Open(netwerk.get());
    EXPECT_EQ(form.windowTitle(), QStringLiteral("Kabeltype-editor"));
    // Three library types come first, at 0 to 2, then the four from the network at 3 to 6, with
    // the circuit's name and a point before their own.
    EXPECT_EQ(Items("NaamComboBox"),
              (QStringList{
                  "XLPE 6/10kV 1x240Al/25Cu", "XLPE 12/20kV 1x240Al/25Cu", "PVC 0.6/1kV 4x95Cu",
                  "Circuit A.XLPE 12/20kV 1x240Al/25Cu", "Circuit B.XLPE 6/10kV 1x240Al/25Cu",
                  "Circuit C.XLPE 6/10kV 1x240Al/25Cu", "Warmtebron leiding.Warmtebron leiding"}));
    // With no entry selected there is no type to write to, so the fields and the duplicate button
    // are off; adding needs no selection and stays on.
    EXPECT_EQ(Naam()->currentIndex(), -1);
    EXPECT_EQ(form.ThisKabeltype(), nullptr);
    EXPECT_FALSE(C<TDoubleEdit>("D_extEdit")->isEnabled());
    EXPECT_FALSE(C<QComboBox>("InsMatComboBox")->isEnabled());
    EXPECT_FALSE(C<QToolButton>("DuplicerenSpeedButton")->isEnabled());
    EXPECT_TRUE(C<QToolButton>("ToevoegenSpeedButton")->isEnabled());
    EXPECT_EQ(C<KabeltypeSectieView>("PaintBox")->Kabeltype(), nullptr);
    EXPECT_EQ(Items("InsMatComboBox").size(), 18);
    // The list ends with an empty entry; what choosing an empty entry does is tested in
    // EmptyEntriesMarkAndChangeNothing.
    EXPECT_EQ(Items("CondTypeComboBox").last(), QString());

    // A library type: editable, shown, nothing marked.
    Select(1);
    EXPECT_EQ(C<TDoubleEdit>("D_extEdit")->text(), QStringLiteral("38.8"));
    EXPECT_TRUE(C<TDoubleEdit>("D_extEdit")->isEnabled());
    EXPECT_EQ(C<QComboBox>("N_condComboBox")->currentText(), QStringLiteral("1"));
    EXPECT_EQ(C<QComboBox>("InsMatComboBox")->toolTip(), QStringLiteral("XLPE ongevuld"));
    EXPECT_TRUE(C<QToolButton>("NaamWijzigenSpeedButton")->isEnabled());
    // Filling the fields from a type must not count as editing it, or merely looking would bring
    // up the question on closing. The index in Lijst() is the same as in the name list.
    EXPECT_FALSE(form.Lijst().Kabeltype(1)->Modified);
    // The drawing holds the very object that the fields edit, not a copy that could fall behind.
    EXPECT_EQ(C<KabeltypeSectieView>("PaintBox")->Kabeltype(), form.ThisKabeltype());
    testutil::SaveScreenshot(form, QStringLiteral("fkabeltypeeditor"));
    // A circuit's type: shown read-only; a heat source shows no number of conductors.
    Select(6);
    EXPECT_FALSE(C<TDoubleEdit>("D_extEdit")->isEnabled());
    EXPECT_EQ(C<TDoubleEdit>("D_extEdit")->text(), QStringLiteral("200"));
    EXPECT_EQ(C<QComboBox>("N_condComboBox")->currentIndex(), -1);
    EXPECT_FALSE(C<QToolButton>("NaamWijzigenSpeedButton")->isEnabled());
    EXPECT_FALSE(C<QToolButton>("VerwijderenSpeedButton")->isEnabled());
    // Duplicating is allowed on a read-only type because it leaves that type alone and makes a
    // new, editable entry.
    EXPECT_TRUE(C<QToolButton>("DuplicerenSpeedButton")->isEnabled());
    testutil::SaveScreenshot(form, QStringLiteral("fkabeltypeeditor_alleen_lezen"));
    // Only looking: closing asks nothing.
    Click("SluitenButton");
    EXPECT_FALSE(form.isVisible());
    EXPECT_TRUE(messages.messages.empty());
}

TEST_F(KabeltypeEditor, ChoicesStoreMarkAndApplyTheirRules)
{
    // Set before Open, as the form works on copies. Starting from round gives a known state: the
    // field for round is on and the one for oval is off.
    KabeltypeLibrary[2]->CondConfig = ccRound;
    Open();
    Select(2); // three cores
    TKabeltype *type = form.ThisKabeltype();
    auto *diameter = C<TDoubleEdit>("d_condEdit");
    auto *ovaal = C<TDoubleEdit>("d_cond_maEdit");
    // Kept to show further on that switching a field off does not clear it.
    const QString diameterText = diameter->text();
    EXPECT_TRUE(diameter->isEnabled());
    EXPECT_FALSE(ovaal->isEnabled());
    // Leaving a field unchanged marks nothing.
    diameter->setFocus();
    C<TDoubleEdit>("D_extEdit")->setFocus();
    // Lets the loss of focus be handled fully before the mark is checked; a mark set late would
    // otherwise be missed.
    QApplication::processEvents();
    EXPECT_FALSE(type->Modified);

    // The shape decides which diameter fields can be used: oval turns d_condEdit off and
    // d_cond_maEdit and D_arm_miEdit on.
    Choose("CondConfigComboBox", 2); // "Ovaal"
    EXPECT_EQ(type->CondConfig, ccOval);
    EXPECT_TRUE(type->Modified);
    EXPECT_FALSE(diameter->isEnabled());
    EXPECT_EQ(diameter->text(), diameterText); // a disabled field keeps its value
    EXPECT_TRUE(ovaal->isEnabled());
    EXPECT_TRUE(C<TDoubleEdit>("D_arm_miEdit")->isEnabled());

    Choose("CondMatComboBox", 1); // aluminium: no wire type
    EXPECT_FALSE(C<QComboBox>("WiretypeComboBox")->isEnabled());
    Choose("OilDuctComboBox", 1); // "Intern"
    EXPECT_EQ(type->OilDuct, odInternal);
    EXPECT_TRUE(C<TDoubleEdit>("d_int_condEdit")->isEnabled());
    Choose("SheConfigComboBox", 4); // "Geribbeld"
    EXPECT_TRUE(C<TDoubleEdit>("D_ocEdit")->isEnabled());
    Choose("BedMatComboBox", 13);
    // The index chosen gives both the stored material and the tooltip, so the two must stay in the
    // same order.
    EXPECT_EQ(type->BedMat, imPaperMassIntGasPressure);
    EXPECT_EQ(C<QComboBox>("BedMatComboBox")->toolTip(),
              QStringLiteral("Papier, massa-geïmpregneerd, interne gasdruk"));
}

TEST_F(KabeltypeEditor, EmptyEntriesMarkAndChangeNothing)
{
    Open();
    Select(0);
    TKabeltype *type = form.ThisKabeltype();
    // Both old values are kept, because an empty entry has no value of its own to store: the type
    // is marked, yet its material or conductor type stays as it was.
    const TCondType condType = type->CondType;
    const TProtMat servMat = type->ServMat;
    Choose("CondTypeComboBox", 7);
    EXPECT_TRUE(type->Modified);
    EXPECT_EQ(type->CondType, condType);
    // Cleared so that the second choice has to set the mark itself.
    type->Modified = false;
    Choose("ServMatComboBox", 5);
    EXPECT_TRUE(type->Modified);
    EXPECT_EQ(type->ServMat, servMat);
}

// A single core is round: the refused shape is not stored and the list shows the old one.
TEST_F(KabeltypeEditor, OnlyRoundForASingleCore)
{
    Open();
    Select(0);
    TKabeltype *type = form.ThisKabeltype();
    // Entry 1 is a shape other than round, which a type with one core may not have.
    Choose("CondConfigComboBox", 1);
    ASSERT_EQ(messages.messages.size(), 1u);
    EXPECT_EQ(messages.messages[0].text,
              QStringLiteral("Alleen rond toegestaan voor eenaderig kabeltype."));
    EXPECT_EQ(messages.messages[0].type, MsgDlgType::Error);
    EXPECT_EQ(messages.messages[0].buttons, mb::OK);
    EXPECT_EQ(type->CondConfig, ccRound);
    // A refused choice is no change, so it must not lead to the question on closing.
    EXPECT_FALSE(type->Modified);
    // Choose had already moved the list to 1, so 0 here means that the form put it back.
    EXPECT_EQ(C<QComboBox>("CondConfigComboBox")->currentIndex(), 0);
    EXPECT_TRUE(C<TDoubleEdit>("d_condEdit")->isEnabled());
}

TEST_F(KabeltypeEditor, HintsComputeTheAreasThroughTheirFields)
{
    Open();
    Select(0);
    TKabeltype *type = form.ThisKabeltype();
    // pi x 0.65 x (30 - 0.65) = 59.9 mm2 (the insulation, 25 mm over it, fits inside).
    testutil::TypeInto(C<TDoubleEdit>("D_she_extEdit"), QStringLiteral("30"));
    // A comma is taken as the decimal sign when typed, while the fields themselves show a point,
    // as in 38.8.
    testutil::TypeInto(C<TDoubleEdit>("t_sheEdit"), QStringLiteral("0,65"));
    Click("A_sheHintButton");
    // The computed 59.93 is stored as exactly 60, so the value itself is rounded and not just its
    // text.
    EXPECT_EQ(type->A_she, 60.0);
    // The diameter typed just before is stored in the type as well, not only used for the sum.
    EXPECT_EQ(type->D_she_ext, 30.0);
    EXPECT_EQ(C<TDoubleEdit>("A_sheEdit")->text(), QStringLiteral("60"));
    EXPECT_TRUE(messages.messages.empty()) << messages.Texts().join('|').toStdString();

    // Without a diameter: the warning, nothing changed.
    const double tape = type->A_tape;
    Click("A_tapeHintButton");
    ASSERT_EQ(messages.messages.size(), 1u);
    EXPECT_EQ(messages.messages[0].text, QStringLiteral("Vul eerst de Dext in."));
    EXPECT_EQ(messages.messages[0].type, MsgDlgType::Warning);
    EXPECT_EQ(type->A_tape, tape);

    // An area beyond 10,000 is refused by its field (the cable made wide enough first).
    testutil::TypeInto(C<TDoubleEdit>("D_extEdit"), QStringLiteral("600"));
    // The 600 has to be in the type before 500 is typed for the sheath, which must fit inside the
    // cable; without leaving the field here the old outer diameter of 34 would still count.
    C<QWidget>("D_she_extEdit")->setFocus(); // leave the field
    QApplication::processEvents();
    testutil::TypeInto(C<TDoubleEdit>("D_she_extEdit"), QStringLiteral("500"));
    testutil::TypeInto(C<TDoubleEdit>("t_sheEdit"), QStringLiteral("20"));
    // pi x 20 x (500 - 20) is about 30,159 mm2, well over the limit of 10,000.
    Click("A_sheHintButton");
    ASSERT_EQ(messages.messages.size(), 2u);
    EXPECT_EQ(messages.messages[1].text,
              QStringLiteral("Oppervlakte: Waarde te groot. Maximaal 10000."));
    // The refused area reaches neither the type nor the field: both keep the 60 from the first
    // hint.
    EXPECT_EQ(type->A_she, 60.0);
    EXPECT_EQ(C<TDoubleEdit>("A_sheEdit")->text(), QStringLiteral("60"));
}

TEST_F(KabeltypeEditor, FieldsRefuseBadValues)
{
    Open();
    Select(0);
    TKabeltype *type = form.ThisKabeltype();
    struct Case {
        const char *field;
        const char *text;
        const char *message;
        double restore;
    };
    // One row for each kind of refusal: above the maximum, a fraction where a whole number is
    // needed, and below the minimum. The last column is the value the type has already, to put
    // back after the refusal.
    const Case cases[] = {
        {"D_extEdit", "1500", "De: Waarde te groot. Maximaal 1000.", 34},
        {"n_wireOrTapeEdit", "2,5", "Aantal: Ongeldige waarde.", 0},
        {"UnomEdit", "-5", "Unom: Waarde te klein. Minimaal 0.", 6000},
    };
    for (const Case &c : cases) {
        messages.messages.clear();
        testutil::TypeInto(C<QWidget>(c.field), QString::fromUtf8(c.text));
        // The check runs when the field is left, so the focus goes to a field that is not in the
        // table.
        C<QWidget>("t_2Edit")->setFocus(); // leave the field
        QApplication::processEvents();
        EXPECT_EQ(messages.Texts(), QStringList{QString::fromUtf8(c.message)}) << c.field;
        // A refused text stays in the field and would be refused again in the next round, so a
        // good value is put back. The field of whole numbers is another class and needs the other
        // cast.
        if (auto *real = qobject_cast<TDoubleEdit *>(C<QWidget>(c.field)))
            real->setValue(c.restore);
        else
            C<TLongIntEdit>(c.field)->setValue(static_cast<int>(c.restore));
    }
    // The refused values never got into the type.
    EXPECT_EQ(type->D_ext, 34.0);
    EXPECT_EQ(type->n_wireOrTape, 0);
    // A refused value keeps the entry and the form: neither switching nor closing goes on.
    messages.messages.clear();
    testutil::TypeInto(C<TDoubleEdit>("D_extEdit"), QStringLiteral("1500"));
    Select(1);
    EXPECT_EQ(form.ThisKabeltype(), type);
    // Choose had moved the list to 1; the form sets it back to 0, so that the name shown belongs
    // to the fields shown.
    EXPECT_EQ(Naam()->currentIndex(), 0);
    Click("SluitenButton");
    EXPECT_TRUE(form.isVisible());
    // Exactly two messages, one for the switch and one for the closing: a refusal is not reported
    // twice for one action.
    EXPECT_EQ(messages.Texts(),
              (QStringList{QStringLiteral("De: Waarde te groot. Maximaal 1000."),
                           QStringLiteral("De: Waarde te groot. Maximaal 1000.")}));
}

// An insulation thicker than the room between the conductor and the sheath, typed and left with
// the Tab key: refused with the fields named, the field shows the type's value again and keeps
// the focus, the type and its drawing unchanged; a thickness that fits goes in.
TEST_F(KabeltypeEditor, AnInsulationThatDoesNotFitIsRefused)
{
    Open();
    Select(1); // 12/20 kV 240 mm2: conductor 18.2 mm, sheath 33.4 mm and 0.8 mm thick
    TKabeltype *type = form.ThisKabeltype();
    auto *t1 = C<TDoubleEdit>("t_1Edit");
    // 18.2 + 2 x 20 = 58.2 mm is more than the 33.4 - 2 x 0.8 = 31.8 mm inside the sheath. The
    // thickest insulation that fits is (31.8 - 18.2) / 2 = 6.8 mm.
    testutil::TypeInto(t1, QStringLiteral("20"));
    QTest::keyClick(t1, Qt::Key_Tab);
    QApplication::processEvents();
    ASSERT_EQ(messages.messages.size(), 1u);
    EXPECT_EQ(messages.messages[0].text,
              QStringLiteral("t1: T1 te groot: 20, D_COND + 2 × T1 58.2 groter dan D_SHE_EXT - 2 × "
                             "T_SHE 31.8."));
    EXPECT_EQ(messages.messages[0].type, MsgDlgType::Error);
    EXPECT_EQ(type->t_1, 5.5);
    // The refused value may not leave a mark behind, or closing would ask about a type that has
    // not changed.
    EXPECT_FALSE(type->Modified);
    EXPECT_EQ(t1->text(), QStringLiteral("5.5"));
    EXPECT_EQ(QApplication::focusWidget(), t1);
    testutil::SaveScreenshot(form, QStringLiteral("fkabeltypeeditor_isolatie_past_niet"));

    messages.messages.clear();
    // 18.2 + 2 x 6.5 = 31.2 mm stays under 31.8, so this one is stored.
    testutil::TypeInto(t1, QStringLiteral("6,5"));
    QTest::keyClick(t1, Qt::Key_Tab);
    QApplication::processEvents();
    EXPECT_TRUE(messages.messages.empty())
        << messages.Texts().join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(type->t_1, 6.5);
    EXPECT_TRUE(type->Modified);
}

// A value typed and not yet left goes into its own type before anything else happens.
TEST_F(KabeltypeEditor, ATypedValueIsNeverLost)
{
    Open();
    Select(0);
    // Kept because ThisKabeltype() gives another type after the switch, and the typed value has to
    // be looked for in this one.
    TKabeltype *eerste = form.ThisKabeltype();
    testutil::TypeInto(C<TDoubleEdit>("D_extEdit"), QStringLiteral("41,5"));
    // The switch takes the focus from D_extEdit. Its value must be stored while entry 0 is still
    // the selected one; stored later, 41.5 would end up in entry 1.
    Select(1);
    EXPECT_EQ(eerste->D_ext, 41.5);
    EXPECT_TRUE(eerste->Modified);
    EXPECT_EQ(form.ThisKabeltype()->D_ext, 38.8);
    EXPECT_EQ(C<TDoubleEdit>("D_extEdit")->text(), QStringLiteral("38.8"));

    // Escape: the value is stored, then the question comes.
    testutil::TypeInto(C<TDoubleEdit>("t_1Edit"), QStringLiteral("6"));
    // The answer is laid ready first, since the question is asked while the key press is still
    // being handled.
    messages.answers = {mr::Yes};
    QTest::keyClick(C<TDoubleEdit>("t_1Edit"), Qt::Key_Escape);
    EXPECT_FALSE(form.isVisible());
    ASSERT_EQ(messages.messages.size(), 2u);
    // The count shows the order of steps: entry 0 was changed by the 41.5, and entry 1 counts only
    // if the 6 was stored before the question was made up.
    EXPECT_EQ(
        messages.messages[0].text,
        QStringLiteral("2 kabeltypen zijn gewijzigd.\n\nWilt u de wijzigingen overnemen in de "
                       "geheugenkabeltypenlijst?"));
    EXPECT_EQ(messages.messages[0].type, MsgDlgType::Confirmation);
    EXPECT_EQ(messages.messages[0].buttons, mb::Yes | mb::No);
    EXPECT_EQ(messages.messages[1].type, MsgDlgType::Information);
    EXPECT_EQ(messages.messages[1].text.count(QLatin1Char('\n')), 2);
    // Yes carries the copies over into the library, each to its own place.
    EXPECT_EQ(KabeltypeLibrary[0]->D_ext, 41.5);
    EXPECT_EQ(KabeltypeLibrary[1]->t_1, 6.0);
}

TEST_F(KabeltypeEditor, TheCloseBoxStoresTheFocusedFieldToo)
{
    Open();
    Select(2);
    // Read from the library, which No must leave untouched, and not from the form's copy.
    const double doga = KabeltypeLibrary[2]->Doga;
    testutil::TypeInto(C<TDoubleEdit>("DogaEdit"), QStringLiteral("27"));
    messages.answers = {mr::No};
    // Closes the window without a button or key, so nothing moves the focus first; the close
    // itself has to store the 27.
    form.close();
    EXPECT_FALSE(form.isVisible());
    ASSERT_EQ(messages.messages.size(), 1u);
    // One changed type gives the singular sentence, which also proves that the 27 reached the copy
    // before the question.
    EXPECT_TRUE(messages.messages[0].text.startsWith(QStringLiteral("1 Kabeltype is gewijzigd.")));
    EXPECT_EQ(KabeltypeLibrary[2]->Doga, doga); // No: the library as it was
}

TEST_F(KabeltypeEditor, EntriesAddDuplicateRenameAndDelete)
{
    Open(netwerk.get());
    Select(3); // circuit A's type, read-only
    Click("DuplicerenSpeedButton");
    // The duplicate is added at the end, at index 7, and selected at once; its name is that of the
    // entry with the circuit still in front.
    EXPECT_EQ(Naam()->currentText(),
              QStringLiteral("Circuit A.XLPE 12/20kV 1x240Al/25Cu (duplicaat)"));
    EXPECT_TRUE(C<TDoubleEdit>("D_extEdit")->isEnabled());
    EXPECT_TRUE(form.ThisKabeltype()->Modified);
    // The button asks for the name during the click, so the name must already be in the queue.
    namen = {QStringLiteral("XLPE 12/20kV 1x240Al/25Cu nieuw")};
    Click("NaamWijzigenSpeedButton");
    // The question proposes the present name of the entry, so that the user can change part of it.
    EXPECT_EQ(vragen, QStringList{QStringLiteral("Kabeltypenaam wijzigen|Naam|Circuit "
                                                 "A.XLPE 12/20kV 1x240Al/25Cu (duplicaat)")});
    EXPECT_EQ(Naam()->currentText(), QStringLiteral("XLPE 12/20kV 1x240Al/25Cu nieuw"));

    Click("ToevoegenSpeedButton");
    // Seven entries and the duplicate take 0 to 7, so the new type is at 8, with an empty name and
    // zeros.
    EXPECT_EQ(Naam()->currentIndex(), 8);
    EXPECT_EQ(Naam()->currentText(), QString());
    EXPECT_EQ(C<TDoubleEdit>("D_extEdit")->text(), QStringLiteral("0"));
    Click("VerwijderenSpeedButton");
    // After a removal no neighbour is selected in its place; the user has to choose again.
    EXPECT_EQ(Naam()->currentIndex(), -1);
    EXPECT_EQ(Naam()->count(), 8);
    EXPECT_EQ(form.ThisKabeltype(), nullptr);

    Select(0);
    Click("VerwijderenSpeedButton");
    messages.answers = {mr::Yes};
    Click("SluitenButton");
    ASSERT_FALSE(messages.messages.empty());
    // The two removed are the new type, although it never was in the library, and library entry 0;
    // the one changed is the renamed duplicate.
    EXPECT_EQ(messages.messages[0].text,
              QStringLiteral("2 kabeltypen zijn verwijderd.\n1 Kabeltype is gewijzigd.\n\nWilt u "
                             "de wijzigingen overnemen in de geheugenkabeltypenlijst?"));
    // Three, less the removed one, plus the duplicate. The circuits' own types were only shown and
    // do not go in.
    ASSERT_EQ(KabeltypeLibrary.size(), 3u);
    EXPECT_EQ(KabeltypeLibrary[0]->Naam, "XLPE 12/20kV 1x240Al/25Cu");
    EXPECT_EQ(KabeltypeLibrary[2]->Naam, "XLPE 12/20kV 1x240Al/25Cu nieuw");
    // The duplicate still has the diameter of circuit A's type: renaming changes the name alone.
    EXPECT_EQ(KabeltypeLibrary[2]->D_ext, 38.8);
}

// Names the library could not tell apart are refused when given, and a new type so named keeps
// the form open at Yes with that entry selected.
TEST_F(KabeltypeEditor, NamesTheLibraryCannotTellApartAreRefused)
{
    Open();
    Select(1);
    // An empty name, one with quotes, and one that differs from entry 0 only in capitals, so names
    // are compared without regard to case.
    for (const char *naam : {"", "Kabel 'oud'", "xlpe 6/10kv 1x240al/25cu"}) {
        messages.messages.clear();
        namen = {QString::fromUtf8(naam)};
        Click("NaamWijzigenSpeedButton");
        ASSERT_EQ(messages.messages.size(), 1u) << naam;
        EXPECT_EQ(messages.messages[0].type, MsgDlgType::Error);
        EXPECT_EQ(messages.messages[0].buttons, mb::Cancel);
        EXPECT_EQ(form.ThisKabeltype()->Naam, "XLPE 12/20kV 1x240Al/25Cu");
        EXPECT_EQ(Naam()->itemText(1), QStringLiteral("XLPE 12/20kV 1x240Al/25Cu"));
        EXPECT_FALSE(form.ThisKabeltype()->Modified);
    }

    // The new type has an empty name, which is accepted for now and checked only when the library
    // is to be written.
    Click("ToevoegenSpeedButton");
    // Another entry is selected on purpose: the check on closing has to find the new type and go
    // back to it, at index 3.
    Select(0);
    messages.messages.clear();
    messages.answers = {mr::Yes};
    Click("SluitenButton");
    EXPECT_TRUE(form.isVisible());
    // First the question, answered with Yes, then the refusal.
    ASSERT_EQ(messages.messages.size(), 2u);
    EXPECT_EQ(messages.messages[1].type, MsgDlgType::Error);
    EXPECT_EQ(Naam()->currentIndex(), 3);
    // The names are checked before anything is written, so a refusal leaves the whole library as
    // it was.
    EXPECT_EQ(KabeltypeLibrary.size(), 3u);
    namen = {QStringLiteral("Nieuwe kabel")};
    Click("NaamWijzigenSpeedButton");
    messages.answers = {mr::Yes};
    Click("SluitenButton");
    EXPECT_FALSE(form.isVisible());
    ASSERT_EQ(KabeltypeLibrary.size(), 4u);
    EXPECT_EQ(KabeltypeLibrary[3]->Naam, "Nieuwe kabel");
}

// The cross-section in a picture of the paint box's size: the outer diameter spans 608 of its
// 641 pixels; without an outer diameter the scale is 0.95 pixels per mm.
TEST(KabeltypeSectie, TheOuterDiameterSpans608Pixels)
{
    // Paints the type, saves the picture and returns the width in pixels of what is drawn on the
    // middle row. With nothing drawn it returns -641, which no check accepts.
    const auto breedte = [](const TKabeltype &type, const QString &screenshot) {
        QImage image(641, 641, QImage::Format_RGB32);
        // A new QImage has undefined contents, and the search below takes every pixel that is not
        // white as drawn.
        image.fill(Qt::white);
        {
            // The block ends the painter before the image is saved and read.
            QPainter painter(&image);
            PaintKabeltypeSectie(painter, &type);
        }
        testutil::SaveScreenshot(image, screenshot);
        int links = 641;
        int rechts = -1;
        for (int x = 0; x < 641; ++x) {
            // Row 320 is the middle of 641, where the width of a circle equals its diameter.
            if (image.pixel(x, 320) != qRgb(255, 255, 255)) {
                links = std::min(links, x);
                rechts = std::max(rechts, x);
            }
        }
        return rechts - links + 1;
    };
    TKabeltype zestig = testcables::Xlpe20kV240Al();
    // 608 pixels for 60 mm is about 10.1 pixels per mm; the margin of 2 leaves room for the drawn
    // edges.
    zestig.D_ext = 60;
    EXPECT_NEAR(breedte(zestig, QStringLiteral("fkabeltypeeditor_sectie")), 608, 2);
    TKabeltype zonder = testcables::Xlpe20kV240Al();
    zonder.D_ext = 0; // the screen of 33.4 mm is the widest layer left
    // 33.4 x 0.95 is about 31.7 pixels, far too narrow for a drawing scaled to fill the picture.
    EXPECT_NEAR(breedte(zonder, QStringLiteral("fkabeltypeeditor_sectie_zonder_de")), 33.4 * 0.95,
                2);
    QImage image(641, 641, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    // No type is a normal case, as when nothing is selected in the editor: the painter is left
    // usable and the middle stays white.
    PaintKabeltypeSectie(painter, nullptr);
    painter.end();
    EXPECT_EQ(image.pixel(320, 320), qRgb(255, 255, 255));
}

TEST_F(KabeltypeEditor, InEnglish)
{
    // Must come before the form is made and outlive it, hence the inner block. The fixture's own
    // form was built before the language changed, so this test makes another.
    const testutil::InEnglish english;
    {
        TKabeltypeEditorForm engels;
        engels.SetPorts(&messages, nullptr);
        engels.ActiveNetwerk = netwerk.get();
        testutil::ShowActive(engels);
        EXPECT_EQ(engels.windowTitle(), QStringLiteral("Cable type editor"));
        auto *naam = engels.findChild<QComboBox *>(QStringLiteral("NaamComboBox"));
        // Choose and C look in the fixture's form, so the choice is made by hand here, with the
        // signal that setCurrentIndex does not send.
        naam->setCurrentIndex(1);
        emit naam->activated(1);
        EXPECT_EQ(
            engels.findChild<QComboBox *>(QStringLiteral("CondConfigComboBox"))->currentText(),
            QStringLiteral("Round"));
        auto *de = engels.findChild<TDoubleEdit *>(QStringLiteral("D_extEdit"));
        testutil::TypeInto(de, QStringLiteral("1500"));
        engels.findChild<QWidget *>(QStringLiteral("t_2Edit"))->setFocus();
        QApplication::processEvents();
        EXPECT_EQ(messages.Texts(),
                  QStringList{QStringLiteral("De: Value too large. Maximum 1000.")});
        // The 1500 is replaced by a good value, so that the picture shows a normal form and
        // nothing is left to refuse.
        de->setValue(38.8);
        testutil::SaveScreenshot(engels, QStringLiteral("fkabeltypeeditor_en"));
        engels.hide();
    }
}

} // namespace
} // namespace kelvo
