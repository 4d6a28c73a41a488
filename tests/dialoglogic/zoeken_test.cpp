// Matching texts against a search pattern, reading particulars lines, the search that selects
// objects, its count message and the enabling of the options.

#include "dialoglogic/zoeken.h"
#include "model/data.h"
#include "model/nieuw.h"

#include <gtest/gtest.h>
#include <string>

namespace kelvo {
namespace {

// Tests the search dialog's logic from a single text up to a whole network. ZoekPatroon combines a
// pattern with the options and answers through Past whether a text matches; BijzonderheidPast asks
// the same of a particulars line after its marker is removed. ZoekEnSelecteer searches a network,
// rewrites the Selected flags within its scope and returns counts, which ZoekResultaatMelding
// turns into a message. ZoekOptiesBijwerken stands apart and decides which option boxes are
// enabled. The matching tests run from a table, the network tests on a small location built in
// code.
struct MatchCase {
    const char *patroon;
    const char *tekst;
    bool hoofdletters;
    bool heelWoord;
    bool identiek;
    bool jokertekens;
    bool vraagteken;
    bool verwacht;
};

// clang-format off
const MatchCase kMatchCases[] = {
    // pattern    text            case  word  exact joker  ?     match
    {"kabel",     "Kabel 12",     false, false, false, false, true, true},
    {"kabel",     "XKABELX",      false, false, false, false, true, true},
    {"kabel",     "Kabel 12",     true,  false, false, false, true, false},
    {"kabel",     "XKABELX",      true,  false, false, false, true, false},
    {"é",         "É",            false, false, false, false, true, false},
    {"É",         "É",            false, false, false, false, true, true},
    {"k?1",       "K01",          false, false, false, true,  true, true},
    {"k?1",       "ka1",          false, false, false, true,  true, true},
    {"k?1",       "k1",           false, false, false, true,  true, false},
    {"k?1",       "kë1",          false, false, false, true,  true, true},
    {"a*b",       "xaxxbx",       false, false, false, true,  true, true},
    {"a*b",       "bxa",          false, false, false, true,  true, false},
    {"a*a",       "a",            false, false, false, true,  true, false},
    {"*",         "Kabel",        false, false, false, true,  true, true},
    {"*",         "",             false, false, false, true,  true, true},
    {"**k**",     "xk",           false, false, false, true,  true, true},
    // Without wildcards the asterisk and the question mark are ordinary characters.
    {"k?1",       "K01",          false, false, false, false, true, false},
    {"k?1",       "xK?1",         false, false, false, false, true, true},
    {"a*b",       "xaxxbx",       false, false, false, false, true, false},
    // In the particulars dialog the question mark never stands for a character.
    {"k?1",       "K01",          false, false, false, true,  false, false},
    {"k?1",       "K?1x",         false, false, false, true,  false, true},
    // Whole words.
    {"12",        "kabel 12",     false, true,  false, false, true, true},
    {"12",        "(12)",         false, true,  false, false, true, true},
    {"12",        "12;13",        false, true,  false, false, true, true},
    {"12",        "120",          false, true,  false, false, true, false},
    {"12",        "12-13",        false, true,  false, false, true, false},
    {"12",        "  12  ",       false, true,  false, false, true, true},
    // Exact.
    {"Kabel",     "Kabel 1",      false, false, true,  false, true, false},
    {"Kabel",     "kabel",        false, false, true,  false, true, true},
    {"A",         "A;B",          false, false, true,  false, true, false},
    {"A",         "A;B",          false, false, false, false, true, true},
};
// clang-format on

class ZoekPatroonTest : public ::testing::TestWithParam<MatchCase> {};

// Some rows fix rules that are easy to break. Ignoring case covers a to z but not accented
// letters, so a small é does not find a capital one. A question mark stands for one character,
// also when that takes two bytes in UTF-8, as ë does. "a*a" needs two separate a's. For whole
// words a semicolon or bracket ends a word, but a hyphen does not, so 12 is not found in 12-13. An
// exact match still ignores case unless case is asked for.
TEST_P(ZoekPatroonTest, MatchesAsTheOptionsSay)
{
    const MatchCase &c = GetParam();
    ZoekOpties o;
    o.hoofdletters = c.hoofdletters;
    o.heelWoord = c.heelWoord;
    o.identiek = c.identiek;
    o.jokertekens = c.jokertekens;
    o.vraagteken = c.vraagteken;
    EXPECT_EQ(ZoekPatroon(c.patroon, o).Past(c.tekst), c.verwacht)
        << "'" << c.patroon << "' in '" << c.tekst << "'";
}

// Each row of kMatchCases becomes a test of its own, so a new row needs no further code.
INSTANTIATE_TEST_SUITE_P(Tabel, ZoekPatroonTest, ::testing::ValuesIn(kMatchCases));

TEST(ZoekPatroon, PatternsOfManyPartsAreAllowedAndKeepTheirOrder)
{
    // 30 parts: more than the 20 a fixed table would hold.
    std::string patroon;
    std::string tekst;
    // After z the letters start again, so the last four parts are a, b, c and d for the second
    // time. The parts must be found from left to right: the first d in the text cannot serve for
    // the last one.
    for (int i = 0; i < 30; ++i) {
        patroon += std::string(1, static_cast<char>('a' + i % 26)) + "*";
        tekst += std::string(1, static_cast<char>('a' + i % 26)) + "-";
    }
    ZoekOpties o;
    o.jokertekens = true;
    ZoekPatroon p(patroon, o);
    // Thirty asterisks split the pattern into 31 parts, the last of them empty because the pattern
    // ends in an asterisk.
    EXPECT_EQ(p.Delen().size(), 31U);
    EXPECT_TRUE(p.Past(tekst));
    // The last part missing from the text: no match.
    EXPECT_FALSE(p.Past(tekst.substr(0, tekst.size() - 2)));
    // Asterisks alone leave nothing but empty parts, and these match an empty text too.
    EXPECT_EQ(ZoekPatroon(std::string(25, '*'), o).Delen().size(), 26U);
    EXPECT_TRUE(ZoekPatroon(std::string(25, '*'), o).Past(""));
}

TEST(ZoekPatroon, LongTextsAndControlCharactersAnswer)
{
    ZoekOpties o;
    o.jokertekens = true;
    std::string lang(10000, 'x');
    // A pattern far longer than the text must simply give no match.
    EXPECT_FALSE(ZoekPatroon(lang, o).Past("xxxx"));
    EXPECT_TRUE(ZoekPatroon("x", o).Past(lang));
    std::string stuur = "a\x01\t\r\nb";
    // Control characters are compared as they are, while the letters around them still ignore
    // case.
    EXPECT_TRUE(ZoekPatroon(stuur, {}).Past("xA\x01\t\r\nBx"));
}

TEST(BijzonderheidRegel, NameAndValueAreTrimmedAndOneMarkerDropped)
{
    // The first equals sign splits the line, so "a=b=c" keeps "b=c" as its value. One marker is
    // dropped, single or double, which leaves "!X" of "!!!X". Without an equals sign the whole
    // trimmed line is the value; heeftIs tells that apart from a line with an empty name.
    struct Case {
        const char *regel;
        const char *naam;
        const char *waarde;
        bool heeftIs;
    } cases[] = {
        {"Adres=Kerkstraat 1", "Adres", "Kerkstraat 1", true},
        {" adres = Dorpsweg ", "adres", "Dorpsweg", true},
        {"//ID = 7", "ID", "7", true},
        {"/ID=7", "ID", "7", true},
        {"!!Eigenaar=Net", "Eigenaar", "Net", true},
        {"! Eigenaar=Net", "Eigenaar", "Net", true},
        {"!!!X=1", "!X", "1", true},
        {"a=b=c", "a", "b=c", true},
        {"  zonder is  ", "", "zonder is", false},
        {"=leeg", "", "leeg", true},
    };
    for (const Case &c : cases) {
        BijzonderheidDelen d = LeesBijzonderheidRegel(c.regel);
        EXPECT_EQ(d.naam, c.naam) << c.regel;
        EXPECT_EQ(d.waarde, c.waarde) << c.regel;
        EXPECT_EQ(d.heeftIs, c.heeftIs) << c.regel;
    }
    EXPECT_TRUE(BijzonderheidPast(ZoekPatroon("ID", {}), "//ID = 7"));
    EXPECT_TRUE(BijzonderheidPast(ZoekPatroon("7", {}), "//ID = 7"));
    // The slashes are a marker and belong to neither name nor value, so they cannot be found.
    EXPECT_FALSE(BijzonderheidPast(ZoekPatroon("/", {}), "//ID = 7"));
}

// Two sheets; on sheet 1 two circuits, a connecting line, a text, a duct bank and a legend; on
// sheet 2 one circuit.
struct Locatie {
    // The network owns the objects; the pointers below just refer to them and are valid as long as
    // this struct lives.
    std::unique_ptr<TNetwerk> net = NieuwNetwerk();
    TSheet *blad1 = nullptr;
    TSheet *blad2 = nullptr;
    TCircuit *kabel12 = nullptr;
    TCircuit *xkabelx = nullptr;
    TVerbinding *lijn = nullptr;
    TTekst *tekst = nullptr;
    TBuisbank *bank = nullptr;
    TLegenda *legenda = nullptr;
    TCircuit *elders = nullptr;

    TCircuit *Circuit(const char *naam, TSheet *sheet)
    {
        auto c = CreateCircuit(net.get());
        c->Naam = naam;
        AddTakPresentatie(*c, sheet);
        // Taken before the move, since c is empty once the network's list owns the circuit.
        TCircuit *p = c.get();
        net->TakLijst.push_back(std::move(c));
        return p;
    }

    Locatie()
    {
        // The sheets come first because each presentation added below needs one.
        for (TSheet **s : {&blad1, &blad2}) {
            auto sheet = CreateSheet(net.get());
            *s = sheet.get();
            net->SheetLijst.push_back(std::move(sheet));
        }
        kabel12 = Circuit("Kabel 12", blad1);
        kabel12->Kabeltype->Naam = "XLPE 150";
        // Two ID lines, one with a marker and one without, are searched as one text, "A;B".
        kabel12->Bijzonderheden = {"//ID = A", "ID=B", "Adres=Kerkstraat 1"};
        xkabelx = Circuit("XKABELX", blad1);
        auto v = CreateVerbinding(net.get());
        v->Naam = "lijn";
        // The same type name as on kabel12, so a search by type that wrongly included connecting
        // lines would count 2 instead of 1.
        v->Kabeltype->Naam = "XLPE 150";
        AddTakPresentatie(*v, blad1);
        lijn = v.get();
        net->TakLijst.push_back(std::move(v));
        auto t = CreateTekst(net.get());
        // The search word is in the second line, so the text is found only if its later lines are
        // searched too.
        t->Tekst = {"Eerste regel", "kabelgoot"};
        AddTekstPresentatie(*t, blad1, 0, 0);
        tekst = t.get();
        net->TekstLijst.push_back(std::move(t));
        auto b = CreateBuisbank(net.get());
        b->Naam = "Bank";
        b->Bijzonderheden = {"Eigenaar=Net"};
        AddBuisbankPresentatie(*b, blad1);
        bank = b.get();
        net->BuisbankLijst.push_back(std::move(b));
        auto l = CreateLegenda(net.get());
        for (const char *regel : {"kabel a", "kabel b", "iets"}) {
            auto cel = std::make_unique<TLegendaCel>();
            cel->Tekst = {regel};
            l->Cellen.push_back(std::move(cel));
        }
        AddLegendaPresentatie(*l, blad1, 0, 0, 10, 10);
        legenda = l.get();
        net->LegendaLijst.push_back(std::move(l));
        elders = Circuit("Kabel elders", blad2);
    }
};

// Sets just the text. Searching types, particulars and texts is off until a test switches it on.
ZoekInstellingen Zoek(const char *tekst)
{
    ZoekInstellingen z;
    z.tekst = tekst;
    return z;
}

TEST(ZoekEnSelecteer, SelectsExactlyWhatMatchesInTheScope)
{
    Locatie l;
    l.lijn->Selected = true;   // in scope, no match: unselected afterwards
    l.elders->Selected = true; // other sheet, scope 0: left alone
    ZoekInstellingen z = Zoek("kabel");
    z.teksten = true;
    // The third argument is the scope: 0 is the given sheet, 1 is every sheet.
    ZoekResultaat r = ZoekEnSelecteer(*l.net, l.blad1, 0, z);
    EXPECT_TRUE(l.kabel12->Selected);
    EXPECT_TRUE(l.xkabelx->Selected);
    EXPECT_TRUE(l.tekst->Selected);
    EXPECT_TRUE(l.legenda->Selected);
    EXPECT_FALSE(l.lijn->Selected);
    EXPECT_FALSE(l.bank->Selected);
    EXPECT_TRUE(l.elders->Selected);
    // The legend with two matching cells counts once.
    EXPECT_EQ(r.NObjecten, 4);
    EXPECT_EQ(r.NSheets, 1);
    EXPECT_TRUE(r.OpDezeSheet);

    // With scope 1 the selection on the other sheet is rewritten as well, so kabel12 loses its
    // mark although blad2 is the current sheet.
    r = ZoekEnSelecteer(*l.net, l.blad2, 1, Zoek("elders"));
    EXPECT_EQ(r.NObjecten, 1);
    EXPECT_FALSE(l.kabel12->Selected);
    EXPECT_TRUE(l.elders->Selected);
    EXPECT_EQ(r.NSheets, 1);
    EXPECT_TRUE(r.OpDezeSheet);

    // The same search seen from blad1: the object is still found, but the current sheet does not
    // show it.
    r = ZoekEnSelecteer(*l.net, l.blad1, 1, Zoek("elders"));
    EXPECT_FALSE(r.OpDezeSheet);
}

TEST(ZoekEnSelecteer, FindsByIdTypeAndParticularsOnlyWhenAsked)
{
    Locatie l;
    // The ID of two ID lines is "A;B": it contains A but is not identical to it.
    ZoekInstellingen z = Zoek("A");
    z.opties.identiek = true;
    EXPECT_EQ(ZoekEnSelecteer(*l.net, l.blad1, 0, z).NObjecten, 0);
    z = Zoek("A;B");
    z.opties.identiek = true;
    EXPECT_EQ(ZoekEnSelecteer(*l.net, l.blad1, 0, z).NObjecten, 1);
    EXPECT_TRUE(l.kabel12->Selected);

    // A circuit is found by its cable type, a connecting line never.
    z = Zoek("xlpe");
    // No name or ID contains this text, so nothing is found until the type is searched too.
    EXPECT_EQ(ZoekEnSelecteer(*l.net, l.blad1, 0, z).NObjecten, 0);
    z.type = true;
    EXPECT_EQ(ZoekEnSelecteer(*l.net, l.blad1, 0, z).NObjecten, 1);
    EXPECT_TRUE(l.kabel12->Selected);
    EXPECT_FALSE(l.lijn->Selected);

    // Particulars of branches and duct banks, by name or value.
    z = Zoek("eigenaar");
    EXPECT_EQ(ZoekEnSelecteer(*l.net, l.blad1, 0, z).NObjecten, 0);
    z.bijzonderheden = true;
    // "eigenaar" is the name in front of the equals sign, not the value, and the duct bank is the
    // one object that has it.
    EXPECT_EQ(ZoekEnSelecteer(*l.net, l.blad1, 0, z).NObjecten, 1);
    EXPECT_TRUE(l.bank->Selected);

    // "*" finds every branch and duct bank of the scope by name.
    z = Zoek("*");
    z.opties.jokertekens = true;
    ZoekResultaat r = ZoekEnSelecteer(*l.net, l.blad1, 0, z);
    // Two circuits, the line and the duct bank; the text and the legend stay out because texts
    // were not asked for.
    EXPECT_EQ(r.NObjecten, 4);
    EXPECT_FALSE(l.tekst->Selected);

    // Nothing found: the scope ends without selection.
    r = ZoekEnSelecteer(*l.net, l.blad1, 0, Zoek("zzz"));
    EXPECT_EQ(r.NObjecten, 0);
    EXPECT_FALSE(l.kabel12->Selected);
    EXPECT_FALSE(l.bank->Selected);
}

TEST(ZoekEnSelecteer, AHiddenPresentationIsNotCountedAsASheet)
{
    Locatie l;
    // The circuit now has a visible presentation on blad1 and a hidden one on blad2. The search
    // runs from blad2, so counting the hidden one would give two sheets and report the object as
    // being on this sheet.
    AddTakPresentatie(*l.kabel12, l.blad2)->Visible = false;
    ZoekResultaat r = ZoekEnSelecteer(*l.net, l.blad2, 1, Zoek("kabel 12"));
    EXPECT_EQ(r.NObjecten, 1);
    EXPECT_EQ(r.NSheets, 1);
    EXPECT_FALSE(r.OpDezeSheet);
}

TEST(ZoekResultaatMelding, CountsObjectsAndSheets)
{
    // The three values are the number of objects, the number of sheets and whether the current
    // sheet shows one of them. Finding nothing is the case that warns.
    EXPECT_TRUE(ZoekResultaatMelding({0, 0, false}).waarschuwing);
    EXPECT_EQ(ZoekResultaatMelding({0, 0, false}).tekst, "Niets gevonden.");
    EXPECT_FALSE(ZoekResultaatMelding({1, 1, true}).waarschuwing);
    EXPECT_EQ(ZoekResultaatMelding({1, 1, true}).tekst, "1 Object geselecteerd op 1 blad.");
    EXPECT_EQ(ZoekResultaatMelding({3, 2, false}).tekst,
              "3 Objecten geselecteerd op 2 bladen, maar niet op dit blad.");
    // The number is written without a thousands separator.
    EXPECT_EQ(ZoekResultaatMelding({12000, 1, true}).tekst,
              "12000 Objecten geselecteerd op 1 blad.");
}

TEST(ZoekOptiesBijwerken, DisabledBoxesAreClearedAndOkNeedsText)
{
    // A blank disables and clears the whole-word box.
    ZoekOptieStaat s = ZoekOptiesBijwerken("kabel 1", false, false, true, true);
    EXPECT_FALSE(s.heelWoordAan);
    EXPECT_FALSE(s.heelWoord);
    EXPECT_TRUE(s.identiekAan);
    s = ZoekOptiesBijwerken("kabel", false, false, true, true);
    EXPECT_TRUE(s.heelWoordAan);
    EXPECT_TRUE(s.heelWoord);
    // Wildcards disable and clear both.
    s = ZoekOptiesBijwerken("kabel", true, true, true, true);
    EXPECT_FALSE(s.identiekAan);
    EXPECT_FALSE(s.identiek);
    EXPECT_FALSE(s.heelWoordAan);
    EXPECT_FALSE(s.heelWoord);
    // Exact disables whole word.
    s = ZoekOptiesBijwerken("kabel", false, true, true, true);
    EXPECT_TRUE(s.identiek);
    EXPECT_FALSE(s.heelWoordAan);
    EXPECT_FALSE(ZoekOptiesBijwerken("", false, false, false, true).okAan);
    // With the last argument false an empty text is accepted, so OK stays enabled.
    EXPECT_TRUE(ZoekOptiesBijwerken("", false, false, false, false).okAan);
}

} // namespace
} // namespace kelvo
