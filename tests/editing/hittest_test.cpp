#include "editing/extents.h"
#include "editing/hittest.h"
#include "editing/labelgeometry.h"
#include "editing/labelplacement.h"
#include "editing_testutil.h"
#include "model/calcutils.h"

#include <gtest/gtest.h>

namespace kelvo {
namespace {

using namespace editingtest;

TEST(LabelGeometry, LinePlacementByOffset)
{
    // "abcd" in size 10: 30 wide, 15 high, anchor (100, 100).
    struct Case {
        std::int32_t dx, dy;
        TRect box;
    };
    const Case cases[] = {
        {0, 0, {85, 93, 115, 108}},  {3, -3, {88, 90, 118, 105}}, {-4, 0, {66, 93, 96, 108}},
        {4, 0, {104, 93, 134, 108}}, {0, -4, {85, 81, 115, 96}},  {0, 4, {85, 104, 115, 119}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::to_string(c.dx) + "," + std::to_string(c.dy));
        EXPECT_EQ(TextLineBox(100, 100, c.dx, c.dy, 4, 10, 1, 0, false), c.box);
        const TRect &b = c.box;
        EXPECT_TRUE(IsPointOnTextLine(b.Left, b.Top, 100, 100, c.dx, c.dy, "abcd", 10));
        EXPECT_TRUE(IsPointOnTextLine(b.Right, b.Bottom, 100, 100, c.dx, c.dy, "abcd", 10));
        EXPECT_FALSE(IsPointOnTextLine(b.Right + 1, b.Bottom, 100, 100, c.dx, c.dy, "abcd", 10));
        EXPECT_FALSE(IsPointOnTextLine(b.Left, b.Top - 1, 100, 100, c.dx, c.dy, "abcd", 10));
    }
    // Characters count, not bytes: "é" is one character.
    EXPECT_EQ(TextLineBox(0, 0, 4, 4, CharLength("é"), 10, 1, 0, false).Right, 4 + 8);
}

TEST(LabelGeometry, BlocksStackLinesAndUpsideDownReversesThem)
{
    const TStringList lines = {"a", "bbbbbbbb", "c"};
    // Three centred lines of size 10 around y 0: tops -22, -7, 7 (halves truncated).
    EXPECT_EQ(TextLineBox(0, 0, 0, 0, 1, 10, 3, 0, false).Top, -22);
    EXPECT_EQ(TextLineBox(0, 0, 0, 0, 1, 10, 3, 1, false).Top, -7);
    EXPECT_EQ(TextLineBox(0, 0, 0, 0, 1, 10, 3, 2, false).Top, 7);
    // The long middle line is hit away from the centre, the short ones are not.
    EXPECT_TRUE(IsPointOnTextBlock(28, 0, 0, 0, 0, 0, &lines, 10, false));
    EXPECT_FALSE(IsPointOnTextBlock(28, -20, 0, 0, 0, 0, &lines, 10, false));
    // Upside down, line 0 sits where line 2 would be.
    const TStringList first = {"bbbbbbbb", "a", "c"};
    EXPECT_FALSE(IsPointOnTextBlock(28, -20, 0, 0, 0, 0, &first, 10, true));
    EXPECT_TRUE(IsPointOnTextBlock(28, 10, 0, 0, 0, 0, &first, 10, true));
    EXPECT_FALSE(IsPointOnTextBlock(0, 0, 0, 0, 0, 0, nullptr, 10, false));
}

TEST(LabelGeometry, NoteBoxKeepsItsScreenSize)
{
    // Two lines, the longest of 4 characters, at zoom 0.5: 40 wide, 64 high.
    TRect r;
    ASSERT_TRUE(GetNotitieRect(100, 100, 20, 20, 0.5f, "abcd\r\nab", r));
    EXPECT_EQ(r, (TRect{120, 120, 160, 184}));
    ASSERT_TRUE(GetNotitieRect(100, 100, 0, -20, 1.0f, "abcd\r\nab\r\n", r));
    EXPECT_EQ(r, (TRect{90, 48, 110, 80})); // a trailing line break adds no line
    EXPECT_FALSE(GetNotitieRect(100, 100, 0, 0, 1.0f, "", r));
    EXPECT_FALSE(GetNotitieRect(100, 100, 0, 0, 0.0f, "a", r));
    EXPECT_TRUE(IsPointOnNotitie(160, 184, 100, 100, 20, 20, 0.5f, "abcd\r\nab"));
    EXPECT_FALSE(IsPointOnNotitie(161, 184, 100, 100, 20, 20, 0.5f, "abcd\r\nab"));
}

TEST(LabelGeometry, Tolerance)
{
    EXPECT_EQ(HitTolerance(0.1f), 30);
    EXPECT_EQ(HitTolerance(0.25f), 12);
    EXPECT_EQ(HitTolerance(0.4f), 7); // 3 / 0.4f lies just below 7.5
    EXPECT_EQ(HitTolerance(0.5f), 8);
    EXPECT_EQ(HitTolerance(4.0f), 8);
    EXPECT_EQ(HitTolerance(0.0f), 8);
}

class HitTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        net = NieuwNetwerk();
        net->Omgeving->Lay = lBurriedNoDrying;
        sheet = AddSheet(*net, "Blad");
        other = AddSheet(*net, "Ander");
    }

    TZelmarObject *Find(std::int32_t x, std::int32_t y, float z = 1.0f, bool result = false)
    {
        return FindObjectAt(*net, sheet, z, x, y, result, presentatie, part);
    }
    static TRect RectOf(const TNetwerk &n, const TTak &tak)
    {
        TRect r;
        GetCircuitRect(*n.Omgeving, &tak, false, r);
        return r;
    }

    std::unique_ptr<TNetwerk> net;
    TSheet *sheet{}, *other{};
    TZelmarObjectPresentatie *presentatie{};
    std::int32_t part = -1;
};

TEST_F(HitTest, NothingHit)
{
    AddCircuit(*net, "K", 0, 1000, sheet);
    EXPECT_EQ(Find(5000, 5000), nullptr);
    EXPECT_EQ(presentatie, nullptr);
    EXPECT_EQ(part, 0);
}

TEST_F(HitTest, SmallLabelsAreNotHit)
{
    TCircuit *k = AddCircuit(*net, "K", 0, 1000, sheet);
    k->EditStrings = {"Label van K"};
    auto *p = static_cast<TTakPresentatie *>(k->Presentaties[0].get());
    p->TekstGrootte = 8;
    p->StringsX = 400;
    p->StringsY = 0;
    const TRect r = RectOf(*net, *k);
    const std::int32_t cy = (r.Top + r.Bottom) / 2;
    EXPECT_EQ(Find(420, cy, 0.25f), nullptr);
    EXPECT_EQ(Find(420, cy, 0.5f), k);
    EXPECT_EQ(part, hpTakLabels);
    EXPECT_EQ(presentatie, p);
    p->GeenTekst = true;
    EXPECT_EQ(Find(420, cy, 0.5f), nullptr);
}

TEST_F(HitTest, FaultLinesOnlyInResultMode)
{
    TCircuit *k = AddCircuit(*net, "K", 0, 1000, sheet);
    k->StoringStrings = {"Te heet"};
    k->ResultStrings = {"K"};
    auto *p = static_cast<TTakPresentatie *>(k->Presentaties[0].get());
    p->StringsX = 400;
    p->StoringStringsX = 5;
    p->StoringStringsY = 5;
    const TRect r = RectOf(*net, *k);
    const std::int32_t cx = (r.Left + r.Right) / 2;
    const std::int32_t cy = (r.Top + r.Bottom) / 2;
    // Inside the circuit: the body in edit mode, the fault lines in result mode.
    EXPECT_EQ(Find(cx + 10, cy + 10), k);
    EXPECT_EQ(part, hpBody);
    EXPECT_EQ(Find(cx + 10, cy + 10, 1.0f, true), k);
    EXPECT_EQ(part, hpTakStoring);
    // Beside the circuit, on the fault lines: nothing in edit mode.
    ASSERT_GT(cx + 55, r.Right);
    EXPECT_EQ(Find(cx + 55, cy + 10), nullptr);
    EXPECT_EQ(Find(cx + 55, cy + 10, 1.0f, true), k);
    EXPECT_EQ(part, hpTakStoring);
}

TEST_F(HitTest, LabelsBeforeBodiesAndLaterBodiesFirst)
{
    TCircuit *a = AddCircuit(*net, "A", 0, 1000, sheet);
    TCircuit *b = AddCircuit(*net, "B", 40, 1000, sheet); // overlaps A
    const TRect ra = RectOf(*net, *a);
    EXPECT_EQ(Find(ra.Right - 1, ra.Bottom - 1), b);
    // A's label over the bodies wins. A label keeps clear of the other circuit's cables: it
    // is moved from over B's body, and found where it is drawn.
    a->EditStrings = {"AAAAAAAAAAAAAAAAAAAA"};
    auto *pa = static_cast<TTakPresentatie *>(a->Presentaties[0].get());
    pa->StringsX = 40;
    const std::vector<TRect> boxes =
        CircuitLabelBoxes(*net, sheet, false, {}, StackCircuitLabels(*net, sheet, false));
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_FALSE(boxes[0].Left < RectOf(*net, *b).Right && RectOf(*net, *b).Left < boxes[0].Right &&
                 boxes[0].Top < RectOf(*net, *b).Bottom && RectOf(*net, *b).Top < boxes[0].Bottom);
    EXPECT_EQ(Find((boxes[0].Left + boxes[0].Right) / 2, (boxes[0].Top + boxes[0].Bottom) / 2), a);
    EXPECT_EQ(part, hpTakLabels);
    // A presentation on another sheet, or not visible, does not count.
    b->Presentaties[0]->Sheet = other;
    EXPECT_EQ(Find(ra.Right - 1, ra.Bottom - 1), a);
    // Over its own body the label stays, and wins.
    pa->StringsX = 0;
    EXPECT_EQ(Find((ra.Left + ra.Right) / 2, (ra.Top + ra.Bottom) / 2), a);
    EXPECT_EQ(part, hpTakLabels);
    a->Presentaties[0]->Visible = false;
    EXPECT_EQ(Find(ra.Right - 1, ra.Bottom - 1), nullptr);
}

// Circuits drawn at one place (in air every circuit stands on the one support of the location;
// buried, at the same X and depth) have their label blocks stacked away from the circuit, in list
// order, half a text size apart: each label is found, and grabbed, where it is drawn.
TEST_F(HitTest, LabelsOfCircuitsAtOnePlaceAreStackedAndFoundWhereDrawn)
{
    net->Omgeving->Lay = lNoSolar;
    TCircuit *a = AddCircuit(*net, "A", 0, 1000, sheet);
    TCircuit *b = AddCircuit(*net, "B", 500, 2000, sheet); // X and depth say nothing in air
    TCircuit *elsewhere = AddCircuit(*net, "C", 0, 1000, other);
    for (TCircuit *k : {a, b, elsewhere}) {
        k->EditStrings = {k->Naam, "XLPE", "400 A"};
        k->StoringStrings = {"Te heet"};
        auto *p = static_cast<TTakPresentatie *>(k->Presentaties[0].get());
        p->TekstGrootte = 10; // three lines 45 high
        p->StringsX = 20;
        p->StringsY = -20;
        p->StoringStringsX = -20;
        p->StoringStringsY = 20;
    }
    const auto shiftOf = [&](const CircuitLabelShifts &shifts, const TCircuit *k) {
        return LabelShiftOf(shifts, k->Presentaties[0].get());
    };
    CircuitLabelShifts shifts = StackCircuitLabels(*net, sheet, false);
    EXPECT_EQ(shiftOf(shifts, a).StringsDy, 0);
    EXPECT_EQ(shiftOf(shifts, b).StringsDy, -50); // above A's label: 45 + 5
    EXPECT_EQ(shiftOf(shifts, b).StringsDx, 0);
    EXPECT_FALSE(shiftOf(shifts, b).StringsLeftOut);
    EXPECT_EQ(shiftOf(shifts, elsewhere).StringsDy, 0);

    const TRect r = RectOf(*net, *a);
    const std::int32_t cx = (r.Left + r.Right) / 2;
    const std::int32_t cy = (r.Top + r.Bottom) / 2;
    EXPECT_EQ(Find(cx + 25, cy - 30), a);
    EXPECT_EQ(part, hpTakLabels);
    EXPECT_EQ(Find(cx + 25, cy - 80), b);
    EXPECT_EQ(part, hpTakLabels);
    // The sheet's extents hold the stacked label.
    TRect extents;
    ASSERT_TRUE(GetSheetExtents(*net, sheet, false, false, extents));
    EXPECT_LE(extents.Top, cy - 115);

    // In result mode the fault lines, below the circuits, stack downwards.
    shifts = StackCircuitLabels(*net, sheet, true);
    EXPECT_EQ(shiftOf(shifts, a).StoringDy, 0);
    EXPECT_EQ(shiftOf(shifts, b).StoringDy, 20); // below A's one line of 15, 5 apart
    EXPECT_EQ(Find(cx - 25, cy + 45, 1.0f, true), b);
    EXPECT_EQ(part, hpTakStoring);

    // Buried at different places the labels stay where their offsets put them; at the same X
    // and depth they are stacked again.
    net->Omgeving->Lay = lBurriedNoDrying;
    EXPECT_TRUE(StackCircuitLabels(*net, sheet, false).empty());
    b->Xpos[0] = 0;
    b->Depth[0] = 1000;
    EXPECT_EQ(shiftOf(StackCircuitLabels(*net, sheet, false), b).StringsDy, -50);
    // A circuit whose text is not shown pushes no label away.
    a->Presentaties[0]->GeenTekst = true;
    EXPECT_TRUE(StackCircuitLabels(*net, sheet, false).empty());
}

// The boxes of two sets of labels meet when they overlap by more than a touch.
bool BoxesMeet(const TRect &a, const TRect &b)
{
    return a.Left < b.Right && b.Left < a.Right && a.Top < b.Bottom && b.Top < a.Bottom;
}

// Whether a point lies on the edge of a rectangle (within a unit).
bool OnEdge(const TPoint &p, const TRect &r)
{
    const bool inside =
        p.X >= r.Left - 1 && p.X <= r.Right + 1 && p.Y >= r.Top - 1 && p.Y <= r.Bottom + 1;
    const bool edge = std::abs(p.X - r.Left) <= 1 || std::abs(p.X - r.Right) <= 1 ||
                      std::abs(p.Y - r.Top) <= 1 || std::abs(p.Y - r.Bottom) <= 1;
    return inside && edge;
}

// On a printed page whose scale would make labels unreadable they grow to the page's readable
// size, and then the labels of neighbouring circuits keep clear of each other, of the other
// circuit and of the other texts of the drawing; a label moved away from its circuit has a line
// from its circuit to it; only the selected circuits take part in a print of the selection.
TEST_F(HitTest, PrintedLabelsGrowToTheReadableSizeAndKeepClearOfEachOther)
{
    TCircuit *a = AddCircuit(*net, "A", 0, 1000, sheet);
    TCircuit *b = AddCircuit(*net, "B", 50, 1000, sheet); // apart, but not at 20 a line
    for (TCircuit *k : {a, b}) {
        k->EditStrings = {k->Naam, "XLPE", "400 A"};
        auto *p = static_cast<TTakPresentatie *>(k->Presentaties[0].get());
        p->TekstGrootte = 10;
        p->StringsX = 20;
        p->StringsY = -20;
    }
    // As on the screen, at their own sizes: A's label, which would stand over B's cables, keeps
    // clear of them.
    const std::vector<TRect> own =
        CircuitLabelBoxes(*net, sheet, false, {}, StackCircuitLabels(*net, sheet, false));
    ASSERT_EQ(own.size(), 2u);
    EXPECT_FALSE(BoxesMeet(own[0], RectOf(*net, *b)));
    EXPECT_FALSE(BoxesMeet(own[0], own[1]));

    LabelStacking paper;
    paper.MinTextSize = 20; // three lines 90 high, "400 A" 75 wide at 0.75 a character
    EXPECT_EQ(StackedTextSize(10, paper), 20);
    EXPECT_EQ(StackedTextSize(30, paper), 30);
    const CircuitLabelShifts shifts = StackCircuitLabels(*net, sheet, false, paper);
    for (const TCircuit *k : {a, b}) {
        EXPECT_FALSE(LabelShiftOf(shifts, k->Presentaties[0].get()).StringsLeftOut) << k->Naam;
    }
    const std::vector<TRect> boxes = CircuitLabelBoxes(*net, sheet, false, paper, shifts);
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_EQ(boxes[0].Bottom - boxes[0].Top, 90);
    EXPECT_FALSE(BoxesMeet(boxes[0], boxes[1]));
    const TRect ra = RectOf(*net, *a);
    const TRect rb = RectOf(*net, *b);
    EXPECT_FALSE(BoxesMeet(boxes[0], rb)) << "A's label over B";
    EXPECT_FALSE(BoxesMeet(boxes[1], ra)) << "B's label over A";
    // A line from a circuit's rectangle to its moved label, where the label is not beside it.
    for (const LabelLeader &leader : MovedLabelLeaders(*net, sheet, false, paper, shifts)) {
        const bool fromA = OnEdge(leader.From, ra) && OnEdge(leader.To, boxes[0]);
        const bool fromB = OnEdge(leader.From, rb) && OnEdge(leader.To, boxes[1]);
        EXPECT_TRUE(fromA || fromB);
    }

    // A text of the drawing where A's label is: A's label moves clear of it.
    LabelStacking withText = paper;
    withText.Obstacles = {boxes[0]};
    const CircuitLabelShifts moved = StackCircuitLabels(*net, sheet, false, withText);
    const std::vector<TRect> clear = CircuitLabelBoxes(*net, sheet, false, withText, moved);
    ASSERT_EQ(clear.size(), 2u);
    for (const TRect &box : clear) {
        EXPECT_FALSE(BoxesMeet(box, boxes[0]));
    }
    EXPECT_FALSE(BoxesMeet(clear[0], clear[1]));

    // The selection alone: B by itself moves nowhere, and A is left out.
    b->Selected = true;
    paper.SelectedOnly = true;
    EXPECT_TRUE(StackCircuitLabels(*net, sheet, false, paper).empty());
    EXPECT_EQ(CircuitLabelBoxes(*net, sheet, false, paper, {}).size(), 1u);
}

TEST_F(HitTest, TextsAreHitOnTheirLines)
{
    TTekst *t = AddTekst(*net, "Hallo", 100, 200, sheet);
    EXPECT_EQ(Find(100, 200), t); // the block starts at (X, Y)
    EXPECT_EQ(Find(138, 215), t); // 5 characters of size 10: 38 wide, 15 high
    EXPECT_EQ(Find(139, 215), nullptr);
    EXPECT_EQ(Find(99, 200), nullptr);
}

TEST_F(HitTest, NoteIsFoundWhereItIsDrawn)
{
    TCircuit *k = AddCircuit(*net, "K", 0, 1000, sheet);
    k->Notitie = "Let op";
    auto *p = static_cast<TTakPresentatie *>(k->Presentaties[0].get());
    p->TekenNotitie = true;
    p->NotitieX = 20;
    p->NotitieY = 20;
    const TRect r = RectOf(*net, *k);
    std::int32_t ax = 0, ay = 0;
    GetCircuitNoteAnchor(*net->Omgeving, *k, ax, ay);
    EXPECT_EQ(ax, r.Right);
    EXPECT_EQ(ay, r.Bottom);
    // At zoom 1 the box is 30 x 16 from the anchor plus the offsets.
    EXPECT_EQ(Find(r.Right + 20 + 29, r.Bottom + 20 + 15), k);
    EXPECT_EQ(part, hpTakNotitie);
    // Around the circuit centre plus the offsets lies no note: there the body is found.
    const std::int32_t cx = (r.Left + r.Right) / 2;
    const std::int32_t cy = (r.Top + r.Bottom) / 2;
    EXPECT_EQ(Find(cx + 20 + 29, cy + 20 + 15), k);
    EXPECT_EQ(part, hpBody);
    // Only while the note is shown.
    p->TekenNotitie = false;
    EXPECT_EQ(Find(r.Right + 20 + 29, r.Bottom + 20 + 15), nullptr);
    // A tagged note shows its part 0 only.
    p->TekenNotitie = true;
    k->Notitie = "ab@1:een veel langere tekst";
    EXPECT_EQ(Find(r.Right + 20 + 9, r.Bottom + 21), k);
    EXPECT_EQ(Find(r.Right + 20 + 11, r.Bottom + 21), nullptr);
}

TEST_F(HitTest, DuctBankEdgesWithinTheTolerance)
{
    TBuisbank *bb = AddBuisbank(*net, "", 0, 2000, sheet); // 400 x 200 around (0, 2000)
    EXPECT_EQ(Find(0, 2000, 0.1f), nullptr);               // inside: never a hit
    EXPECT_EQ(Find(-200 - 30, 2000, 0.1f), bb);
    EXPECT_EQ(part, hpBody);
    EXPECT_EQ(Find(-200 - 31, 2000, 0.1f), nullptr);
    EXPECT_EQ(Find(0, 1900 + 8, 0.5f), bb);
    EXPECT_EQ(Find(0, 1900 + 9, 0.5f), nullptr);
}

TEST_F(HitTest, DuctBankLabelsAndHiddenName)
{
    TBuisbank *bb = AddBuisbank(*net, "Blok", 0, 2000, sheet);
    bb->Strings = {"Label"};
    auto *p = static_cast<TBuisbankPresentatie *>(bb->Presentaties[0].get());
    p->NaamX = 0;
    p->NaamY = -50;
    p->StringsX = 0;
    p->StringsY = 50;
    EXPECT_EQ(Find(0, 1950), bb);
    EXPECT_EQ(part, hpBuisbankNaam);
    EXPECT_EQ(Find(0, 2050), bb);
    EXPECT_EQ(part, hpBuisbankLabels);
    p->GeenTekst = true;
    EXPECT_EQ(Find(0, 1950), nullptr);
    EXPECT_EQ(Find(0, 2050), bb);
    EXPECT_EQ(part, hpBuisbankLabels);
}

TEST_F(HitTest, LegendCornersAndInside)
{
    TLegenda *big = AddLegenda(*net, 1000, 100, 1400, 300, sheet);
    EXPECT_EQ(Find(1200, 200), big);
    EXPECT_EQ(part, 0);
    const struct {
        std::int32_t x, y, part;
    } corners[] = {{995, 95, 1}, {1405, 100, 2}, {1000, 305, 3}, {1408, 308, 4}};
    for (const auto &c : corners) {
        EXPECT_EQ(Find(c.x, c.y), big);
        EXPECT_EQ(part, c.part);
    }
    EXPECT_EQ(Find(1409, 300), nullptr);
    // A tiny legend: the later corner wins.
    TLegenda *tiny = AddLegenda(*net, 0, 0, 10, 10, sheet);
    EXPECT_EQ(Find(5, 5), tiny);
    EXPECT_EQ(part, 4);
    EXPECT_EQ(Find(4, 5), tiny);
    EXPECT_EQ(part, 4);
    EXPECT_EQ(Find(-3, 5), tiny);
    EXPECT_EQ(part, 3);
    // The later of two overlapping legends is found first.
    TLegenda *over = AddLegenda(*net, 1100, 150, 1300, 250, sheet);
    EXPECT_EQ(Find(1200, 200), over);
}

TEST_F(HitTest, SearchOrderOverEveryKindUnderOnePoint)
{
    // Six objects lie under one point: the body of circuit B, a label of circuit A (drawn at the
    // same place as B), a text, the name of duct bank D (elsewhere), the top edge of duct bank E
    // and the inside of a legend. Hiding the winner each time shows the next one in the search
    // order.
    TCircuit *a = AddCircuit(*net, "A", 0, 1000, sheet);
    TCircuit *b = AddCircuit(*net, "B", 0, 1000, sheet);
    const TRect rb = RectOf(*net, *b);
    const std::int32_t px = (rb.Left + rb.Right) / 2;
    const std::int32_t py = (rb.Top + rb.Bottom) / 2;

    a->EditStrings = {"AAAA"}; // 30 x 15
    auto *pa = static_cast<TTakPresentatie *>(a->Presentaties[0].get());
    pa->StringsX = 0; // centred on the point
    pa->StringsY = 0;
    TTekst *t = AddTekst(*net, "TTTT", px - 10, py - 7, sheet);
    TBuisbank *d = AddBuisbank(*net, "DDDD", px, py + 3000, sheet);
    auto *pd = static_cast<TBuisbankPresentatie *>(d->Presentaties[0].get());
    pd->NaamX = 0;
    pd->NaamY = -3000 + 7;                                     // the name ends 7 below the point
    TBuisbank *e = AddBuisbank(*net, "", px, py + 100, sheet); // top edge through the point
    TLegenda *leg = AddLegenda(*net, px - 500, py - 500, px + 500, py + 500, sheet);

    const struct {
        TZelmarObject *object;
        std::int32_t part;
    } order[] = {{a, hpTakLabels}, {t, hpBody}, {d, hpBuisbankNaam},
                 {b, hpBody},      {e, hpBody}, {leg, 0}};
    for (std::size_t i = 0; i < std::size(order); ++i) {
        SCOPED_TRACE(i);
        const auto &expected = order[i];
        ASSERT_EQ(Find(px, py), expected.object);
        EXPECT_EQ(part, expected.part);
        EXPECT_EQ(presentatie, expected.object->Presentaties[0].get());
        expected.object->Presentaties[0]->Visible = false;
    }
    EXPECT_EQ(Find(px, py), nullptr);
}

// ---------------------------------------------------------------------------------------------

TEST_F(HitTest, RectangleSelectsByShape)
{
    TCircuit *k = AddCircuit(*net, "K", 0, 1000, sheet);
    TTekst *t = AddTekst(*net, "Hallo", 100, 200, sheet);
    TBuisbank *bb = AddBuisbank(*net, "", 0, 2000, sheet);
    TLegenda *leg = AddLegenda(*net, 1000, 100, 1400, 300, sheet);
    const TRect rk = RectOf(*net, *k);

    // Inside the legend, touching none of its edges: nothing.
    EXPECT_FALSE(SelectObjectsInRect(*net, sheet, 1100, 150, 1300, 250));
    EXPECT_FALSE(leg->Selected);
    // Corners in any order; crossing the edge selects the legend.
    EXPECT_TRUE(SelectObjectsInRect(*net, sheet, 1300, 250, 1500, 150));
    EXPECT_TRUE(leg->Selected);
    // The text by its line box (38 x 15 from (100, 200)); the duct bank by its rectangle.
    EXPECT_FALSE(SelectObjectsInRect(*net, sheet, 139, 216, 150, 230));
    EXPECT_TRUE(SelectObjectsInRect(*net, sheet, 138, 215, 150, 230));
    EXPECT_TRUE(t->Selected);
    EXPECT_TRUE(SelectObjectsInRect(*net, sheet, 150, 2050, 300, 2300));
    EXPECT_TRUE(bb->Selected);
    EXPECT_FALSE(k->Selected);
    EXPECT_TRUE(SelectObjectsInRect(*net, sheet, rk.Right, rk.Bottom, rk.Right + 5, rk.Bottom + 5));
    EXPECT_TRUE(k->Selected);
    // Everything under the rectangle already selected: false, and nothing is deselected.
    EXPECT_FALSE(SelectObjectsInRect(*net, sheet, -5000, -5000, 5000, 5000));
    EXPECT_TRUE(k->Selected && t->Selected && bb->Selected && leg->Selected);
}

TEST_F(HitTest, RectangleSkipsObjectsNotVisibleOnTheSheet)
{
    TCircuit *k = AddCircuit(*net, "K", 0, 1000, other);
    TTekst *t = AddTekst(*net, "Hallo", 100, 200, sheet);
    t->Presentaties[0]->Visible = false;
    EXPECT_FALSE(SelectObjectsInRect(*net, sheet, -5000, -5000, 5000, 5000));
    EXPECT_FALSE(k->Selected || t->Selected);
}

} // namespace
} // namespace kelvo
