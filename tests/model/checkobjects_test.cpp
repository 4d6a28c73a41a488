// The checks of the environment and of the other objects of a location.

#include "check_fixture.h"
#include "model/check.h"
#include "model/data.h"
#include "model/kopie.h"
#include "model/naming.h"
#include "model/netutils.h"
#include "model/nieuw.h"

#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace kelvo {
namespace {

// ---------------------------------------------------------------------------------------------
// The environment

class OmgevingCheckTest : public CheckTestBase {
protected:
    bool Check(bool repair) { return CheckOmgeving(omgeving, report, repair); }

    std::unique_ptr<TNetwerk> netwerk = NieuwNetwerk();
    TOmgeving *omgeving = netwerk->Omgeving.get();
    std::string report;
};

TEST_F(OmgevingCheckTest, TroughFillingFollowsTheLaying)
{
    omgeving->Lay = lSolar;
    omgeving->Geul.CableInTrough = true;
    omgeving->Geul.TroughFilling = tfSandFilled;
    EXPECT_FALSE(Check(false));
    EXPECT_EQ(report, "Omgeving: Geulvulling niet goed; ");
    EXPECT_EQ(omgeving->Geul.TroughFilling, tfSandFilled);

    EXPECT_TRUE(Check(true));
    EXPECT_EQ(report, "Omgeving: Geulvulling niet goed; ");
    EXPECT_EQ(omgeving->Geul.TroughFilling, tfUnFilled);

    omgeving->Lay = lBurriedPartialDrying;
    EXPECT_TRUE(Check(true));
    EXPECT_EQ(omgeving->Geul.TroughFilling, tfSandFilled);

    omgeving->Geul.TroughFilling = tfNone;
    EXPECT_TRUE(Check(false));
    EXPECT_EQ(report, "");
}

TEST_F(OmgevingCheckTest, DuctBankOnlyWhenBuried)
{
    omgeving->Buisbank.Aanwezig = true; // dimensions all 0
    for (TLay lay : {lNoSolar, lNone}) {
        omgeving->Lay = lay;
        for (bool repair : {false, true}) {
            EXPECT_FALSE(Check(repair));
            EXPECT_EQ(report, "Omgeving: Buisbank niet mogelijk.; ");
            EXPECT_EQ(omgeving->Buisbank.Y, 0);
        }
    }
}

TEST_F(OmgevingCheckTest, DuctBankDimensions)
{
    omgeving->Lay = lBurriedNoDrying;
    omgeving->Buisbank = {true, 100, 200000, 50, 1.0};
    EXPECT_FALSE(Check(false));
    EXPECT_EQ(report, "Omgeving: Buisbankdiepte te klein: 100, minimaal 250; ");

    EXPECT_TRUE(Check(true));
    EXPECT_EQ(omgeving->Buisbank.Y, 250);
    EXPECT_EQ(omgeving->Buisbank.Width, 100000);
    EXPECT_EQ(omgeving->Buisbank.Height, 100);

    EXPECT_FALSE(CheckOmgeving(nullptr, report, true));
    EXPECT_EQ(report, "Omgeving niet toegekend; ");
}

// Values no formula can use: refused without repair, kept with it (no repair rule exists for
// them) and reported by the checks of the calculation.
TEST_F(OmgevingCheckTest, ValuesNoCalculationCanUse)
{
    struct Row {
        const char *name;
        std::function<void(TOmgeving &)> change;
        std::string phrases;
        bool steadyState; // also refused by the steady-state calculation
    };
    const std::vector<Row> rows{
        {"negative ground resistivity", [](TOmgeving &o) { o.RhoGround = -1.0; },
         "Grondweerstand te klein: -1, moet groter zijn dan 0; ", true},
        {"no wet resistivity",
         [](TOmgeving &o) {
             o.Lay = lBurriedPartialDrying;
             o.RhoWet = 0.0;
         },
         "Grondweerstand van natte grond te klein: 0, moet groter zijn dan 0; ", true},
        {"no dry resistivity",
         [](TOmgeving &o) {
             o.Lay = lBurriedPartialDrying;
             o.RhoDry = 0.0;
         },
         "Grondweerstand van droge grond te klein: 0, moet groter zijn dan 0; ", true},
        {"isotherm at the ground temperature",
         [](TOmgeving &o) {
             o.Lay = lBurriedPartialDrying;
             o.ThetaX_Gedeeltelijk = 15.0;
         },
         "Kritische isotherm te klein: 15, moet groter zijn dan 15; ", true},
        {"trough filling",
         [](TOmgeving &o) {
             o.Geul.CableInTrough = true;
             o.Geul.RhoFilling = 0.0;
         },
         "Grondweerstand van het zand te klein: 0, moet groter zijn dan 0; ", true},
        {"duct bank",
         [](TOmgeving &o) {
             o.Buisbank = {true, 1000, 1000, 1000, -0.5};
         },
         "Thermische weerstand van de buisbank te klein: -0.5, moet groter zijn dan 0; ", true},
        {"negative frequency", [](TOmgeving &o) { o.freq = -50.0; },
         "Frequentie te klein: -50, moet groter zijn dan 0; ", true},
        {"no diffusivity", [](TOmgeving &o) { o.Warmtediffusiviteit = 0.0; },
         "Warmtediffusiviteit te klein: 0, moet groter zijn dan 0; ", false},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        auto net = NieuwNetwerk();
        TOmgeving &o = *net->Omgeving;
        o.Lay = lBurriedNoDrying;
        row.change(o);
        EXPECT_FALSE(CheckOmgeving(&o, report, false));
        EXPECT_EQ(report, "Omgeving: " + row.phrases);
        EXPECT_TRUE(CheckOmgeving(&o, report, true));
        std::string phrases;
        EXPECT_FALSE(CheckOmgevingWaarden(o, phrases));
        EXPECT_EQ(phrases, row.phrases);
        phrases.clear();
        EXPECT_EQ(CheckOmgevingVoorBerekening(o, phrases), !row.steadyState);
        EXPECT_EQ(phrases, row.steadyState ? row.phrases : "");
    }

    // Values of another laying are not the calculation's business; the frequency always is.
    auto net = NieuwNetwerk();
    TOmgeving &o = *net->Omgeving;
    o.Lay = lNoSolar;
    o.RhoGround = 0.0;
    o.RhoWet = 0.0;
    EXPECT_TRUE(CheckOmgeving(&o, report, false)) << report;
    o.freq = 0.0;
    EXPECT_FALSE(CheckOmgeving(&o, report, false));
    EXPECT_EQ(report, "Omgeving: Frequentie te klein: 0, moet groter zijn dan 0; ");
}

// ---------------------------------------------------------------------------------------------
// The other objects

using ObjectCheckTest = CheckTestBase;

TEST_F(ObjectCheckTest, SheetChain)
{
    TSheet sheet;
    std::string report;
    EXPECT_FALSE(CheckSheet(&sheet, report, true)); // number 0: the name is not tested
    EXPECT_EQ(report, "Blad  [0]: Nr te klein: 0, minimaal 1; ");
    EXPECT_EQ(sheet.Naam, "");

    sheet.Nr = 1;
    EXPECT_FALSE(CheckSheet(&sheet, report, false));
    EXPECT_EQ(report, "Blad  [1]: Naam is leeg; ");
    EXPECT_TRUE(CheckSheet(&sheet, report, true));
    EXPECT_EQ(sheet.Naam.size(), 6u);

    sheet.Naam = "o'neill";
    EXPECT_FALSE(CheckSheet(&sheet, report, false));
    EXPECT_EQ(report, "Blad o'neill [1]: Naam bevat quote(s); ");
}

TEST_F(ObjectCheckTest, LoadBehaviourShares)
{
    TGedrag gedrag;
    gedrag.Nr = 3;
    gedrag.Naam = "Piek";
    gedrag.ConstP = 120;
    std::string report;
    EXPECT_FALSE(CheckGedrag(&gedrag, report, false));
    EXPECT_EQ(report, "Belastingsgedrag Piek [3]: Const.P te groot: 120, maximaal 100; ");
    EXPECT_TRUE(CheckGedrag(&gedrag, report, true));
    EXPECT_EQ(gedrag.ConstP, 100);

    gedrag.Nr = 1000;
    EXPECT_FALSE(CheckGedrag(&gedrag, report, true)); // numbers are never repaired
    EXPECT_EQ(report, "Belastingsgedrag Piek [1000]: Nr te groot: 1000, maximaal 999; ");
}

TEST_F(ObjectCheckTest, GrowthSweepReportsEveryValue)
{
    TGroei groei;
    groei.Nr = 0;
    groei.Naam = "Stad";
    for (int i = 0; i <= 30; ++i) {
        groei.Schaling[i] = 1.0;
    }
    groei.Schaling[5] = 12;
    groei.Groei[7] = -150;
    std::string report;
    EXPECT_FALSE(CheckGroei(&groei, report, false, false));
    EXPECT_EQ(report, "Belastinggroei Stad [0]: Nr te klein: 0, minimaal 1; "
                      "Schaling5 te groot: 12, maximaal 10; Groei7 te klein: -150, minimaal -99; ");

    groei.Nr = 1;
    EXPECT_TRUE(CheckGroei(&groei, report, true, true));
    EXPECT_EQ(report, "");
    EXPECT_EQ(groei.Schaling[5], 10);
    EXPECT_EQ(groei.Groei[7], -99);
}

TEST_F(ObjectCheckTest, ProfileKinds)
{
    struct Case {
        std::int16_t soort;
        bool expected;
        std::string phrases;
    };
    const std::vector<Case> cases{
        {-24, true, ""},
        {-289, true, ""},
        {-865, true, ""},
        {-3456, true, ""},
        {0, true, ""},
        {250, true, ""},
        {-25, false, "Onbekend soort; "},
        {-864, true, ""},
        {251, false, "Soort te groot: 251, maximaal 250; "},
        {-5000, false, "Soort te klein: -5000, minimaal -3456; Onbekend soort; "},
    };
    auto patroon = CreatePatroon(nullptr);
    patroon->Nr = 2;
    patroon->Naam = "Winter";
    for (const Case &c : cases) {
        patroon->PatroonType->Soort = c.soort;
        std::string report;
        EXPECT_EQ(CheckPatroon(patroon.get(), report, false, true), c.expected) << c.soort;
        EXPECT_EQ(report, c.phrases) << c.soort;
    }

    patroon->PatroonType->Soort = 24;
    patroon->PatroonType->Naam = "dag's";
    std::string report;
    EXPECT_FALSE(CheckPatroon(patroon.get(), report, false, false));
    EXPECT_EQ(report, "Profiel Winter [2]: Profieltype bevat quote(s); ");
}

TEST(ProfileKindValues, FiveMinuteLayoutsLieOneBeyondTheirCount)
{
    const std::vector<std::pair<std::int32_t, std::int32_t>> cases{
        {0, 0},      {250, 250},  {-24, 24}, {-289, 288}, {-288, 288},
        {-865, 864}, {-864, 864}, {251, -1}, {-25, -1},   {-5000, -1},
    };
    for (const auto &[soort, waarden] : cases) {
        EXPECT_EQ(PatroonSoortAantalWaarden(soort), waarden) << soort;
        EXPECT_EQ(IsBekendPatroonSoort(soort), waarden >= 0) << soort;
    }
}

TEST_F(ObjectCheckTest, TextsDuctBanksAndLegends)
{
    auto tekst = CreateTekst(nullptr);
    tekst->Nr = 0;
    tekst->Tekst = {"", "   "};
    std::string report;
    EXPECT_FALSE(CheckTekst(tekst.get(), report, false));
    EXPECT_EQ(report, "Tekst [0]: Tekst leeg; ");
    tekst->Tekst = {"Noord"};
    EXPECT_FALSE(CheckTekst(tekst.get(), report, true));
    EXPECT_EQ(report, "Nr te klein: 0, minimaal 1; ");
    tekst->Nr = 10000;
    EXPECT_FALSE(CheckTekst(tekst.get(), report, false));
    EXPECT_EQ(report, "Tekst Noord [10000]: Nr te groot: 10000, maximaal 9999; ");
    tekst->Nr = 3;
    EXPECT_TRUE(CheckTekst(tekst.get(), report, false));
    EXPECT_EQ(report, "");

    auto buisbank = CreateBuisbank(nullptr);
    buisbank->Naam = "Zuid";
    EXPECT_FALSE(CheckBuisbank(buisbank.get(), report));
    EXPECT_EQ(report, "Buisbank Zuid [0]: Nr te klein: 0, minimaal 1; ");

    auto legenda = CreateLegenda(nullptr);
    legenda->Nr = 2;
    legenda->Rijen = 0;
    EXPECT_FALSE(CheckLegenda(legenda.get(), report, false, false));
    EXPECT_EQ(report, "Legenda [2]: Aantal rijen te klein: 0, minimaal 1; ");
    EXPECT_TRUE(CheckLegenda(legenda.get(), report, true, false));
    EXPECT_EQ(legenda->Rijen, 1);
    legenda->Kolommen = 12;
    EXPECT_TRUE(CheckLegenda(legenda.get(), report, true, false));
    EXPECT_EQ(legenda->Kolommen, 9);
}

TEST_F(ObjectCheckTest, MissingObjects)
{
    struct Case {
        std::function<bool(std::string &)> check;
        std::string report;
    };
    const std::vector<Case> cases{
        {[](std::string &r) { return CheckSheet(nullptr, r, true); }, "Blad niet toegekend; "},
        {[](std::string &r) { return CheckGedrag(nullptr, r, true); },
         "Belastingsgedrag niet toegekend; "},
        {[](std::string &r) { return CheckGroei(nullptr, r, true, true); },
         "Belastinggroei niet toegekend; "},
        {[](std::string &r) { return CheckPatroon(nullptr, r, true, true); },
         "Profiel niet toegekend; "},
        {[](std::string &r) { return CheckTekst(nullptr, r, true); }, "Tekst niet toegekend; "},
        {[](std::string &r) { return CheckBuisbank(nullptr, r); }, "Buisbank niet toegekend; "},
        {[](std::string &r) { return CheckLegenda(nullptr, r, true, true); },
         "Legenda niet toegekend; "},
    };
    for (const Case &c : cases) {
        std::string report = "eerder";
        EXPECT_FALSE(c.check(report));
        EXPECT_EQ(report, c.report);
    }
}

} // namespace
} // namespace kelvo
