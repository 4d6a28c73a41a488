// Attribute names and codes, naming objects of the location, and reading attributes.

#include "base/localesettings.h"
#include "macro/macroattributes.h"
#include "macro/macroerrors.h"
#include "macro/macroeval.h"
#include "macro_testutil.h"
#include "model/data.h"
#include "model/opties.h"
#include "model/vocab.h"

#include <cmath>
#include <gtest/gtest.h>

namespace kelvo {
namespace {

using macrotest::ContextOn;
using macrotest::Fixture;

// Checks how macro text such as CIRCUIT('K1').CURRENT turns into an attribute code, an object and
// a value. The first tests call the code, table and object lookups directly; the later ones go
// through Reader, which evaluates a whole expression on its own Fixture, so that lookup and
// reading work together. Outputs start from marked values, so that a call which leaves its output
// alone can be told from one which fills it. Tests that read Location, Options or System first set
// them as variables, because ContextOn does not. Code folds two outputs into one number: the code
// on success, the negated error otherwise.
std::int32_t Code(std::string_view name)
{
    // Neither start value can pass for a correct answer: if AttributeCode left both alone, the
    // check below would fail, and a code of -1 equals no expected value.
    std::int32_t code = -1;
    std::int32_t err = -1;
    AttributeCode(name, code, err);
    // A failure must also put the code at 0, so callers may test either output.
    EXPECT_EQ(err == 0, code != 0) << name;
    return err == 0 ? code : -err;
}

TEST(AttributeCode, NamesAndCodes)
{
    EXPECT_EQ(Code("circuit.current"), 26029);
    EXPECT_EQ(Code("CIRCUIT.CURRENT"), 26029);
    EXPECT_EQ(Code("CIRCUIT.CURRENTS"), -41);
    // An unknown family and a member without a family give the same error as an unknown member,
    // 41.
    EXPECT_EQ(Code("KABEL.X"), -41);
    EXPECT_EQ(Code("CURRENT"), -41);
    // Scaling codes run with the year number: 61020 + n for n from 0 to 30, so SCALING30 is 61050.
    // Without a number the name means year 0.
    EXPECT_EQ(Code("LOADGROWTH.SCALING"), 61020);
    EXPECT_EQ(Code("LOADGROWTH.SCALING0"), 61020);
    EXPECT_EQ(Code("LOADGROWTH.SCALING30"), 61050);
    EXPECT_EQ(Code("LOADGROWTH.SCALING31"), -41);
    // Growth codes are 61060 + n, but n starts at 1: GROWTH30 is 61090, GROWTH0 does not exist,
    // and the name without a number means GROWTH1.
    EXPECT_EQ(Code("LOADGROWTH.GROWTH"), 61061);
    EXPECT_EQ(Code("LOADGROWTH.GROWTH1"), 61061);
    EXPECT_EQ(Code("LOADGROWTH.GROWTH30"), 61090);
    EXPECT_EQ(Code("LOADGROWTH.GROWTH0"), -41);
    EXPECT_EQ(Code("circuit.#horizontal"), 26020);
    EXPECT_EQ(Code("CIRCUIT.MINORLENGTH3"), 26037);
    EXPECT_EQ(Code("CIRCUIT.OBJECT2"), 26062);
    EXPECT_EQ(Code("CIRCUIT.T_DUCT"), 26515);
    // A member belongs to its family: NR can be read of a circuit or a load behaviour, but a
    // selection has none.
    EXPECT_EQ(Code("SELECTION.NR"), -41);
    EXPECT_EQ(Code("SELECTION.#OBJECTS"), 62011);
    EXPECT_EQ(Code("SYSTEM.TIMESTAMP"), 1003);
    EXPECT_EQ(Code("ENVIRONMENT.TRENCHPERIMETER"), 4024);
    EXPECT_EQ(Code("SHEET.COLOR"), 63012);
}

TEST(AttributeCode, SettersOfTheTable)
{
    // The result is used without a null test, so a code that drops out of the table stops the test
    // program here instead of giving a failed check.
    EXPECT_EQ(FindMacroAttribute(26029)->Setter, asReal);
    EXPECT_TRUE(FindMacroAttribute(26029)->CalculationInput);
    EXPECT_EQ(FindMacroAttribute(26002)->Setter, asNone);
    EXPECT_EQ(FindMacroAttribute(26017)->Setter, asEnumKeyword);
    EXPECT_FALSE(FindMacroAttribute(26017)->CalculationInput);
    EXPECT_EQ(FindMacroAttribute(4001)->Setter, asLayKeyword);
    EXPECT_EQ(FindMacroAttribute(60011)->Setter, asSmallInteger);
    // SCALING and SCALING0 share this code; the table gives back the name without the number.
    EXPECT_EQ(FindMacroAttribute(61020)->Naam, "LOADGROWTH.SCALING");
    // A code outside the table gives a null pointer, so callers with a code from elsewhere must
    // test for it.
    EXPECT_EQ(FindMacroAttribute(12345), nullptr);
}

TEST(ObjectAttributeCode, FamilyFromTheObject)
{
    // The member name comes without a family here; the kind of object supplies it, so the same
    // NAME is 62002 on a selection and an error on a line.
    Fixture f;
    auto member = [](std::string_view m, const ModelObject *o) {
        std::int32_t code = -1;
        std::int32_t err = -1;
        ObjectAttributeCode(m, o, code, err);
        return err == 0 ? code : -err;
    };
    EXPECT_EQ(member("current", f.k1), 26029);
    // A line has no family of attributes and ends in the same error as a null object.
    EXPECT_EQ(member("NAME", f.l1), -41);
    EXPECT_EQ(member("NAME", nullptr), -41);
    EXPECT_EQ(member("FILENAME", f.netwerk.get()), 3001);
    EXPECT_EQ(member("LAY", f.netwerk->Omgeving.get()), 4001);
    // System and options are no objects of the location, so each is recognised by its own marker
    // pointer.
    EXPECT_EQ(member("DATE", MacroSystemMarker()), 1001);
    EXPECT_EQ(member("VERSION", MacroOptionsMarker()), 2010);
    EXPECT_EQ(member("NAME", f.alle), 62002);
    EXPECT_EQ(member("COMMENT", f.sheet), 63011);
    EXPECT_EQ(member("CURRENT", f.alle), -41);
}

TEST(FindMacroObject, KindWordsAndNames)
{
    Fixture f;
    auto find = [&f](std::string_view kind, std::string_view name, std::int32_t &err) {
        // A pointer that is not null and is never followed: a failed lookup that forgot to clear
        // its output would return it and fail the comparison with nullptr.
        ModelObject *o = reinterpret_cast<ModelObject *>(1);
        FindMacroObject(*f.netwerk, kind, name, o, err);
        return o;
    };
    std::int32_t err = -1;
    EXPECT_EQ(find("circuit", "K1", err), f.k1);
    EXPECT_EQ(err, 0);
    // Kind words match in either case, as "circuit" did above, but object names are compared
    // exactly.
    EXPECT_EQ(find("CIRCUIT", "k1", err), nullptr);
    EXPECT_EQ(err, meObjectNietGevonden);
    EXPECT_EQ(find("CIRCUIT", "K3", err), nullptr); // deleted
    EXPECT_EQ(find("CIRCUIT", "L1", err), nullptr); // a line
    EXPECT_EQ(find("ENVIRONMENT", "", err), f.netwerk->Omgeving.get());
    EXPECT_EQ(find("SELECTION", "Alle", err), f.alle);
    EXPECT_EQ(find("SHEET", "Blad 1", err), f.sheet);
    // The fixture adds no load behaviour or growth; these names lead to the built-in entries with
    // index 0, compared by address, so an equal copy would not do.
    EXPECT_EQ(find("LOADBEHAVIOUR", "Default", err), BuiltInGedrag(0));
    EXPECT_EQ(find("LOADGROWTH", "Geen", err), BuiltInGroei(0));
    // K1 exists, yet BRANCH does not find it: the kind word has to be one that can name an object.
    EXPECT_EQ(find("BRANCH", "K1", err), nullptr);
    EXPECT_EQ(err, meObjectNietGevonden);
    EXPECT_EQ(find("OBJECT", "K1", err), nullptr);
}

// Reads an attribute by name (no object) through the evaluator.
struct Reader {
    // Must stay declared before the context, whose initializer takes the location and sheet from
    // it; members are initialized in order of declaration.
    Fixture f;
    ContextOn on{*f.netwerk, f.sheet};

    TTypedValue Read(std::string_view expression, std::int32_t &err)
    {
        // The evaluator leaves its output alone on an error, so this text coming back shows that
        // nothing was written.
        TTypedValue v = TTypedValue::Text("untouched");
        EvaluateMacroExpression(on.context, expression, v, err);
        return v;
    }
};

TEST(GetAttributeValue, CircuitsByNameAndState)
{
    Reader r;
    std::int32_t err = -1;
    EXPECT_EQ(r.Read("CIRCUIT('K1').CURRENT", err).Real, 100.0);
    EXPECT_EQ(err, 0);
    EXPECT_EQ(r.Read("CIRCUIT('K3').CURRENT", err).Txt, "untouched"); // deleted
    // Within an expression a name that is not found gives this error, not the meObjectNietGevonden
    // of the direct lookup.
    EXPECT_EQ(err, meAttribuutObject);
    EXPECT_EQ(r.Read("circuit('k1').current", err).Txt, "untouched"); // other case
    EXPECT_EQ(err, meAttribuutObject);
    EXPECT_EQ(r.Read("CIRCUIT('K1').SELECTED", err).Bool, true);
    EXPECT_EQ(r.Read("CIRCUIT('K2').SELECTED", err).Bool, false);
    EXPECT_EQ(r.Read("CIRCUIT('K1').LIVE", err).Bool, true);
    EXPECT_EQ(r.Read("CIRCUIT('K1').ALIVE", err).Bool, true);
    EXPECT_EQ(r.Read("CIRCUIT('K1').ACTIVE", err).Bool, true);
    EXPECT_EQ(r.Read("CIRCUIT('K1').DELETED", err).Bool, false);
    EXPECT_EQ(r.Read("CIRCUIT('K1').SHEETS", err).Txt, "Blad 1");
    EXPECT_EQ(r.Read("CIRCUIT('K1').MAINSORT", err).Real, 2.0);
    EXPECT_EQ(r.Read("CIRCUIT('K1').SORT", err).Txt, "CIRCUIT");
    EXPECT_EQ(r.Read("CIRCUIT('K1').CABLETYPENAME", err).Txt, "XLPE 6/10kV 1x240Al/25Cu");
    EXPECT_EQ(r.Read("CIRCUIT('K1').NR", err).Real, 1.0);
    // The fixture sets no depth or minor length; these are the values a newly made circuit has.
    EXPECT_EQ(r.Read("CIRCUIT('K2').DEPTH", err).Real, 1000.0);
    EXPECT_EQ(r.Read("CIRCUIT('K2').MINORLENGTH2", err).Real, 1000.0);
    EXPECT_EQ(r.Read("CIRCUIT('K2').BONDING", err).Txt, GetBondingKeyword(r.f.k2->Bonding));
    EXPECT_EQ(r.Read("CIRCUIT('K2').RESULT", err).Txt, "NO");

    // A deleted circuit held in a variable is read.
    SetMacroVariable(r.on.context.Variables, "c", opSet, TTypedValue::Object(r.f.k3), err);
    EXPECT_EQ(r.Read("c.CURRENT", err).Real, 300.0);
    EXPECT_EQ(r.Read("c.DELETED", err).Bool, true);
    EXPECT_EQ(r.Read("c.ACTIVE", err).Bool, false);
    // The sheet names come from presentations that are not deleted, and the one K3 has is deleted.
    EXPECT_EQ(r.Read("c.SHEETS", err).Txt, "");
}

TEST(GetAttributeValue, SelectionsAndParticulars)
{
    Reader r;
    auto second = CreateSelectie();
    second->Naam = "B";
    second->ZelmarObjecten = {r.f.k1};
    auto gone = CreateSelectie();
    gone->Naam = "Weg";
    gone->Deleted = true;
    gone->ZelmarObjecten = {r.f.k1};
    r.f.alle->Naam = "A";
    r.f.netwerk->SelectieLijst.push_back(std::move(second));
    r.f.netwerk->SelectieLijst.push_back(std::move(gone));
    r.f.k1->Bijzonderheden = {"ID=12", "Straat=Dorpsweg"};
    std::int32_t err = -1;
    // Names follow the order of the selection list, joined by "; ". "Weg" holds K1 as well but is
    // deleted, so it is left out.
    EXPECT_EQ(r.Read("CIRCUIT('K1').SELECTIONS", err).Txt, "A; B");
    EXPECT_EQ(r.Read("CIRCUIT('K2').SELECTIONS", err).Txt, "A");
    EXPECT_EQ(r.Read("CIRCUIT('K1').SPECIFICS", err).Txt, "ID=12; Straat=Dorpsweg");
    // The count takes in the line L1 beside the two circuits.
    EXPECT_EQ(r.Read("SELECTION('A').#OBJECTS", err).Real, 3.0);
    EXPECT_EQ(r.Read("SELECTION('A').SORT", err).Txt, "SELECTION");
    r.f.alle->ZelmarObjecten = {r.f.k2};
    EXPECT_EQ(r.Read("CIRCUIT('K1').SELECTIONS", err).Txt, "B");
    // Index 1 is "B". What remains is "A", which now holds just K2, and the deleted "Weg", so K1
    // is in no live selection.
    r.f.netwerk->SelectieLijst.erase(r.f.netwerk->SelectieLijst.begin() + 1);
    EXPECT_EQ(r.Read("CIRCUIT('K1').SELECTIONS", err).Txt, "");
}

TEST(GetAttributeValue, ResultsNeedACalculation)
{
    Reader r;
    std::int32_t err = -1;
    SetMacroVariable(r.on.context.Variables, "x", opSet, TTypedValue::Number(7), err);
    // Starts at 7 to show that a result which is not available leaves the caller's number as it
    // was.
    TTypedValue v = TTypedValue::Number(7);
    EvaluateMacroExpression(r.on.context, "CIRCUIT('K1').T_CONDUCTOR", v, err);
    EXPECT_EQ(err, meAttribuutNietBeschikbaar);
    EXPECT_EQ(v.Real, 7.0);

    r.f.k1->Results = std::make_unique<TResults>();
    r.f.k1->Results->T_Geleider[0] = 71.5;
    r.f.k1->Results->T_Buis[0] = 40.0;
    // The circuit and the location each keep their own set of result kinds, and RESULT reads the
    // set of the object asked; the context's ResultKind then decides which kind counts.
    r.f.k1->Resultaten.include(bTemp);
    r.f.netwerk->Resultaten.include(bTemp);
    r.on.context.ResultKind = bTemp;
    EXPECT_EQ(r.Read("CIRCUIT('K1').T_CONDUCTOR", err).Real, 71.5);
    EXPECT_EQ(r.Read("CIRCUIT('K1').T_DUCT", err).Real, 40.0);
    EXPECT_EQ(r.Read("CIRCUIT('K1').RESULT", err).Txt, "TEMP");
    r.Read("Location.RESULT", err); // no variable Location here
    EXPECT_EQ(err, meOnbekendeVariabele);
    SetMacroVariable(r.on.context.Variables, "Location", opSet,
                     TTypedValue::Object(r.f.netwerk.get()), err);
    EXPECT_EQ(r.Read("Location.RESULT", err).Txt, "TEMP");
    r.on.context.ResultKind = bStroom;
    // The location still has temperatures, but the run now looks for currents, so RESULT says NO
    // until the set holds bStroom.
    EXPECT_EQ(r.Read("Location.RESULT", err).Txt, "NO");
    EXPECT_EQ(r.Read("CIRCUIT('K1').RESULT", err).Txt, "NO");
    r.f.k1->Resultaten = {bStroom};
    EXPECT_EQ(r.Read("CIRCUIT('K1').RESULT", err).Txt, "CURRENT");
    EXPECT_EQ(r.Read("CIRCUIT('K1').T_CONDUCTOR", err).Real, 71.5);
}

TEST(GetAttributeValue, LoadDataAndSheets)
{
    Reader r;
    auto groei = CreateGroei(r.f.netwerk.get());
    groei->Naam = "Stad";
    // Different values at both ends of the arrays, 0 and 30 here and 1 and 30 for the growth,
    // would show a shift by one in the index.
    groei->Schaling[0] = 1.5;
    groei->Schaling[30] = 2.5;
    groei->Groei[1] = 3.0;
    groei->Groei[30] = -1.0;
    groei->GroeiSoort = bgLineair;
    r.f.netwerk->GroeiLijst.push_back(std::move(groei));
    r.f.sheet->Commentaar = {"eerste", "tweede"};
    r.f.sheet->Kleur = 255;
    std::int32_t err = -1;
    EXPECT_EQ(r.Read("LOADGROWTH('Stad').SCALING", err).Real, 1.5);
    EXPECT_EQ(r.Read("LOADGROWTH('Stad').SCALING0", err).Real, 1.5);
    EXPECT_EQ(r.Read("LOADGROWTH('Stad').SCALING30", err).Real, 2.5);
    EXPECT_EQ(r.Read("LOADGROWTH('Stad').GROWTH", err).Real, 3.0);
    EXPECT_EQ(r.Read("LOADGROWTH('Stad').GROWTH30", err).Real, -1.0);
    EXPECT_EQ(r.Read("LOADGROWTH('Stad').GROWTHSORT", err).Real, 1.0);
    EXPECT_EQ(r.Read("LOADGROWTH('Stad').MAINSORT", err).Real, -1.0);
    EXPECT_EQ(r.Read("LOADBEHAVIOUR('Default').CONSTANTP", err).Real, 100.0);
    EXPECT_EQ(r.Read("LOADBEHAVIOUR('Default').NR", err).Real, 0.0);
    EXPECT_EQ(r.Read("LOADBEHAVIOUR('Default').SORT", err).Txt, "LOADBEHAVIOUR");
    EXPECT_EQ(r.Read("SHEET('Blad 1').COMMENT", err).Txt, "eerste; tweede");
    EXPECT_EQ(r.Read("SHEET('Blad 1').COLOR", err).Real, 255.0);
    EXPECT_EQ(r.Read("SHEET('Blad 1').NAME", err).Txt, "Blad 1");
    r.Read("SHEET('Blad 2').NAME", err);
    EXPECT_EQ(err, meAttribuutObject);
}

TEST(GetAttributeValue, LocationEnvironmentOptionsSystem)
{
    Reader r;
    std::int32_t err = -1;
    SetMacroVariable(r.on.context.Variables, "Location", opSet,
                     TTypedValue::Object(r.f.netwerk.get()), err);
    EXPECT_EQ(r.Read("Location.FILENAME", err).Txt, "");
    EXPECT_EQ(r.Read("Location.FILEPATH", err).Txt, "");
    EXPECT_EQ(r.Read("Location.FILEDIR", err).Txt, "");
    r.f.netwerk->FileNaam = "/data/locaties/net.kln";
    r.f.netwerk->Eigenschappen->Klant = "Netbeheer";
    EXPECT_EQ(r.Read("Location.FILENAME", err).Txt, "net.kln");
    // FILEPATH keeps the closing slash and FILEDIR drops it, so a macro can join FILEPATH and
    // FILENAME directly.
    EXPECT_EQ(r.Read("Location.FILEPATH", err).Txt, "/data/locaties/");
    EXPECT_EQ(r.Read("Location.FILEDIR", err).Txt, "/data/locaties");
    EXPECT_EQ(r.Read("Location.CLIENT", err).Txt, "Netbeheer");

    r.f.netwerk->Omgeving->ThetaAmb_Ondergronds = 12.5;
    r.f.netwerk->Omgeving->HSol = 1000;
    r.f.netwerk->Omgeving->Geul.CableInTrough = true;
    // There is one environment per location, so the name between the brackets is ignored, be it
    // 'x' or empty.
    EXPECT_EQ(r.Read("ENVIRONMENT('x').GROUNDTEMPERATURE", err).Real, 12.5);
    EXPECT_EQ(r.Read("ENVIRONMENT('').INTENSITY", err).Real, 1000.0);
    EXPECT_EQ(r.Read("ENVIRONMENT('').CABLESINTRENCH", err).Bool, true);
    EXPECT_EQ(r.Read("ENVIRONMENT('').LAY", err).Txt, GetLayKeyword(r.f.netwerk->Omgeving->Lay));

    // An environment held in a variable reads as the run's own.
    auto other = NieuwNetwerk();
    other->Omgeving->ThetaAmb_Ondergronds = 99;
    SetMacroVariable(r.on.context.Variables, "e", opSet, TTypedValue::Object(other->Omgeving.get()),
                     err);
    EXPECT_EQ(r.Read("e.GROUNDTEMPERATURE", err).Real, 12.5);

    SetMacroVariable(r.on.context.Variables, "Options", opSet,
                     TTypedValue::Object(MacroOptionsMarker()), err);
    SetMacroVariable(r.on.context.Variables, "System", opSet,
                     TTypedValue::Object(MacroSystemMarker()), err);
    EXPECT_EQ(r.Read("Options.VERSION", err).Txt, AppVersionText);
    const double stamp = r.Read("System.TIMESTAMP", err).Real;
    EXPECT_EQ(err, 0);
    EXPECT_GE(stamp, 0.0);
    // The clock cannot be predicted, so the test checks the range alone: a day has 24 * 3600 =
    // 86400 seconds.
    EXPECT_LT(stamp, 86400.0);
    EXPECT_FALSE(r.Read("System.DATE", err).Txt.empty());
    EXPECT_FALSE(r.Read("System.TIME", err).Txt.empty());
}

TEST(MacroDates, FormatsOfTheRegionalSettings)
{
    LocaleSettings nl;
    nl.dateSeparator = '-';
    nl.shortDateFormat = "d-m-yyyy";
    nl.timeSeparator = ':';
    ScopedLocaleSettings locale(nl);
    // Dates are day numbers counted from 30 December 1899, with the time as the fraction: 45292 is
    // 1 January 2024 and 45292.5 is noon that day.
    EXPECT_EQ(FormatShortDate(45292), "1-1-2024");
    EXPECT_EQ(FormatMacroDateTime(45292.5), "1-1-2024 12:00:00");
    // A whole number prints without a time, so midnight cannot be told from a date alone.
    EXPECT_EQ(FormatMacroDateTime(45292), "1-1-2024");
    TDateTime v = 0;
    ASSERT_TRUE(TryParseMacroDateTime("1-1-2024 6:30", v));
    // 6:30 is 6.5 of 24 hours, about 0.2708 of a day. A time without a date, as below, gives the
    // bare fraction: 18 / 24 = 0.75.
    EXPECT_NEAR(v, 45292.0 + 6.5 / 24, 1e-9);
    ASSERT_TRUE(TryParseMacroDateTime("18:00", v));
    EXPECT_NEAR(v, 0.75, 1e-12);
    EXPECT_FALSE(TryParseMacroDateTime("morgen", v));
    LocaleSettings us;
    us.dateSeparator = '/';
    us.shortDateFormat = "mm/dd/yy";
    ScopedLocaleSettings locale2(us);
    // The doubled letters pad with a zero and "yy" keeps two digits of the year.
    EXPECT_EQ(FormatShortDate(45292), "01/01/24");
}

} // namespace
} // namespace kelvo
