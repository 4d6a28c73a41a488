/*
 * Checks the rules that turn the choices in a circuit or surroundings form into enabled and
 * visible fields and derived values, and the filter that lists cable types from a library. Each
 * test fills a plain struct or passes literals, calls the rule functions and compares the results,
 * so no state passes from one test to another. Within a test the struct is often changed step by
 * step: earlier choices stay in force until it is reset with {}, and the order of the steps
 * matters.
 */
#include "dialoglogic/circuitregels.h"
#include "dialoglogic/omgevingregels.h"
#include "model/calc.h"

#include <gtest/gtest.h>
#include <ostream>

namespace kelvo {
namespace {

// Sets just the fields that these tests depend on; the others keep what TKabeltype gives them. The
// voltage is in volts, so a 10 kV type takes 10000.0.
std::unique_ptr<TKabeltype> Type(const char *naam, double unom, int nCond, TInsMat insMat,
                                 bool voorkeur = false)
{
    auto t = std::make_unique<TKabeltype>();
    t->Naam = naam;
    t->Unom = unom;
    t->n_cond = nCond;
    t->InsMat = insMat;
    t->Voorkeur = voorkeur;
    return t;
}

// A library of a 1000 V one-core type, a preferred 150 kV one-core type, an HTPE one-core type,
// a two-core, a four-core and a 10 kV three-core type.
std::vector<std::unique_ptr<TKabeltype>> Library()
{
    // The expected lists in the table rely on this order. The preferred type stands second on
    // purpose: it can only come first in a list if the filter moves it there.
    std::vector<std::unique_ptr<TKabeltype>> lib;
    lib.push_back(Type("XLPE 0,6/1kV 1x150Al", 1000.0, 1, imXLPEUnfilled));
    lib.push_back(Type("XLPE 87/150kV 1x1200Al", 150000.0, 1, imXLPEFilled, true));
    lib.push_back(Type("HTPE 12/20kV 1x240Al", 20000.0, 1, imHTPE));
    lib.push_back(Type("PVC 2x16Cu", 500.0, 2, imPVC));
    lib.push_back(Type("PVC 4x95Cu", 600.0, 4, imPVC));
    lib.push_back(Type("Papier 6/10kV 3x95Cu", 10000.0, 3, imPaperMassImpregnated));
    return lib;
}

// The fields of the filter, then the names of the types it lists. The name filter is a plain
// pointer: with a std::string in each of the table's temporaries, GCC 12 takes that string for
// possibly uninitialised on the clean-up path of the long argument list (-Wmaybe-uninitialized).
struct FilterCase {
    const char *naam;
    // In the three number fields 0 means no restriction. Here 1 lists the two XLPE kinds and 2 the
    // HTPE and paper types.
    std::int32_t isolatie;
    // A choice and not a count: 1 asks for one core, 2 for three cores.
    std::int32_t aders;
    // Also the number of a choice: the 20 kV type falls under 3 and the 150 kV type under 5, while
    // 4 and 6 match nothing in this library.
    std::int32_t spanning;
    std::vector<std::string> names;

    KabeltypeFilter Filter() const
    {
        KabeltypeFilter f;
        f.NaamFilter = naam;
        f.IsolatieFilter = isolatie;
        f.AantalAdersFilter = aders;
        f.NominaleSpanningFilter = spanning;
        return f;
    }
};

// GoogleTest finds this function through the namespace of FilterCase and uses it to describe a
// failing case; without it the struct would be printed as raw bytes.
void PrintTo(const FilterCase &c, std::ostream *os)
{
    *os << "'" << c.naam << "' " << c.isolatie << " " << c.aders << " " << c.spanning;
}

class TypeFilter : public ::testing::TestWithParam<FilterCase> {};

TEST_P(TypeFilter, ListsTheRightTypesInOrder)
{
    // The library stays in a variable because the loop reads the listed types through plain
    // pointers.
    const auto lib = Library();
    std::vector<std::string> names;
    for (const TKabeltype *t : FilterKabeltypes(lib, GetParam().Filter())) {
        names.push_back(t->Naam);
    }
    EXPECT_EQ(names, GetParam().names);
}

// The name filter ignores case, as "xlpe" finds both XLPE types. "PVC" finds none although two
// names begin with it, since those types have two and four cores.
INSTANTIATE_TEST_SUITE_P(
    Table, TypeFilter,
    ::testing::Values(
        // Preferred first, each group in library order; two- and four-core types never.
        FilterCase{"",
                   0,
                   0,
                   0,
                   {"XLPE 87/150kV 1x1200Al", "XLPE 0,6/1kV 1x150Al", "HTPE 12/20kV 1x240Al",
                    "Papier 6/10kV 3x95Cu"}},
        // Both bounds count: exactly 1000 V is below 1 kV and in 1 to 12 kV.
        FilterCase{"", 0, 0, 1, {"XLPE 0,6/1kV 1x150Al"}},
        FilterCase{"", 0, 0, 2, {"XLPE 0,6/1kV 1x150Al", "Papier 6/10kV 3x95Cu"}},
        FilterCase{"", 0, 0, 3, {"HTPE 12/20kV 1x240Al"}}, FilterCase{"", 0, 0, 4, {}},
        FilterCase{"", 0, 0, 5, {"XLPE 87/150kV 1x1200Al"}}, FilterCase{"", 0, 0, 6, {}},
        FilterCase{"", 1, 0, 0, {"XLPE 87/150kV 1x1200Al", "XLPE 0,6/1kV 1x150Al"}},
        FilterCase{"", 2, 0, 0, {"HTPE 12/20kV 1x240Al", "Papier 6/10kV 3x95Cu"}},
        FilterCase{"",
                   0,
                   1,
                   0,
                   {"XLPE 87/150kV 1x1200Al", "XLPE 0,6/1kV 1x150Al", "HTPE 12/20kV 1x240Al"}},
        FilterCase{"", 0, 2, 0, {"Papier 6/10kV 3x95Cu"}},
        FilterCase{"xlpe", 0, 0, 0, {"XLPE 87/150kV 1x1200Al", "XLPE 0,6/1kV 1x150Al"}},
        FilterCase{"PVC", 0, 0, 0, {}}));

TEST(CircuitRegels, MaxCondTempByInsulation)
{
    // The two limits differ so that mixing up filled and unfilled XLPE would fail the test. Other
    // insulation may have no limit at all, so a caller has to test the result before using it.
    TCalculationOptions calc = DefaultCalculationOptions();
    calc.MaxCondTemp.XLPEUnfilled = 90;
    calc.MaxCondTemp.XLPEFilled = 88;
    auto t = Type("x", 1000, 1, imXLPEUnfilled);
    EXPECT_EQ(CircuitMaxCondTemp(calc, *t), 90);
    t->InsMat = imXLPEFilled;
    EXPECT_EQ(CircuitMaxCondTemp(calc, *t), 88);
    t->InsMat = imBitumenJute;
    EXPECT_FALSE(CircuitMaxCondTemp(calc, *t).has_value());
    t->InsMat = imNone;
    EXPECT_FALSE(CircuitMaxCondTemp(calc, *t).has_value());
}

TEST(CircuitRegels, BuriedInAirAndNoLaying)
{
    CircuitKeuzes k;
    k.typeGekozen = true;
    k.nCond = 1;
    k.grondConfigGekozen = true;
    k.grondConfig = cSingleFlat;
    k.buried = true;
    CircuitRegels r = BepaalCircuitRegels(k);
    EXPECT_TRUE(r.positieEnabled);
    EXPECT_TRUE(r.grondConfigEnabled);
    EXPECT_TRUE(r.kabelafstandEnabled);
    EXPECT_TRUE(r.inBuisEnabled);
    EXPECT_FALSE(r.luchtVisible);
    EXPECT_TRUE(r.fasevolgordeEnabled);
    EXPECT_TRUE(r.bondingEnabled);

    // Buried and in air are separate flags: going from one to the other means clearing the first
    // and setting the second.
    k.buried = false;
    k.inAir = true;
    r = BepaalCircuitRegels(k);
    EXPECT_FALSE(r.positieEnabled);
    EXPECT_FALSE(r.grondConfigEnabled);
    EXPECT_FALSE(r.kabelafstandEnabled);
    EXPECT_FALSE(r.inBuisEnabled);
    EXPECT_TRUE(r.luchtVisible);
    EXPECT_FALSE(r.groepenVisible);
    k.luchtConfig = caGroups;
    EXPECT_TRUE(BepaalCircuitRegels(k).groepenVisible);

    // Neither flag is set now, while the ground and air configurations are still filled in. The
    // group fields must vanish all the same, so a configuration left behind has no effect without
    // its way of laying.
    k.inAir = false;
    r = BepaalCircuitRegels(k);
    EXPECT_FALSE(r.positieEnabled);
    EXPECT_FALSE(r.luchtVisible);
    EXPECT_FALSE(r.groepenVisible);
    EXPECT_FALSE(r.inBuisEnabled);
}

TEST(CircuitRegels, ThreeCoreAndSingleCoreRules)
{
    CircuitKeuzes k;
    k.typeGekozen = true;
    k.nCond = 3;
    k.buried = true;
    k.bondingGekozen = true;
    k.bonding = bNonIdealCrossbonded;
    CircuitRegels r = BepaalCircuitRegels(k);
    EXPECT_FALSE(r.bondingEnabled);
    EXPECT_FALSE(r.fasevolgordeEnabled);
    EXPECT_FALSE(r.grondConfigEnabled);
    EXPECT_FALSE(r.minorSectiesVisible);
    // The bonding choice is unchanged, so the number of cores alone makes the minor sections
    // appear.
    k.nCond = 1;
    EXPECT_TRUE(BepaalCircuitRegels(k).minorSectiesVisible);
    k.grondConfigGekozen = true;
    // In trefoil neither phase order nor spacing can be chosen, whereas the flat configuration in
    // the test above allows both.
    k.grondConfig = cSingleTrefoil;
    r = BepaalCircuitRegels(k);
    EXPECT_FALSE(r.fasevolgordeEnabled);
    EXPECT_FALSE(r.kabelafstandEnabled);
    // No type chosen: nothing of a single-core circuit.
    k.typeGekozen = false;
    EXPECT_FALSE(BepaalCircuitRegels(k).bondingEnabled);
}

TEST(CircuitRegels, DuctRules)
{
    CircuitKeuzes k;
    k.buried = true;
    k.inBuis = false;
    EXPECT_FALSE(BepaalCircuitRegels(k).buisVisible);
    EXPECT_FALSE(BepaalCircuitRegels(k).alleKabelsInEenBuisEnabled);
    k.inBuis = true;
    k.grondConfigGekozen = true;
    k.grondConfig = cSingleFlat;
    EXPECT_TRUE(BepaalCircuitRegels(k).buisVisible);
    // Can be cleared in any configuration, ticked only in trefoil.
    EXPECT_FALSE(BepaalCircuitRegels(k).alleKabelsInEenBuisEnabled);
    // The tick itself keeps the box enabled here. Otherwise one set in trefoil could not be
    // removed after a change to flat.
    k.alleKabelsInEenBuis = true;
    EXPECT_TRUE(BepaalCircuitRegels(k).alleKabelsInEenBuisEnabled);
    k.alleKabelsInEenBuis = false;
    k.grondConfig = cSingleTrefoil;
    EXPECT_TRUE(BepaalCircuitRegels(k).alleKabelsInEenBuisEnabled);
}

TEST(CircuitRegels, TopToCentre)
{
    // Trefoil adds 108 for a second argument of 100, where the others add the 100 itself. Results
    // are whole numbers, as 1000.4 giving 1000 shows, so an exact comparison works.
    EXPECT_EQ(BovenNaarCentrum(1000.0, 100.0, cSingleTrefoil), 1108.0);
    EXPECT_EQ(BovenNaarCentrum(1000.0, 100.0, cSingleFlat), 1100.0);
    EXPECT_EQ(BovenNaarCentrum(1000.0, 100.0, cThreeCore), 1100.0);
    EXPECT_EQ(BovenNaarCentrum(1000.4, 0.0, cNone), 1000.0);
}

TEST(OmgevingRegels, DryingAndRadiation)
{
    OmgevingKeuzes k;
    OmgevingEnables e = BepaalOmgevingEnables(k);
    EXPECT_FALSE(e.grondtemperatuur || e.grondweerstand || e.gedeeltelijk || e.voorkomen ||
                 e.luchttemperatuur || e.intensiteit);
    // Item 1 is partial drying and item 2 is drying avoided, as the tests of LeesLay and
    // UitdrogingItem below confirm. Each enables its own field besides the shared ones.
    k.uitdroging = 1;
    e = BepaalOmgevingEnables(k);
    EXPECT_TRUE(e.grondtemperatuur);
    EXPECT_TRUE(e.gedeeltelijk);
    EXPECT_FALSE(e.grondweerstand);
    EXPECT_FALSE(e.voorkomen);
    k.uitdroging = 2;
    e = BepaalOmgevingEnables(k);
    EXPECT_TRUE(e.grondweerstand);
    EXPECT_TRUE(e.voorkomen);
    k = {};
    k.zonJa = true;
    e = BepaalOmgevingEnables(k);
    EXPECT_TRUE(e.luchttemperatuur);
    EXPECT_TRUE(e.intensiteit);
    k = {};
    k.zonNee = true;
    EXPECT_FALSE(BepaalOmgevingEnables(k).intensiteit);

    k = {};
    // Without a choice of filling there is no result, and reading through an empty optional is
    // undefined. The calls with -> therefore come after a choice is made.
    EXPECT_FALSE(BepaalVullingEnables(k).has_value());
    k.vullingGeen = true;
    EXPECT_TRUE(BepaalVullingEnables(k)->perimeter);
    EXPECT_FALSE(BepaalVullingEnables(k)->zandweerstand);
    k.vullingGeen = false;
    k.vullingZand = true;
    EXPECT_TRUE(BepaalVullingEnables(k)->zandweerstand);
}

TEST(OmgevingRegels, BlockedSwitching)
{
    // With true as second argument a circuit can only change within its own group: drying and sand
    // on one side, sun and none on the other. A circuit with no lay yet is free to take any of the
    // four.
    SchakelEnables e = BepaalSchakelEnables(lBurriedPartialDrying, true);
    EXPECT_TRUE(e.uitdroging);
    EXPECT_TRUE(e.zand);
    EXPECT_FALSE(e.zoninstraling);
    EXPECT_FALSE(e.geen);
    e = BepaalSchakelEnables(lSolar, true);
    EXPECT_FALSE(e.uitdroging);
    EXPECT_FALSE(e.zand);
    EXPECT_TRUE(e.zoninstraling);
    EXPECT_TRUE(e.geen);
    e = BepaalSchakelEnables(lNone, true);
    EXPECT_TRUE(e.uitdroging && e.zand && e.zoninstraling && e.geen);
    e = BepaalSchakelEnables(lSolar, false);
    EXPECT_TRUE(e.uitdroging && e.zand && e.zoninstraling && e.geen);
}

TEST(OmgevingRegels, LayFromTheChoices)
{
    OmgevingKeuzes k;
    EXPECT_EQ(LeesLay(k, lNone), lNone);
    k.uitdroging = 1;
    // A choice made in the form wins over the lay passed in, even when that belongs to the other
    // group.
    EXPECT_EQ(LeesLay(k, lSolar), lBurriedPartialDrying);
    k = {};
    k.zonJa = true;
    EXPECT_EQ(LeesLay(k, lBurriedNoDrying), lSolar);
    k = {};
    k.zonNee = true;
    EXPECT_EQ(LeesLay(k, lBurriedNoDrying), lNoSolar);
    // The way back from a lay to the list item; a lay that is no drying choice gives -1.
    EXPECT_EQ(UitdrogingItem(lBurriedAvoidDrying), 2);
    EXPECT_EQ(UitdrogingItem(lNoSolar), -1);
}

TEST(OmgevingRegels, LayersEmptyRowsSkippedIncompleteRowsNamed)
{
    // Comma and point both serve as decimal sign, and blanks around a number are ignored. Rows are
    // numbered from 1, so 0 can mean that no row is wrong.
    LagenLezing l = LeesLagen({{"500", "1,2"}, {"", ""}, {" 1000.5 ", "0.8"}, {" ", ""}});
    EXPECT_EQ(l.fouteRij, 0);
    ASSERT_EQ(l.lagen.size(), 2u);
    EXPECT_DOUBLE_EQ(l.lagen[0].Rho, 1.2);
    EXPECT_DOUBLE_EQ(l.lagen[1].Dikte, 1000.5);
    EXPECT_EQ(LeesLagen({{"500", "1"}, {"300", ""}}).fouteRij, 2);
    EXPECT_EQ(LeesLagen({{"-5", "1"}}).fouteRij, 1);
    EXPECT_EQ(LeesLagen({{"0", "1"}}).fouteRij, 1);
    EXPECT_EQ(LeesLagen({{"abc", "1"}}).fouteRij, 1);
    // Rows 2 and 3 are both incomplete; the first one is reported.
    EXPECT_EQ(LeesLagen({{"5", "1"}, {"", "x"}, {"1", ""}}).fouteRij, 2);
    // Searching backwards from position 0 can only match at the start, so the rest of the message
    // is left open.
    EXPECT_EQ(OnvolledigeLaagTekst(3).rfind("Laag 3: ", 0), 0u);
}

} // namespace
} // namespace kelvo
