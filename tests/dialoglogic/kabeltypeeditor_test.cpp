// The cable type editor without widgets: the lists both ways, the rules, the hints, the copies
// of the library and of a location's circuits, the question on closing and the take-over.

#include "cabletypes.h"
#include "dialoglogic/kabeltypeeditor.h"
#include "locationfile/loadnetwerk.h"
#include "model/nieuw.h"
#include "typelib/typeutil.h"

#include <cmath>
#include <gtest/gtest.h>
#include <iterator>
#include <random>

namespace kelvo {
namespace {

std::unique_ptr<TKabeltype> Type(TKabeltype type)
{
    return std::make_unique<TKabeltype>(std::move(type));
}

std::vector<std::unique_ptr<TKabeltype>> Library()
{
    std::vector<std::unique_ptr<TKabeltype>> library;
    library.push_back(Type(testcables::Xlpe10kV240Al()));
    library.push_back(Type(testcables::Xlpe20kV240Al()));
    library.push_back(Type(testcables::Pvc1kV4x95Cu()));
    return library;
}

std::vector<std::string> Names(const KabeltypeEditorLijst &lijst)
{
    std::vector<std::string> names;
    for (const EditorEntry &e : lijst.Entries())
        names.push_back(e.Kabeltype->Naam);
    return names;
}

// ---- lists ---------------------------------------------------------------------------------

// Every entry that stores a value shows as itself again, starting from a type of other values.
TEST(KabeltypeEditorLijsten, EveryEntryComesBackAsItself)
{
    for (EditorLijst lijst : EditorLijsten) {
        const auto entries = EditorLijstEntries(lijst);
        for (int i = 0; i < static_cast<int>(entries.size()); ++i) {
            if (entries[static_cast<std::size_t>(i)].Waarde < 0)
                continue;
            for (int start = 0; start < static_cast<int>(entries.size()); ++start) {
                TKabeltype k;
                EditorLijstStore(lijst, start, k);
                ASSERT_TRUE(EditorLijstStore(lijst, i, k));
                EXPECT_EQ(EditorLijstIndex(lijst, k), i)
                    << static_cast<int>(lijst) << " entry " << i << " from " << start;
            }
        }
    }
    EXPECT_EQ(EditorLijstEntries(EditorLijst::InsMat).size(), 18u);
    EXPECT_EQ(EditorLijstEntries(EditorLijst::BedMat).size(), 18u);
}

TEST(KabeltypeEditorLijsten, EntriesStoreTheValuesOfTheirTexts)
{
    struct Case {
        EditorLijst lijst;
        int index;
        std::function<bool(const TKabeltype &)> stored;
    };
    const Case cases[] = {
        {EditorLijst::NCond, 1, [](const TKabeltype &k) { return k.n_cond == 3; }},
        {EditorLijst::SheMat, 0, [](const TKabeltype &k) { return k.SheMat == samNone; }},
        {EditorLijst::SheMat, 1, [](const TKabeltype &k) { return k.SheMat == samLead; }},
        {EditorLijst::ArmMat, 6, [](const TKabeltype &k) { return k.ArmMat == samCopper; }},
        {EditorLijst::OilDuct, 0, [](const TKabeltype &k) { return k.OilDuct == odNone; }},
        {EditorLijst::OilDuct, 3, [](const TKabeltype &k) { return k.OilDuct == odDuctless; }},
        {EditorLijst::ArmConfig, 0, [](const TKabeltype &k) { return k.ArmConfig == acNone; }},
        {EditorLijst::ArmType, 3, [](const TKabeltype &k) { return k.ArmType == atMixed; }},
        {EditorLijst::ArmLay, 2, [](const TKabeltype &k) { return k.ArmLay == alMediumLay; }},
        {EditorLijst::PipeMat, 0, [](const TKabeltype &k) { return k.PipeMat == pmNone; }},
        {EditorLijst::BedMat, 17, [](const TKabeltype &k) { return k.BedMat == imNone; }},
        {EditorLijst::WireType, 3, [](const TKabeltype &k) { return k.WireType == 3; }},
    };
    for (const Case &c : cases) {
        TKabeltype k;
        k.PipeMat = pmAluminium;
        k.OilDuct = odExternal;
        ASSERT_TRUE(EditorLijstStore(c.lijst, c.index, k));
        EXPECT_TRUE(c.stored(k)) << static_cast<int>(c.lijst) << " " << c.index;
    }
}

// n_cond 0 (a heat source) or 2 and wire type 7 show no entry; the empty last entries of
// "Opbouw" and of the outer sheath store nothing.
TEST(KabeltypeEditorLijsten, ValuesWithoutEntryAndEmptyEntries)
{
    TKabeltype k = testcables::Pvc1kV4x95Cu();
    for (int n : {0, 2}) {
        k.n_cond = n;
        EXPECT_EQ(EditorLijstIndex(EditorLijst::NCond, k), -1) << n;
    }
    k.WireType = 7;
    EXPECT_EQ(EditorLijstIndex(EditorLijst::WireType, k), -1);
    EXPECT_TRUE(EditorLijstShowsNoEntry(EditorLijst::NCond));
    EXPECT_TRUE(EditorLijstShowsNoEntry(EditorLijst::WireType));
    EXPECT_FALSE(EditorLijstShowsNoEntry(EditorLijst::CondType));

    const TKabeltype before = k;
    EXPECT_FALSE(EditorLijstStore(EditorLijst::CondType, 7, k));
    EXPECT_FALSE(EditorLijstStore(EditorLijst::ServMat, 5, k));
    EXPECT_FALSE(EditorLijstStore(EditorLijst::ServMat, 6, k));
    EXPECT_EQ(k.CondType, before.CondType);
    EXPECT_EQ(k.ServMat, before.ServMat);
    EXPECT_EQ(EditorLijstEntries(EditorLijst::CondType)[7].Tekst, "");
    EXPECT_EQ(EditorLijstEntries(EditorLijst::ServMat)[5].Tekst, "");
}

// ---- fields and rules ----------------------------------------------------------------------

TEST(KabeltypeEditorVelden, EveryFieldHasItsControlAndLimit)
{
    EXPECT_EQ(EditorVelden().size(), 30u);
    const EditorVeld *unom = FindEditorVeld("UnomEdit");
    ASSERT_NE(unom, nullptr);
    EXPECT_EQ(unom->Max, 1000000.0);
    const EditorVeld *de = FindEditorVeld("D_extEdit");
    ASSERT_NE(de, nullptr);
    EXPECT_EQ(de->SpeakingName, "De"); // no name of its own: its label
    EXPECT_EQ(FindEditorVeld("A_condEdit")->Whole, &TKabeltype::A_cond);
    EXPECT_EQ(FindEditorVeld("A_tapeEdit")->Max, 10000.0);
    EXPECT_EQ(FindEditorVeld("NietBestaand"), nullptr);
}

TEST(KabeltypeEditorVelden, OnlyAChangedValueIsStoredAndMarks)
{
    TKabeltype k = testcables::Xlpe10kV240Al();
    const EditorVeld &de = *FindEditorVeld("D_extEdit");
    EXPECT_FALSE(EditorVeldStore(de, k.D_ext, k));
    EXPECT_FALSE(k.Modified);
    EXPECT_TRUE(EditorVeldStore(de, 41.5, k));
    EXPECT_EQ(k.D_ext, 41.5);
    EXPECT_TRUE(k.Modified);
    const EditorVeld &n = *FindEditorVeld("n_wireOrTapeEdit");
    EXPECT_TRUE(EditorVeldStore(n, 48.0, k));
    EXPECT_EQ(k.n_wireOrTape, 48);
    EXPECT_EQ(EditorVeldWaarde(n, k), 48.0);
}

// The 12/20 kV 1x630 Al type: a conductor of 29.8 mm, a sheath of 45.2 mm outside and
// 0.9 mm thick, a cable of 51 mm. An insulation that does not fit between the conductor and the
// sheath is refused with the fields named; up to the room there is (6.8 mm) it goes in.
TEST(KabeltypeEditorVelden, AnInsulationThatDoesNotFitIsRefused)
{
    TKabeltype k = testcables::Xlpe240AlCu25("XLPE 12/20kV 1x630Al/35Cu", 12000.0, 5.5, 45.2, 51.0);
    k.d_cond = 29.8;
    k.t_she = 0.9;
    const EditorVeld &t1 = *FindEditorVeld("t_1Edit");
    EXPECT_EQ(EditorVeldBezwaar(t1, 20.0, k),
              "T1 te groot: 20, D_COND + 2 × T1 69.8 groter dan D_SHE_EXT - 2 × T_SHE 43.4.");
    for (const double fits : {0.0, 5.5, 6.8}) {
        EXPECT_EQ(EditorVeldBezwaar(t1, fits, k), "") << fits;
    }
    EXPECT_NE(EditorVeldBezwaar(t1, 6.9, k), "");
    // Narrowing the sheath or the cable round the insulation is refused the same way.
    EXPECT_NE(EditorVeldBezwaar(*FindEditorVeld("D_she_extEdit"), 40.0, k).find("T1 te groot"),
              std::string::npos);
    EXPECT_NE(EditorVeldBezwaar(*FindEditorVeld("t_sheEdit"), 3.0, k).find("T1 te groot"),
              std::string::npos);
    EXPECT_NE(EditorVeldBezwaar(*FindEditorVeld("d_condEdit"), 40.0, k).find("T1 te groot"),
              std::string::npos);
    // A layer that shrinks outward is refused with the field too small.
    EXPECT_EQ(EditorVeldBezwaar(*FindEditorVeld("D_extEdit"), 44.0, k),
              "D_EXT te klein: 44, kleiner dan D_SHE_EXT 45.2.");
    // A type already out of order takes any value, so that it can be mended field by field.
    k.D_ext = 40.0;
    EXPECT_EQ(EditorVeldBezwaar(t1, 20.0, k), "");
}

// Random edits of the diameters and thicknesses, each taken only without an objection: the type
// never reaches layers that contradict each other, and every value that keeps them sound is
// taken (the editor refuses nothing that fits).
TEST(KabeltypeEditorVelden, EditsNeverLeaveTheLayersContradicting)
{
    const char *fields[] = {"d_condEdit", "t_1Edit", "D_she_extEdit", "t_sheEdit", "D_extEdit"};
    std::mt19937 rng(1120);
    std::uniform_int_distribution<std::size_t> pick(0, std::size(fields) - 1);
    std::uniform_real_distribution<double> value(0.0, 60.0);
    for (int run = 0; run < 20; ++run) {
        TKabeltype k = testcables::Xlpe20kV240Al();
        int taken = 0;
        for (int edit = 0; edit < 200; ++edit) {
            const EditorVeld &veld = *FindEditorVeld(fields[pick(rng)]);
            const double v = std::round(value(rng) * 10.0) / 10.0;
            const std::string bezwaar = EditorVeldBezwaar(veld, v, k);
            TKabeltype trial = k;
            EditorVeldStore(veld, v, trial);
            const double insulated = trial.d_cond + 2.0 * trial.t_1;
            const bool sound =
                (trial.d_cond == 0.0 || trial.D_she_ext == 0.0 ||
                 trial.d_cond <= trial.D_she_ext) &&
                (trial.D_she_ext == 0.0 || trial.D_ext == 0.0 || trial.D_she_ext <= trial.D_ext) &&
                (trial.d_cond == 0.0 || trial.D_ext == 0.0 || trial.d_cond <= trial.D_ext) &&
                (trial.d_cond == 0.0 || trial.t_1 == 0.0 ||
                 ((trial.D_she_ext == 0.0 ||
                   insulated <= trial.D_she_ext - 2.0 * trial.t_she + 1e-3) &&
                  (trial.D_ext == 0.0 || insulated <= trial.D_ext + 1e-3)));
            EXPECT_EQ(bezwaar.empty(), sound)
                << veld.Control << " " << v << ": " << bezwaar << " (run " << run << ")";
            if (bezwaar.empty()) {
                k = trial;
                ++taken;
            }
        }
        EXPECT_GT(taken, 20);
    }
}

TEST(KabeltypeEditorRegels, DependentFieldsFollowTheirLists)
{
    TKabeltype k;
    k.CondConfig = ccRound;
    k.CondMat = cmCu;
    k.OilDuct = odInternal;
    k.SheConfig = scCorrugated;
    EditorRegels r = BepaalEditorRegels(k);
    EXPECT_TRUE(r.Diameter);
    EXPECT_FALSE(r.Ovaal);
    EXPECT_TRUE(r.Draadtype);
    EXPECT_TRUE(r.Di);
    EXPECT_TRUE(r.Ribbels);
    k.CondConfig = ccOval;
    k.CondMat = cmAl;
    k.OilDuct = odNone;
    k.SheConfig = scSeparate;
    r = BepaalEditorRegels(k);
    EXPECT_FALSE(r.Diameter);
    EXPECT_TRUE(r.Ovaal);
    EXPECT_FALSE(r.Draadtype);
    EXPECT_FALSE(r.Di);
    EXPECT_FALSE(r.Ribbels);
    k.CondConfig = ccSector;
    r = BepaalEditorRegels(k);
    EXPECT_FALSE(r.Diameter);
    EXPECT_FALSE(r.Ovaal);
}

TEST(KabeltypeEditorRegels, OnlyRoundForOneCore)
{
    TKabeltype k;
    k.n_cond = 1;
    EXPECT_FALSE(VormGeweigerd(k, 0));
    EXPECT_TRUE(VormGeweigerd(k, 1));
    EXPECT_TRUE(VormGeweigerd(k, 2));
    k.n_cond = 3;
    EXPECT_FALSE(VormGeweigerd(k, 1));
    k.n_cond = 0;
    EXPECT_FALSE(VormGeweigerd(k, 2));
}

TEST(KabeltypeEditorHints, AreasFromTheDiameters)
{
    struct Case {
        double dSheExt, tShe, dArmInt, dArmExt;
        const char *sheWarning;
        double sheArea;
        const char *tapeWarning;
        double tapeArea;
    };
    const Case cases[] = {
        // pi/4 (400 - 324) = 59.69; pi/4 (50^2 - 46^2) = 301.6
        {20, 1, 46, 50, "", 60, "", 302},
        {0, 1, 0, 50, "Vul eerst de diameter in.", -1, "Vul eerst de Dint in.", -1},
        {20, 0, 46, 0, "Vul eerst de dikte in.", -1, "Vul eerst de Dext in.", -1},
        {0, 0, 0, 0, "Vul eerst de diameter in.", -1, "Vul eerst de Dext in.", -1},
    };
    for (const Case &c : cases) {
        TKabeltype k;
        k.D_she_ext = c.dSheExt;
        k.t_she = c.tShe;
        k.D_arm_int = c.dArmInt;
        k.D_arm_ext = c.dArmExt;
        double area = -1;
        EXPECT_EQ(HintAShe(k, area), c.sheWarning);
        EXPECT_EQ(area, c.sheArea);
        area = -1;
        EXPECT_EQ(HintATape(k, area), c.tapeWarning);
        EXPECT_EQ(area, c.tapeArea);
    }
    // Halves go to the even number: pi/4 (D^2 - d^2) = 0.5 exactly is not reachable with round
    // diameters; the rounding itself is the base's.
}

TEST(KabeltypeEditorSectie, TheOuterDiameterSpans608Pixels)
{
    EXPECT_FLOAT_EQ(SectieZoom(60.0), 608.0f / 60.0f);
    EXPECT_FLOAT_EQ(SectieZoom(0.0), 0.95f);
    EXPECT_FLOAT_EQ(SectieZoom(-3.0), 0.95f);
}

// ---- copies --------------------------------------------------------------------------------

class KabeltypeEditorCopies : public ::testing::Test {
protected:
    void SetUp() override
    {
        library = Library();
        netwerk = NieuwNetwerk();
        TStringList messages;
        ASSERT_EQ(
            LoadNetwerk(*netwerk,
                        std::string(KELVO_TEST_DATA_DIR) + "/dialogs/drie_circuits_twee_bladen.kln",
                        messages),
            lnGelezen);
    }
    std::vector<std::unique_ptr<TKabeltype>> library;
    std::unique_ptr<TNetwerk> netwerk;
    TGelezenTypen gelezen;
    KabeltypeEditorLijst lijst;
};

TEST_F(KabeltypeEditorCopies, LibraryCopiesThenOneReadOnlyEntryPerLivingCircuit)
{
    lijst.Vul(library, nullptr);
    EXPECT_EQ(Names(lijst),
              (std::vector<std::string>{"XLPE 6/10kV 1x240Al/25Cu", "XLPE 12/20kV 1x240Al/25Cu",
                                        "PVC 0.6/1kV 4x95Cu"}));
    EXPECT_EQ(lijst.Kabeltype(0)->CopyObject, library[0].get());
    EXPECT_NE(lijst.Kabeltype(0), library[0].get());
    EXPECT_EQ(lijst.AantalGewijzigd(), 0);

    // Circuits B and C carry one type: two entries. The heat source's type has a name too. A
    // deleted circuit and one whose type has no name give none.
    netwerk->TakLijst.at(0)->ForceDeleted = true;
    auto *c = static_cast<TCircuit *>(netwerk->TakLijst.at(2).get());
    lijst.Vul(library, netwerk.get());
    EXPECT_EQ(Names(lijst),
              (std::vector<std::string>{"XLPE 6/10kV 1x240Al/25Cu", "XLPE 12/20kV 1x240Al/25Cu",
                                        "PVC 0.6/1kV 4x95Cu", "Circuit B.XLPE 6/10kV 1x240Al/25Cu",
                                        "Circuit C.XLPE 6/10kV 1x240Al/25Cu",
                                        "Warmtebron leiding.Warmtebron leiding"}));
    EXPECT_TRUE(lijst.IsReadOnly(3));
    EXPECT_FALSE(lijst.IsReadOnly(2));
    EXPECT_EQ(lijst.ReadOnlyLijstje().size(), 3u);
    EXPECT_EQ(lijst.Kabeltype(4)->CopyObject, nullptr);
    EXPECT_EQ(lijst.Kabeltype(4)->D_ext, c->Kabeltype->D_ext);
    c->Kabeltype->Naam.clear();
    lijst.Vul(library, netwerk.get());
    EXPECT_EQ(lijst.Count(), 5);
}

TEST_F(KabeltypeEditorCopies, RenameYesRenamesTheLibraryTypeAndNoLeavesIt)
{
    TKabeltype *bibliotheektype = library[1].get();
    for (bool yes : {false, true}) {
        lijst.Vul(library, nullptr);
        ASSERT_TRUE(lijst.BeoordeelNaam(1, "Nieuwe naam").Ok());
        EXPECT_TRUE(lijst.Hernoem(1, "Nieuwe naam"));
        EXPECT_FALSE(lijst.Hernoem(1, "Nieuwe naam")); // unchanged
        EXPECT_EQ(SluitVraag(lijst.AantalVerwijderd(), lijst.AantalGewijzigd()),
                  "1 Kabeltype is gewijzigd.\n\nWilt u de wijzigingen overnemen in de "
                  "geheugenkabeltypenlijst?");
        if (yes)
            lijst.NeemOver(library, gelezen);
        else
            lijst.Vergeet();
        EXPECT_EQ(library.size(), 3u);
        EXPECT_EQ(library[1].get(), bibliotheektype); // changed in place
        EXPECT_EQ(bibliotheektype->Naam, yes ? "Nieuwe naam" : "XLPE 12/20kV 1x240Al/25Cu");
        EXPECT_EQ(lijst.Count(), 0);
    }
}

TEST_F(KabeltypeEditorCopies, NewTypesAndDuplicatesJoinAtTheEnd)
{
    netwerk->TakLijst.at(3)->ForceDeleted = true;
    lijst.Vul(library, netwerk.get());
    const int nieuw = lijst.Toevoegen();
    EXPECT_EQ(lijst.Kabeltype(nieuw)->Naam, "");
    EXPECT_EQ(lijst.Kabeltype(nieuw)->n_cond, 0);
    EXPECT_EQ(lijst.Kabeltype(nieuw)->CondConfig, ccRound);
    EXPECT_EQ(lijst.Kabeltype(nieuw)->PipeMat, pmSteel);
    lijst.Hernoem(nieuw, "Nieuw type");
    // A read-only entry duplicates into an editable one.
    const int dup = lijst.Dupliceren(3, "duplicaat");
    EXPECT_EQ(lijst.Kabeltype(dup)->Naam, "Circuit A.XLPE 12/20kV 1x240Al/25Cu (duplicaat)");
    EXPECT_FALSE(lijst.IsReadOnly(dup));
    EXPECT_EQ(lijst.Kabeltype(dup)->CopyObject, nullptr);
    EXPECT_EQ(lijst.AantalGewijzigd(), 2);
    EXPECT_EQ(SluitVraag(0, 2),
              "2 kabeltypen zijn gewijzigd.\n\nWilt u de wijzigingen overnemen in de "
              "geheugenkabeltypenlijst?");
    NaamBezwaar bezwaar;
    EXPECT_EQ(lijst.OngeldigeNieuweNaam(bezwaar), -1);
    lijst.NeemOver(library, gelezen);
    ASSERT_EQ(library.size(), 5u);
    EXPECT_EQ(library[3]->Naam, "Nieuw type");
    EXPECT_EQ(library[4]->Naam, "Circuit A.XLPE 12/20kV 1x240Al/25Cu (duplicaat)");
    EXPECT_EQ(library[4]->D_ext, 38.8);
}

TEST_F(KabeltypeEditorCopies, AddedThenDeletedIsOneDeletionAndChangesNothing)
{
    lijst.Vul(library, nullptr);
    const int nieuw = lijst.Toevoegen();
    lijst.Verwijder(nieuw);
    EXPECT_EQ(lijst.AantalVerwijderd(), 1);
    EXPECT_EQ(lijst.AantalGewijzigd(), 0);
    EXPECT_EQ(SluitVraag(1, 0), "1 kabeltype is verwijderd.\n\nWilt u de wijzigingen overnemen in "
                                "de geheugenkabeltypenlijst?");
    lijst.NeemOver(library, gelezen);
    EXPECT_EQ(Names(lijst), std::vector<std::string>{});
    ASSERT_EQ(library.size(), 3u);
    EXPECT_EQ(library[2]->Naam, "PVC 0.6/1kV 4x95Cu");
}

// A library type deleted on Yes also leaves the list of the workbook it came from, so that no
// list points at a freed type.
TEST_F(KabeltypeEditorCopies, ADeletedLibraryTypeLeavesTheWorkbookLists)
{
    gelezen.Items1 = {library[0].get(), library[1].get()};
    gelezen.Items2 = {library[2].get()};
    lijst.Vul(library, nullptr);
    lijst.Verwijder(2);
    lijst.Verwijder(0);
    EXPECT_EQ(SluitVraag(2, 0), "2 kabeltypen zijn verwijderd.\n\nWilt u de wijzigingen overnemen "
                                "in de geheugenkabeltypenlijst?");
    const ModelObject *blijft = library[1].get();
    lijst.NeemOver(library, gelezen);
    ASSERT_EQ(library.size(), 1u);
    EXPECT_EQ(library[0].get(), blijft);
    EXPECT_EQ(gelezen.Items1, std::vector<ModelObject *>{library[0].get()});
    EXPECT_TRUE(gelezen.Items2.empty());
}

TEST_F(KabeltypeEditorCopies, ReadOnlyEntriesCannotBeRenamedOrDeleted)
{
    lijst.Vul(library, netwerk.get());
    EXPECT_FALSE(lijst.Hernoem(3, "Iets"));
    lijst.Verwijder(3);
    EXPECT_EQ(lijst.AantalVerwijderd(), 0);
    EXPECT_EQ(lijst.Count(), 7);
}

TEST(KabeltypeEditorVraag, NothingToAskAfterOnlyLooking)
{
    EXPECT_EQ(SluitVraag(0, 0), "");
    EXPECT_EQ(SluitVraag(1, 1), "1 kabeltype is verwijderd.\n1 Kabeltype is gewijzigd.\n\nWilt u "
                                "de wijzigingen overnemen in de geheugenkabeltypenlijst?");
    EXPECT_EQ(OvernameInformatie(),
              "De wijzigingen zijn uitsluitend bijgewerkt in de geheugenkabeltypenlijst.\n"
              "De wijzigingen zijn niet bijgewerkt in het kabeltypenbestand!\n"
              "Ga naar Extra|Definities|Type-viewer, Exporteren om de hele geheugenkabeltypenlijst "
              "naar een Excel-bestand te exporteren. Kopieer daarna de betreffende rij(en) naar "
              "het kabeltypenbestand.");
}

// Names the library cannot tell apart are refused: FindKabeltypeByName takes the first of a
// name whatever its case, and the location file turns a quote into "_".
TEST_F(KabeltypeEditorCopies, NamesTheLibraryCannotTellApart)
{
    lijst.Vul(library, netwerk.get());
    struct Case {
        std::string naam;
        bool ok;
    };
    const Case cases[] = {
        {"", false},
        {"   ", false},
        {"XLPE 12/20kV 1x240Al/25Cu 'oud'", false},
        {"xlpe 6/10kv 1x240al/25cu", false},          // another entry's, ignoring case
        {"XLPE 12/20KV 1X240AL/25CU", true},          // its own name in other case
        {"Circuit B.XLPE 6/10kV 1x240Al/25Cu", true}, // read-only entries do not count
        {"XLPE 12/20kV 1x240Al/35Cu", true},
    };
    for (const Case &c : cases) {
        const NaamBezwaar bezwaar = lijst.BeoordeelNaam(1, c.naam);
        EXPECT_EQ(bezwaar.Ok(), c.ok) << c.naam;
        EXPECT_EQ(bezwaar.Reden.empty(), c.ok) << c.naam;
    }
}

// At Yes the names of new types and duplicates are judged; library names from the workbooks
// stay as they are, even when two of them differ only in case.
TEST_F(KabeltypeEditorCopies, NewNamesAreJudgedAtYesWorkbookNamesStay)
{
    library[2]->Naam = "xlpe 6/10kv 1x240al/25cu";
    lijst.Vul(library, nullptr);
    NaamBezwaar bezwaar;
    EXPECT_EQ(lijst.OngeldigeNieuweNaam(bezwaar), -1);
    const int nieuw = lijst.Toevoegen();
    EXPECT_EQ(lijst.OngeldigeNieuweNaam(bezwaar), nieuw);
    EXPECT_FALSE(bezwaar.Ok());
    lijst.Hernoem(nieuw, "Type A");
    const int dup = lijst.Dupliceren(nieuw, "duplicaat");
    const int dup2 = lijst.Dupliceren(nieuw, "duplicaat");
    EXPECT_EQ(lijst.OngeldigeNieuweNaam(bezwaar), dup);
    lijst.Hernoem(dup2, "Type B");
    EXPECT_EQ(lijst.OngeldigeNieuweNaam(bezwaar), -1);
}

} // namespace
} // namespace kelvo
