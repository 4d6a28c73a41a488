// The type viewer without widgets: the choice list, the types each choice lists, the cells, the
// sorts and the check of the listed types.

#include "base/numberformat.h"
#include "cabletypes.h"
#include "dialoglogic/typeviewer.h"
#include "model/nieuw.h"
#include "typelib/typeutil.h"

#include <gtest/gtest.h>

namespace kelvo {
namespace {

// Follows the type viewer from its choice list to its check results. TypeKeuzes builds the choices
// from the library files and the open networks, CollectTypes turns one choice into lists of cable
// and profile types, and the cell, sort and check functions work on those types. The lists hold
// pointers, not copies, so the networks and types of a test must outlive them. Columns count from
// 0, and VolgendeSortCode turns the current sort code and a clicked column into the code the sort
// functions take.
std::vector<std::string> Texts(const std::vector<TypeKeuze> &keuzes)
{
    std::vector<std::string> texts;
    for (const TypeKeuze &k : keuzes)
        texts.push_back(k.Tekst);
    return texts;
}

TEST(TypeViewerKeuzes, LibraryLocationsAndAllForMoreThanOne)
{
    // With no file read, the library entry is still there with an empty text, so the choice list
    // is not empty.
    TGelezenTypen gelezen;
    EXPECT_EQ(Texts(TypeKeuzes(gelezen, {})), std::vector<std::string>{""});
    // A second file without a first stands alone; the " & " appears once both names are filled.
    gelezen.FileNaam2 = "/data/Extra.xlsx";
    EXPECT_EQ(LibraryKeuzeTekst(gelezen), "/data/Extra.xlsx");
    gelezen.FileNaam1 = "Kabels.xlsx";
    EXPECT_EQ(LibraryKeuzeTekst(gelezen), "Kabels.xlsx & /data/Extra.xlsx");

    auto a = NieuwNetwerk();
    auto b = NieuwNetwerk();
    const std::vector<TypeKeuze> een = TypeKeuzes(gelezen, {{"Locatie 1", a.get()}});
    EXPECT_EQ(Texts(een),
              (std::vector<std::string>{"Kabels.xlsx & /data/Extra.xlsx", "Locatie 1"}));
    EXPECT_EQ(een[1].Netwerk, a.get());
    EXPECT_EQ(een[1].Soort, TypeKeuzeSoort::Netwerk);
    // The entry for all networks comes last and needs at least two networks; with one it would
    // repeat that network's own entry.
    const std::vector<TypeKeuze> twee =
        TypeKeuzes(gelezen, {{"b.kln", b.get()}, {"Locatie 1", a.get()}});
    EXPECT_EQ(Texts(twee), (std::vector<std::string>{"Kabels.xlsx & /data/Extra.xlsx", "b.kln",
                                                     "Locatie 1", "Alle netwerken"}));
    EXPECT_EQ(twee[3].Soort, TypeKeuzeSoort::AlleNetwerken);
}

class TypeViewerNetwerken : public ::testing::Test {
protected:
    // Each circuit gets its own copy of the type, so equal types can be recognised by their data
    // but not by their address. The returned reference stays valid when TakLijst grows, because
    // the list moves the owning pointers and not the circuits.
    TCircuit &AddCircuit(TNetwerk &net, const TKabeltype &type)
    {
        auto circuit = std::make_unique<TCircuit>();
        circuit->Kabeltype = std::make_unique<TKabeltype>(type);
        circuit->ForceUndeleted = true; // no presentation: alive all the same
        TCircuit &ref = *circuit;
        net.TakLijst.push_back(std::move(circuit));
        return ref;
    }
    // The reference lets a test mark the profile as deleted after it is in the network.
    TPatroon &AddPatroon(TNetwerk &net, const std::string &naam, std::int16_t soort)
    {
        auto patroon = std::make_unique<TPatroon>();
        patroon->PatroonType = std::make_unique<TPatroonType>();
        patroon->PatroonType->Naam = naam;
        patroon->PatroonType->Soort = soort;
        TPatroon &ref = *patroon;
        net.PatroonLijst.push_back(std::move(patroon));
        return ref;
    }
    std::vector<std::string> KabelNames(const TypeLijsten &l)
    {
        std::vector<std::string> names;
        for (const TKabeltype *k : l.Kabeltypen)
            names.push_back(k->Naam);
        return names;
    }
    std::unique_ptr<TNetwerk> a = NieuwNetwerk();
    std::unique_ptr<TNetwerk> b = NieuwNetwerk();
};

TEST_F(TypeViewerNetwerken, EachDistinctTypeOnceAcrossLocations)
{
    const TKabeltype tien = testcables::Xlpe10kV240Al();
    TKabeltype anders = tien;
    // One changed field is enough to make a second type, so the same name appears twice in the
    // expected lists.
    anders.t_1 = 4.5;
    for (int i = 0; i < 3; ++i)
        AddCircuit(*a, tien); // three circuits, one type
    AddCircuit(*a, anders);   // one name, other data
    // Deleted in a, so a alone does not list this type. The circuit in b that uses it is alive and
    // brings it into the list for both networks.
    AddCircuit(*a, testcables::Xlpe20kV240Al()).ForceDeleted = true;
    TKabeltype blank = tien;
    blank.Naam = "  ";
    AddCircuit(*a, blank);
    // A connecting line contributes its cable type as well, here as the last branch of a.
    auto lijn = std::make_unique<TVerbinding>();
    lijn->Kabeltype = std::make_unique<TKabeltype>(testcables::Pvc1kV4x95Cu());
    lijn->ForceUndeleted = true;
    a->TakLijst.push_back(std::move(lijn));
    AddCircuit(*b, tien);
    AddCircuit(*b, testcables::Xlpe20kV240Al());
    AddPatroon(*a, "Dag", -24);
    AddPatroon(*a, "Dag", -24);
    // This deleted profile and the one without a name are both skipped, so the two equal "Dag"
    // profiles leave one entry in either choice.
    AddPatroon(*b, "Week", -168).Deleted = true;
    AddPatroon(*b, "", -24);

    TypeLijsten lijsten;
    CollectTypes({"a", TypeKeuzeSoort::Netwerk, a.get()}, {}, lijsten);
    EXPECT_EQ(KabelNames(lijsten),
              (std::vector<std::string>{"XLPE 6/10kV 1x240Al/25Cu", "XLPE 6/10kV 1x240Al/25Cu",
                                        "PVC 0.6/1kV 4x95Cu"}));
    EXPECT_EQ(lijsten.PatroonTypen.size(), 1u);

    const std::vector<TypeViewerNetwerk> netwerken{{"a", a.get()}, {"b", b.get()}};
    // The choice carries no network of its own; the second argument supplies them. Types come in
    // order of network and branch, and b adds just its 20 kV type because its other one was
    // already found in a.
    CollectTypes({"Alle netwerken", TypeKeuzeSoort::AlleNetwerken, nullptr}, netwerken, lijsten);
    EXPECT_EQ(KabelNames(lijsten),
              (std::vector<std::string>{"XLPE 6/10kV 1x240Al/25Cu", "XLPE 6/10kV 1x240Al/25Cu",
                                        "PVC 0.6/1kV 4x95Cu", "XLPE 12/20kV 1x240Al/25Cu"}));
    EXPECT_EQ(lijsten.PatroonTypen.size(), 1u);
    // The references point at the circuits' own types.
    EXPECT_EQ(lijsten.Kabeltypen[0],
              static_cast<TCircuit *>(a->TakLijst[0].get())->Kabeltype.get());
}

TEST(TypeViewerCellen, CableTypeCellsAndTheirSource)
{
    TKabeltype k = testcables::Xlpe20kV240Al();
    k.Voorkeur = true;
    k.WireType = 7;
    TKabeltype uit2 = testcables::Xlpe10kV240Al();
    // Same data as k at another address. The source is looked up by address, so this copy has no
    // source although k has one.
    TKabeltype elders = k;
    TGelezenTypen gelezen;
    gelezen.FileNaam1 = "Kabels.xlsx";
    gelezen.FileNaam2 = "Eigen.xlsx";
    gelezen.Items1 = {&k};
    gelezen.Items2 = {&uit2};
    const BronIndex bron(gelezen);
    // The tests below address columns by number, so inserting a column shifts the expected cells
    // after it.
    ASSERT_EQ(KabeltypeKolommen().size(), 50u);
    EXPECT_EQ(KabeltypeKolommen()[49], "Bron");
    EXPECT_EQ(KabeltypeCel(k, 0, bron), "XLPE 12/20kV 1x240Al/25Cu");
    EXPECT_EQ(KabeltypeCel(k, 1, bron), "12000");
    EXPECT_EQ(KabeltypeCel(k, 2, bron), "1");
    EXPECT_EQ(KabeltypeCel(k, 3, bron), "Rond");
    EXPECT_EQ(KabeltypeCel(k, 5, bron), "Aluminium");
    EXPECT_EQ(KabeltypeCel(k, 18, bron), "240");
    EXPECT_EQ(KabeltypeCel(k, 26, bron), "5.5");  // t1
    EXPECT_EQ(KabeltypeCel(k, 45, bron), "38.8"); // D_ext
    // A wire type without a name gives an empty cell, not its number.
    EXPECT_EQ(KabeltypeCel(k, 47, bron), "");     // wire type 7
    EXPECT_EQ(KabeltypeCel(k, 48, bron), "True");
    EXPECT_EQ(KabeltypeCel(k, 49, bron), "Kabels.xlsx");
    EXPECT_EQ(KabeltypeCel(uit2, 49, bron), "Eigen.xlsx");
    EXPECT_EQ(KabeltypeCel(elders, 49, bron), ""); // a location's copy, or a new type
    k.WireType = 2;
    EXPECT_EQ(KabeltypeCel(k, 47, bron), "Klasse 5 blank");
}

TEST(TypeViewerCellen, ProfileValuesUpTo250)
{
    EXPECT_EQ(PatroonTypeKolom(0), "Naam");
    EXPECT_EQ(PatroonTypeKolom(1), "Soort");
    EXPECT_EQ(PatroonTypeKolom(2), "f1");
    EXPECT_EQ(PatroonTypeKolom(251), "f250");
    struct Case {
        std::int16_t soort;
        int shown;
    };
    // The number shown is the size of Soort without its sign, cut off at 250: -3456 shows 250
    // values and 12 shows 12.
    for (const Case c : {Case{-24, 24}, Case{-3456, 250}, Case{12, 12}, Case{0, 0}}) {
        TPatroonType p;
        p.Soort = c.soort;
        for (int i = 1; i <= 3456; ++i)
            p.f[i] = i / 4.0;
        EXPECT_EQ(ZichtbareWaarden(p), c.shown) << c.soort;
        // Column c shows value c - 1 from column 2 on. For -24 the last value is in column 25 and
        // reads 24 / 4 = 6. With no values that column would be Soort, so the check is skipped.
        if (c.shown > 0) {
            EXPECT_EQ(PatroonTypeCel(p, c.shown + 1), FloatToCompactStr(c.shown / 4.0));
        }
        // The next column stays empty although f holds a number there.
        EXPECT_EQ(PatroonTypeCel(p, c.shown + 2), "") << c.soort;
        EXPECT_EQ(PatroonTypeCel(p, 1), std::to_string(c.soort));
    }
}

TEST(TypeViewerSort, NameTwiceSortsDescendingOrdinally)
{
    // Column c sorts ascending with code 2c + 1 and descending with 2c + 2. The same column again
    // switches between the two, and another column starts ascending.
    EXPECT_EQ(VolgendeSortCode(0, 0), 1);
    EXPECT_EQ(VolgendeSortCode(1, 0), 2);
    EXPECT_EQ(VolgendeSortCode(2, 0), 1);
    EXPECT_EQ(VolgendeSortCode(2, 1), 3);
    EXPECT_EQ(VolgendeSortCode(3, 1), 4);
    TKabeltype a, b, c, d;
    a.Naam = "beta";
    b.Naam = "Alfa";
    c.Naam = "alfa";
    d.Naam = "Beta";
    a.Unom = 400;
    b.Unom = 10000;
    c.Unom = 6000;
    d.Unom = 6000;
    std::vector<const TKabeltype *> lijst{&a, &b, &c, &d};
    SorteerKabeltypen(lijst, 1);
    EXPECT_EQ(lijst, (std::vector<const TKabeltype *>{&b, &d, &c, &a})); // capitals first
    SorteerKabeltypen(lijst, 2);
    EXPECT_EQ(lijst, (std::vector<const TKabeltype *>{&a, &c, &d, &b}));
    SorteerKabeltypen(lijst, 3);
    EXPECT_EQ(lijst, (std::vector<const TKabeltype *>{&a, &c, &d, &b})); // equal Unom keep order
    // Descending does not reverse the ascending result: c and d have equal Unom and c stays in
    // front both times.
    SorteerKabeltypen(lijst, 4);
    EXPECT_EQ(lijst, (std::vector<const TKabeltype *>{&b, &c, &d, &a}));
    // Any other column: every pair equal, the order stays.
    for (int code : {5, 6, 99}) {
        std::vector<const TKabeltype *> same = lijst;
        SorteerKabeltypen(same, code);
        EXPECT_EQ(same, lijst) << code;
    }
}

TEST(TypeViewerSort, ProfilesWithoutTheValueComeFirstAscending)
{
    TPatroonType kort, lang1, lang2, kort2;
    kort.Naam = "kort";
    kort.Soort = -24;
    kort2.Naam = "kort2";
    kort2.Soort = 12;
    lang1.Naam = "lang1";
    lang1.Soort = -48;
    lang1.f[30] = 0.9;
    lang2.Naam = "lang2";
    lang2.Soort = -168;
    lang2.f[30] = 0.2;
    // The two short profiles have 24 and 12 values, so neither has the f30 sorted on below.
    std::vector<const TPatroonType *> lijst{&lang1, &kort, &lang2, &kort2};
    const std::int32_t f30 = VolgendeSortCode(0, 31);
    EXPECT_EQ(f30, 63);
    SorteerPatroonTypen(lijst, f30);
    EXPECT_EQ(lijst, (std::vector<const TPatroonType *>{&kort, &kort2, &lang2, &lang1}));
    // Descending puts the profiles without the value last, and kort still precedes kort2.
    SorteerPatroonTypen(lijst, f30 + 1);
    EXPECT_EQ(lijst, (std::vector<const TPatroonType *>{&lang1, &lang2, &kort, &kort2}));
    // Code 3 is column 1 ascending. By size 12 would come first; with the sign it comes last,
    // after -168, -48 and -24.
    SorteerPatroonTypen(lijst, 3); // Soort, signed
    EXPECT_EQ(lijst, (std::vector<const TPatroonType *>{&lang2, &lang1, &kort, &kort2}));
}

TEST(TypeViewerControle, OneLinePerFailingType)
{
    TKabeltype goed = testcables::Xlpe10kV240Al();
    TKabeltype fout = testcables::Xlpe20kV240Al();
    // The name and the voltage are both wrong, yet the type must give one line, with the complaint
    // about the name first.
    fout.Naam = "Oude 'kabel'";
    fout.Unom = -1;
    TPatroonType p1, p2;
    p1.Naam = "Dag";
    p1.Soort = -24;
    p2.Naam = "Raar";
    // -25 matches no known profile code, while -24 does.
    p2.Soort = -25;
    TypeLijsten lijsten;
    lijsten.Kabeltypen = {&goed, &fout};
    lijsten.PatroonTypen = {&p1, &p2};
    const TStringList fouten = ControleerTypen(lijsten);
    ASSERT_EQ(fouten.size(), 2u);
    EXPECT_TRUE(fouten[0].starts_with("Kabeltype Oude 'kabel': ")) << fouten[0];
    EXPECT_NE(fouten[0].find("bevat quote(s)"), std::string::npos) << fouten[0];
    EXPECT_LT(fouten[0].find("bevat quote(s)"), fouten[0].find("Unom")) << fouten[0];
    EXPECT_EQ(fouten[1], "Profieltype Raar: Onbekend soort; ");
    lijsten.Kabeltypen = {&goed};
    lijsten.PatroonTypen = {&p1};
    EXPECT_TRUE(ControleerTypen(lijsten).empty());
}

} // namespace
} // namespace kelvo
