// Comparing two locations: counterparts, the order of the lists, the primitives with their
// rules, branches, the lines and the difference workbook, and the parallel pairing.

#include "base/localesettings.h"
#include "base/threadutils.h"
#include "base/vertaal.h"
#include "locationfile/loadnetwerk.h"
#include "locationfile/savek24.h"
#include "model/deleted.h"
#include "model/nieuw.h"
#include "model/opties.h"
#include "model/vocab.h"
#include "reports/compare.h"
#include "reports/zoekcompare.h"
#include "testfiles.h"
#include "workbook/workbookmodel.h"
#include "workbook/xlsxpackage.h"

#include <condition_variable>
#include <filesystem>
#include <gtest/gtest.h>
#include <map>
#include <mutex>
#include <random>
#include <thread>

namespace kelvo {
namespace {

namespace fs = std::filesystem;
using testutil::TempDir;

// A location with named sheets, and helpers to put objects on them.
struct Loc {
    // The network owns the sheets and objects put on it, so the raw pointers that the helpers
    // return stay valid while this Loc lives. Moving a Loc moves only this owner; the objects stay
    // at their addresses, which ManyBranches relies on when it returns a pair of them.
    std::unique_ptr<TNetwerk> net = NieuwNetwerk();
    // Non-owning pointers into net->SheetLijst, in the same order, so that index 0 is "Blad 1".
    std::vector<TSheet *> sheets;

    // Two sheets by default, which lets a test show a branch on another sheet. With 0 the location
    // stays without sheets, and the helpers that put something on sheets[0] must then not be
    // called.
    explicit Loc(int sheetCount = 2)
    {
        for (int i = 0; i < sheetCount; ++i) {
            auto s = CreateSheet(net.get());
            s->Naam = "Blad " + std::to_string(i + 1);
            // The raw pointer is taken before the move on the next line; after it s is null.
            sheets.push_back(s.get());
            net->SheetLijst.push_back(std::move(s));
        }
    }

    // Adds a circuit and returns it for further changes. The ID has no field of its own here: it
    // is a line "ID=77" among the Bijzonderheden, and an empty id writes no such line, which makes
    // a circuit without an ID. A sheet of -1 gives a circuit that exists but is shown nowhere.
    TCircuit *Circuit(const std::string &naam, const std::string &id, int sheet = 0)
    {
        auto c = CreateCircuit(net.get());
        c->Naam = naam;
        if (!id.empty())
            c->Bijzonderheden.push_back("ID=" + id);
        // Circuits get a cable type object of their own with the same name and conductor count, so
        // two fresh circuits do not differ in it, and a test can change one without touching the
        // other.
        c->Kabeltype = std::make_unique<TKabeltype>();
        c->Kabeltype->Naam = "XLPE";
        c->Kabeltype->n_cond = 3;
        // The sheet index must be below the number of sheets of this Loc, since it is used without
        // a check.
        if (sheet >= 0)
            AddTakPresentatie(*c, sheets[static_cast<std::size_t>(sheet)]);
        else
            AddTakPresentatie(*c, nullptr); // not deleted, but on no sheet: not shown
        TCircuit *raw = c.get();
        net->TakLijst.push_back(std::move(c));
        return raw;
    }

    // Adds a connecting line on the first sheet. Unlike Circuit it writes the ID line without
    // looking whether id is empty.
    TVerbinding *Line(const std::string &naam, const std::string &id)
    {
        auto v = CreateVerbinding(net.get());
        v->Naam = naam;
        v->Bijzonderheden.push_back("ID=" + id);
        AddTakPresentatie(*v, sheets[0]);
        TVerbinding *raw = v.get();
        net->TakLijst.push_back(std::move(v));
        return raw;
    }

    // Adds a text of one line on the first sheet. The position matters to the tests: a text is
    // paired by its place as well as its words.
    TTekst *Tekst(const std::string &text, int x, int y)
    {
        auto t = CreateTekst(net.get());
        t->Tekst = {text};
        AddTekstPresentatie(*t, sheets[0], x, y);
        TTekst *raw = t.get();
        net->TekstLijst.push_back(std::move(t));
        return raw;
    }

    // Adds a legend at a fixed place and size, so that two legends made here can differ only in
    // rows and columns until a test changes more.
    TLegenda *Legenda(int rijen, int kolommen)
    {
        auto l = CreateLegenda(net.get());
        // Rows and columns are 16-bit in the model; the casts make the narrowing explicit.
        l->Rijen = static_cast<std::int16_t>(rijen);
        l->Kolommen = static_cast<std::int16_t>(kolommen);
        AddLegendaPresentatie(*l, sheets[0], 10, 10, 200, 100);
        TLegenda *raw = l.get();
        net->LegendaLijst.push_back(std::move(l));
        return raw;
    }
};

// Reduces a list of differences to its attribute names in list order. Comparing the result with an
// expected vector therefore checks the order, the number and the absence of further differences in
// one go.
std::vector<std::string> Names(const TVerschilLijst &v)
{
    std::vector<std::string> names;
    for (const auto &d : v)
        names.push_back(d->Attribuutnaam);
    return names;
}

// --- counterparts ---

TEST(Counterpart, TheBranchRules)
{
    {
        // Equal ID, another name: rule 5 when both are shown, else rule 9; the name change is
        // then a difference.
        Loc a;
        Loc b;
        // Names differ and IDs agree, so the pair can be found by the ID alone.
        TCircuit *x = a.Circuit("K1", "77");
        TCircuit *y = b.Circuit("K1 nieuw", "77");
        EXPECT_EQ(ZoekTegenhangerTak(*b.net, *x), y);
        // The second pair uses ID 78, so the circuits of the first pair, which have 77, cannot be
        // mistaken for it. With sheet -1 the circuit in A is not shown, which rules out the rules
        // that need both sides shown.
        TCircuit *hidden = a.Circuit("K2", "78", -1);
        TCircuit *other = b.Circuit("K2 nieuw", "78");
        EXPECT_EQ(ZoekTegenhangerTak(*b.net, *hidden), other);
        TVerschilLijst v;
        // Comparing goes on the two objects it is given and does not ask how they were paired; the
        // changed name comes first in the list.
        CompareBranches(*x, *y, v);
        ASSERT_FALSE(v.empty());
        EXPECT_EQ(v[0]->Attribuutnaam, "Naam");
        EXPECT_EQ(v[0]->A, "K1");
        EXPECT_EQ(v[0]->B, "K1 nieuw");
    }
    {
        // An ID against none, equal names: rule 4 (shown) or 8.
        Loc a;
        Loc b;
        // The ID 5 has nothing to be compared with in B, so the missing ID does not block the pair
        // and the equal name decides.
        TCircuit *x = a.Circuit("K1", "5");
        TCircuit *y = b.Circuit("K1", "");
        EXPECT_EQ(ZoekTegenhangerTak(*b.net, *x), y);
        TCircuit *hidden = a.Circuit("K2", "6", -1);
        TCircuit *other = b.Circuit("K2", "");
        EXPECT_EQ(ZoekTegenhangerTak(*b.net, *hidden), other);
    }
    {
        // Neither ID nor name: only rule 11, both shown; the last shown candidate wins.
        Loc a;
        Loc b;
        TCircuit *x = a.Circuit("", "");
        b.Circuit("", "");
        // Three candidates in B: shown on sheet 1, shown on sheet 2 and not shown. The second is
        // expected, so "last" means the last that meets the rule and not the last of the list.
        TCircuit *last = b.Circuit("", "", 1);
        b.Circuit("", "", -1);
        EXPECT_EQ(ZoekTegenhangerTak(*b.net, *x), last);
        // A hidden branch without ID and name has nothing left to be recognised by, although B has
        // three equally nameless circuits.
        TCircuit *hidden = a.Circuit("", "", -1);
        EXPECT_EQ(ZoekTegenhangerTak(*b.net, *hidden), nullptr);
    }
    {
        // Two in B with A's ID: the last wins, unless the first also has the name and is shown.
        Loc a;
        Loc b;
        TCircuit *x = a.Circuit("K1", "9");
        b.Circuit("ander", "9");
        // Both candidates match by ID only, since neither is named K1, and the later one is kept.
        TCircuit *second = b.Circuit("nog een", "9");
        EXPECT_EQ(ZoekTegenhangerTak(*b.net, *x), second);
        Loc c;
        // The first candidate has name and ID and the second just the ID. The stronger match holds
        // although a weaker one comes later in the list.
        TCircuit *first = c.Circuit("K1", "9");
        c.Circuit("nog een", "9");
        EXPECT_EQ(ZoekTegenhangerTak(*c.net, *x), first);
        // Rule 1 answers at once: of two that meet it the first wins, where the other rules
        // keep the last; shown on another sheet counts as shown.
        Loc d;
        // Both circuits of this location are named K1 with ID 9. The first is on the second sheet
        // while x is on the first sheet of its own location, and it still answers.
        TCircuit *firstFull = d.Circuit("K1", "9", 1);
        d.Circuit("K1", "9");
        EXPECT_EQ(ZoekTegenhangerTak(*d.net, *x), firstFull);
        // TakKandidaten is the prepared table of a location's branches. It must give the same
        // answer as the direct search, also in which of two equal candidates wins, since a
        // difference would make the pairing depend on the way it was looked up.
        EXPECT_EQ(TakKandidaten(*d.net).Zoek(*x), firstFull);
        // Not shown, the same two fall to rule 2, which keeps the last.
        Loc e;
        e.Circuit("K1", "9", -1);
        TCircuit *lastHidden = e.Circuit("K1", "9", -1);
        EXPECT_EQ(ZoekTegenhangerTak(*e.net, *x), lastHidden);
        EXPECT_EQ(TakKandidaten(*e.net).Zoek(*x), lastHidden);
    }
    {
        // A connecting line never pairs with a circuit.
        Loc a;
        Loc b;
        // Name and ID are equal to those of the circuit in B, so the kind of branch is the one
        // thing that keeps them apart.
        TVerbinding *line = a.Line("L1", "3");
        b.Circuit("L1", "3");
        EXPECT_EQ(ZoekTegenhangerTak(*b.net, *line), nullptr);
        // The line is found although the circuit with the same name and ID stands before it in the
        // list.
        TVerbinding *bl = b.Line("L1", "3");
        EXPECT_EQ(ZoekTegenhangerTak(*b.net, *line), bl);
    }
}

// These kinds have simpler rules than branches. A text needs the same words, place and sheet name,
// a legend the same numbers of rows and columns, and a behaviour the same name, with a fallback
// for "Default".
TEST(Counterpart, TextsLegendsAndLoadData)
{
    Loc a;
    Loc b;
    TTekst *t = a.Tekst("Noord", 100, 200);
    b.Tekst("Noord", 101, 200);
    EXPECT_EQ(ZoekTegenhangerTekst(*b.net, *t), nullptr); // moved by one unit
    TTekst *same = b.Tekst("Noord", 100, 200);
    EXPECT_EQ(ZoekTegenhangerTekst(*b.net, *t), same);
    // Sheets of two locations are different objects, so they can only be recognised by name.
    // Renaming the sheet in B takes the match away from the text that was found a line earlier.
    b.sheets[0]->Naam = "Ander blad";
    EXPECT_EQ(ZoekTegenhangerTekst(*b.net, *t), nullptr);

    Loc c;
    Loc d;
    // The legends differ in one column, 5 against 6, and share place, size and sheet name. That is
    // enough to leave them unpaired.
    TLegenda *l = c.Legenda(5, 5);
    d.Legenda(5, 6);
    EXPECT_EQ(ZoekTegenhangerLegenda(*d.net, *l), nullptr);

    // "Default" without an equal entry: the built-in behaviour 0.
    auto g = CreateGedrag(a.net.get());
    // The behaviour is not added to A's list: the search needs the object itself and the location
    // to look in.
    g->Naam = "Default";
    g->ConstP = 1;
    const TGedrag *found = ZoekTegenhangerGedrag(*b.net, *g);
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(found->Nr, 0);
    // Another name that B does not have gives null, so the fallback to behaviour 0 does not hide a
    // behaviour that is really missing.
    g->Naam = "Onbekend";
    EXPECT_EQ(ZoekTegenhangerGedrag(*b.net, *g), nullptr);
}

// --- the comparison ---

TEST(Compare, OrderOfTheListsAndTheSecondPass)
{
    Loc a;
    Loc b;
    // The comment lines are the same two in another order, and "Commentaar" is expected as a
    // difference: for this list the order counts.
    a.net->Commentaar = {"een", "twee"};
    b.net->Commentaar = {"twee", "een"};
    // The hyperlinks differ in order and in case, and no difference is expected for them. Together
    // with the comment lines this shows that the two lists are compared by different rules.
    a.net->Hyperlinks = {"x", "y"};
    b.net->Hyperlinks = {"Y", "x"};
    a.net->Omgeving->Lay = lBurriedNoDrying;
    b.net->Omgeving->Lay = lSolar;
    // Differs on purpose but must not be reported: a ground resistivity says nothing when one of
    // the two locations lies in air. The frequency below has no such condition and is reported.
    a.net->Omgeving->RhoGround = 1;
    b.net->Omgeving->RhoGround = 2;
    a.net->Omgeving->freq = 50;
    b.net->Omgeving->freq = 60;

    // The growth is added before the behaviour, while the expected list has the behaviour first,
    // so the result follows the order of the groups and not that of the making.
    auto groei = CreateGroei(a.net.get());
    groei->Naam = "Alleen in A";
    a.net->GroeiLijst.push_back(std::move(groei));
    auto gedrag = CreateGedrag(a.net.get());
    gedrag->Naam = "Gedrag A";
    a.net->GedragLijst.push_back(std::move(gedrag));
    TCircuit *k1 = a.Circuit("K1", "1");
    // Deleted in A and present in B. A deleted object takes no part in the comparison, so this one
    // appears in no list, and its namesake in B is left without a counterpart.
    TCircuit *deletedInA = a.Circuit("weg", "2");
    deletedInA->Presentaties.front()->Deleted = true;
    // The opposite case: the circuit is present here and its counterpart in B is deleted below, so
    // it is expected as only in A.
    TCircuit *deletedInB = a.Circuit("K3", "3");
    TTekst *tekst = a.Tekst("alleen A", 0, 0);
    TLegenda *legenda = a.Legenda(2, 2);
    TCircuit *b1 = b.Circuit("K1", "1");
    // The one attribute in which the paired circuits differ, which gives exactly one entry,
    // "Stroom", at the end of the differences.
    b1->Stroom = 500;
    k1->Stroom = 400;
    TCircuit *bDeleted = b.Circuit("K3", "3");
    bDeleted->Presentaties.front()->Deleted = true;
    // Added as the third branch of B, after K1 and K3, which is why the expected list takes it
    // from TakLijst[2].
    b.Circuit("weg", "2");
    TTekst *bTekst = b.Tekst("alleen B", 0, 0);

    TObjectLijst onlyA;
    TObjectLijst onlyB;
    TVerschilLijst verschillen;
    // The one call fills three lists: objects only in the first location, differences of pairs,
    // and objects only in the second, found by a pass in the other direction.
    CompareNetwerkenBothWays(*a.net, *b.net, onlyA, verschillen, onlyB);

    const TObjectLijst expectedA = {a.net->GedragLijst[0].get(), a.net->GroeiLijst[0].get(),
                                    deletedInB, tekst, legenda};
    EXPECT_EQ(onlyA, expectedA);
    // B's "weg" has no counterpart (A's is deleted); the text is only in B.
    const TObjectLijst expectedB = {b.net->TakLijst[2].get(), bTekst};
    EXPECT_EQ(onlyB, expectedB);
    // The location's lists, the environment (a ground lay against an air lay: no temperature
    // or resistivity), then the circuit.
    EXPECT_EQ(Names(verschillen),
              (std::vector<std::string>{"Commentaar", "Lay", "Frequentie", "Stroom"}));
    // A difference of the location's own lists refers to the network as its object, one of the
    // environment to the environment object, and one of a circuit to the circuit. The reports use
    // this to tell what the difference belongs to.
    EXPECT_EQ(verschillen[0]->AObject, a.net.get());
    EXPECT_EQ(verschillen[1]->AObject, a.net->Omgeving.get());
    EXPECT_EQ(verschillen[3]->AObject, k1);
    EXPECT_EQ(verschillen[3]->BObject, b1);
    // CopyObject is set both ways.
    EXPECT_EQ(k1->CopyObject, b1);
    // The link back matters for the second pass: an object of B that was paired in the first pass
    // must not be listed as only in B.
    EXPECT_EQ(b1->CopyObject, k1);
    EXPECT_EQ(deletedInA->CopyObject, nullptr);
}

// Objects only in A come as behaviours, growths, profiles, branches, texts and legends; the
// differences of paired objects in the same group order, after the location's and the
// environment's.
TEST(Compare, GroupsInTheirOrder)
{
    Loc a;
    Loc b;
    // Added in the reverse of the group order, so that the lists cannot follow the making.
    TLegenda *legA = a.Legenda(2, 2);
    TLegenda *legB = b.Legenda(2, 2);
    // Equal rows and columns let the legends pair; the same cell with another text, "oud" against
    // "nieuw", then makes the single difference "Cellen".
    for (TLegenda *l : {legA, legB}) {
        auto cel = std::make_unique<TLegendaCel>();
        cel->Rij = 1;
        cel->Kolom = 1;
        cel->Tekst = {l == legA ? "oud" : "nieuw"};
        l->Cellen.push_back(std::move(cel));
    }
    TLegenda *legOnlyA = a.Legenda(3, 3);
    TTekst *tekstOnlyA = a.Tekst("alleen A", 5, 5);
    TCircuit *k = a.Circuit("K", "1");
    // One more than A's current, whatever the default current of a new circuit is.
    b.Circuit("K", "1")->Stroom = k->Stroom + 1;
    TCircuit *kOnlyA = a.Circuit("K alleen A", "2");
    // Makes a profile of kind 24 with factors of 1, where only f[1] varies. P gets 1 in A and 2 in
    // B, so the pair differs in one factor and gives one "Factoren" entry.
    const auto patroon = [](Loc &l, const std::string &naam, double eerste) {
        auto p = CreatePatroon(l.net.get());
        p->Naam = naam;
        p->PatroonType = std::make_unique<TPatroonType>();
        p->PatroonType->Naam = naam;
        p->PatroonType->Soort = 24;
        p->PatroonType->f.fill(1.0);
        p->PatroonType->f[1] = eerste;
        TPatroon *raw = p.get();
        l.net->PatroonLijst.push_back(std::move(p));
        return raw;
    };
    TPatroon *p = patroon(a, "P", 1.0);
    patroon(b, "P", 2.0);
    TPatroon *pOnlyA = patroon(a, "P alleen A", 1.0);
    // Makes a growth in which a single scaling, number 3, varies. The index returns in the
    // expected name "Schaling[3]".
    auto groei = [](Loc &l, const std::string &naam, double schaling) {
        auto g = CreateGroei(l.net.get());
        g->Naam = naam;
        g->Schaling[3] = schaling;
        TGroei *raw = g.get();
        l.net->GroeiLijst.push_back(std::move(g));
        return raw;
    };
    TGroei *g = groei(a, "G", 1.0);
    groei(b, "G", 2.0);
    TGroei *gOnlyA = groei(a, "G alleen A", 1.0);
    // Makes a behaviour whose ConstP varies, which gives the single difference "Const. P".
    auto gedrag = [](Loc &l, const std::string &naam, std::int32_t p) {
        auto x = CreateGedrag(l.net.get());
        x->Naam = naam;
        x->ConstP = p;
        TGedrag *raw = x.get();
        l.net->GedragLijst.push_back(std::move(x));
        return raw;
    };
    TGedrag *gd = gedrag(a, "Gd", 1);
    gedrag(b, "Gd", 2);
    TGedrag *gdOnlyA = gedrag(a, "Gd alleen A", 1);
    // B keeps its own list of variables, so a list filled on one side only counts as a difference.
    a.net->Variabelen = {"x=1"};
    a.net->Omgeving->freq = 50;
    b.net->Omgeving->freq = 60;

    TObjectLijst onlyA;
    TObjectLijst onlyB;
    TVerschilLijst verschillen;
    CompareNetwerkenBothWays(*a.net, *b.net, onlyA, verschillen, onlyB);
    EXPECT_EQ(onlyA, (TObjectLijst{gdOnlyA, gOnlyA, pOnlyA, kOnlyA, tekstOnlyA, legOnlyA}));
    EXPECT_EQ(Names(verschillen),
              (std::vector<std::string>{"Variabelen", "Frequentie", "Const. P", "Schaling[3]",
                                        "Factoren", "Stroom", "Cellen"}));
    // The objects in the same order as the seven expected names: entry i of this list must be the
    // A side of difference i.
    const std::vector<const ModelObject *> objects = {
        a.net.get(), a.net->Omgeving.get(), gd, g, p, k, legA};
    // Ends the test here if the numbers differ, because the loop below indexes both lists with the
    // same i.
    ASSERT_EQ(verschillen.size(), objects.size());
    for (std::size_t i = 0; i < objects.size(); ++i)
        EXPECT_EQ(verschillen[i]->AObject, objects[i]) << verschillen[i]->Attribuutnaam;
    EXPECT_EQ(verschillen.back()->BObject, legB);
}

// Checks the small comparison functions that the object comparisons are built from. An entry is
// added to v only when the values differ, so the size of v tells which calls saw a difference.
TEST(Compare, PrimitivesAndTheirRules)
{
    Loc a;
    TVerschilLijst v;
    const ModelObject *o = a.net.get();
    // Unordered lists are one-directional and ignore case.
    EXPECT_TRUE(StringListsEqual({"x", "x"}, {"x", "y"}, false));
    // The counterpart of the line above: now "y" of the first list is missing in the second. The
    // same two lists are thus equal in one direction and different in the other, so swapping the
    // arguments changes the result.
    EXPECT_FALSE(StringListsEqual({"x", "y"}, {"x", "x"}, false));
    EXPECT_TRUE(StringListsEqual({"A", "b"}, {"B", "a"}, false));
    EXPECT_FALSE(StringListsEqual({"a", "b"}, {"b", "a"}, true));
    // Reals compare exactly, whatever their texts look like.
    CompareRealAttr(o, o, 400, 400.0000001, "Stroom", v);
    // The values are 0.0000001 apart and count as different, while both display as 400. A line
    // such as "400 vs. 400" in a report is therefore possible and right.
    ASSERT_EQ(v.size(), 1u);
    EXPECT_EQ(v[0]->A, "400");
    EXPECT_EQ(v[0]->B, "400");
    EXPECT_TRUE(v[0]->Numeriek);
    v.clear();
    CompareBoolAttr(o, o, true, false, "B", v);
    CompareIntAttr(o, o, 3, 4, "I", v);
    // The text comparison ignores case and adds nothing, where the string comparison on the next
    // line is exact and does. Four calls so give three entries, and "S" is at index 2.
    CompareTextAttr(o, o, "Aa", "aA", "T", v);
    CompareStrAttr(o, o, "Aa", "aA", "S", v);
    ASSERT_EQ(v.size(), 3u);
    // Booleans are given as the words True and False and are not marked as numbers, unlike the
    // integers after them.
    EXPECT_EQ(v[0]->A, "True");
    EXPECT_FALSE(v[0]->Numeriek);
    EXPECT_TRUE(v[1]->Numeriek);
    EXPECT_EQ(v[2]->Attribuutnaam, "S");
}

// The number of factors compared follows from the kind of the profile. Position p is stored in f[p
// + 1], so for kind 24 the last position, 24, is in f[25], and f[26] is no longer looked at.
TEST(Compare, ArraysGrowthsAndProfiles)
{
    Loc a;
    Loc b;
    auto pa = CreatePatroon(a.net.get());
    auto pb = CreatePatroon(b.net.get());
    for (auto *p : {pa.get(), pb.get()}) {
        p->Naam = "P";
        p->PatroonType = std::make_unique<TPatroonType>();
        p->PatroonType->Soort = 24;
        p->PatroonType->f.fill(1.0);
    }
    pb->PatroonType->f[25] = 2.0; // position 24: the limit is inclusive
    TVerschilLijst v;
    ComparePatronen(*pa, *pb, v);
    // An array gives one entry however many factors differ, and without values, since a whole list
    // has no single value to show.
    EXPECT_EQ(Names(v), std::vector<std::string>{"Factoren"});
    EXPECT_TRUE(v[0]->A.empty());
    v.clear();
    pb->PatroonType->f[25] = 1.0;
    pb->PatroonType->f[26] = 2.0; // beyond the limit
    ComparePatronen(*pa, *pb, v);
    EXPECT_TRUE(v.empty());
    // For these negative kinds the last position is the absolute value less one: -289 gives 288,
    // stored in f[289], and -865 gives 864, stored in f[865].
    for (auto [soort, last] : {std::pair<int, int>{-289, 288}, {-865, 864}}) {
        pa->PatroonType->Soort = static_cast<std::int16_t>(soort);
        pb->PatroonType->Soort = static_cast<std::int16_t>(soort);
        pb->PatroonType->f.fill(1.0);
        pb->PatroonType->f[last + 1] = 3.0; // the last position compared
        v.clear();
        ComparePatronen(*pa, *pb, v);
        EXPECT_EQ(v.size(), 1u) << soort;
        // The factor is put back first, so that the value one place further is the only deviation
        // left.
        pb->PatroonType->f[last + 1] = 1.0;
        pb->PatroonType->f[last + 2] = 3.0; // one beyond
        v.clear();
        ComparePatronen(*pa, *pb, v);
        EXPECT_TRUE(v.empty()) << soort;
    }

    // Values that join to the same text with a decimal comma still differ: position by
    // position, [1.5, 2] is not [1, 5.2].
    ScopedLocaleSettings comma(WithDecimalSeparator(','));
    // With a decimal comma and a comma between the values both lists would read "1,5,2". Comparing
    // joined texts would call them equal, which is why the values themselves must be compared.
    const std::vector<double> x = {1.5, 2};
    const std::vector<double> y = {1, 5.2};
    v.clear();
    CompareRealArrayAttr(a.net.get(), b.net.get(), x, y, 1, 1, "Factoren", v);
    EXPECT_EQ(v.size(), 1u);

    auto ga = CreateGroei(a.net.get());
    auto gb = CreateGroei(b.net.get());
    // Both growths start from the same defaults, in which a scaling is 1, as the text of A below
    // shows. Only number 5 is then changed in B.
    ga->Naam = gb->Naam = "G";
    gb->Schaling[5] = 1.25;
    v.clear();
    CompareGroeien(*ga, *gb, v);
    ASSERT_EQ(v.size(), 1u);
    EXPECT_EQ(v[0]->Attribuutnaam, "Schaling[5]");
    EXPECT_EQ(v[0]->A, "1");
    // The text follows the decimal comma that is still in force here, because the locale scope
    // runs to the end of the test.
    EXPECT_EQ(v[0]->B, "1,25");
}

// First two lines that differ in their general attributes, then two circuits where the cable type
// has the same name, and last the same circuits with another cable type.
TEST(Compare, Branches)
{
    Loc a;
    Loc b;
    TVerbinding *la = a.Line("L", "1");
    TVerbinding *lb = b.Line("L2", "2");
    // The IDs are part of the Bijzonderheden as lines "ID=1" and "ID=2". That is why another ID
    // gives two differences, "ID" and "Bijzonderheden", next to the name and this note.
    la->Notitie = "n";
    TVerschilLijst v;
    CompareBranches(*la, *lb, v);
    EXPECT_EQ(Names(v), (std::vector<std::string>{"Naam", "ID", "Notitie", "Bijzonderheden"}));

    TCircuit *ca = a.Circuit("K", "1");
    TCircuit *cb = b.Circuit("K", "1");
    // The same three lines as in B but shifted by one place. Bijzonderheden is not among the
    // expected names, so their order does not count.
    ca->Bijzonderheden = {"ID=1", "Eigenaar=x", "Kleur=rood"};
    cb->Bijzonderheden = {"Kleur=rood", "ID=1", "Eigenaar=x"};
    cb->Kabeltype->Naam = "xlpe"; // the same, ignoring case: construction compared
    cb->Kabeltype->D_ext = 80;
    cb->Kabeltype->Eigen_Rdc = 0.1;
    // Only the first position of Xpos is reported, as "X"; for the minor sections the index
    // becomes part of the name, "Minor sectie[2]".
    cb->Xpos[0] = 5;
    cb->MinorSectiesLengte[2] = 7;
    cb->Stroom = 300;
    v.clear();
    CompareBranches(*ca, *cb, v);
    EXPECT_EQ(Names(v),
              (std::vector<std::string>{"X", "Minor sectie[2]", "Stroom", "Kabeltype.Eigen Rdc",
                                        "Kabeltype.Externe diameter van de kabel"}));
    // One line now really differs, rood against groen, so "Bijzonderheden" appears, ahead of the
    // position as in the fixed order of attributes.
    cb->Bijzonderheden = {"Kleur=groen", "ID=1", "Eigenaar=x"};
    cb->Kabeltype->Naam = "Ander type"; // another type: the name only
    v.clear();
    CompareBranches(*ca, *cb, v);
    EXPECT_EQ(Names(v), (std::vector<std::string>{"Bijzonderheden", "X", "Minor sectie[2]",
                                                  "Stroom", "Kabeltype.Naam"}));
    // The entry for a list tells that it differs but carries no value.
    EXPECT_TRUE(v[0]->A.empty());
}

// Two circuits are compared on what applies where their locations lay them: in the ground not
// the grid of circuits in air (which an older circuit dialog wrote as one by one), in air not
// the duct, out of a duct not its details. The locations are compared as the command does.
TEST(Compare, OnlyTheFieldsThatApplyWhereTheCircuitsLie)
{
    Loc a;
    Loc b;
    TCircuit *ca = a.Circuit("K", "1");
    TCircuit *cb = b.Circuit("K", "1");
    ca->Buis.CableInDuct = true;
    cb->Buis.CableInDuct = true;
    // Fields of the grid in air are changed on B's side together with the inner diameter of the
    // duct. Which of them come out then depends only on the laying and on CableInDuct, which the
    // steps below vary.
    cb->NhorizontalAir = 1;
    cb->NverticalAir = 1;
    cb->ShorizontalAir = 250;
    cb->ConfigAir = caGroups;
    cb->Buis.DductInt = 110;
    // Runs the whole comparison anew with the values of that moment and keeps the names of this
    // circuit's differences. Without the filter, entries of the environment would mix in when the
    // layings differ.
    const auto compared = [&] {
        TObjectLijst onlyA, onlyB;
        TVerschilLijst v;
        CompareNetwerkenBothWays(*a.net, *b.net, onlyA, v, onlyB);
        std::vector<std::string> names;
        for (const auto &d : v)
            if (d->AObject == ca)
                names.push_back(d->Attribuutnaam);
        return names;
    };
    for (const TLay lay : {lBurriedNoDrying, lBurriedPartialDrying, lBurriedAvoidDrying}) {
        a.net->Omgeving->Lay = lay;
        b.net->Omgeving->Lay = lay;
        // Both circuits lie in a duct, so its size applies, while the four changed fields of the
        // grid in air stay out for the three layings in the ground.
        EXPECT_EQ(compared(), std::vector<std::string>{"Buisbinnendiameter"});
    }
    // Out of the duct on one side: that it lies in one, not the duct's size.
    ca->Buis.CableInDuct = false;
    EXPECT_EQ(compared(), std::vector<std::string>{"In buis"});
    // In air the grid and the arrangement, not the duct.
    for (const TLay lay : {lSolar, lNoSolar}) {
        // CableInDuct still differs between the circuits here, yet "In buis" is not expected: in
        // air the duct as a whole does not apply.
        a.net->Omgeving->Lay = lay;
        b.net->Omgeving->Lay = lay;
        EXPECT_EQ(compared(),
                  (std::vector<std::string>{"Luchtconfiguratie", "Aantal horizontaal",
                                            "Afstand horizontaal", "Aantal verticaal"}));
    }
    // Laid in air in one location and in the ground in the other: the laying differs (told by
    // the environments), and neither the grid nor the duct applies to both.
    a.net->Omgeving->Lay = lBurriedNoDrying;
    // B still has the last laying in air from the loop above. The circuits differ in grid,
    // arrangement and duct, but each of those applies on one side only, so nothing is left to
    // report for them.
    EXPECT_TRUE(compared().empty());
    // Without a laying chosen the grid and the duct both count (the duct's details where both
    // lie in one); called without the environments, every field.
    a.net->Omgeving->Lay = lNone;
    b.net->Omgeving->Lay = lNone;
    EXPECT_EQ(compared(),
              (std::vector<std::string>{"Luchtconfiguratie", "Aantal horizontaal",
                                        "Afstand horizontaal", "Aantal verticaal", "In buis"}));
    // With both in a duct again the entry "In buis" goes and the duct's inner diameter takes its
    // place.
    ca->Buis.CableInDuct = true;
    TVerschilLijst v;
    CompareBranches(*ca, *cb, v);
    EXPECT_EQ(Names(v), (std::vector<std::string>{"Luchtconfiguratie", "Aantal horizontaal",
                                                  "Afstand horizontaal", "Aantal verticaal",
                                                  "Buisbinnendiameter"}));
}

// Another value of an enumeration than the one it has (with another display text).
template <typename E> E OtherValue(E value)
{
    // The value 0 gives 1 and another value, such as 3, gives 0, so the result is never the one
    // passed in. It needs an enumeration in which 0 and 1 both have a meaning.
    return static_cast<E>(static_cast<int>(value) == 0 ? 1 : 0);
}

// Every attribute of a circuit and of its cable type differs: the differences come in the order
// of the tables, under their exact names.
TEST(Compare, EveryBranchAttributeInItsOrder)
{
    Loc a;
    Loc b;
    TCircuit *ca = a.Circuit("K", "1");
    TCircuit *cb = b.Circuit("K2", "2");
    // The names of the cable types differ only in case, which counts as the same type. The
    // construction is then compared in full, and "Kabeltype.Naam" itself is missing from the
    // expected names.
    ca->Kabeltype->Naam = "XLPE 150";
    cb->Kabeltype->Naam = "xlpe 150";
    cb->Notitie = "anders";
    cb->Bijzonderheden.push_back("Kleur=rood");
    cb->Xpos[0] += 1;
    cb->Depth[0] += 1;
    cb->ThetaCondMax += 1;
    cb->CableConfig = OtherValue(ca->CableConfig);
    cb->ConfigAir = OtherValue(ca->ConfigAir);
    cb->Bonding = OtherValue(ca->Bonding);
    cb->PhaseSequence = OtherValue(ca->PhaseSequence);
    cb->Distance += 1;
    for (int i = 1; i <= 3; ++i)
        cb->MinorSectiesLengte[i] += i;
    cb->NhorizontalAir += 1;
    cb->ShorizontalAir += 1;
    cb->NverticalAir += 1;
    cb->SverticalAir += 1;
    // The circuits end up on different sides of this flag. The duct's details are still expected
    // below, because the comparison is called here without the environments and then leaves
    // nothing out.
    cb->Buis.CableInDuct = !ca->Buis.CableInDuct;
    cb->Buis.CablesInOneDuct = !ca->Buis.CablesInOneDuct;
    cb->Buis.DuctMat = OtherValue(ca->Buis.DuctMat);
    cb->Buis.DductInt += 1;
    cb->Buis.DductExt += 1;
    cb->Stroom += 1;
    cb->CurrentLock = !ca->CurrentLock;
    cb->T4_opdrukken += 1;
    cb->bWarmteBronWarmte = !ca->bWarmteBronWarmte;
    cb->WarmteBronWarmte += 1;
    cb->WarmteBronTemp += 1;
    // Not compared: the other phases, results, the type's preference.
    cb->Xpos[1] += 1;
    cb->Depth[2] += 1;
    cb->Kabeltype->Voorkeur = !ca->Kabeltype->Voorkeur;

    // References to both cable types, so that the changes go to B's while OtherValue starts from
    // A's value.
    TKabeltype &t = *cb->Kabeltype;
    const TKabeltype &o = *ca->Kabeltype;
    t.Unom += 1;
    t.n_cond += 1;
    t.CondConfig = OtherValue(o.CondConfig);
    t.CondType = OtherValue(o.CondType);
    t.CondMat = OtherValue(o.CondMat);
    t.InsMat = OtherValue(o.InsMat);
    t.ScreenMat = OtherValue(o.ScreenMat);
    t.SheMat = OtherValue(o.SheMat);
    t.SheConfig = OtherValue(o.SheConfig);
    t.BedMat = OtherValue(o.BedMat);
    t.ArmMat = OtherValue(o.ArmMat);
    t.ArmConfig = OtherValue(o.ArmConfig);
    t.ArmType = OtherValue(o.ArmType);
    t.ArmLay = OtherValue(o.ArmLay);
    t.ServMat = OtherValue(o.ServMat);
    t.OilDuct = OtherValue(o.OilDuct);
    t.PipeMat = OtherValue(o.PipeMat);
    t.A_cond += 1;
    // Pointers to the real-valued dimensions, so that one loop shifts them all by a half. An
    // attribute added to the comparison must be changed here or above as well, or its name will
    // not come out.
    for (double *x :
         {&t.d_cond,     &t.d_int_cond, &t.d_cond_ma, &t.d_cond_mi, &t.Eigen_Rdc, &t.Eigen_ks,
          &t.Eigen_kp,   &t.t_1,        &t.delta_1,   &t.A_she,     &t.D_she_ext, &t.D_oc,
          &t.D_ot,       &t.d_she_ma,   &t.d_she_mi,  &t.t_she,     &t.t_2,       &t.D_arm_int,
          &t.D_arm_ext,  &t.d_arm_ma,   &t.d_arm_mi,  &t.d_wire,    &t.A_tape,    &t.D_pipe_int,
          &t.D_pipe_ext, &t.D_ext,      &t.Doga})
        *x += 0.5;
    t.n_wireOrTape += 1;
    t.WireType += 1;

    TVerschilLijst v;
    CompareBranches(*ca, *cb, v);
    std::vector<std::string> expected = {"Naam",
                                         "ID",
                                         "Notitie",
                                         "Bijzonderheden",
                                         "X",
                                         "Diepte",
                                         "Maximale geleidertemperatuur",
                                         "Grondformatie",
                                         "Luchtconfiguratie",
                                         "Aardschermverbinding",
                                         "Fasevolgorde",
                                         "Kabelafstand",
                                         "Minor sectie[1]",
                                         "Minor sectie[2]",
                                         "Minor sectie[3]",
                                         "Aantal horizontaal",
                                         "Afstand horizontaal",
                                         "Aantal verticaal",
                                         "Afstand verticaal",
                                         "In buis",
                                         "Alle kabels in één buis",
                                         "Buismateriaal",
                                         "Buisbinnendiameter",
                                         "Buisbuitendiameter",
                                         "Stroom",
                                         "Stroom vergrendelen",
                                         "T4 opdrukken",
                                         "WarmtebronMetWarmte",
                                         "Warmtebronwarmte",
                                         "Warmtebrontemperatuur"};
    // The names of the cable type's attributes carry the prefix "Kabeltype.", which is added in
    // the loop. Their order is that of the comparison and not of the changes above: the number of
    // armour wires, changed near the end, stands before the diameters of the pipe.
    for (const char *label :
         {"Unom",
          "Aantal geleiders",
          "Vorm van de geleider",
          "Opbouw van de geleider",
          "Materiaal van de geleider",
          "Materiaal van de isolatie",
          "Materiaal van het scherm",
          "Materiaal van de afscherming",
          "Soort afscherming",
          "Materiaal van de bedding",
          "Materiaal van de armering",
          "Armeringsconfiguratie",
          "Soort armering",
          "Ligging van de draden tapes",
          "Materiaal van de buitenmantel",
          "Soort oliekanaal",
          "Materiaal van de pijp",
          "Geleideroppervlakte",
          "Diameter van een ronde geleider",
          "Diameter van een intern oliekanaal",
          "Grootste diameter van een ovale geleider",
          "Kleinste diameter van een ovale geleider",
          "Eigen Rdc",
          "Eigen ks",
          "Eigen kp",
          "Dikte van het isolatiemateriaal tussen geleider en afscherming",
          "Dikte van het geleiderscherm",
          "Afschermingoppervlakte",
          "Externe diameter van een ronde afscherming",
          "Buitendiameter over de toppen van een geribbelde afscherming",
          "Buitendiameter over de dalen van een geribbelde afscherming",
          "Grootste diameter over de afzonderlijke afscherming van een ovale geleider",
          "Kleinste diameter over de afzonderlijke afscherming van een ovale geleider",
          "Dikte van de afscherming",
          "Dikte van de beddinglaag",
          "Interne diameter van de armering",
          "Externe diameter van de armering",
          "Grootste diameter over de afzonderlijke armering",
          "Kleinste diameter over de afzonderlijke armering",
          "Diameter van de armeringsdraden",
          "Oppervlakte van de armeringstape",
          "Aantal armeringsdraden",
          "Interne diameter van de pijp",
          "Externe diameter van de pijp",
          "Externe diameter van de kabel",
          "Diameter over de geslagen aders",
          "Wiretype"})
        expected.push_back(std::string("Kabeltype.") + label);
    // There are 30 names for the circuit and 47 for the cable type. The 47 match the changes
    // above: 18 set one by one, 27 in the loop over the dimensions, and the wire count and wire
    // type. This guards the expected list itself against a lost line.
    EXPECT_EQ(expected.size(), 30u + 47u);
    EXPECT_EQ(Names(v), expected);
    // Numbers are numeric with their compact texts; texts, lists and Booleans are not.
    const std::map<std::string, bool> numeric = {
        {"Naam", false},
        {"Bijzonderheden", false},
        {"X", true},
        {"Maximale geleidertemperatuur", true},
        {"Grondformatie", false},
        {"In buis", false},
        {"Kabeltype.Aantal geleiders", true},
        {"Kabeltype.Vorm van de geleider", false},
        {"Kabeltype.Diameter over de geslagen aders", true}};
    for (const auto &d : v) {
        // The map holds a sample of the names; a difference that is not in it is skipped here, as
        // its name has been checked already.
        auto it = numeric.find(d->Attribuutnaam);
        if (it != numeric.end()) {
            EXPECT_EQ(d->Numeriek, it->second) << d->Attribuutnaam;
        }
        if (d->Attribuutnaam == "In buis") {
            EXPECT_EQ(d->A, "False");
            EXPECT_EQ(d->B, "True");
        }
    }
}

// The environment's attributes in the order of their table, each under its condition.
TEST(Compare, EveryEnvironmentAttributeInItsOrder)
{
    // One laying with the names expected when every compared attribute of the environment differs.
    struct Case {
        TLay Lay;
        std::vector<std::string> Expected;
    };
    // The lists differ only at the attributes bound to the laying. The sun's intensity, for
    // example, is expected for lSolar and not for lNoSolar, and the critical isotherm only with
    // partial drying.
    const std::vector<Case> cases = {
        {lSolar,
         {"Luchttemperatuur", "Gelijkbelaste circuits", "Frequentie", "Warmtediffusiviteit",
          "Zonintensiteit", "Vulling", "Grondweerstand van het zand", "Effectieve perimeter",
          "Diepte", "Breedte", "Hoogte", "Thermische weerstand"}},
        {lNoSolar,
         {"Luchttemperatuur", "Gelijkbelaste circuits", "Frequentie", "Warmtediffusiviteit",
          "Vulling", "Grondweerstand van het zand", "Effectieve perimeter", "Diepte", "Breedte",
          "Hoogte", "Thermische weerstand"}},
        {lBurriedNoDrying,
         {"Grondtemperatuur", "Grondweerstand", "Gelijkbelaste circuits", "Frequentie",
          "Warmtediffusiviteit", "Vulling", "Grondweerstand van het zand", "Effectieve perimeter",
          "Diepte", "Breedte", "Hoogte", "Thermische weerstand"}},
        {lBurriedPartialDrying,
         {"Kritische isotherm", "Grondweerstand droge grond", "Grondweerstand natte grond",
          "Gelijkbelaste circuits", "Frequentie", "Warmtediffusiviteit", "Vulling",
          "Grondweerstand van het zand", "Effectieve perimeter", "Diepte", "Breedte", "Hoogte",
          "Thermische weerstand"}},
        {lBurriedAvoidDrying,
         {"Maximale temperatuur buitenmantel", "Gelijkbelaste circuits", "Frequentie",
          "Warmtediffusiviteit", "Vulling", "Grondweerstand van het zand", "Effectieve perimeter",
          "Diepte", "Breedte", "Hoogte", "Thermische weerstand"}},
    };
    for (const Case &c : cases) {
        Loc la;
        Loc lb;
        TOmgeving &a = *la.net->Omgeving;
        TOmgeving &b = *lb.net->Omgeving;
        a.Lay = b.Lay = c.Lay;
        // The trough and the duct bank must be present on both sides for their own values to be
        // compared. The flags are equal, so they are not among the expected names.
        a.Geul.CableInTrough = b.Geul.CableInTrough = true;
        a.Buisbank.Aanwezig = b.Buisbank.Aanwezig = true;
        // The changes are the same for the five layings, also to attributes that do not apply. A
        // value reported under the wrong laying would thus show up as a surplus name.
        b.ThetaAmb_Bovengronds = a.ThetaAmb_Bovengronds + 1;
        b.ThetaAmb_Ondergronds = a.ThetaAmb_Ondergronds + 1;
        b.ThetaX_Gedeeltelijk = a.ThetaX_Gedeeltelijk + 1;
        b.ThetaX_Voorkomen = a.ThetaX_Voorkomen + 1;
        b.RhoGround = a.RhoGround + 1;
        b.RhoDry = a.RhoDry + 1;
        b.RhoWet = a.RhoWet + 1;
        b.GelijkbelasteCircuits = !a.GelijkbelasteCircuits;
        b.freq = a.freq + 1;
        b.Warmtediffusiviteit = a.Warmtediffusiviteit + 1;
        b.HSol = a.HSol + 1;
        b.Geul.TroughFilling = OtherValue(a.Geul.TroughFilling);
        b.Geul.RhoFilling = a.Geul.RhoFilling + 1;
        b.Geul.Perimeter = a.Geul.Perimeter + 1;
        b.Buisbank.Y = a.Buisbank.Y + 1;
        b.Buisbank.Width = a.Buisbank.Width + 1;
        b.Buisbank.Height = a.Buisbank.Height + 1;
        b.Buisbank.Rho = a.Buisbank.Rho + 1;
        TVerschilLijst v;
        CompareEnvironments(a, b, v);
        EXPECT_EQ(Names(v), c.Expected) << static_cast<int>(c.Lay);
    }
    // Lays that differ: "Lay" with both texts, no lay-bound attribute; a trough or duct bank on
    // one side only: its flag, not its values.
    Loc la;
    Loc lb;
    TOmgeving &a = *la.net->Omgeving;
    TOmgeving &b = *lb.net->Omgeving;
    // Both layings are in the ground, and still the changed ground resistivity is not reported:
    // equal layings are needed, not just layings of the same sort.
    a.Lay = lBurriedNoDrying;
    b.Lay = lBurriedPartialDrying;
    b.RhoGround = a.RhoGround + 1;
    // Present in B only. The perimeter and the depth set beside the two flags must stay out, as A
    // has nothing to compare them with.
    b.Geul.CableInTrough = true;
    b.Geul.Perimeter = 3;
    b.Buisbank.Aanwezig = true;
    b.Buisbank.Y = 700;
    TVerschilLijst v;
    CompareEnvironments(a, b, v);
    EXPECT_EQ(Names(v), (std::vector<std::string>{"Lay", "Kabels in geul", "Buisbank"}));
    EXPECT_EQ(v[0]->A, GetLayText(lBurriedNoDrying));
    EXPECT_EQ(v[0]->B, GetLayText(lBurriedPartialDrying));
}

// Both locations are only read (their files come out the same); a location against itself gives
// three empty lists.
TEST(Compare, ReadOnlyAndALocationAgainstItself)
{
    const std::string file =
        std::string(KELVO_EXAMPLES_DIR) + "/drie_circuits_onderlinge_opwarming.kln";
    // The same file is loaded into two separate networks, since the comparison links the objects
    // of one side to those of the other.
    auto a = NieuwNetwerk();
    auto b = NieuwNetwerk();
    TStringList messages;
    ASSERT_EQ(LoadNetwerk(*a, file, messages), 0) << (messages.empty() ? "" : messages[0]);
    ASSERT_EQ(LoadNetwerk(*b, file, messages), 0);
    std::string beforeA;
    std::string beforeB;
    // The text written before and after the comparison serves as a fingerprint of the whole
    // content. The links set in CopyObject do change, but they do not show in what is written.
    WriteNetwerkK24(*a, beforeA);
    WriteNetwerkK24(*b, beforeB);
    TObjectLijst onlyA;
    TObjectLijst onlyB;
    TVerschilLijst verschillen;
    CompareNetwerkenBothWays(*a, *b, onlyA, verschillen, onlyB);
    EXPECT_TRUE(onlyA.empty());
    EXPECT_TRUE(onlyB.empty());
    EXPECT_TRUE(verschillen.empty());
    std::string afterA;
    std::string afterB;
    WriteNetwerkK24(*a, afterA);
    WriteNetwerkK24(*b, afterB);
    EXPECT_EQ(afterA, beforeA);
    EXPECT_EQ(afterB, beforeB);
    // Makes sure the file did give branches. Without them the three empty lists above would prove
    // nothing and the loop below would check nothing.
    EXPECT_FALSE(a->TakLijst.empty());
    for (const auto &tak : a->TakLijst)
        EXPECT_NE(tak->CopyObject, nullptr);
}

// --- the report ---

TEST(CompareReport, Lines)
{
    Loc a;
    Loc b;
    TCircuit *k1 = a.Circuit("K1", "");
    TCircuit *b1 = b.Circuit("K1", "");
    k1->Stroom = 400;
    b1->Stroom = 500;
    // The number stands between brackets in the lines below, "[1]", so a circuit numbered
    // otherwise would make those expectations fail for a reason that has nothing to do with the
    // report.
    ASSERT_EQ(k1->Nr, 1);
    TObjectLijst onlyA;
    TObjectLijst onlyB;
    TVerschilLijst verschillen;
    CompareNetwerkenBothWays(*a.net, *b.net, onlyA, verschillen, onlyB);
    TStringList linesA;
    TStringList linesDiff;
    TStringList linesB;
    FormatCompareResults(onlyA, verschillen, onlyB, linesA, linesDiff, linesB);
    EXPECT_TRUE(linesA.empty());
    EXPECT_TRUE(linesB.empty());
    // One line holds the description of the object, then per attribute the name, both values and a
    // closing "; ".
    EXPECT_EQ(linesDiff, TStringList{"circuit K1 [1]:  - : Stroom: 400 vs. 500; "});

    // Two differences of one object make one line; another object a second line; a location
    // is "locatie"; a difference without values is its name and "; ".
    TVerschilLijst more;
    // The list is built by hand here, with the location first and twice the same circuit after it,
    // to see how neighbouring entries are joined into lines.
    CompareStringListAttr(a.net.get(), b.net.get(), {"x"}, {"y"}, true, "Commentaar", more);
    CompareRealAttr(k1, b1, 1, 2, "X", more);
    CompareRealAttr(k1, b1, 3, 4, "Diepte", more);
    TStringList lines;
    DescribeVerschillen(more, lines);
    EXPECT_EQ(lines, (TStringList{"locatie: Commentaar; ",
                                  "circuit K1 [1]:  - : X: 1 vs. 2; Diepte: 3 vs. 4; "}));
    TStringList objects;
    // The location is written "Locatie" in a list of objects but "locatie: " at the start of a
    // line of differences.
    DescribeCompareObjects({a.net.get(), k1}, objects);
    EXPECT_EQ(objects, (TStringList{"Locatie", "circuit K1 [1]:  - "}));
    FreeVerschilLijst(more);
    EXPECT_TRUE(more.empty());
}

// A fixed clock for the file names. In std::tm the years count from 1900 and the months from 0, so
// a month of 5 is written as 06, and the time becomes 080910.
std::tm Moment()
{
    std::tm t{};
    t.tm_year = 124;
    t.tm_mon = 5;
    t.tm_mday = 7;
    t.tm_hour = 8;
    t.tm_min = 9;
    t.tm_sec = 10;
    return t;
}

// Writes the workbook to a temporary directory and reads it back in two ways: the cells through
// the workbook model, the layout through the package. After that come the empty case, the choice
// of the active sheet and a save that fails.
TEST(CompareReport, Workbook)
{
    TempDir dir;
    if (GlobalOptions == nullptr)
        GlobalOptions = std::make_unique<TOptions>();
    // The options are global to the test program, so the old directory is kept and put back at the
    // end.
    const std::string oldTemp = GlobalOptions->Dir_Temp;
    GlobalOptions->Dir_Temp = dir.Path().string();
    // The export name is set to show that it has no influence: the file gets its own name in
    // Dir_Temp.
    GlobalExportInstellingen.SaveAsFileNaam = dir.File("speelt geen rol.xlsx");
    ScopedLocaleSettings comma(WithDecimalSeparator(','));

    Loc a;
    Loc b;
    TCircuit *k1 = a.Circuit("K1", "17");
    TCircuit *b1 = b.Circuit("K1", "17");
    // Halves and quarters are exact in binary, so the cells can be compared for equality below.
    k1->Stroom = 400.5;
    b1->Stroom = 500.25;
    // Gives a difference without values next to the one with numbers, so that both sorts of rows
    // occur in the sheet.
    k1->Bijzonderheden.push_back("Eigenaar=x");
    TCircuit *onlyInB = b.Circuit("K9", "99");
    TObjectLijst onlyA;
    TObjectLijst onlyB;
    TVerschilLijst verschillen;
    CompareNetwerkenBothWays(*a.net, *b.net, onlyA, verschillen, onlyB);
    ASSERT_EQ(onlyB, TObjectLijst{onlyInB});

    std::string file;
    std::string reason;
    // The caption "A/B" appears as "A_B" in the file name, since a slash would be taken for a
    // directory. The clock is passed in as a function, which makes the time in the name
    // predictable.
    WriteDifferenceWorkbook(onlyA, verschillen, onlyB, "A/B", file, reason, Moment);
    ASSERT_FALSE(file.empty()) << reason;
    EXPECT_EQ(file, dir.File("Locatieverschil A_B 20240607_080910.xlsx"));
    WorkbookResult r = OpenWorkbook(file);
    ASSERT_TRUE(r.Ok()) << r.Error;
    const Workbook &wb = *r.Book;
    ASSERT_EQ(wb.SheetCount(), 3);
    EXPECT_EQ(wb.SheetName(1), "In deze, niet in die andere");
    EXPECT_EQ(wb.SheetName(2), "Attribuutverschillen");
    EXPECT_EQ(wb.SheetName(3), "In die andere, niet in deze");
    // Nothing is only in A, and the first sheet then still has its row of headings.
    EXPECT_EQ(wb.RowCount(1), 1);
    const std::vector<std::string> heads = {"Soort",         "Naam",        "ID",
                                            "Attribuutnaam", "Deze waarde", "Andere waarde"};
    for (int c = 1; c <= 6; ++c)
        EXPECT_EQ(wb.Cell(2, 1, c).Text, heads[static_cast<std::size_t>(c - 1)]);
    // Row 2: Bijzonderheden without values; row 3: the current, as numbers.
    EXPECT_EQ(wb.Cell(2, 2, 1).Text, "circuit");
    EXPECT_EQ(wb.Cell(2, 2, 2).Text, "K1");
    EXPECT_EQ(wb.Cell(2, 2, 3).Text, "17");
    EXPECT_EQ(wb.Cell(2, 2, 4).Text, "Bijzonderheden");
    // A difference without values leaves both cells really empty, not filled with an empty text.
    EXPECT_EQ(wb.Cell(2, 2, 5).Kind, CellKind::Empty);
    EXPECT_EQ(wb.Cell(2, 2, 6).Kind, CellKind::Empty);
    EXPECT_EQ(wb.Cell(2, 3, 4).Text, "Stroom");
    // Read back as a number and not as text, although the decimal comma is in force while writing.
    EXPECT_EQ(wb.Cell(2, 3, 5).Number, 400.5);
    EXPECT_EQ(wb.Cell(2, 3, 6).Number, 500.25);
    EXPECT_EQ(wb.Cell(3, 2, 2).Text, "K9");
    EXPECT_EQ(wb.Cell(3, 2, 3).Text, "99");
    auto package = XlsxPackage::Open(file);
    // The third sheet has a row as well, for K9, so differences go before objects only in B in the
    // choice of the active sheet.
    EXPECT_EQ(package->ActiveSheet(), 2); // nothing only in A: the differences
    for (int s = 1; s <= 3; ++s) {
        EXPECT_EQ(package->FrozenAt(s), std::make_pair(2, 1)) << s;
        EXPECT_TRUE(package->EffectiveFormat(s, 1, 1).Bold) << s;
        EXPECT_TRUE(package->ColumnWidth(s, 1).has_value()) << s;
    }
    EXPECT_TRUE(package->EffectiveFormat(2, 1, 6).Bold);

    // Three empty lists: header rows only, sheet 1 active, and without a caption.
    TObjectLijst none;
    TVerschilLijst noDifferences;
    // With an empty caption its part of the name disappears together with its space. The time is
    // the same as before, so the caption alone keeps the two files apart.
    WriteDifferenceWorkbook(none, noDifferences, none, "", file, reason, Moment);
    EXPECT_EQ(file, dir.File("Locatieverschil 20240607_080910.xlsx"));
    auto empty = XlsxPackage::Open(file);
    EXPECT_EQ(empty->ActiveSheet(), 1);
    for (int s = 1; s <= 3; ++s)
        EXPECT_EQ(empty->RowCount(s), 1) << s;
    // Only in B: sheet 3 is active.
    auto onlyB3 = BuildDifferenceWorkbook(none, noDifferences, onlyB);
    // Built without being saved, which is enough to ask for the active sheet.
    EXPECT_EQ(onlyB3->ActiveSheet(), 3);

    // A save that fails gives no name and no file.
    GlobalOptions->Dir_Temp = dir.File("bestaat/niet");
    // The variable file still holds the name of the previous workbook, so finding it empty
    // afterwards shows that the call clears it on failure. The missing directory is not created
    // either.
    WriteDifferenceWorkbook(onlyA, verschillen, onlyB, "", file, reason, Moment);
    EXPECT_TRUE(file.empty());
    EXPECT_FALSE(reason.empty());
    EXPECT_FALSE(fs::exists(dir.File("bestaat")));
    GlobalOptions->Dir_Temp = oldTemp;
    // Back to the defaults, so that the name set above does not reach a following test.
    GlobalExportInstellingen = TExportInstellingen{};
}

// --- parallel pairing ---

// Two locations of a few thousand branches, B made from A with some renamed, given another ID,
// deleted, moved to another sheet or missing, by a fixed seed.
std::pair<Loc, Loc> ManyBranches(int count)
{
    // The standard fixes the sequence of this generator for a given seed, and the remainders are
    // taken by hand, so the same locations arise on every platform and in every run.
    std::mt19937 random(20240611);
    Loc a(3);
    Loc b(3);
    for (int i = 0; i < count; ++i) {
        // For 2000 branches there are 666 names, so K0 comes back at 666 and 1332. The repeats
        // make the choice between several candidates matter. The count must be at least 3, as
        // count / 3 is a divisor here.
        const std::string naam = "K" + std::to_string(i % (count / 3)); // names repeat
        // One in five has no ID. The others share theirs in pairs: with 2000 branches, numbers 1
        // and 1001 both get ID 1001 but have different names, K1 and K335.
        const std::string id = i % 5 == 0 ? "" : std::to_string(1000 + i % (count / 2));
        TCircuit *x = a.Circuit(naam, id, static_cast<int>(random() % 3));
        // The current tells which branch of A it is, so pairing with the copy of another branch
        // shows as a difference in current.
        x->Stroom = i;
        switch (random() % 8) {
        case 0:
            break; // missing in B
        case 1:
            // Renamed, with the ID kept if there was one.
            b.Circuit(naam + "x", id, 0)->Stroom = i;
            break;
        case 2:
            // Another ID under the same name; a branch without an ID gets the ID 9 here.
            b.Circuit(naam, id + "9", 1)->Stroom = i;
            break;
        case 3: {
            TCircuit *y = b.Circuit(naam, id, 2);
            // Present in B's list but deleted, so it may not be chosen as a counterpart.
            y->Presentaties.front()->Deleted = true;
            break;
        }
        case 4:
            // Not shown, and with a current one higher, so that a pair made with it leaves a line
            // in the report.
            b.Circuit(naam, id, -1)->Stroom = i + 1;
            break;
        default:
            b.Circuit(naam, id, static_cast<int>(random() % 3))->Stroom = i;
            break;
        }
        // Texts come every 50 in A and every 60 in B, so their words agree at multiples of 300. At
        // 300 the places agree too and the texts pair; at 600, a multiple of 120, the one in B
        // lies one unit lower or higher and they do not.
        if (i % 50 == 0)
            a.Tekst("tekst " + std::to_string(i), i, i);
        if (i % 60 == 0)
            b.Tekst("tekst " + std::to_string(i), i, i + (i % 120 == 0 ? 1 : 0));
        // Both locations get the same legends, of 2, 3 or 4 rows. The sizes repeat, so a legend
        // can have more than one candidate.
        if (i % 400 == 0) {
            a.Legenda(2 + i % 3, 2);
            b.Legenda(2 + i % 3, 2);
        }
    }
    // Only the owners are moved; the sheets and branches keep their addresses, and the pointers
    // inside the networks stay valid.
    return {std::move(a), std::move(b)};
}

// The result of one run in a form that outlives it. The next run on the same locations sets
// CopyObject again, so the pairs are kept as indexes and the lists as texts.
struct Outcome {
    std::vector<std::int64_t> PairsA; // index in B's list of each A object's counterpart
    // Branches only, seen from B. PairsA holds the branches followed by the texts and the legends.
    std::vector<std::int64_t> PairsB;
    TStringList LinesA, LinesDiff, LinesB;
};

// Turns the links left in CopyObject into positions in the other list. For example, an object
// linked to the third object of other gives 2, and one without a link gives -1.
template <typename T>
std::vector<std::int64_t> Pairs(const std::vector<std::unique_ptr<T>> &list,
                                const std::vector<std::unique_ptr<T>> &other)
{
    // From address to position, so that a link is looked up once instead of searching the other
    // list for each object.
    std::map<const void *, std::int64_t> indexOf;
    for (std::size_t k = 0; k < other.size(); ++k)
        indexOf[other[k].get()] = static_cast<std::int64_t>(k);
    std::vector<std::int64_t> pairs;
    for (const auto &o : list) {
        auto it = indexOf.find(o->CopyObject);
        // A link to something outside other also gives -1, just like a missing one.
        pairs.push_back(it != indexOf.end() ? it->second : -1);
    }
    return pairs;
}

// Runs the comparison with the given options and takes down pairs and report lines. The pairs must
// be read before the locations are compared again.
Outcome Compare(Loc &a, Loc &b, const CompareOptions &options)
{
    TObjectLijst onlyA;
    TObjectLijst onlyB;
    TVerschilLijst verschillen;
    CompareNetwerkenBothWays(*a.net, *b.net, onlyA, verschillen, onlyB, options);
    Outcome out;
    out.PairsA = Pairs(a.net->TakLijst, b.net->TakLijst);
    out.PairsB = Pairs(b.net->TakLijst, a.net->TakLijst);
    for (auto p : Pairs(a.net->TekstLijst, b.net->TekstLijst))
        out.PairsA.push_back(p);
    for (auto p : Pairs(a.net->LegendaLijst, b.net->LegendaLijst))
        out.PairsA.push_back(p);
    FormatCompareResults(onlyA, verschillen, onlyB, out.LinesA, out.LinesDiff, out.LinesB);
    return out;
}

// Every difference of the environment carries both values, each on its own side, and so do the
// value columns of the difference workbook: each attribute gets a value of its own on either
// side, so that a value taken from the wrong field or side shows.
TEST(CompareReport, EveryEnvironmentDifferenceWithBothValues)
{
    TempDir dir;
    if (GlobalOptions == nullptr)
        GlobalOptions = std::make_unique<TOptions>();
    const std::string oldTemp = GlobalOptions->Dir_Temp;
    GlobalOptions->Dir_Temp = dir.Path().string();
    // The expected texts below are written with a decimal point, so this setting must hold while
    // the differences are made.
    ScopedLocaleSettings point(WithDecimalSeparator('.'));
    struct Values {
        std::string A;
        std::string B;
        bool Numeric;
    };
    // Holds the attributes of the five layings together; a laying uses the part that applies to
    // it. Most values are higher in B, but a few, such as 1000 against 900, are lower, so the
    // sides cannot be told by size.
    const std::map<std::string, Values> expected = {
        {"Luchttemperatuur", {"21", "31", true}},
        {"Grondtemperatuur", {"12", "15", true}},
        {"Kritische isotherm", {"40", "45", true}},
        {"Maximale temperatuur buitenmantel", {"50", "55", true}},
        {"Grondweerstand", {"1.1", "1.3", true}},
        {"Grondweerstand droge grond", {"2.5", "2.7", true}},
        {"Grondweerstand natte grond", {"0.9", "0.8", true}},
        {"Gelijkbelaste circuits", {"False", "True", false}},
        {"Frequentie", {"50", "60", true}},
        {"Warmtediffusiviteit", {"0.5", "0.7", true}},
        {"Zonintensiteit", {"1000", "900", true}},
        {"Vulling",
         {GetTroughFillingText(TTroughFilling::tfSandFilled),
          GetTroughFillingText(TTroughFilling::tfUnFilled), false}},
        {"Grondweerstand van het zand", {"1.4", "1.6", true}},
        {"Effectieve perimeter", {"2.5", "3.5", true}},
        {"Diepte", {"800", "900", true}},
        {"Breedte", {"1200", "1300", true}},
        {"Hoogte", {"600", "700", true}},
        {"Thermische weerstand", {"1.2", "1.25", true}},
    };
    for (const TLay lay :
         {lSolar, lNoSolar, lBurriedNoDrying, lBurriedPartialDrying, lBurriedAvoidDrying}) {
        Loc la;
        Loc lb;
        TOmgeving &a = *la.net->Omgeving;
        TOmgeving &b = *lb.net->Omgeving;
        a.Lay = b.Lay = lay;
        a.Geul.CableInTrough = b.Geul.CableInTrough = true;
        a.Buisbank.Aanwezig = b.Buisbank.Aanwezig = true;
        // Both sides are set in one statement, so that the pair can be read next to its line in
        // the table above.
        a.ThetaAmb_Bovengronds = 21, b.ThetaAmb_Bovengronds = 31;
        a.ThetaAmb_Ondergronds = 12, b.ThetaAmb_Ondergronds = 15;
        a.ThetaX_Gedeeltelijk = 40, b.ThetaX_Gedeeltelijk = 45;
        a.ThetaX_Voorkomen = 50, b.ThetaX_Voorkomen = 55;
        a.RhoGround = 1.1, b.RhoGround = 1.3;
        a.RhoDry = 2.5, b.RhoDry = 2.7;
        a.RhoWet = 0.9, b.RhoWet = 0.8;
        a.GelijkbelasteCircuits = false, b.GelijkbelasteCircuits = true;
        a.freq = 50, b.freq = 60;
        a.Warmtediffusiviteit = 0.5, b.Warmtediffusiviteit = 0.7;
        a.HSol = 1000, b.HSol = 900;
        a.Geul.TroughFilling = TTroughFilling::tfSandFilled;
        b.Geul.TroughFilling = TTroughFilling::tfUnFilled;
        a.Geul.RhoFilling = 1.4, b.Geul.RhoFilling = 1.6;
        a.Geul.Perimeter = 2.5, b.Geul.Perimeter = 3.5;
        a.Buisbank.Y = 800, b.Buisbank.Y = 900;
        a.Buisbank.Width = 1200, b.Buisbank.Width = 1300;
        a.Buisbank.Height = 600, b.Buisbank.Height = 700;
        a.Buisbank.Rho = 1.2, b.Buisbank.Rho = 1.25;
        TVerschilLijst v;
        CompareEnvironments(a, b, v);
        // Eleven is the smallest number of differences, reached with lNoSolar and
        // lBurriedAvoidDrying. Without this check a list that is too short would pass the loop
        // below unnoticed.
        ASSERT_GE(v.size(), 11u) << static_cast<int>(lay);
        for (const auto &d : v) {
            const auto it = expected.find(d->Attribuutnaam);
            ASSERT_NE(it, expected.end()) << d->Attribuutnaam;
            EXPECT_EQ(d->A, it->second.A) << d->Attribuutnaam;
            EXPECT_EQ(d->B, it->second.B) << d->Attribuutnaam;
            EXPECT_EQ(d->Numeriek, it->second.Numeric) << d->Attribuutnaam;
            // The difference must refer to the two environments themselves, with A's on the left,
            // and not to their locations.
            EXPECT_EQ(d->AObject, &a) << d->Attribuutnaam;
            EXPECT_EQ(d->BObject, &b) << d->Attribuutnaam;
        }

        std::string file;
        std::string reason;
        GlobalExportInstellingen.SaveAsFileNaam = dir.File("speelt geen rol.xlsx");
        // With both object lists empty only the second sheet gets rows, and the empty caption
        // leaves just the time in the name.
        WriteDifferenceWorkbook({}, v, {}, "", file, reason, Moment);
        ASSERT_FALSE(file.empty()) << reason;
        WorkbookResult r = OpenWorkbook(file);
        ASSERT_TRUE(r.Ok()) << r.Error;
        const Workbook &wb = *r.Book;
        // One row of headings and one row per difference.
        ASSERT_EQ(wb.RowCount(2), static_cast<int>(v.size()) + 1);
        for (int row = 2; row <= wb.RowCount(2); ++row) {
            const std::string name = wb.Cell(2, row, 4).Text;
            // The lookup throws for a name that is not in the table, which fails the test instead
            // of skipping the row.
            const Values &values = expected.at(name);
            if (values.Numeric) {
                // Reading the expected text gives the same double as the literal assigned above,
                // so exact equality holds if the cell keeps the full value.
                EXPECT_EQ(wb.Cell(2, row, 5).Number, std::stod(values.A)) << name;
                EXPECT_EQ(wb.Cell(2, row, 6).Number, std::stod(values.B)) << name;
            } else {
                EXPECT_EQ(wb.Cell(2, row, 5).Text, values.A) << name;
                EXPECT_EQ(wb.Cell(2, row, 6).Text, values.B) << name;
            }
        }
        // The clock is fixed, so the next laying writes to the same name; removing the file makes
        // sure that what is read then is the new one.
        fs::remove(file);
    }
    GlobalOptions->Dir_Temp = oldTemp;
}
TEST(ParallelPairing, EqualsASerialRunAndTheSearchOfOneObject)
{
    auto [a, b] = ManyBranches(2000);
    // The serial run is the reference for the parallel runs below.
    CompareOptions serial;
    serial.Serial = true;
    const Outcome expected = Compare(a, b, serial);
    // Lower limits that show the generated locations really contain differences and unpaired
    // objects. Equality of nearly empty results would say little.
    EXPECT_GT(expected.LinesDiff.size(), 100u);
    EXPECT_GT(expected.LinesA.size(), 30u);
    EXPECT_GT(expected.LinesB.size(), 10u);

    // The table of B's branches finds what the search of one branch finds.
    for (std::size_t i = 0; i < a.net->TakLijst.size(); i += 25) {
        // A sample of one in 25, so 80 of the 2000 branches, checked against the links that the
        // serial run left behind.
        const TTak &tak = *a.net->TakLijst[i];
        if (IsTakDeleted(tak))
            continue;
        EXPECT_EQ(a.net->TakLijst[i]->CopyObject, ZoekTegenhangerTak(*b.net, tak)) << i;
    }

    // The same locations are compared again with the default options. The links are overwritten,
    // but the reference keeps indexes and texts and is not affected.
    const Outcome parallel = Compare(a, b, {});
    EXPECT_EQ(parallel.PairsA, expected.PairsA);
    EXPECT_EQ(parallel.PairsB, expected.PairsB);
    EXPECT_EQ(parallel.LinesA, expected.LinesA);
    EXPECT_EQ(parallel.LinesDiff, expected.LinesDiff);
    EXPECT_EQ(parallel.LinesB, expected.LinesB);

    // A pool with a single worker is the narrowest parallel case; the outcome may not depend on
    // the number of workers. The pool is declared before the options that point to it and outlives
    // the comparison.
    TThreadPool one;
    one.SetMaxWorkerThreads(1);
    CompareOptions single;
    single.Pool = &one;
    const Outcome oneWorker = Compare(a, b, single);
    EXPECT_EQ(oneWorker.PairsA, expected.PairsA);
    EXPECT_EQ(oneWorker.LinesDiff, expected.LinesDiff);
}

// The loops translate nothing: a translation asked for off the calling thread fails. The pool
// has two workers whatever the machine, and the calling thread waits in its first iteration
// until a worker has begun one, so work surely runs off the calling thread, on one processor
// too. (Were the loop to run on the calling thread alone, the test would hang until ctest's
// time-out ends it.)
TEST(ParallelPairing, TheLoopsTranslateNothing)
{
    auto [a, b] = ManyBranches(600);
    const std::thread::id caller = std::this_thread::get_id();
    // Counted by whichever thread asks for a translation, hence atomic. The exception alone might
    // be taken for another error; the count tells what happened.
    std::atomic<int> offThread{0};
    // The translator is global and refers to offThread by reference, so it has to be taken away
    // before this test ends.
    SetVertaler([caller, &offThread](std::string_view, std::string_view text) -> std::string {
        if (std::this_thread::get_id() != caller) {
            ++offThread;
            throw std::runtime_error("translation off the calling thread");
        }
        return std::string(text);
    });
    TThreadPool two;
    two.SetMaxWorkerThreads(2);
    std::mutex mutex;
    std::condition_variable workerBegan;
    int iterationsOff = 0;
    // Lets the calling thread wait once. Its later iterations pass without delay.
    bool callerWaited = false;
    CompareOptions options;
    options.Pool = &two;
    options.Iteration = [&](int loop, std::int32_t) {
        // The lock guards iterationsOff and callerWaited, which several threads use. Waiting gives
        // it up, so that a worker can enter and count itself.
        std::unique_lock lock(mutex);
        if (std::this_thread::get_id() != caller) {
            ++iterationsOff;
            workerBegan.notify_all();
        } else if (loop == 0 && !callerWaited) {
            // The branch loop has hundreds of iterations, so a helper was started.
            callerWaited = true;
            // The condition is looked at before sleeping, so a worker that began earlier than the
            // calling thread is not missed and the wait ends at once.
            workerBegan.wait(lock, [&] { return iterationsOff > 0; });
        }
    };
    const Outcome out = Compare(a, b, options);
    // Back to no translator before the captured variables go out of scope.
    SetVertaler({});
    EXPECT_EQ(offThread.load(), 0);
    EXPECT_FALSE(out.LinesDiff.empty());
    // Read without the lock, as the comparison has returned and its loops are over. It confirms
    // that the check on offThread had iterations to judge.
    EXPECT_GT(iterationsOff, 0);
}

// An exception from an iteration has to reach the caller with its own text, whichever thread it
// arose on, and the loops that follow may not start.
TEST(ParallelPairing, AnExceptionEndsTheComparisonAfterItsLoop)
{
    auto [a, b] = ManyBranches(600);
    std::atomic<bool> textLoopStarted{false};
    CompareOptions options;
    // Called with the number of the loop and the index in it: loop 0 goes over the branches, loop
    // 1 over the texts. Index 123 lies well inside the 600 branches.
    options.Iteration = [&textLoopStarted](int loop, std::int32_t index) {
        if (loop == 0 && index == 123)
            throw std::runtime_error("in iteration 123");
        // Atomic because this may run on a worker thread.
        if (loop == 1)
            textLoopStarted = true;
    };
    TObjectLijst onlyA;
    TObjectLijst onlyB;
    TVerschilLijst verschillen;
    try {
        CompareNetwerkenBothWays(*a.net, *b.net, onlyA, verschillen, onlyB, options);
        // Reached only if the exception was lost on the way; without it the test would pass
        // silently in that case.
        ADD_FAILURE() << "no exception";
    } catch (const std::runtime_error &e) {
        EXPECT_STREQ(e.what(), "in iteration 123");
    }
    EXPECT_FALSE(textLoopStarted.load());

    // Empty locations: empty lists.
    Loc c(0);
    // Without sheets and objects the loops have nothing to do, and the two new environments are
    // equal, so no difference arises there either.
    Loc d(0);
    // The earlier call ended halfway and may have left entries, so the lists checked below start
    // empty.
    onlyA.clear();
    verschillen.clear();
    CompareNetwerkenBothWays(*c.net, *d.net, onlyA, verschillen, onlyB);
    EXPECT_TRUE(onlyA.empty());
    EXPECT_TRUE(verschillen.empty());
}

} // namespace
} // namespace kelvo
