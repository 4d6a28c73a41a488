#include "base/localesettings.h"
#include "locationfile/savek24.h"
#include "locationfile/textlines.h"
#include "model/nieuw.h"

#include <fstream>
#include <gtest/gtest.h>
#include <sstream>

namespace kelvo {
namespace {

std::string ReadFixture(const std::string &name)
{
    std::ifstream in(std::string(KELVO_TEST_DATA_DIR) + "/locationfile/" + name, std::ios::binary);
    EXPECT_TRUE(in.good()) << name;
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

std::string Write(const TNetwerk &netwerk)
{
    std::string out;
    WriteNetwerkK24(netwerk, out);
    return out;
}

// Splits at CR LF; the text must use no other line end.
std::vector<std::string> Lines(const std::string &text)
{
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < text.size()) {
        const std::size_t end = text.find("\r\n", start);
        if (end == std::string::npos) {
            lines.push_back(text.substr(start));
            break;
        }
        lines.push_back(text.substr(start, end - start));
        start = end + 2;
    }
    return lines;
}

// The lines between a section header and its closing line; empty when the section is absent.
std::vector<std::string> Section(const std::string &text, const std::string &header)
{
    std::vector<std::string> lines = Lines(text);
    std::vector<std::string> result;
    bool in = false;
    for (const std::string &line : lines) {
        if (in && line == "[]") {
            break;
        }
        if (in) {
            result.push_back(line);
        }
        in = in || line == header;
    }
    return result;
}

bool HasSection(const std::string &text, const std::string &header)
{
    const std::vector<std::string> lines = Lines(text);
    return std::find(lines.begin(), lines.end(), header) != lines.end();
}

const LocaleSettings Point = WithDecimalSeparator('.');

TEST(WriteNetwerkK24, EmptyLocationIsWrittenByteForByte)
{
    ScopedLocaleSettings locale(Point);
    auto net = NieuwNetwerk();
    EXPECT_EQ(Write(*net), ReadFixture("empty_k24.kln"));
}

TEST(WriteNetwerkK24, RealsFollowTheCurrentDecimalSeparator)
{
    auto net = NieuwNetwerk();
    for (char separator : {',', '.'}) {
        ScopedLocaleSettings locale(WithDecimalSeparator(separator));
        const std::string environment = Section(Write(*net), "[ENVIRONMENT]").at(0);
        const std::string rho = std::string("2") + separator + "5";
        EXPECT_EQ(environment, "#1 lNone 25 15 30 40 1 " + rho +
                                   " 1 1000 50 0 5E-7 0 tfSandFilled " + rho + " 1 0 0 0 0 1 ");
    }
}

TEST(KleurToStr, EightUpperCaseHexDigitsOfTheUnsignedValue)
{
    const std::pair<TColor, const char *> cases[] = {
        {0, "$00000000"},          {255, "$000000FF"},
        {0x00ABCDEF, "$00ABCDEF"}, {static_cast<TColor>(0xFF00000Fu), "$FF00000F"},
        {-1, "$FFFFFFFF"},
    };
    for (const auto &[kleur, text] : cases) {
        EXPECT_EQ(KleurToStr(kleur), text) << kleur;
    }
}

// A location with one of everything, and deleted objects that must be left out.
std::unique_ptr<TNetwerk> MakeSample()
{
    auto net = NieuwNetwerk();
    TNetwerkEigenschappen &e = *net->Eigenschappen;
    e.Klant = "Net BV";
    e.Plaats = "Arnhem";
    e.Datum = 45000.5;
    e.OnzichtbareKenmerken = {"Stroom", "  "};
    e.HistorieVragen = true;
    e.Historie = {"45000\tjan\tnieuw", ""};
    e.Gebruikers = {"jan", ""};
    net->Commentaar = {"eerste", "", "[note] hier", "* ster"};
    net->Hyperlinks = {"https://example.org/a b"};
    net->Variabelen = {"spanning=10", " [x"};
    net->Weekcyclus[0] = 1.5;
    net->Weekcyclus[1] = 0.25;
    net->Weekcyclus[167] = 2.0;

    auto addSheet = [&](std::int32_t nr, const std::string &naam, TColor kleur, std::int32_t w,
                        std::int32_t h, bool deleted) {
        auto s = CreateSheet(nullptr);
        s->Nr = nr;
        s->Naam = naam;
        s->Kleur = kleur;
        s->GrofRasterBreedte = w;
        s->GrofRasterHoogte = h;
        s->Deleted = deleted;
        net->SheetLijst.push_back(std::move(s));
        return net->SheetLijst.back().get();
    };
    TSheet *blad1 = addSheet(1, "Blad O'Brien", 255, 20, 20, false);
    blad1->Commentaar = {"regel een", ""};
    TSheet *blad2 = addSheet(2, "Weg", 0, 20, 20, true);
    TSheet *blad4 = addSheet(4, "", static_cast<TColor>(0xFF00000Fu), 40, 20, false);

    TOmgeving &o = *net->Omgeving;
    o.Lay = lBurriedPartialDrying;
    o.Lagen = {{500.0, 1.2}, {1000.25, 0.8}};
    o.GelijkbelasteCircuits = true;
    o.Geul.TroughFilling = tfUnFilled;
    o.Buisbank = {true, 800, 600, 400, 1.1};

    auto line = CreateVerbinding(nullptr);
    line->Nr = 1;
    AddTakPresentatie(*line, blad1);
    TTak *lineRef = line.get();
    net->TakLijst.push_back(std::move(line));

    auto gone = CreateCircuit(nullptr);
    gone->Nr = 7;
    TTak *goneRef = gone.get();
    net->TakLijst.push_back(std::move(gone));

    auto c = CreateCircuit(nullptr);
    c->Nr = 3;
    c->Naam = "Kabel 1";
    c->Xpos[0] = 250.5;
    c->Depth[0] = 1000.0;
    c->ThetaCondMax = 90;
    c->CableConfig = cSingleTrefoil;
    c->ConfigAir = ca3Trefoil;
    c->Bonding = bBothEnds;
    c->PhaseSequence = psLeft;
    c->Distance = 70;
    c->MinorSectiesLengte[1] = 500;
    c->MinorSectiesLengte[2] = 600;
    c->MinorSectiesLengte[3] = 700;
    c->NhorizontalAir = 2;
    c->ShorizontalAir = 0.25;
    c->NverticalAir = 1;
    c->SverticalAir = 0;
    c->Buis = {true, false, dmPVC, 110.0, 100.0};
    c->Stroom = 400;
    c->CurrentLock = true;
    c->T4_opdrukken = 0;
    c->bWarmteBronWarmte = true;
    c->WarmteBronWarmte = 0;
    c->WarmteBronTemp = -3.5;
    TKabeltype &k = *c->Kabeltype;
    k.Naam = "XLPE 3x240";
    k.Unom = 10000;
    k.n_cond = 3;
    k.CondConfig = ccSector;
    k.CondType = ctCompact;
    k.CondMat = cmAl;
    k.InsMat = imXLPEUnfilled;
    k.ScreenMat = scrCuTape;
    k.SheMat = samLead;
    k.SheConfig = scSeparate;
    k.BedMat = imPE;
    k.ArmMat = samSteel;
    k.ArmConfig = acNone;
    k.ArmType = atWire;
    k.ArmLay = alShortLay;
    k.ServMat = pcPE;
    k.OilDuct = odNone;
    k.PipeMat = pmNone;
    k.A_cond = 240;
    k.d_cond = 18.4;
    k.d_int_cond = 0;
    k.d_cond_ma = 0.1;
    k.d_cond_mi = 0.2;
    k.Eigen_Rdc = 0.125;
    k.Eigen_ks = 1;
    k.Eigen_kp = 0.37;
    k.t_1 = 3.4;
    k.delta_1 = 0.001;
    k.A_she = 35;
    k.D_she_ext = 38.5;
    k.D_oc = 0.3;
    k.D_ot = 0.4;
    k.d_she_ma = 0.5;
    k.d_she_mi = 0.6;
    k.t_she = 0.7;
    k.t_2 = 0.8;
    k.D_arm_int = 0.9;
    k.D_arm_ext = 1.1;
    k.d_arm_ma = 1.2;
    k.d_arm_mi = 1.3;
    k.d_wire = 1.4;
    k.A_tape = 1.6;
    k.n_wireOrTape = 12;
    k.D_pipe_int = 1.7;
    k.D_pipe_ext = 1.8;
    k.D_ext = 45.2;
    k.Doga = 1.9;
    k.WireType = 2;
    k.Voorkeur = true; // not stored
    c->Bijzonderheden = {"ID=12", "!Kleur=rood"};
    c->Notitie = "a\r\nb\r\nc";
    TTakPresentatie *p = AddTakPresentatie(*c, blad1);
    p->Kleur = 0x00FF00;
    p->Grootte = 3;
    p->Dikte = 2;
    p->Stijl = 1;
    p->TekstKleur = 0;
    p->TekstGrootte = 10;
    p->TekstStijl = 5;
    p->GeenTekst = false;
    p->TekstOpDeKop = true;
    p->StringsX = 10;
    p->StringsY = -20;
    p->StoringStringsX = 30;
    p->StoringStringsY = 40;
    p->NotitieX = -50;
    p->NotitieY = 60;
    AddTakPresentatie(*c, blad4)->Deleted = true;
    c->Results = std::make_unique<TResults>(); // results are not stored
    TTak *circuitRef = c.get();
    net->TakLijst.push_back(std::move(c));

    auto bare = CreateCircuit(nullptr);
    bare->Nr = 5;
    bare->ForceUndeleted = true;
    net->TakLijst.push_back(std::move(bare));

    auto addPatroon = [&](std::int32_t nr, const std::string &naam, const std::string &type,
                          std::int16_t soort, std::vector<double> f, bool deleted) {
        auto pt = CreatePatroon(nullptr);
        pt->Nr = nr;
        pt->Naam = naam;
        pt->Deleted = deleted;
        if (!pt->PatroonType) {
            pt->PatroonType = std::make_unique<TPatroonType>();
        }
        pt->PatroonType->Naam = type;
        pt->PatroonType->Soort = soort;
        for (std::size_t i = 0; i < f.size(); ++i) {
            pt->PatroonType->f[static_cast<std::int32_t>(i) + 1] = f[i];
        }
        net->PatroonLijst.push_back(std::move(pt));
    };
    addPatroon(1, "Dag", "Type A", 3, {0.5, 1, 0.25, 9}, false);
    addPatroon(2, "Weg", "", 1, {1}, true);
    addPatroon(3, "Leeg", "", -2, {1.5, 2}, false);

    auto g = CreateGedrag(nullptr);
    g->Nr = 1;
    g->Naam = "Piek";
    g->ConstP = 80;
    g->ConstQ = -20;
    net->GedragLijst.push_back(std::move(g));
    auto gWeg = CreateGedrag(nullptr);
    gWeg->Nr = 2;
    gWeg->Deleted = true;
    net->GedragLijst.push_back(std::move(gWeg));

    auto gr = CreateGroei(nullptr);
    gr->Nr = 2;
    gr->Naam = "Lin";
    for (std::int32_t i = 0; i <= 30; ++i) {
        gr->Schaling[i] = i;
    }
    for (std::int32_t i = 1; i <= 30; ++i) {
        gr->Groei[i] = 0.5;
    }
    gr->GroeiSoort = bgLineair;
    net->GroeiLijst.push_back(std::move(gr));

    auto t = CreateTekst(nullptr);
    t->Nr = 1;
    t->Tekst = {"Hallo", "wereld"};
    t->Strings = {"not stored"};
    TTekstPresentatie *tp = AddTekstPresentatie(*t, blad1, 40, 60);
    tp->TekstKleur = 0x00FF0000;
    tp->TekstGrootte = 12;
    tp->Lettertype = "Courier New";
    tp->TekstStijl = 2;
    AddTekstPresentatie(*t, blad2, 0, 0)->Deleted = true;
    TTekst *tekstRef = t.get();
    net->TekstLijst.push_back(std::move(t));
    auto tWeg = CreateTekst(nullptr);
    tWeg->Nr = 2;
    AddTekstPresentatie(*tWeg, blad1, 0, 0)->Deleted = true;
    net->TekstLijst.push_back(std::move(tWeg));

    auto b = CreateBuisbank(nullptr);
    b->Nr = 2;
    b->Naam = "BB's";
    b->X = 100;
    b->Y = 800;
    b->Breedte = 600;
    b->Hoogte = 400;
    b->Rho = 1.2;
    b->Bijzonderheden = {"Eigenaar=net"};
    TBuisbankPresentatie *bp = AddBuisbankPresentatie(*b, blad1);
    bp->NaamX = 5;
    bp->NaamY = -5;
    bp->Opvulling = true;
    bp->Opvulkleur = 0x00C0C0C0;
    bp->Kleur = 0x00000080;
    bp->Dikte = 2;
    bp->Stijl = 0;
    bp->TekstKleur = 0;
    bp->TekstGrootte = 9;
    bp->TekstStijl = 1;
    bp->GeenTekst = true;
    bp->TekstOpDeKop = false;
    bp->StringsX = 7;
    bp->StringsY = 8;
    TBuisbank *buisbankRef = b.get();
    net->BuisbankLijst.push_back(std::move(b));

    auto l = CreateLegenda(nullptr);
    l->Nr = 1;
    l->Rijen = 2;
    l->Kolommen = 3;
    l->Samenvoegingen = {"1 1 1 2"};
    TLegendaCel *cel = AddLegendaCel(*l);
    cel->Rij = 1;
    cel->Kolom = 1;
    cel->TekstGrootte = 8;
    cel->Tekst = {"Kop", "tweede"};
    cel = AddLegendaCel(*l);
    cel->Rij = 2;
    cel->Kolom = 3;
    cel->TekstGrootte = 10;
    TLegendaPresentatie *lp = AddLegendaPresentatie(*l, blad4, 0, 20, 200, 100);
    lp->Kleur = 0;
    lp->Dikte = 1;
    lp->Stijl = 0;
    lp->TekstKleur = 0x000000FF;
    lp->TekstGrootte = 10;
    lp->TekstStijl = 0;
    TLegenda *legendaRef = l.get();
    net->LegendaLijst.push_back(std::move(l));

    auto sel = CreateSelectie();
    sel->Naam = "Sel";
    sel->ZelmarObjecten = {lineRef, circuitRef, goneRef, tekstRef, buisbankRef, legendaRef};
    net->SelectieLijst.push_back(std::move(sel));
    auto leeg = CreateSelectie();
    leeg->Naam = "Leeg";
    leeg->ZelmarObjecten = {goneRef};
    net->SelectieLijst.push_back(std::move(leeg));
    auto selWeg = CreateSelectie();
    selWeg->Naam = "Weg";
    selWeg->Deleted = true;
    net->SelectieLijst.push_back(std::move(selWeg));
    return net;
}

TEST(WriteNetwerkK24, EverySectionRecordAndFieldInOrder)
{
    ScopedLocaleSettings locale(Point);
    auto net = MakeSample();
    const std::string written = Write(*net);
    const std::string expected = ReadFixture("save_all_sections_k24.kln");
    EXPECT_EQ(written, expected);
    // On a difference, show the first differing line.
    const auto a = Lines(written);
    const auto b = Lines(expected);
    for (std::size_t i = 0; i < std::min(a.size(), b.size()); ++i) {
        if (a[i] != b[i]) {
            ADD_FAILURE() << "line " << i + 1 << "\n written: " << a[i] << "\nexpected: " << b[i];
            break;
        }
    }

    std::ostringstream stream;
    WriteNetwerkK24(*net, stream);
    EXPECT_EQ(stream.str(), written);
}

TEST(WriteNetwerkK24, SectionsWithoutLiveContentAreLeftOut)
{
    auto net = NieuwNetwerk();
    net->Commentaar.clear();
    auto sheet = CreateSheet(nullptr);
    sheet->Nr = 1;
    sheet->Deleted = true;
    TSheet *blad = sheet.get();
    net->SheetLijst.push_back(std::move(sheet));
    auto circuit = CreateCircuit(nullptr);
    AddTakPresentatie(*circuit, blad)->Deleted = true;
    net->TakLijst.push_back(std::move(circuit));
    auto line = CreateVerbinding(nullptr);
    AddTakPresentatie(*line, blad);
    net->TakLijst.push_back(std::move(line)); // live, but lines have no section
    auto tekst = CreateTekst(nullptr);
    AddTekstPresentatie(*tekst, blad, 0, 0);
    tekst->ForceDeleted = true;
    net->TekstLijst.push_back(std::move(tekst));
    net->BuisbankLijst.push_back(CreateBuisbank(nullptr)); // no presentation
    net->LegendaLijst.push_back(CreateLegenda(nullptr));
    auto gedrag = CreateGedrag(nullptr);
    gedrag->Deleted = true;
    net->GedragLijst.push_back(std::move(gedrag));
    auto groei = CreateGroei(nullptr);
    groei->Deleted = true;
    net->GroeiLijst.push_back(std::move(groei));
    auto patroon = CreatePatroon(nullptr);
    patroon->Deleted = true;
    net->PatroonLijst.push_back(std::move(patroon));
    auto selectie = CreateSelectie();
    selectie->Deleted = true;
    net->SelectieLijst.push_back(std::move(selectie));

    ScopedLocaleSettings locale(Point);
    // Everything deleted: the file is that of an empty location.
    EXPECT_EQ(Write(*net), ReadFixture("empty_k24.kln"));

    // A property set, a hyperlink and one week value each bring their section back.
    net->Eigenschappen->HistorieAltijd = true;
    net->Hyperlinks = {"x"};
    net->Weekcyclus[100] = -1;
    const std::string text = Write(*net);
    EXPECT_TRUE(HasSection(text, "[PROPERTIES]"));
    EXPECT_FALSE(HasSection(text, "[COMMENT]"));
    EXPECT_TRUE(HasSection(text, "[HYPERLINKS]"));
    EXPECT_FALSE(HasSection(text, "[VARIABLES]"));
    EXPECT_TRUE(HasSection(text, "[WEEK]"));
    EXPECT_EQ(Section(text, "[PROPERTIES]").at(11), "SaveHistory=-1");
}

TEST(WriteNetwerkK24, SelectionReferencesInLinesOfThirty)
{
    auto net = NieuwNetwerk();
    auto sheet = CreateSheet(nullptr);
    sheet->Nr = 1;
    TSheet *blad = sheet.get();
    net->SheetLijst.push_back(std::move(sheet));
    auto selectie = CreateSelectie();
    selectie->Naam = "Groot";
    for (std::int32_t nr = 1; nr <= 66; ++nr) {
        auto circuit = CreateCircuit(nullptr);
        circuit->Nr = nr;
        if (nr != 40) { // circuit 40 is deleted and not referred to
            AddTakPresentatie(*circuit, blad);
        }
        selectie->ZelmarObjecten.push_back(circuit.get());
        net->TakLijst.push_back(std::move(circuit));
    }
    net->SelectieLijst.push_back(std::move(selectie));

    const std::vector<std::string> lines = Section(Write(*net), "[SELECTION]");
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[0], "#1 'Groot' ");
    const std::size_t counts[] = {30, 30, 5};
    for (std::size_t i = 0; i < 3; ++i) {
        std::istringstream fields(lines[i + 1]);
        std::string tag;
        fields >> tag;
        EXPECT_EQ(tag, "#2");
        std::vector<std::string> refs;
        for (std::string ref; fields >> ref;) {
            refs.push_back(ref);
        }
        EXPECT_EQ(refs.size(), counts[i]) << lines[i + 1];
        EXPECT_EQ(lines[i + 1].back(), ' ');
    }
    EXPECT_EQ(lines[2].substr(0, 7), "#2 K31 ");
    EXPECT_EQ(lines[2].find("K40 "), std::string::npos);
    EXPECT_EQ(lines[3], "#2 K62 K63 K64 K65 K66 ");
}

TEST(WriteNetwerkK24, NoteOnOneLineWhateverItsLineBreaks)
{
    const std::pair<const char *, const char *> cases[] = {
        {"a\r\nb\r\nc", "#10 a\x14"
                        "b\x14"
                        "c"},
        {"a\nb", "#10 a\x14"
                 "b"},
        {"a\rb\r\n\r\n", "#10 a\x14"
                         "b\x14\x14"},
        {"  eén", "#10   eén"},
    };
    for (const auto &[note, line] : cases) {
        auto net = NieuwNetwerk();
        auto sheet = CreateSheet(nullptr);
        sheet->Nr = 1;
        auto circuit = CreateCircuit(nullptr);
        circuit->Nr = 1;
        circuit->Notitie = note;
        AddTakPresentatie(*circuit, sheet.get());
        net->SheetLijst.push_back(std::move(sheet));
        net->TakLijst.push_back(std::move(circuit));
        const std::vector<std::string> lines = Section(Write(*net), "[CIRCUIT]");
        ASSERT_EQ(lines.size(), 4u) << note;
        EXPECT_EQ(lines[2], line);
    }
}

TEST(WriteNetwerkK24, ProfileOfTheLargestKindWritesEveryValue)
{
    auto net = NieuwNetwerk();
    auto patroon = CreatePatroon(nullptr);
    patroon->Nr = 1;
    if (!patroon->PatroonType) {
        patroon->PatroonType = std::make_unique<TPatroonType>();
    }
    patroon->PatroonType->Soort = -3456;
    for (std::int32_t i = 1; i <= 3456; ++i) {
        patroon->PatroonType->f[i] = i;
    }
    net->PatroonLijst.push_back(std::move(patroon));
    const std::vector<std::string> lines = Section(Write(*net), "[PROFILE]");
    ASSERT_EQ(lines.size(), 2u);
    std::istringstream fields(lines[1]);
    std::string tag, soort;
    fields >> tag >> soort;
    EXPECT_EQ(soort, "-3456");
    std::int32_t n = 0;
    for (std::string value; fields >> value;) {
        EXPECT_EQ(value, std::to_string(++n));
    }
    EXPECT_EQ(n, 3456);
}

TEST(WriteNetwerkK24, TextListLinesThatWouldEndTheSectionAreMarked)
{
    auto net = NieuwNetwerk();
    const TStringList lines = {"[note]", "  [x] gedaan", "[]", "[[]al", "gewoon [", "\t[tab", ""};
    net->Commentaar = lines;
    net->Hyperlinks = lines;
    net->Variabelen = lines;
    const std::string text = Write(*net);
    const std::vector<std::string> expected = {"[[][note]", "[[]  [x] gedaan", "[[][]", "[[][[]al",
                                               "gewoon [",  "\t[tab",          ""};
    for (const char *header : {"[COMMENT]", "[HYPERLINKS]", "[VARIABLES]"}) {
        EXPECT_EQ(Section(text, header), expected) << header;
    }
}

// The text is composed in place in a buffer sized by a rough estimate from the number of
// objects; texts far beyond it (long comments, a long note) make it grow while it is filled,
// and whatever the buffer held before stays in front.
TEST(WriteNetwerkK24, TextsFarBeyondTheEstimateAfterWhatTheBufferHeld)
{
    auto net = NieuwNetwerk();
    for (int i = 0; i < 20000; ++i) {
        net->Commentaar.push_back("regel " + std::to_string(i) + " " +
                                  std::string(90, 'a' + i % 26));
    }
    auto sheet = CreateSheet(nullptr);
    sheet->Nr = 1;
    auto circuit = CreateCircuit(nullptr);
    circuit->Nr = 1;
    for (int i = 0; i < 5000; ++i) {
        circuit->Notitie += "notitie " + std::to_string(i) + " " + std::string(30, 'z' - i % 26);
    }
    AddTakPresentatie(*circuit, sheet.get());
    const std::string note = "#10 " + circuit->Notitie;
    net->SheetLijst.push_back(std::move(sheet));
    net->TakLijst.push_back(std::move(circuit));

    std::string text = "voor";
    WriteNetwerkK24(*net, text);
    ASSERT_TRUE(text.starts_with("voor"));
    EXPECT_EQ(text.substr(4), Write(*net));
    EXPECT_GT(text.size(), 2'000'000u);
    EXPECT_EQ(Section(text.substr(4), "[COMMENT]"), net->Commentaar);
    const std::vector<std::string> circuits = Section(text.substr(4), "[CIRCUIT]");
    ASSERT_EQ(circuits.size(), 4u);
    EXPECT_EQ(circuits[2], note);
}

TEST(TextLines, EncodeAndDecodeAreInverse)
{
    const std::pair<const char *, const char *> cases[] = {
        {"", ""},          {"gewoon", "gewoon"}, {"[SHEET]", "[[][SHEET]"}, {"   [", "[[]   ["},
        {"[[]", "[[][[]"}, {"\t[", "\t["},       {"x [y]", "x [y]"},        {"* [ster", "* [ster"},
    };
    for (const auto &[line, encoded] : cases) {
        EXPECT_EQ(EncodeTextLine(line), encoded) << line;
        EXPECT_EQ(TextLineNeedsMarker(line), std::string(line) != encoded) << line;
        EXPECT_EQ(IsMarkedTextLine(encoded), std::string(line) != encoded) << line;
        EXPECT_EQ(DecodeTextLine(encoded), line) << line;
    }
    // A plain line never starts with the marker, so it decodes to itself.
    EXPECT_EQ(DecodeTextLine("gewoon [[]"), "gewoon [[]");
}

} // namespace
} // namespace kelvo
