#include "editing/extents.h"
#include "editing/labelgeometry.h"
#include "editing/labelplacement.h"
#include "editing_testutil.h"
#include "model/calcutils.h"

#include <gtest/gtest.h>

namespace kelvo {
namespace {

using namespace editingtest;

TEST(TextBlockRect, PlacedByTheOffsets)
{
    const TStringList lines = {"ab", "abcd"}; // 30 x 30 in size 10
    struct Case {
        std::int32_t dx, dy;
        TRect rect;
    };
    const Case cases[] = {{0, 0, {85, 85, 115, 115}},
                          {-3, 3, {82, 88, 112, 118}},
                          {-4, 4, {66, 104, 96, 134}},
                          {4, -4, {104, 66, 134, 96}}};
    for (const Case &c : cases) {
        TRect r{1, 2, 3, 4};
        ASSERT_TRUE(GetTextBlockRect(lines, 10, 100, 100, c.dx, c.dy, r));
        EXPECT_EQ(r, c.rect);
    }
    TRect untouched{1, 2, 3, 4};
    EXPECT_FALSE(GetTextBlockRect({}, 10, 100, 100, 0, 0, untouched));
    EXPECT_FALSE(GetTextBlockRect({"", "   "}, 10, 100, 100, 0, 0, untouched));
    EXPECT_FALSE(GetTextLineRect("  ", 10, 100, 100, 0, 0, untouched));
    EXPECT_EQ(untouched, (TRect{1, 2, 3, 4}));
    ASSERT_TRUE(GetTextLineRect("abc", 10, 100, 100, 0, 0, untouched));
    EXPECT_EQ(untouched, (TRect{89, 93, 111, 107})); // Round(22.5) = 22 wide
    EXPECT_EQ(MaxLineLength({"a", "ëëë", ""}), 3);
    EXPECT_TRUE(AllLinesBlank({}));
    EXPECT_FALSE(AllLinesBlank({" ", "x"}));
}

class ExtentsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        net = NieuwNetwerk();
        net->Omgeving->Lay = lBurriedNoDrying;
        sheet = AddSheet(*net, "Blad");
        other = AddSheet(*net, "Ander");
    }
    bool Full(TRect &r, bool result = false)
    {
        return GetSheetExtents(*net, sheet, result, false, r);
    }
    bool Selected(TRect &r) { return GetSheetExtents(*net, sheet, false, true, r); }
    TRect RectOf(const TTak &tak)
    {
        TRect r;
        GetCircuitRect(*net->Omgeving, &tak, false, r);
        return r;
    }

    std::unique_ptr<TNetwerk> net;
    TSheet *sheet{}, *other{};
};

TEST_F(ExtentsTest, OneSmallTextReachesTheGroundBand)
{
    AddTekst(*net, "x", 0, 0, sheet);
    TRect r;
    ASSERT_TRUE(Full(r));
    EXPECT_EQ(r, (TRect{-1, -100, 8, 100}));
    EXPECT_FALSE(Selected(r));
    net->TekstLijst[0]->Selected = true;
    ASSERT_TRUE(Selected(r));
    EXPECT_EQ(r, (TRect{-1, -1, 8, 15}));
}

TEST_F(ExtentsTest, NothingFound)
{
    TRect r{1, 2, 3, 4};
    EXPECT_FALSE(Full(r));
    AddTekst(*net, "   ", 500, 500, sheet); // blank: no box, not even its anchor
    AddTekst(*net, "elders", 500, 500, other);
    AddCircuit(*net, "K", 0, 1000, sheet)->Presentaties[0]->Visible = false;
    EXPECT_FALSE(Full(r));
    EXPECT_EQ(r, (TRect{1, 2, 3, 4}));
}

TEST_F(ExtentsTest, HeatMapCountsOnlyInFullExtents)
{
    auto item = std::make_unique<THeatmapItem>();
    item->Rect = {-500, 200, 500, 800};
    net->Omgeving->HeatMap->Items.push_back(std::move(item));
    TRect r;
    ASSERT_TRUE(Full(r));
    EXPECT_EQ(r, (TRect{-501, -100, 500, 800}));
    EXPECT_FALSE(Selected(r));
}

TEST_F(ExtentsTest, CircuitLabelsByModeAndNoteAnchor)
{
    TCircuit *k = AddCircuit(*net, "K", 0, 1000, sheet);
    k->Selected = true;
    const TRect rk = RectOf(*k);
    auto *p = static_cast<TTakPresentatie *>(k->Presentaties[0].get());
    k->EditStrings = {"abcd"};       // 30 x 15
    k->ResultStrings = {"abcdefgh"}; // 60 x 15
    k->StoringStrings = {"ab"};      // 15 x 15
    p->StringsX = 200;
    p->StoringStringsX = -200;
    const std::int32_t cx = (rk.Left + rk.Right) / 2;

    TRect r;
    ASSERT_TRUE(Selected(r));
    EXPECT_EQ(r.Right, cx + 200 + 30);
    EXPECT_EQ(r.Left, rk.Left - 1);
    ASSERT_TRUE(GetSheetExtents(*net, sheet, true, true, r));
    EXPECT_EQ(r.Right, cx + 200 + 60);
    EXPECT_EQ(r.Left, cx - 200 - 15);

    // Labels hidden: the rectangle and the note anchor at the bottom-right corner.
    p->GeenTekst = true;
    p->TekenNotitie = true;
    k->Notitie = "Let op";
    p->NotitieX = 100;
    p->NotitieY = 50;
    ASSERT_TRUE(GetSheetExtents(*net, sheet, true, true, r));
    EXPECT_EQ(r, (TRect{rk.Left - 1, rk.Top - 1, rk.Right + 100, rk.Bottom + 50}));
    // Selected-only extents of objects deep down do not reach up to ground level.
    EXPECT_GT(r.Top, 100);
    ASSERT_TRUE(GetObjectExtents(*net, *k, sheet, false, r));
    EXPECT_EQ(r, (TRect{rk.Left - 1, rk.Top - 1, rk.Right + 100, rk.Bottom + 50}));
    EXPECT_FALSE(GetObjectExtents(*net, *k, other, false, r));
}

// Two circuits at one place: the second's labels are moved clear of the first's, and the extents
// of the second alone (zooming to it) reach them where they are drawn, as its selection does.
TEST_F(ExtentsTest, OneObjectReachesItsStackedLabels)
{
    TCircuit *a = AddCircuit(*net, "A", 0, 1000, sheet);
    TCircuit *b = AddCircuit(*net, "B", 0, 1000, sheet);
    a->EditStrings = {"eerste", "circuit"};
    b->EditStrings = {"tweede", "circuit"};
    b->Selected = true;
    const CircuitLabelShifts shifts = StackCircuitLabels(*net, sheet, false);
    const CircuitLabelShift shift = LabelShiftOf(shifts, b->Presentaties[0].get());
    ASSERT_TRUE(shift.StringsDx != 0 || shift.StringsDy != 0);

    TRect alone;
    ASSERT_TRUE(GetObjectExtents(*net, *b, sheet, false, alone));
    TRect selected;
    ASSERT_TRUE(Selected(selected));
    EXPECT_EQ(alone, selected);
    const TRect rb = RectOf(*b);
    const auto *p = static_cast<const TTakPresentatie *>(b->Presentaties[0].get());
    TRect labels;
    ASSERT_TRUE(GetTextBlockRect(
        b->EditStrings, p->TekstGrootte, (rb.Left + rb.Right) / 2 + shift.StringsDx,
        (rb.Top + rb.Bottom) / 2 + shift.StringsDy, p->StringsX, p->StringsY, labels));
    EXPECT_LE(alone.Top, labels.Top);
    EXPECT_GE(alone.Bottom, labels.Bottom);
    EXPECT_LE(alone.Left, labels.Left);
    EXPECT_GE(alone.Right, labels.Right);
}

TEST_F(ExtentsTest, DuctBankNameAndLabels)
{
    TBuisbank *bb = AddBuisbank(*net, "Blok", 0, 2000, sheet); // (-200, 1900) - (200, 2100)
    bb->Strings = {"abcd"};
    auto *p = static_cast<TBuisbankPresentatie *>(bb->Presentaties[0].get());
    p->NaamX = 0;
    p->NaamY = -150;   // name from 1835 to 1850
    p->StringsX = 250; // labels from 250 to 280
    p->StringsY = 0;
    p->GeenTekst = true;
    TRect r;
    ASSERT_TRUE(GetObjectExtents(*net, *bb, sheet, false, r));
    EXPECT_EQ(r, (TRect{-201, 1835, 200, 2100}));
    p->GeenTekst = false;
    ASSERT_TRUE(GetObjectExtents(*net, *bb, sheet, false, r));
    EXPECT_EQ(r, (TRect{-201, 1835, 280, 2100}));
}

TEST_F(ExtentsTest, KindsAddTheirPointsInTheirOrder)
{
    // The first point added seeds the rectangle one unit around it, so the kind that comes
    // first shows in the extents: of two objects the one taken first, placed at the top left,
    // leaves its corner one unit further out; were the later one taken first, the corner would
    // be reached exactly. Order: texts, duct banks, legends, circuits, then the heat map.
    TTekst *tekst = AddTekst(*net, "x", -5000, -5000, sheet); // box (-5000, -5000) - (-4992, -4985)
    TBuisbank *bb = AddBuisbank(*net, "", -4000, -4000, sheet); // (-4200, -4100) - (-3800, -3900)
    TLegenda *leg = AddLegenda(*net, -3000, -3000, 3000, -2000, sheet);
    TCircuit *k = AddCircuit(*net, "K", 0, 1000, sheet);
    const TRect rk = RectOf(*k);
    auto item = std::make_unique<THeatmapItem>();
    item->Rect = {rk.Right + 100, rk.Bottom + 100, rk.Right + 500, rk.Bottom + 500};
    net->Omgeving->HeatMap->Items.push_back(std::move(item));

    TRect r;
    ASSERT_TRUE(Full(r));
    EXPECT_EQ(r.Left, -5001);
    EXPECT_EQ(r.Top, -5001);
    tekst->Presentaties[0]->Visible = false;
    ASSERT_TRUE(Full(r));
    EXPECT_EQ(r.Left, -4201);
    EXPECT_EQ(r.Top, -4101);
    bb->Presentaties[0]->Visible = false;
    ASSERT_TRUE(Full(r));
    EXPECT_EQ(r.Left, -3001);
    EXPECT_EQ(r.Top, -3001);
    leg->Presentaties[0]->Visible = false;
    ASSERT_TRUE(Full(r));
    EXPECT_EQ(r.Left, rk.Left - 1); // the circuit comes before the heat map
    EXPECT_EQ(r.Right, rk.Right + 500);
    EXPECT_EQ(r.Bottom, rk.Bottom + 500);
    k->Presentaties[0]->Visible = false;
    ASSERT_TRUE(Full(r));
    EXPECT_EQ(r.Left, rk.Right + 99);
}

TEST_F(ExtentsTest, LegendCornersAndTextHiddenLabels)
{
    AddLegenda(*net, 1400, 300, 1000, 100, sheet);
    AddTekst(*net, "verborgen", -900, -900, sheet)->Presentaties[0]->GeenTekst = true;
    TRect r;
    ASSERT_TRUE(Full(r));
    EXPECT_EQ(r, (TRect{1000, -100, 1401, 301}));
}

} // namespace
} // namespace kelvo
