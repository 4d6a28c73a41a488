// The location window's keys, mouse wheel and touch gestures, the menu of its sheet tabs and the
// hint of the object under the pointer. All of them change only how the active sheet is shown,
// or the order of the tabs: no undo step, no change of the location.

#include "base/utils.h"
#include "editing/currentoptions.h"
#include "editing/hittest.h"
#include "editing/locationcontroller.h"
#include "model/opties.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <numbers>

namespace kelvo {

namespace {

// The only Shift bits that choose a key command. FormKeyDown masks with them and then compares for
// equality, so other bits never block a key, while a combination such as Ctrl+Shift matches no
// branch.
constexpr unsigned kModifiers = ssShift | ssAlt | ssCtrl;
// Related sheets offered in the tab menu.
constexpr std::size_t kMaxRelatedSheets = 20;
// A zoom gesture must change the distance between the fingers by more than this many pixels.
constexpr std::int32_t kGestureSlack = 3;

// Blank lines are dropped and the break goes only between kept lines, so the result never starts
// or ends with an added one: "A", " ", "B" gives A, one break, B. Kept lines are not trimmed.
std::string JoinLines(const TStringList &lines)
{
    std::string result;
    for (const std::string &line : lines) {
        if (Trim(line).empty()) {
            continue;
        }
        if (!result.empty()) {
            result += "\r\n";
        }
        result += line;
    }
    return result;
}

} // namespace

// Without a main window the answer is false, so the shortcuts that depend on an action do nothing.
bool LocationController::MainActionEnabled(std::string_view name) const
{
    return context_.Main != nullptr && context_.Main->ActionVisibleAndEnabled(name);
}

// ---- keys ----------------------------------------------------------------------------------

void LocationController::FormKeyDown(std::int32_t Key, unsigned Shift)
{
    if (calculating_ || ActiveSheet == nullptr || !Netwerk) {
        return;
    }
    const unsigned mods = Shift & kModifiers;
    const std::int32_t tabCount = static_cast<std::int32_t>(tabs_.size());
    if (mods == 0) {
        switch (Key) {
        case vk::F5:
            MViewHerteken();
            break;
        // The digit itself is the argument: key 3 calls MZoomCorner(3).
        case vk::Digit0 + 1:
        case vk::Digit0 + 2:
        case vk::Digit0 + 3:
        case vk::Digit0 + 4:
            MZoomCorner(Key - vk::Digit0);
            break;
        case vk::Prior:
            // Also stops a negative index, which would mean no tab is selected.
            if (selectedTab_ > 0) {
                SelectTab(selectedTab_ - 1);
            }
            break;
        case vk::Next:
            // The lower bound matters: an index of -1 would pass the second test and select tab 0.
            if (selectedTab_ >= 0 && selectedTab_ < tabCount - 1) {
                SelectTab(selectedTab_ + 1);
            }
            break;
        case vk::Up:
            ScrollVertical(-10);
            break;
        case vk::Down:
            ScrollVertical(10);
            break;
        case vk::Left:
            ScrollHorizontal(-10);
            break;
        case vk::Right:
            ScrollHorizontal(10);
            break;
        default:
            break;
        }
    } else if (mods == ssShift) {
        switch (Key) {
        case vk::Up:
            ScrollVertical(-100);
            break;
        case vk::Down:
            ScrollVertical(100);
            break;
        case vk::Left:
            ScrollHorizontal(-100);
            break;
        case vk::Right:
            ScrollHorizontal(100);
            break;
        // Fine zoom steps of one percent. They are not exact inverses: one step in and one out
        // leaves 1.01 * 0.99 = 0.9999 of the zoom.
        case vk::Minus:
            if (MainActionEnabled("UitzoomenAction")) {
                ZoomBy(0.99);
            }
            break;
        case vk::Plus:
            if (MainActionEnabled("InzoomenAction")) {
                ZoomBy(1.01);
            }
            break;
        // With Shift the tab itself moves in the order, where the plain key only selects its
        // neighbour.
        case vk::Prior:
            MoveSheetTab(-1);
            break;
        case vk::Next:
            MoveSheetTab(1);
            break;
        default:
            break;
        }
    } else if (mods == ssCtrl) {
        switch (Key) {
        case vk::Digit0:
            if (MainActionEnabled("ViewtijdRangeAction")) {
                MResultModeViewTijdSelect(1);
            }
            break;
        case vk::Minus:
            if (MainActionEnabled("ViewtijdVorigeAction")) {
                MResultModeViewTijdSelect(3);
            }
            break;
        case vk::Plus:
            if (MainActionEnabled("ViewtijdVolgendeAction")) {
                MResultModeViewTijdSelect(2);
            }
            break;
        default:
            break;
        }
    }
}

// ---- wheel ---------------------------------------------------------------------------------

bool LocationController::FormMouseWheel(unsigned Shift, std::int32_t WheelDelta, std::int32_t X,
                                        std::int32_t Y)
{
    // Z is a divisor below. Written as a negated comparison, the test also turns away a NaN, which
    // Z <= 0 would let through.
    if (calculating_ || ActiveSheet == nullptr || !Netwerk ||
        !(ActiveSheet->NetwerkSheet.Z > 0.0f)) {
        return false;
    }
    const TSheetZoom &v = ActiveSheet->NetwerkSheet;
    const double z = v.Z;
    // The sheet point under the pointer, taken before any zoom changes the offsets. With X 300,
    // OffsetX 100 and Z 2 it is (300 - 100) / 2 = 100.
    const std::int32_t wx = Round((X - static_cast<double>(v.OffsetX)) / z);
    const std::int32_t wy = Round((Y - static_cast<double>(v.OffsetY)) / z);
    // Only the sign of the delta counts, not its size. Two steps up double the zoom, and a step
    // down undoes a step up. A delta of zero is reported as not handled.
    const auto zoom = [&] {
        if (WheelDelta > 0) {
            ZoomAboutPoint(std::numbers::sqrt2, wx, wy);
        } else if (WheelDelta < 0) {
            ZoomAboutPoint(1.0 / std::numbers::sqrt2, wx, wy);
        }
        return WheelDelta != 0;
    };
    // In this mode the wheel zooms whatever keys or buttons are held, so it is decided before
    // Shift is looked at.
    if (CurrentOptions().MuisMode == 1) {
        return zoom();
    }
    // ssButton is kept in the mask so that turning the wheel with that bit set matches none of the
    // cases below and returns false.
    const unsigned state = Shift & (kModifiers | ssButton);
    if (state == 0) {
        // The distance grows with the square root of the zoom: a delta of 120 scrolls 240 at Z 4
        // and 60 at Z 0.25. The minus makes a positive delta scroll the same way as the Up key.
        ScrollVertical(-Round(WheelDelta * std::sqrt(z)));
        return true;
    }
    if (state == ssShift) {
        ScrollHorizontal(-Round(WheelDelta * std::sqrt(z)));
        return true;
    }
    if (state == ssCtrl) {
        return zoom();
    }
    return false;
}

// Repeats the choice FormMouseWheel makes between zooming and scrolling, without its tests of
// sheet and delta. The two must change together.
bool LocationController::WheelZooms(unsigned Shift) const
{
    return CurrentOptions().MuisMode == 1 || (Shift & (kModifiers | ssButton)) == ssCtrl;
}

// ---- gestures ------------------------------------------------------------------------------

bool LocationController::PaintBox1Gesture(const TGestureEventInfo &EventInfo)
{
    bool handled = false;
    if (calculating_) {
        // The view belongs to the location, which the calculation owns: nothing moves.
    } else if ((EventInfo.Flags & gfBegin) != 0) {
        // The start only sets the distance that the first zoom step is measured against. It is not
        // reported as handled.
        gestureDistance_ = EventInfo.Distance;
    } else if (EventInfo.GestureID == gZoom) {
        handled = true;
        // The step is compared with the last step applied, not with the last event: otherwise a
        // slow pinch, whose every event differs by a few pixels only, would never zoom.
        if (std::abs(EventInfo.Distance - gestureDistance_) > kGestureSlack &&
            gestureDistance_ != 0 && ActiveSheet != nullptr && ActiveSheet->NetwerkSheet.Z > 0.0f) {
            // v refers to the live view, so the point between the fingers is worked out before
            // SetZoom changes it.
            const TSheetZoom &v = ActiveSheet->NetwerkSheet;
            // From 100 to 104 pixels gives a factor of 1.04; 103 is still within the slack and
            // leaves the stored distance at 100.
            const double f = static_cast<double>(EventInfo.Distance) / gestureDistance_;
            const double wx = (EventInfo.LocationX - static_cast<double>(v.OffsetX)) / v.Z;
            const double wy = (EventInfo.LocationY - static_cast<double>(v.OffsetY)) / v.Z;
            gestureDistance_ = EventInfo.Distance;
            // f is a divisor in the next statement, so zero must not reach it.
            if (f > 0.0) {
                // Keeps the point under the fingers in place by dividing its distance to v.M by
                // the factor. With wx 100, v.M.X 60 and f 2 the new value is 100 - 40 / 2 = 80:
                // half the distance at twice the zoom is the same number of pixels.
                SetZoom(f * v.Z, Round(wx - (wx - v.M.X) / f), Round(wy - (wy - v.M.Y) / f));
            }
        }
    } else if (EventInfo.GestureID == gPan) {
        handled = true;
        if (EventInfo.LocationX != LastGestureEventInfo.LocationX ||
            EventInfo.LocationY != LastGestureEventInfo.LocationY) {
            // Previous minus current, so fingers that move from 100 to 130 scroll by -30 and the
            // sheet follows them.
            ScrollBy(LastGestureEventInfo.LocationX - EventInfo.LocationX,
                     LastGestureEventInfo.LocationY - EventInfo.LocationY);
        }
    }
    // Stored for every event, also at the start and during a calculation, so that a pan step
    // covers only the move since the preceding event.
    LastGestureEventInfo = EventInfo;
    return handled;
}

// ---- the tab menu --------------------------------------------------------------------------

bool LocationController::TabNaarLinksVisible() const
{
    return selectedTab_ > 0;
}

bool LocationController::TabNaarRechtsVisible() const
{
    // The cast to a signed type comes before the subtraction: without tabs the bound is -1 instead
    // of a huge unsigned number.
    return selectedTab_ >= 0 && selectedTab_ < static_cast<std::int32_t>(tabs_.size()) - 1;
}

void LocationController::PMTabNaarLinksClick()
{
    MoveSheetTab(-1);
}

void LocationController::PMTabNaarRechtsClick()
{
    MoveSheetTab(1);
}

// Finds the sheets that share an object with the active one: each object visible there contributes
// all sheets on which it is visible. The result holds indexes into SheetLijst, without duplicates,
// in the order the sheets were met.
std::vector<std::int32_t> LocationController::RelatedSheets() const
{
    std::vector<const TSheet *> found;
    if (!Netwerk || ActiveSheet == nullptr) {
        return {};
    }
    const auto walk = [&](const auto &lijst) {
        for (const auto &object : lijst) {
            const auto &presentaties = object->Presentaties;
            // An object with fewer than two presentations cannot lead to another sheet, which
            // spares the search.
            if (presentaties.size() < 2 ||
                std::none_of(presentaties.begin(), presentaties.end(), [this](const auto &p) {
                    return p->Visible && p->Sheet == ActiveSheet;
                })) {
                continue;
            }
            for (const auto &p : presentaties) {
                if (p->Visible && p->Sheet != nullptr &&
                    std::find(found.begin(), found.end(), p->Sheet) == found.end()) {
                    found.push_back(p->Sheet);
                }
            }
        }
    };
    // The order of the lists matters once the limit is reached: sheets found through branches come
    // first, those found only through legends are the first to fall off.
    walk(Netwerk->TakLijst);
    walk(Netwerk->TekstLijst);
    walk(Netwerk->BuisbankLijst);
    walk(Netwerk->LegendaLijst);
    std::vector<std::int32_t> result;
    for (const TSheet *sheet : found) {
        if (sheet == ActiveSheet || result.size() == kMaxRelatedSheets) {
            continue;
        }
        const auto &lijst = Netwerk->SheetLijst;
        const auto it = std::find_if(lijst.begin(), lijst.end(),
                                     [sheet](const auto &s) { return s.get() == sheet; });
        if (it != lijst.end()) {
            result.push_back(static_cast<std::int32_t>(it - lijst.begin()));
        }
    }
    return result;
}

std::vector<std::int32_t> LocationController::RepresentSheets() const
{
    std::vector<std::int32_t> result;
    if (!Netwerk || ActiveSheet == nullptr) {
        return result;
    }
    for (std::size_t i = 0; i < Netwerk->SheetLijst.size(); ++i) {
        const TSheet *sheet = Netwerk->SheetLijst[i].get();
        if (!sheet->Deleted && sheet != ActiveSheet) {
            // The index counts deleted sheets too, so it remains a valid position in SheetLijst.
            result.push_back(static_cast<std::int32_t>(i));
        }
    }
    return result;
}

// Tag is a position in SheetLijst, as RelatedSheets and RepresentSheets return it, not a position
// in the menu or among the tabs.
void LocationController::PMJumpSheetXClick(std::int32_t Tag)
{
    if (!Netwerk || Tag < 0 || Tag >= static_cast<std::int32_t>(Netwerk->SheetLijst.size())) {
        return;
    }
    ShowSheet(Netwerk->SheetLijst[static_cast<std::size_t>(Tag)].get());
}

void LocationController::PMJumpObjectClick(std::int32_t Tag)
{
    if (!Netwerk || Tag < 0 || Tag >= static_cast<std::int32_t>(Netwerk->SheetLijst.size())) {
        return;
    }
    // The sheet is shown first, so that the zoom to the selection works on the new sheet.
    ShowSheet(Netwerk->SheetLijst[static_cast<std::size_t>(Tag)].get());
    MZoomGeselecteerd();
}

void LocationController::PMEditRepresenteerClick(std::int32_t Tag)
{
    MEditRepresenteren(mbRight, Tag);
}

// ---- hints ---------------------------------------------------------------------------------

std::string LocationController::GetObjectHint(const TZelmarObject *aZelmarObject,
                                              std::int32_t Part) const
{
    // A null object fails every cast and ends in the empty hint. For a branch the part decides:
    // body and labels follow the mode, the fault part has text in result mode only.
    if (const auto *tak = dynamic_cast<const TTak *>(aZelmarObject)) {
        if (Part == hpBody || Part == hpTakLabels) {
            return JoinLines(ResultMode() ? tak->ResultStrings : tak->EditStrings);
        }
        if (Part == hpTakStoring && ResultMode()) {
            return JoinLines(tak->StoringStrings);
        }
        return {};
    }
    if (const auto *tekst = dynamic_cast<const TTekst *>(aZelmarObject)) {
        return JoinLines(tekst->Strings);
    }
    if (const auto *buisbank = dynamic_cast<const TBuisbank *>(aZelmarObject)) {
        return buisbank->Naam;
    }
    return {};
}

} // namespace kelvo
