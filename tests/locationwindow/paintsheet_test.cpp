/*
 * Checks what painting a network sheet puts on a recording canvas: which layers come in which
 * order, what falls outside the clip, and what remains when an object or the view itself cannot be
 * mapped to pixels. The fixture builds a small network in memory whose objects carry unique texts
 * or colours, and the tests paint it and search the recorded calls for those marks. A position in
 * the recording stands for painting order, so a lower index means painted earlier and thus
 * underneath. Tests change the zoom, the view centre or an object between paints, and pass one
 * failure collector through several paints to see that a problem is reported once.
 */
#include "editing/locationcontroller.h"
#include "editing/sheetview.h"
#include "editing/view.h"
#include "locationwindow/paintsheet.h"
#include "model/nieuw.h"
#include "model/opties.h"
#include "render/recordingcanvas.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <string>

namespace kelvo {
namespace {

// Half of these, 400 and 300, is the offset from sheet units to pixels at zoom 1 with the view
// centred on (0, 0); the expected pixel values below rest on that.
constexpr int W = 800;
constexpr int H = 600;

void MarkPresent(TZelmarObjectPresentatie *p)
{
    p->Present = true;
    p->Visible = true;
}

// One sheet with, per kind, an unselected and a selected object (the selected one first in its
// list), each showing one line of its own; a duct bank in the environment and a heat map.
class PaintOrder : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Must come before the two raster switches, which are written through GlobalOptions. Both
        // rasters are on because the order test looks for fine and coarse dots.
        CreateDefaultOptions();
        GlobalOptions->FijnRaster = true;
        GlobalOptions->GrofRaster = true;
        InitViews();
        n = NieuwNetwerk();
        n->Omgeving->Lay = lBurriedNoDrying;
        n->Omgeving->Buisbank.Aanwezig = true;
        // Y is the middle of the bank, not its top: with a height of 100 it runs from 100 to 200
        // below ground.
        n->Omgeving->Buisbank.Y = 150;
        n->Omgeving->Buisbank.Width = 200;
        n->Omgeving->Buisbank.Height = 100;
        auto sheet = CreateSheet(n.get());
        sheet->GrofRasterBreedte = 5;
        sheet->GrofRasterHoogte = 5;
        // Taken before the move below empties the local pointer. The sheet itself stays where it
        // is, owned by the network's list, so this address remains valid as long as the network
        // keeps the sheet.
        s = sheet.get();
        n->SheetLijst.push_back(std::move(sheet));

        auto item = std::make_unique<THeatmapItem>();
        item->Rect = {-300, 50, -200, 150};
        item->Kleur = 0x00112233;
        n->Omgeving->HeatMap->Items.push_back(std::move(item));
        auto legendItem = std::make_unique<THeatmapLegendaItem>();
        legendItem->Kleur = 0x00445566;
        legendItem->Tekst = "HM-LEG";
        n->Omgeving->HeatMap->LegendaItems.push_back(std::move(legendItem));

        AddLegenda("LEG-B", true, -150);
        AddLegenda("LEG-A", false, -350);
        AddTekst("TXT-B", true, 0, -250);
        AddTekst("TXT-A", false, -100, -250);
        AddTekst("TXT-EDGE", false, 405, -150); // just outside the view, inside the clip
        AddTekst("TXT-FAR", false, 700, -150);  // outside the clip
        AddCircuit("CIR-B", true, 150);
        AddCircuit("CIR-A", false, -50);
        DefaultLocationOperations().ResetTekenAttributen(*n, false, bGeen);

        // Zoom 1 around (0, 0) shows -400 to 400 across and -300 to 300 down, with negative y
        // above ground. The zoom must not stay 0, since such a sheet counts as never shown and
        // gets the window colour alone.
        s->NetwerkSheet.Z = 1.0f;
        s->NetwerkSheet.M = {0, 0};
    }
    void TearDown() override
    {
        // The options are global and outlive the fixture, so the defaults are put back to keep the
        // raster switches from reaching other tests.
        FreeViews();
        CreateDefaultOptions();
    }

    void AddLegenda(const std::string &text, bool selected, std::int32_t x)
    {
        auto legenda = CreateLegenda(n.get());
        legenda->Rijen = 1;
        legenda->Kolommen = 1;
        TLegendaCel *cel = AddLegendaCel(*legenda);
        cel->Rij = 1;
        cel->Kolom = 1;
        cel->TekstGrootte = 10;
        cel->Tekst = {text};
        cel->Strings = {text};
        legenda->Selected = selected;
        MarkPresent(AddLegendaPresentatie(*legenda, s, x, -280, x + 150, -220));
        n->LegendaLijst.push_back(std::move(legenda));
    }
    void AddTekst(const std::string &text, bool selected, std::int32_t x, std::int32_t y)
    {
        auto tekst = CreateTekst(n.get());
        tekst->Tekst = {text};
        tekst->Strings = {text};
        tekst->Selected = selected;
        MarkPresent(AddTekstPresentatie(*tekst, s, x, y));
        n->TekstLijst.push_back(std::move(tekst));
    }
    void AddCircuit(const std::string &label, bool selected, double x)
    {
        auto c = CreateCircuit(n.get());
        // The label goes into both the name and the edit strings, so one word identifies the
        // circuit in the drawn text as well as in a failure message.
        c->Naam = label;
        c->Kabeltype->Naam = "XLPE";
        c->Kabeltype->n_cond = 3;
        c->Kabeltype->D_ext = 60;
        c->D_ext_ast = 60;
        c->CableConfig = cThreeCore;
        c->Xpos[0] = x;
        c->Depth[0] = 250;
        c->EditStrings = {label};
        c->Selected = selected;
        TTakPresentatie *p = AddTakPresentatie(*c, s);
        MarkPresent(p);
        p->StringsX = 20;
        p->StringsY = -20;
        n->TakLijst.push_back(std::move(c));
    }

    // The canvas of the last paint.
    RecordingCanvas canvas{CanvasKind::Screen};

    // Clears the recording first, so indices and absence checks concern this paint alone; the
    // returned reference is to the shared canvas and shows the next paint after another call. The
    // failures belong to the caller, which lets them add up over several paints.
    const RecordingCanvas &Paint(PaintFailures &failures)
    {
        canvas.Clear();
        PaintNetwerkSheet(canvas, *n, s, nmEdit, W, H, 0x00F0F0F0, failures);
        return canvas;
    }

    static std::vector<std::string> Texts(const RecordingCanvas &canvas)
    {
        std::vector<std::string> texts;
        for (const CanvasCall &call : canvas.Calls) {
            if (call.Op == CanvasOp::Text || call.Op == CanvasOp::TextRect) {
                texts.push_back(call.Text);
            }
        }
        return texts;
    }

    // Index of the first shape call that matches; -1 when none.
    template <typename Pred> static long First(const RecordingCanvas &canvas, Pred pred)
    {
        // The index counts over all recorded calls, not over Shapes(), so results of First, Last
        // and IndexOfText can be compared with each other and used to index Calls.
        const auto shapes = canvas.Calls;
        for (std::size_t i = 0; i < shapes.size(); ++i) {
            if (pred(shapes[i])) {
                return static_cast<long>(i);
            }
        }
        return -1;
    }
    template <typename Pred> static long Last(const RecordingCanvas &canvas, Pred pred)
    {
        long last = -1;
        for (std::size_t i = 0; i < canvas.Calls.size(); ++i) {
            if (pred(canvas.Calls[i])) {
                last = static_cast<long>(i);
            }
        }
        return last;
    }
    static long IndexOfText(const RecordingCanvas &canvas, const std::string &text)
    {
        return First(canvas, [&](const CanvasCall &c) {
            return (c.Op == CanvasOp::Text || c.Op == CanvasOp::TextRect) && c.Text == text;
        });
    }
    static auto FilledRect(TColor colour)
    {
        // The colour is captured by value because the lambda outlives this call. A solid brush is
        // required, so that a rectangle drawn without fill does not match on a brush colour it
        // never shows.
        return [colour](const CanvasCall &c) {
            return c.Op == CanvasOp::Rectangle && c.Brush.Style == bsSolid &&
                   c.Brush.Color == colour;
        };
    }

    std::unique_ptr<TNetwerk> n;
    TSheet *s = nullptr;
};

TEST_F(PaintOrder, LayersFollowEachOtherInTheirOrder)
{
    PaintFailures failures;
    Paint(failures);
    EXPECT_EQ(failures.Count(), 0u);
    const TSheetZoom &v = s->NetwerkSheet;
    ASSERT_EQ(v.ShownViewPort, (TRect{-400, -300, 400, 300}));

    // The ground colour over the whole area comes first.
    const auto shapes = canvas.Shapes();
    ASSERT_FALSE(shapes.empty());
    EXPECT_EQ(shapes[0].Op, CanvasOp::Rectangle);
    EXPECT_EQ(shapes[0].Brush.Color, GrondKleur);
    EXPECT_EQ(shapes[0].Args, (std::vector<std::int32_t>{0, 0, W + 1, H + 1}));

    const long ground = First(canvas, FilledRect(GrondKleur));
    // First and last index are both taken for each raster: comparing the last fine dot with the
    // first coarse one shows that the two layers do not interleave.
    const long fineFirst =
        First(canvas, [](const CanvasCall &c) { return c.Op == CanvasOp::Pixels; });
    const long fineLast =
        Last(canvas, [](const CanvasCall &c) { return c.Op == CanvasOp::Pixels; });
    // The operation alone would match any ellipse in the recording; the pen colour singles out the
    // raster dots.
    const long coarseFirst = First(canvas, [](const CanvasCall &c) {
        return c.Op == CanvasOp::Ellipse && c.Pen.Color == GlobalOptions->GridKleur;
    });
    const long coarseLast = Last(canvas, [](const CanvasCall &c) {
        return c.Op == CanvasOp::Ellipse && c.Pen.Color == GlobalOptions->GridKleur;
    });
    const long air = First(canvas, FilledRect(LuchtKleur));
    // The bank in pixels: x -100 to 100 plus 400 gives 300 to 500, and y 100 to 200 plus 300 gives
    // 400 to 500.
    const long bank = First(canvas, [](const CanvasCall &c) {
        return c.Op == CanvasOp::Rectangle &&
               c.Args == std::vector<std::int32_t>{300, 400, 500, 500};
    });
    const long heat = First(canvas, FilledRect(0x00112233));
    const long heatLegend = IndexOfText(canvas, "HM-LEG");
    // A layer that is missing has index -1, which would pass as "earlier" in the comparisons
    // below, so presence is established first.
    ASSERT_GE(fineFirst, 0);
    ASSERT_GE(coarseFirst, 0);
    ASSERT_GE(air, 0);
    ASSERT_GE(bank, 0);
    ASSERT_GE(heat, 0);
    ASSERT_GE(heatLegend, 0);
    EXPECT_LT(ground, fineFirst);
    EXPECT_LT(fineLast, coarseFirst);
    EXPECT_LT(coarseLast, air);
    EXPECT_LT(air, bank);
    EXPECT_LT(bank, heat);
    EXPECT_LT(heat, heatLegend);

    // The air reaches across the view down to the pixel row of ground level.
    EXPECT_EQ(canvas.Calls[static_cast<std::size_t>(air)].Args,
              (std::vector<std::int32_t>{0, 0, W, v.OffsetY}));
    EXPECT_EQ(v.OffsetY, 300);

    // Legends, texts and branches, each unselected first, whatever the list order.
    const std::vector<std::string> order = {"LEG-A", "LEG-B", "TXT-A", "TXT-B", "CIR-A", "CIR-B"};
    // Starting from the heat map's legend ties the first sheet legend to the layer before it.
    // After the loop this holds the index of CIR-B, from where the search for the rulers starts.
    long previous = heatLegend;
    for (const std::string &text : order) {
        const long at = IndexOfText(canvas, text);
        ASSERT_GE(at, 0) << text;
        EXPECT_LT(previous, at) << text;
        previous = at;
    }

    // The rulers last: the horizontal one (numbers on one row), then the vertical one (numbers
    // in one column).
    std::vector<CanvasCall> rulerTexts;
    for (std::size_t i = static_cast<std::size_t>(previous) + 1; i < canvas.Calls.size(); ++i) {
        const CanvasCall &c = canvas.Calls[i];
        // The check for empty text is needed because all_of is true for an empty range.
        if (c.Op == CanvasOp::Text && !c.Text.empty() &&
            std::all_of(c.Text.begin(), c.Text.end(),
                        [](char ch) { return ch == '-' || (ch >= '0' && ch <= '9'); })) {
            rulerTexts.push_back(c);
        }
    }
    ASSERT_GE(rulerTexts.size(), 4u);
    // Finds where the horizontal ruler ends: the first number on another row than number 0 opens
    // the vertical ruler. If all numbers shared one row, split would reach the size and the column
    // loop below would check nothing, hence the assertion after the loop.
    std::size_t split = 1;
    while (split < rulerTexts.size() && rulerTexts[split].Args[1] == rulerTexts[0].Args[1]) {
        ++split;
    }
    ASSERT_LT(split, rulerTexts.size());
    for (std::size_t i = split; i < rulerTexts.size(); ++i) {
        EXPECT_EQ(rulerTexts[i].Args[0], rulerTexts[split].Args[0]);
    }
}

TEST_F(PaintOrder, TheClipIsTheViewGrownByTenPixels)
{
    PaintFailures failures;
    Paint(failures);
    // At zoom 1 the clip runs to x 410, so the text at 405 is painted and the one at 700 is not.
    EXPECT_GE(IndexOfText(canvas, "TXT-EDGE"), 0);
    EXPECT_LT(IndexOfText(canvas, "TXT-FAR"), 0);
    // At 400 % the ten pixels are Round(2.5) = 2 sheet units: the view ends at x 100, the clip
    // at 102.
    s->NetwerkSheet.Z = 4.0f;
    // At zoom 4 both texts would lie far outside, so they are moved to either side of the new edge
    // at 102. The front presentation is the one AddTekst made for this sheet.
    for (auto &t : n->TekstLijst) {
        auto *p = static_cast<TTekstPresentatie *>(t->Presentaties.front().get());
        if (t->Strings.front() == "TXT-EDGE") {
            p->X = 101;
            p->Y = 0;
        }
        if (t->Strings.front() == "TXT-FAR") {
            p->X = 103;
            p->Y = 0;
        }
    }
    Paint(failures);
    // Vertically 600 / 4 = 150 gives 75 each way, plus 2 is 77. The half goes to the even
    // neighbour; rounding it up would give 103 and 78.
    EXPECT_EQ(PaintClipRect(s->NetwerkSheet), (TRect{-102, -77, 102, 77}));
    EXPECT_GE(IndexOfText(canvas, "TXT-EDGE"), 0);
    EXPECT_LT(IndexOfText(canvas, "TXT-FAR"), 0);
}

TEST_F(PaintOrder, AViewBelowGroundDrawsNoAir)
{
    s->NetwerkSheet.M = {0, 400}; // view from 100 to 700 below ground
    PaintFailures failures;
    Paint(failures);
    EXPECT_LT(First(canvas, FilledRect(LuchtKleur)), 0);
    // A view whose top edge is ground level has no air either.
    s->NetwerkSheet.M = {0, 300};
    EXPECT_LT(First(Paint(failures), FilledRect(LuchtKleur)), 0);
    // The top edge is now 299 - 300 = -1, one unit above ground, so the air is a single pixel row.
    s->NetwerkSheet.M = {0, 299};
    Paint(failures);
    const long air = First(canvas, FilledRect(LuchtKleur));
    ASSERT_GE(air, 0);
    EXPECT_EQ(canvas.Calls[static_cast<std::size_t>(air)].Args,
              (std::vector<std::int32_t>{0, 0, W, 1}));
}

TEST_F(PaintOrder, WithoutASheetTheWindowColourAlone)
{
    PaintFailures failures;
    // Called directly because Paint passes the fixture's sheet.
    PaintNetwerkSheet(canvas, *n, nullptr, nmEdit, W, H, 0x00F0F0F0, failures);
    const auto shapes = canvas.Shapes();
    ASSERT_EQ(shapes.size(), 1u);
    EXPECT_EQ(shapes[0].Op, CanvasOp::Rectangle);
    EXPECT_EQ(shapes[0].Brush.Color, 0x00F0F0F0);
    // A sheet never shown likewise.
    s->NetwerkSheet.Z = 0.0f;
    // Without this the rectangle of the first call would still be counted.
    canvas.Clear();
    PaintNetwerkSheet(canvas, *n, s, nmEdit, W, H, 0x00F0F0F0, failures);
    EXPECT_EQ(canvas.Shapes().size(), 1u);
}

TEST_F(PaintOrder, AnObjectThatCannotBeDrawnIsLeftOutAndReportedOnce)
{
    // A circuit of absurd size: mapping it to pixels overflows.
    AddCircuit("CIR-HUGE", false, 0);
    auto *huge = static_cast<TCircuit *>(n->TakLijst.back().get());
    huge->Kabeltype->D_ext = 1e12;
    huge->D_ext_ast = 1e12;
    // SetUp made this call before the huge circuit existed, so it is repeated once the diameters
    // are set.
    DefaultLocationOperations().ResetTekenAttributen(*n, false, bGeen);
    PaintFailures failures;
    Paint(failures);
    ASSERT_EQ(failures.Count(), 1u);
    const auto messages = failures.TakeNew();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_NE(messages[0].find("CIR-HUGE"), std::string::npos) << messages[0];
    // The rest of the sheet is there, rulers included.
    for (const char *text : {"LEG-A", "TXT-B", "CIR-A", "CIR-B"}) {
        EXPECT_GE(IndexOfText(canvas, text), 0) << text;
    }
    EXPECT_GE(IndexOfText(canvas, "0"), 0);
    // Painting again reports nothing new.
    Paint(failures);
    Paint(failures);
    // TakeNew hands out messages not yet taken, while Count keeps the total: it is still 1
    // although the message was taken above.
    EXPECT_EQ(failures.Count(), 1u);
    EXPECT_TRUE(failures.TakeNew().empty());
}

TEST_F(PaintOrder, AHeatMapThatCannotBeDrawnLeavesItsLegend)
{
    // A cell reaching to the end of the sheet units: its pixel overflows.
    auto item = std::make_unique<THeatmapItem>();
    // The right edge is 7 below the largest 32-bit value, so adding the 400 pixels of offset no
    // longer fits.
    item->Rect = {0, 50, 2147483640, 150};
    item->Kleur = 0x00778899;
    n->Omgeving->HeatMap->Items.push_back(std::move(item));
    PaintFailures failures;
    Paint(failures);
    EXPECT_EQ(failures.Count(), 1u);
    EXPECT_EQ(failures.TakeNew().size(), 1u);
    EXPECT_GE(IndexOfText(canvas, "HM-LEG"), 0);
    for (const char *text : {"LEG-A", "TXT-A", "CIR-A", "CIR-B"}) {
        EXPECT_GE(IndexOfText(canvas, text), 0) << text;
    }
}

TEST_F(PaintOrder, AnAbsurdViewPaintsTheWindowColourAndSaysSoOnce)
{
    // The centre itself fits in 32 bits, but at zoom 4 it becomes 8000000000, which does not. Here
    // the view fails as a whole, so not even the ground is painted.
    s->NetwerkSheet.M = {2000000000, 0};
    s->NetwerkSheet.Z = 4.0f;
    PaintFailures failures;
    Paint(failures);
    EXPECT_EQ(canvas.Shapes().size(), 1u);
    Paint(failures);
    EXPECT_EQ(failures.Count(), 1u);
}

} // namespace
} // namespace kelvo
