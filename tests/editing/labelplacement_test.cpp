// Where the labels of circuits go, over generated locations: every label that has room is drawn,
// none over another or over the cables of another circuit, a label moved away from its circuit
// has a line from its circuit to it that runs through no other label or circuit, and labels
// with room where their offsets put them stay there.

#include "editing/labelgeometry.h"
#include "editing/labelplacement.h"
#include "editing_testutil.h"
#include "model/calcutils.h"

#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>
#include <random>

namespace kelvo {
namespace {

using namespace editingtest;

bool Meet(const TRect &a, const TRect &b)
{
    return a.Left < b.Right && b.Left < a.Right && a.Top < b.Bottom && b.Top < a.Bottom;
}

TRect RectOf(const TNetwerk &net, const TCircuit &c)
{
    TRect r;
    GetCircuitRect(*net.Omgeving, &c, false, r);
    return r;
}

// Whether a point of the line (a twentieth apart) lies inside the box.
bool LineThrough(const LabelLeader &leader, const TRect &box)
{
    for (int step = 1; step < 20; ++step) {
        const double x = leader.From.X + (leader.To.X - leader.From.X) * step / 20.0;
        const double y = leader.From.Y + (leader.To.Y - leader.From.Y) * step / 20.0;
        if (x > box.Left + 1 && x < box.Right - 1 && y > box.Top + 1 && y < box.Bottom - 1) {
            return true;
        }
    }
    return false;
}

// Whether two lines cross each other (a point of each strictly between the other's ends).
bool LinesCross(const LabelLeader &a, const LabelLeader &b)
{
    const auto side = [](const TPoint &p, const TPoint &q, const TPoint &r) {
        const double v = (static_cast<double>(q.X) - p.X) * (static_cast<double>(r.Y) - p.Y) -
                         (static_cast<double>(q.Y) - p.Y) * (static_cast<double>(r.X) - p.X);
        return v > 0 ? 1 : (v < 0 ? -1 : 0);
    };
    return side(a.From, a.To, b.From) * side(a.From, a.To, b.To) < 0 &&
           side(b.From, b.To, a.From) * side(b.From, b.To, a.To) < 0;
}

TStringList Lines(std::mt19937 &random, const std::string &name)
{
    TStringList lines{name};
    const int more = std::uniform_int_distribution<int>(0, 3)(random);
    for (int i = 0; i < more; ++i) {
        lines.push_back(
            std::string(std::uniform_int_distribution<std::size_t>(1, 24)(random), 'x'));
    }
    return lines;
}

std::int32_t Offset(std::mt19937 &random)
{
    // Centred (-3 to 3), or ending or starting that far from the circuit's centre.
    switch (std::uniform_int_distribution<int>(0, 2)(random)) {
    case 0:
        return std::uniform_int_distribution<std::int32_t>(-3, 3)(random);
    case 1:
        return -std::uniform_int_distribution<std::int32_t>(4, 200)(random);
    default:
        return std::uniform_int_distribution<std::int32_t>(4, 200)(random);
    }
}

class LabelPlacement : public ::testing::Test {
protected:
    void SetUp() override
    {
        net = NieuwNetwerk();
        net->Omgeving->Lay = lBurriedNoDrying;
        sheet = AddSheet(*net, "Blad");
    }
    TTakPresentatie &Of(TCircuit *c) { return static_cast<TTakPresentatie &>(*c->Presentaties[0]); }

    std::unique_ptr<TNetwerk> net;
    TSheet *sheet = nullptr;
};

// Two circuits in air stand on the one support: whatever the offsets of their labels and fault
// lines, both keep every block, and no block stands over another.
TEST_F(LabelPlacement, TwoCircuitsInAirKeepTheirLabelsAtEveryOffset)
{
    net->Omgeving->Lay = lNoSolar;
    TCircuit *a = AddCircuit(*net, "A", 0, 1000, sheet);
    TCircuit *b = AddCircuit(*net, "B", 0, 1000, sheet);
    const auto Describe = [&](int n, bool result, const TCircuit *c) {
        std::string text = std::to_string(n) + (result ? " result mode, " : " ") + c->Naam;
        for (TCircuit *k : {a, b}) {
            text += "; " + k->Naam + ": size " + std::to_string(Of(k).TekstGrootte) + ", " +
                    std::to_string(k->EditStrings.size()) + " lines at " +
                    std::to_string(Of(k).StringsX) + ", " + std::to_string(Of(k).StringsY) +
                    ", faults at " + std::to_string(Of(k).StoringStringsX) + ", " +
                    std::to_string(Of(k).StoringStringsY);
        }
        return text;
    };
    std::mt19937 random(20261218);
    for (int n = 0; n < 400; ++n) {
        for (TCircuit *c : {a, b}) {
            c->EditStrings = Lines(random, c->Naam);
            c->ResultStrings = c->EditStrings;
            c->StoringStrings = {"Te heet"};
            Of(c).TekstGrootte = std::uniform_int_distribution<std::int16_t>(6, 30)(random);
            Of(c).StringsX = Offset(random);
            Of(c).StringsY = Offset(random);
            Of(c).StoringStringsX = Offset(random);
            Of(c).StoringStringsY = Offset(random);
        }
        for (const bool result : {false, true}) {
            const CircuitLabelShifts shifts = StackCircuitLabels(*net, sheet, result);
            for (TCircuit *c : {a, b}) {
                const CircuitLabelShift s = LabelShiftOf(shifts, &Of(c));
                ASSERT_FALSE(s.StringsLeftOut) << Describe(n, result, c);
                ASSERT_FALSE(s.StoringLeftOut) << Describe(n, result, c);
            }
            const std::vector<TRect> boxes = CircuitLabelBoxes(*net, sheet, result, {}, shifts);
            ASSERT_EQ(boxes.size(), result ? 4u : 2u);
            for (std::size_t i = 0; i < boxes.size(); ++i) {
                for (std::size_t j = i + 1; j < boxes.size(); ++j) {
                    EXPECT_FALSE(Meet(boxes[i], boxes[j])) << n << ": " << i << " over " << j;
                }
            }
        }
    }
}

// Buried circuits in a row at generated distances, their labels at generated offsets and sizes,
// on the screen and on paper (a readable size, a text of the drawing in the way): no label over
// another, over another circuit's cables or over the text; a moved label away from its circuit
// has a line from its circuit's rectangle to its box that crosses no other label, circuit or
// text, nor another such line, and is longer than a text size; a label left out had no room
// where its offsets put it.
TEST_F(LabelPlacement, GeneratedRowsKeepTheirLabelsApartAndClearOfTheCables)
{
    std::mt19937 random(20261219);
    for (int n = 0; n < 300; ++n) {
        SCOPED_TRACE(n);
        net->TakLijst.clear();
        const int count = std::uniform_int_distribution<int>(2, 8)(random);
        double x = 0;
        std::vector<TCircuit *> circuits;
        for (int i = 0; i < count; ++i) {
            TCircuit *c = AddCircuit(*net, "C" + std::to_string(i), x,
                                     std::uniform_int_distribution<int>(800, 1200)(random), sheet);
            c->EditStrings = Lines(random, c->Naam);
            Of(c).TekstGrootte = std::uniform_int_distribution<std::int16_t>(6, 20)(random);
            Of(c).StringsX = Offset(random);
            Of(c).StringsY = Offset(random);
            circuits.push_back(c);
            x += std::uniform_int_distribution<int>(100, 700)(random);
        }
        LabelStacking how;
        if (n % 2 == 1) {
            how.MinTextSize = std::uniform_int_distribution<std::int32_t>(10, 30)(random);
            how.Obstacles = {TRect{-200, 500, 100, 560}};
        }
        const CircuitLabelShifts shifts = StackCircuitLabels(*net, sheet, false, how);
        const std::vector<TRect> own = CircuitLabelBoxes(*net, sheet, false, how, {});
        ASSERT_EQ(own.size(), circuits.size());
        std::vector<TRect> boxes;
        std::vector<std::size_t> of;
        for (std::size_t i = 0; i < circuits.size(); ++i) {
            const CircuitLabelShift s = LabelShiftOf(shifts, &Of(circuits[i]));
            if (s.StringsLeftOut) {
                // No room where its offsets put it: over a label placed before it, another
                // circuit or the text.
                bool blocked = false;
                for (const TRect &b : boxes) {
                    blocked = blocked || Meet(own[i], b);
                }
                for (std::size_t j = 0; j < circuits.size(); ++j) {
                    blocked = blocked || (j != i && Meet(own[i], RectOf(*net, *circuits[j])));
                }
                for (const TRect &t : how.Obstacles) {
                    blocked = blocked || Meet(own[i], t);
                }
                EXPECT_TRUE(blocked) << circuits[i]->Naam << " left out with room";
                continue;
            }
            TRect r;
            ASSERT_TRUE(GetTextBlockRect(
                circuits[i]->EditStrings, StackedTextSize(Of(circuits[i]).TekstGrootte, how),
                (RectOf(*net, *circuits[i]).Left + RectOf(*net, *circuits[i]).Right) / 2 +
                    s.StringsDx,
                (RectOf(*net, *circuits[i]).Top + RectOf(*net, *circuits[i]).Bottom) / 2 +
                    s.StringsDy,
                Of(circuits[i]).StringsX, Of(circuits[i]).StringsY, r));
            boxes.push_back(r);
            of.push_back(i);
        }
        EXPECT_EQ(boxes, CircuitLabelBoxes(*net, sheet, false, how, shifts));
        for (std::size_t k = 0; k < boxes.size(); ++k) {
            for (std::size_t m = k + 1; m < boxes.size(); ++m) {
                EXPECT_FALSE(Meet(boxes[k], boxes[m]))
                    << circuits[of[k]]->Naam << " over " << circuits[of[m]]->Naam;
            }
            for (std::size_t j = 0; j < circuits.size(); ++j) {
                if (j != of[k]) {
                    EXPECT_FALSE(Meet(boxes[k], RectOf(*net, *circuits[j])))
                        << circuits[of[k]]->Naam << "'s label over " << circuits[j]->Naam;
                }
            }
            for (const TRect &t : how.Obstacles) {
                EXPECT_FALSE(Meet(boxes[k], t)) << circuits[of[k]]->Naam << " over the text";
            }
        }
        // A label without a line stands nearest to its own circuit: it cannot be read as
        // another's.
        const auto distance = [](const TRect &a, const TRect &b) {
            const double dx = std::max({0.0, static_cast<double>(b.Left) - a.Right,
                                        static_cast<double>(a.Left) - b.Right});
            const double dy = std::max({0.0, static_cast<double>(b.Top) - a.Bottom,
                                        static_cast<double>(a.Top) - b.Bottom});
            return std::hypot(dx, dy);
        };
        for (std::size_t k = 0; k < boxes.size(); ++k) {
            if (LabelShiftOf(shifts, &Of(circuits[of[k]])).StringsLeader) {
                continue;
            }
            const auto middle = [](const TRect &a, const TRect &b) {
                return std::hypot((a.Left + a.Right - b.Left - b.Right) / 2.0,
                                  (a.Top + a.Bottom - b.Top - b.Bottom) / 2.0);
            };
            const TRect ownRect = RectOf(*net, *circuits[of[k]]);
            const double own = distance(boxes[k], ownRect);
            for (std::size_t j = 0; j < circuits.size(); ++j) {
                if (j == of[k]) {
                    continue;
                }
                const TRect other = RectOf(*net, *circuits[j]);
                EXPECT_GE(distance(boxes[k], other), own)
                    << circuits[of[k]]->Naam << "'s label, without a line, nearer to "
                    << circuits[j]->Naam;
                // About as near to both (within half its text size): its middle nearer to
                // its own.
                const double about =
                    own + StackedTextSize(Of(circuits[of[k]]).TekstGrootte, how) / 2.0;
                if (own > 0 && distance(boxes[k], other) < about - 1.0) {
                    EXPECT_GE(middle(boxes[k], other), middle(boxes[k], ownRect))
                        << circuits[of[k]]->Naam << "'s label, without a line, over "
                        << circuits[j]->Naam;
                }
            }
        }
        const std::vector<LabelLeader> leaders = MovedLabelLeaders(*net, sheet, false, how, shifts);
        for (std::size_t k = 0; k < leaders.size(); ++k) {
            for (std::size_t m = k + 1; m < leaders.size(); ++m) {
                EXPECT_FALSE(LinesCross(leaders[k], leaders[m])) << "two lines cross";
            }
        }
        for (const LabelLeader &leader : leaders) {
            // From a circuit's rectangle to its own label.
            std::size_t k = boxes.size();
            for (std::size_t m = 0; m < boxes.size(); ++m) {
                const TRect c = RectOf(*net, *circuits[of[m]]);
                const TRect &b = boxes[m];
                const bool fromC = leader.From.X >= c.Left && leader.From.X <= c.Right &&
                                   leader.From.Y >= c.Top && leader.From.Y <= c.Bottom;
                const bool toB = leader.To.X >= b.Left && leader.To.X <= b.Right &&
                                 leader.To.Y >= b.Top && leader.To.Y <= b.Bottom;
                if (fromC && toB) {
                    k = m;
                }
            }
            ASSERT_LT(k, boxes.size()) << "a line that joins no circuit to its label";
            // Long enough to be seen beside the label's letters and the cables.
            EXPECT_GT(std::hypot(leader.To.X - leader.From.X, leader.To.Y - leader.From.Y),
                      StackedTextSize(Of(circuits[of[k]]).TekstGrootte, how))
                << "a line too short to see, to " << circuits[of[k]]->Naam << "'s label";
            for (std::size_t m = 0; m < boxes.size(); ++m) {
                if (m != k) {
                    EXPECT_FALSE(LineThrough(leader, boxes[m])) << "a line through a label";
                }
            }
            for (std::size_t j = 0; j < circuits.size(); ++j) {
                if (j != of[k]) {
                    EXPECT_FALSE(LineThrough(leader, RectOf(*net, *circuits[j])))
                        << "a line through " << circuits[j]->Naam;
                }
            }
        }
    }
}

// Circuits far apart have room for their labels where their offsets put them: nothing moves,
// nothing is left out.
TEST_F(LabelPlacement, LabelsWithRoomStayWhereTheirOffsetsPutThem)
{
    std::mt19937 random(20261220);
    for (int n = 0; n < 100; ++n) {
        net->TakLijst.clear();
        for (int i = 0; i < 5; ++i) {
            TCircuit *c = AddCircuit(*net, "C" + std::to_string(i), i * 3000.0, 1000, sheet);
            c->EditStrings = Lines(random, c->Naam);
            Of(c).StringsX = Offset(random);
            Of(c).StringsY = Offset(random);
        }
        EXPECT_TRUE(StackCircuitLabels(*net, sheet, false).empty()) << n;
    }
}

} // namespace
} // namespace kelvo
