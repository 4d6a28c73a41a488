// The mouse on the drawing of a location window: selecting, dragging objects and labels,
// resizing legends, rubber-band selection and zoom, panning, the object dialogs of a right
// click and the context menu.

#include "base/numberformat.h"
#include "base/utils.h"
#include "base/vertaal.h"
#include "editing/busycursor.h"
#include "editing/currentoptions.h"
#include "editing/hittest.h"
#include "editing/locationcontroller.h"
#include "editing/picked.h"
#include "editing/sheetview.h"
#include "model/check.h"
#include "model/circuitoverlap.h"
#include "model/live.h"
#include "model/naming.h"
#include "model/netutils.h"
#include "model/objref.h"
#include "model/opties.h"
#include "model/select.h"
#include "rating/heatmap.h"

#include <algorithm>
#include <string>

namespace kelvo {

namespace {

// Drags nearer than this many pixels to an edge of the drawing scroll the view.
constexpr std::int32_t kBorderBand = 50;
// The direction that BorderDirection returns is this step itself, signed. It travels as a
// std::int8_t, so the value has to stay within 127.
constexpr std::int32_t kBorderStep = 10;
// A rubber band must reach further than this many pixels to select or zoom.
constexpr std::int32_t kRubberBandSlack = 9;

// Turns a pointer position along one axis into a signed scroll step. With a size of 800, position
// 760 lies above 750 and gives 10, 30 lies below 50 and gives -10, and 50 and 750 themselves give
// 0. In a view narrower than two bands the far edge wins, because it is tested first.
std::int8_t BorderDirection(std::int32_t pos, std::int32_t size)
{
    if (pos > size - kBorderBand) {
        return kBorderStep;
    }
    if (pos < kBorderBand) {
        return -kBorderStep;
    }
    return 0;
}

} // namespace

// The result depends on the current state of the sheet: after a scroll the same pixel gives
// another sheet point. BorderScrollTimer relies on this.
TPoint LocationController::SheetPoint(std::int32_t X, std::int32_t Y) const
{
    return PixelToSheet(ActiveSheet->NetwerkSheet, X, Y);
}

// In mouse mode 1 a plain left press pans, and holding Shift, Ctrl or Alt turns it back into an
// ordinary press. In the other modes Alt decides alone, whatever the button, so Alt with the right
// button counts as a pan too.
bool LocationController::IsPanGesture(TMouseButton Button, unsigned Shift) const
{
    if (CurrentOptions().MuisMode == 1) {
        return Button == mbLeft && (Shift & (ssShift | ssCtrl | ssAlt)) == 0;
    }
    return (Shift & ssAlt) != 0;
}

void LocationController::SetCursor(TDrawingCursor cursor)
{
    // Kept even when there is no Ui to show it.
    cursor_ = cursor;
    if (context_.Ui != nullptr) {
        context_.Ui->SetDrawingCursor(cursor);
    }
}

// May be called at any time: the directions are always reset, but the Ui is told to stop only when
// scrolling was really running. FormMouseMove calls this on each move outside the border bands.
void LocationController::StopBorderScrolling()
{
    HorizontalBorderScrolling = 0;
    VerticalBorderScrolling = 0;
    if (borderScrolling_) {
        borderScrolling_ = false;
        if (context_.Ui != nullptr) {
            context_.Ui->StopBorderScrolling();
        }
    }
}

void LocationController::MZoomWindow()
{
    // The command only arms the zoom while no other gesture is running. FormMouseDown then starts
    // the band with the left button or cancels with the right one.
    if (Paintmode != pmGeen) {
        return;
    }
    if (context_.Main != nullptr) {
        context_.Main->SetStatusPanel(4,
                                      vertaal("LocationWindow", "Zoom rechthoek met muis") + "...");
    }
    Paintmode = pmWachtOpRectZoom;
}

// ---- press ---------------------------------------------------------------------------------

void LocationController::FormMouseDown(TMouseButton Button, unsigned Shift, std::int32_t X,
                                       std::int32_t Y)
{
    // Nothing may be selected or dragged during a calculation, and a sheet whose Z is zero is left
    // alone before any conversion to sheet coordinates.
    if (calculating_ || !IsActive() || ActiveSheet == nullptr || !Netwerk ||
        !(ActiveSheet->NetwerkSheet.Z != 0.0f)) {
        return;
    }
    TNetwerk &netwerk = *Netwerk;
    const TPoint w = SheetPoint(X, Y);
    // The press is kept both in pixels and in sheet coordinates. The rubber band is drawn from the
    // pixels, while selecting and zooming on release use the sheet point.
    if (Button == mbLeft) {
        MouseLeftDown = {X, Y};
        WorldMouseLeftDown = w;
    } else if (Button == mbRight) {
        MouseRightDown = {X, Y};
        WorldMouseRightDown = w;
    }
    const bool shiftOrCtrl = (Shift & (ssShift | ssCtrl)) != 0;

    if (Paintmode == pmGeen) {
        const bool pan = IsPanGesture(Button, Shift);
        TZelmarObject *hit = nullptr;
        TZelmarObjectPresentatie *presentatie = nullptr;
        std::int32_t part = 0;
        // A pan skips the hit test and forgets the active object, but leaves the selection as it
        // is.
        if (pan) {
            ActiveZelmarObject = nullptr;
            ActiveZelmarObjectPresentatie = nullptr;
        } else {
            hit = FindObjectAt(netwerk, ActiveSheet, ActiveSheet->NetwerkSheet.Z, w.X, w.Y,
                               NetwerkMode == nmResult, presentatie, part, &ShownLabelShifts());
            // The object, its presentation and the part hit are remembered together; DragStep,
            // RightPress and FormMouseUp work from these three.
            if (hit != nullptr) {
                ActiveZelmarObject = hit;
                ActiveZelmarObjectPresentatie = presentatie;
                ActiveInfoPointed = part;
                if (shiftOrCtrl) {
                    // With Shift or Ctrl the left button toggles the object, while the right
                    // button can only add it. A right click on an object that is already selected
                    // thus keeps it selected.
                    if (Button == mbLeft || (Button == mbRight && !hit->Selected)) {
                        hit->Selected = !hit->Selected;
                        DrawNetwork();
                    }
                } else if (!hit->Selected) {
                    ClearSelection(netwerk, ActiveSheet, CurrentOptions().SelecteerMode);
                    hit->Selected = true;
                    DrawNetwork();
                }
            } else {
                ActiveZelmarObject = nullptr;
                ActiveZelmarObjectPresentatie = nullptr;
                // Only a plain left press on an empty spot clears the selection. A right press
                // there keeps it while the context menu opens. ClearSelection's result decides
                // whether a redraw is needed.
                if (Button == mbLeft && !shiftOrCtrl &&
                    ClearSelection(netwerk, ActiveSheet, CurrentOptions().SelecteerMode)) {
                    DrawNetwork();
                }
            }
        }

        if (Button == mbLeft) {
            // Starting points of the gesture: pmPan measures from ScreenPunt, DragStep from
            // WorldPunt. Moved stays false until something really happens, which is how DragStep
            // recognises its first step.
            ScreenPunt = {X, Y};
            WorldPunt = w;
            Moved = false;
            dragBlocked_ = false;
            if (pan) {
                Paintmode = pmPan;
                SetCursor(TDrawingCursor::Hand);
            } else if ((Shift & ssShift) != 0) {
                Paintmode = pmRectZoom;
            } else if ((Shift & ssCtrl) != 0) {
                Paintmode = pmRectSelect;
            } else if (hit != nullptr && ObjectSoort(hit) == osLegenda && part >= 1 && part <= 4) {
                Paintmode = pmSize;
                SetCursor(TDrawingCursor::SizeAll);
            } else if (hit != nullptr) {
                Paintmode = pmSleep;
                if (ObjectSoort(hit) == osTak && part == hpBody) {
                    // A branch moves only when buried and dragging circuits is allowed.
                    dragBlocked_ = TakSoort(hit) != tsCircuit || netwerk.Omgeving == nullptr ||
                                   !IsOmgevingBuried(*netwerk.Omgeving) ||
                                   CurrentOptions().SleepVerhindering;
                } else if (ObjectSoort(hit) == osBuisbank && part == hpBody) {
                    // A duct bank keeps its place (the drag would move nothing): the press only
                    // selects it; its name and label lines are dragged as labels.
                    dragBlocked_ = true;
                }
                // A blocked drag still enters pmSleep, but DragStep returns at once, so Moved
                // stays false and no undo session is made. The cursor is the only sign to the
                // user.
                SetCursor(dragBlocked_ ? TDrawingCursor::NoDrop : TDrawingCursor::Drag);
            } else {
                Paintmode = pmRectSelect;
            }
        } else if (Button == mbRight) {
            // The dialogs and the menu open on the press, not on the release, and Paintmode
            // remains pmGeen meanwhile.
            RightPress(Shift, X, Y);
        }
    } else if (Paintmode == pmWachtOpRectZoom) {
        // The right button abandons the armed zoom and clears its prompt. After a left press the
        // prompt stays in the panel until FormMouseUp empties it.
        if (Button == mbRight) {
            Paintmode = pmGeen;
            if (context_.Main != nullptr) {
                context_.Main->SetStatusPanel(4, std::string());
            }
        } else if (Button == mbLeft) {
            ScreenPunt = MouseLeftDown;
            Moved = false;
            Paintmode = pmRectZoom;
            if (context_.Ui != nullptr) {
                // Both corners are the same point here; FormMouseMove stretches the band from
                // there.
                context_.Ui->ShowRubberBand(MouseLeftDown, ScreenPunt);
            }
        }
    }
    AbleNetworkActionsAndStatusBar(false);
}

// Works on the active object that FormMouseDown has just set, which is null on an empty spot or
// with a pan gesture. A branch opens its editor in edit mode, or with Ctrl in any mode; otherwise
// its results are shown. Texts, duct banks and legends open their dialog in every mode, and no
// object at all gives the context menu.
void LocationController::RightPress(unsigned Shift, std::int32_t X, std::int32_t Y)
{
    TNetwerk &netwerk = *Netwerk;
    TZelmarObject *object = ActiveZelmarObject;
    const std::uint8_t soort = ObjectSoort(object);
    const bool ctrl = (Shift & ssCtrl) != 0;
    bool confirmed = false;

    if (soort == osTak && (NetwerkMode == nmEdit || ctrl)) {
        auto *tak = static_cast<TTak *>(object);
        // The undo session has to start before the dialog, while the object still has its old
        // values. Cancelling then only drops that session, and the redo sessions are cleared only
        // once the change is confirmed, so a cancelled dialog costs the user no redo steps.
        StartUndoSession(UndoSessions, uaEditZelmarObject, vertaal("LocationWindow", "Bewerken"),
                         netwerk, tak, nullptr);
        if (ShowTakDialog(tak, dynamic_cast<TTakPresentatie *>(ActiveZelmarObjectPresentatie), true,
                          0) == 1) {
            confirmed = true;
            NetwerkChanged(ncInvoer);
            ClearUndoSessions(RedoSessions);
            // Editing may have made circuits overlap, so the warning follows each confirmed edit
            // of a branch.
            ShowOverlappingCircuits();
        } else {
            DropUndoSession(UndoSessions, 0);
        }
    } else if (soort == osTak) {
        // Result mode: the detail results of the branch, from which the user may ask to edit.
        ShowDetailInfo(static_cast<TTak *>(object), false);
    } else if (soort == osTekst || soort == osBuisbank || soort == osLegenda) {
        // The same pattern as for a branch: session first, then the dialog, then either keep it
        // and clear redo, or drop it.
        StartUndoSession(UndoSessions, uaEditZelmarObject, vertaal("LocationWindow", "Bewerken"),
                         netwerk, object, nullptr);
        std::int32_t result = 0;
        if (soort == osTekst) {
            result =
                ShowTekstDialog(static_cast<TTekst *>(object),
                                dynamic_cast<TTekstPresentatie *>(ActiveZelmarObjectPresentatie));
        } else if (soort == osBuisbank) {
            result = ShowBuisbankDialog(
                static_cast<TBuisbank *>(object),
                dynamic_cast<TBuisbankPresentatie *>(ActiveZelmarObjectPresentatie));
        } else {
            result = ShowLegendaDialog(
                static_cast<TLegenda *>(object),
                dynamic_cast<TLegendaPresentatie *>(ActiveZelmarObjectPresentatie));
        }
        if (result == 1) {
            confirmed = true;
            NetwerkChanged(soort == osBuisbank ? ncInvoer : ncResultaatBlijft);
            ClearUndoSessions(RedoSessions);
        } else {
            DropUndoSession(UndoSessions, 0);
        }
    } else if (object == nullptr) {
        if (context_.Ui != nullptr) {
            context_.Ui->PopupContextMenu({X, Y}, ContextMenuNames());
        }
    }
    // One redraw for both dialog paths, and none after a cancel, a result view or the menu.
    if (confirmed) {
        DrawNetwork();
    }
}

// Builds the names of the menu items to show, in the order of ContextMenuItems. An entry with an
// action shows when that action is visible and enabled, and a separator always goes in. Without a
// main window no action counts as enabled, so only the separators remain.
std::vector<std::string> LocationController::ContextMenuNames() const
{
    const auto shows = [this](const ContextMenuItem &item) {
        return context_.Main != nullptr && context_.Main->ActionVisibleAndEnabled(item.Action);
    };
    std::vector<std::string> items;
    for (const ContextMenuItem &item : ContextMenuItems) {
        if (item.Action != nullptr) {
            if (shows(item)) {
                items.emplace_back(item.Naam);
            }
        } else if (std::string_view(item.Caption) == "-") {
            items.emplace_back(item.Naam);
        } else {
            // A submenu shows when one of its items does; it stands before them.
            const bool any = std::any_of(
                ContextMenuItems.begin(), ContextMenuItems.end(), [&](const ContextMenuItem &sub) {
                    // Items are tied to their submenu by name: the Submenu of the item must equal
                    // the Naam of the parent entry.
                    return sub.Submenu != nullptr && std::string_view(sub.Submenu) == item.Naam &&
                           shows(sub);
                });
            if (any) {
                items.emplace_back(item.Naam);
            }
        }
    }
    return items;
}

// Opens the dialog that fits the object and returns true only when the user confirmed it. Null, no
// network or another kind of object opens nothing and gives false. Editable matters for a branch
// only; the other dialogs do not receive it.
bool LocationController::EditOneZelmarObject(TZelmarObject *aZelmarObject,
                                             TZelmarObjectPresentatie *aZelmarObjectPresentatie,
                                             bool AddUndoSessie, bool Editable)
{
    bool result = false;
    const std::uint8_t soort = ObjectSoort(aZelmarObject);
    if (aZelmarObject != nullptr && Netwerk &&
        (soort == osTak || soort == osTekst || soort == osBuisbank || soort == osLegenda)) {
        // With AddUndoSessie false the undo and redo lists are left entirely alone: no session is
        // started or dropped here, and redo is not cleared.
        if (AddUndoSessie) {
            StartUndoSession(UndoSessions, uaEditZelmarObject,
                             vertaal("LocationWindow", "Bewerken"), *Netwerk, aZelmarObject,
                             nullptr);
        }
        std::int32_t modal = 0;
        switch (soort) {
        case osTak:
            modal = ShowTakDialog(static_cast<TTak *>(aZelmarObject),
                                  dynamic_cast<TTakPresentatie *>(aZelmarObjectPresentatie),
                                  Editable, 0);
            break;
        case osTekst:
            modal = ShowTekstDialog(static_cast<TTekst *>(aZelmarObject),
                                    dynamic_cast<TTekstPresentatie *>(aZelmarObjectPresentatie));
            break;
        case osBuisbank:
            modal =
                ShowBuisbankDialog(static_cast<TBuisbank *>(aZelmarObject),
                                   dynamic_cast<TBuisbankPresentatie *>(aZelmarObjectPresentatie));
            break;
        // Only a legend can arrive here, because the condition above admits just four kinds.
        default:
            modal =
                ShowLegendaDialog(static_cast<TLegenda *>(aZelmarObject),
                                  dynamic_cast<TLegendaPresentatie *>(aZelmarObjectPresentatie));
            break;
        }
        if (modal == 1) {
            result = true;
            NetwerkChanged(soort == osTak ? ncInvoer : ncResultaatBlijft);
            DrawNetwork();
            if (AddUndoSessie) {
                ClearUndoSessions(RedoSessions);
            }
            if (soort == osTak) {
                ShowOverlappingCircuits();
            }
        } else if (AddUndoSessie) {
            DropUndoSession(UndoSessions, 0);
        }
    }
    // Runs also when no dialog was opened or it was cancelled.
    AbleNetworkActionsAndStatusBar(false);
    return result;
}

// Warns in a single message box, and stays silent when nothing overlaps or there is nowhere to
// show messages.
void LocationController::ShowOverlappingCircuits()
{
    if (!Netwerk || context_.Messages == nullptr) {
        return;
    }
    // One box shows them: the first pairs and, when there are more, how many more.
    TStringList lines;
    // The count covers all pairs, while lines holds no more than fit in one box. The difference
    // between the two drives the closing line.
    const std::size_t count =
        FindOverlappingCircuits(*Netwerk, lines, static_cast<std::size_t>(MessageListLinesPerBox));
    if (lines.empty()) {
        return;
    }
    // If 25 pairs are found and 10 lines come back, the closing line reports 15 more. The number
    // must be worked out before that line itself is added to lines.
    if (count > lines.size()) {
        std::string more = vertaal("LocationWindow", "… en nog %1 overlappingen");
        const std::size_t at = more.find("%1");
        // A translation without %1 is shown unchanged instead of failing in replace.
        if (at != std::string::npos) {
            more.replace(at, 2,
                         FormatFloatPattern(static_cast<double>(count - lines.size()), "#,##0"));
        }
        lines.push_back(std::move(more));
    }
    std::string text;
    for (const std::string &line : lines) {
        // The newline goes between lines only, so the text neither starts nor ends with one.
        text += text.empty() ? line : "\n" + line;
    }
    context_.Messages->MessageDlg(text, MsgDlgType::Warning, mb::OK, 0);
}

// ---- move ----------------------------------------------------------------------------------

namespace {

// The heat map's temperature under the pointer. A cell on a conductor holds 0 as a mark (the map
// does not calculate there): over a calculated circuit the conductor's own temperature is shown,
// that of the phase whose centre lies nearest, as its label gives it.
std::string HeatmapPanelText(const THeatmapItem &item, const TZelmarObject *under, std::int32_t x,
                             std::int32_t y)
{
    const auto *circuit = dynamic_cast<const TCircuit *>(under);
    // The measured value is printed as it stands when it is not 0, and also when there is no
    // circuit with temperature results to take over from it. A 0 outside such a circuit therefore
    // reads as 0 °C.
    if (item.Temperatuur != 0 || circuit == nullptr || !circuit->Resultaten.contains(bTemp) ||
        circuit->Results == nullptr) {
        return std::to_string(item.Temperatuur) + " °C";
    }
    std::int32_t nearest = 0;
    double best = 0.0;
    for (std::int32_t phase = 1; phase <= 3; ++phase) {
        const TRect r = PhaseRect(*circuit, phase);
        const double dx = (r.Left + r.Right) / 2.0 - x;
        const double dy = (r.Top + r.Bottom) / 2.0 - y;
        // Squared distances are enough to compare, so no root is taken. With centres at distances
        // 30, 10 and 50 the squares are 900, 100 and 2500, and phase 2 wins. The test on nearest
        // being 0 accepts the first phase, before best means anything; on a tie the lower phase
        // stays.
        if (nearest == 0 || dx * dx + dy * dy < best) {
            nearest = phase;
            best = dx * dx + dy * dy;
        }
    }
    const TThetaArray &t = circuit->Results->T_Geleider;
    // A phase without a positive temperature of its own falls back on element 0 of the array.
    const double value = t[nearest] > 0.0 ? t[nearest] : t[0];
    return FloatToFixedStr(value, 1) + " °C";
}

} // namespace

// Follows the pointer in every mode: it updates the coordinates, border scrolling, hint and heat
// map text, and then advances the running gesture. BorderScrollTimer also calls it with the last
// known position, so it must work without a real mouse movement.
void LocationController::FormMouseMove(unsigned Shift, std::int32_t X, std::int32_t Y)
{
    if (calculating_ || !IsActive() || ActiveSheet == nullptr || !Netwerk ||
        !(ActiveSheet->NetwerkSheet.Z != 0.0f)) {
        return;
    }
    TNetwerk &netwerk = *Netwerk;
    // Kept for BorderScrollTimer, which repeats this move after each scroll step.
    lastShift_ = Shift;
    lastMove_ = {X, Y};
    const TPoint w = SheetPoint(X, Y);
    context_.Main->SetStatusPanel(0, "X: " + std::to_string(w.X) + ", Y: " + std::to_string(w.Y));

    // Scrolling at the border, only while a drag has moved something.
    if (Paintmode == pmSleep && Moved) {
        HorizontalBorderScrolling = BorderDirection(X, viewWidth_);
        VerticalBorderScrolling = BorderDirection(Y, viewHeight_);
    } else {
        HorizontalBorderScrolling = 0;
        VerticalBorderScrolling = 0;
    }
    if (HorizontalBorderScrolling == 0 && VerticalBorderScrolling == 0) {
        StopBorderScrolling();
    } else if (!borderScrolling_) {
        // A direction became non-zero: the timer steps until the pointer leaves the band or
        // the button is released.
        borderScrolling_ = true;
        if (context_.Ui != nullptr) {
            context_.Ui->StartBorderScrolling();
        }
    }

    // The hint and the heat map under the pointer, while no button is held.
    TZelmarObject *hinted = nullptr;
    std::int32_t hintedPart = 0;
    std::string panel3;
    // During a gesture hinted stays null and panel3 empty, so the code below wipes the hint and
    // the temperature.
    if (Paintmode == pmGeen) {
        TZelmarObjectPresentatie *presentatie = nullptr;
        std::int32_t &part = hintedPart;
        hinted = FindObjectAt(netwerk, ActiveSheet, ActiveSheet->NetwerkSheet.Z, w.X, w.Y,
                              NetwerkMode == nmResult, presentatie, part, &ShownLabelShifts());
        if (netwerk.Omgeving != nullptr && netwerk.Omgeving->HeatMap != nullptr) {
            if (const THeatmapItem *item =
                    FindHeatmapItemAt(*netwerk.Omgeving->HeatMap, w.X, w.Y)) {
                panel3 = HeatmapPanelText(*item, hinted, w.X, w.Y);
            }
        }
    }
    // The old hint is removed as soon as the pointer leaves its object, before a new one is set.
    // While the pointer stays on the same object the text is left alone, also when it moves to
    // another part.
    if (hinted == nullptr || hinted != HintedZelmarObject) {
        if (context_.Ui != nullptr) {
            context_.Ui->SetHint(std::string());
        }
    }
    if (hinted != nullptr && hinted != HintedZelmarObject && context_.Ui != nullptr) {
        context_.Ui->SetHint(GetObjectHint(hinted, hintedPart));
    }
    HintedZelmarObject = hinted;
    context_.Main->SetStatusPanel(3, panel3);

    switch (Paintmode) {
    case pmSleep:
    case pmSize:
        DragStep(w.X, w.Y);
        break;
    case pmRectSelect:
    case pmRectZoom:
        Moved = true;
        ScreenPunt = {X, Y};
        if (context_.Ui != nullptr) {
            context_.Ui->ShowRubberBand(MouseLeftDown, ScreenPunt);
        }
        break;
    // Each move scrolls by the distance from the previous position, so the sheet follows the
    // pointer. Going from pixel 300 to 290 passes 10 to ScrollHorizontal.
    case pmPan: {
        const TPoint from = ScreenPunt;
        ScreenPunt = {X, Y};
        ScrollHorizontal(from.X - X);
        ScrollVertical(from.Y - Y);
        break;
    }
    default:
        break;
    }
}

// Moves or resizes the active object by the snapped distance since the last step. Which fields
// change depends on the kind of object and the part grabbed. The first step that really moves
// something opens the undo session, so a whole drag is one undo step and a plain click leaves
// none.
void LocationController::DragStep(std::int32_t x, std::int32_t y)
{
    TNetwerk &netwerk = *Netwerk;
    TZelmarObject *object = ActiveZelmarObject;
    TZelmarObjectPresentatie *presentatie = ActiveZelmarObjectPresentatie;
    if (object == nullptr || presentatie == nullptr || dragBlocked_) {
        return;
    }
    const std::uint8_t soort = ObjectSoort(object);
    const std::int32_t part = ActiveInfoPointed;
    // Labels, notes and the name of a duct bank snap to the fine grid; bodies, texts and legends,
    // and all resizing, use the normal one.
    const bool fine =
        Paintmode == pmSleep &&
        ((soort == osTak &&
          (part == hpTakLabels || part == hpTakStoring || part == hpTakNotitie)) ||
         (soort == osBuisbank && (part == hpBuisbankNaam || part == hpBuisbankLabels)));
    const std::int32_t rawX = CheckedSub(x, WorldPunt.X);
    const std::int32_t rawY = CheckedSub(y, WorldPunt.Y);
    const std::int32_t dx = fine ? SnapToFineGrid(rawX) : SnapToGrid(rawX);
    const std::int32_t dy = fine ? SnapToFineGrid(rawY) : SnapToGrid(rawY);
    // Movement too small for the grid is not lost: WorldPunt stays put, so it adds up until a step
    // is reached.
    if (dx == 0 && dy == 0) {
        return;
    }
    const bool first = !Moved;

    if (Paintmode == pmSize) {
        auto *lp = dynamic_cast<TLegendaPresentatie *>(presentatie);
        if (lp == nullptr) {
            return;
        }
        // The session must start before the coordinates below change, as it has to hold the old
        // ones. Every branch of this method keeps that order.
        if (first) {
            StartUndoSession(UndoSessions, uaEditPresentatie,
                             vertaal("LocationWindow", "Vervormen"), netwerk, lp, object);
            ClearUndoSessions(RedoSessions);
            Moved = true;
            NetwerkChanged(ncLayout);
        }
        // Each part moves one X and one Y, so the opposite corner stays in place: 1 takes X1 and
        // Y1, 2 takes X2 and Y1, 3 takes X1 and Y2. The default is part 4, since the press admits
        // only 1 to 4 to pmSize.
        switch (part) {
        case 1:
            lp->X1 = CheckedAdd(lp->X1, dx);
            lp->Y1 = CheckedAdd(lp->Y1, dy);
            break;
        case 2:
            lp->X2 = CheckedAdd(lp->X2, dx);
            lp->Y1 = CheckedAdd(lp->Y1, dy);
            break;
        case 3:
            lp->X1 = CheckedAdd(lp->X1, dx);
            lp->Y2 = CheckedAdd(lp->Y2, dy);
            break;
        default:
            lp->X2 = CheckedAdd(lp->X2, dx);
            lp->Y2 = CheckedAdd(lp->Y2, dy);
            break;
        }
    } else if (soort == osTak && part == hpBody) {
        // All earlier marks are cleared first, so that MoveSlepen shifts the grabbed branch alone.
        // The change is reported as ncInvoer, unlike the label drags, which report ncLayout.
        if (first) {
            ClearPicked(netwerk);
            presentatie->Picked = true;
            StartUndoSession(UndoSessions, uaEditZelmarObject,
                             vertaal("LocationWindow", "Verplaatsen"), netwerk, object, nullptr);
            ClearUndoSessions(RedoSessions);
            ClearSlepen(netwerk);
            presentatie->Slepen = true;
            Moved = true;
            NetwerkChanged(ncInvoer);
        }
        MoveSlepen(netwerk, dx, dy);
    } else if (soort == osTak) {
        auto *tp = dynamic_cast<TTakPresentatie *>(presentatie);
        if (tp == nullptr) {
            return;
        }
        if (first) {
            StartUndoSession(UndoSessions, uaEditPresentatie,
                             part == hpTakNotitie ? vertaal("LocationWindow", "Slepen notitie")
                                                  : vertaal("LocationWindow", "Slepen tekst"),
                             netwerk, tp, object);
            ClearUndoSessions(RedoSessions);
            Moved = true;
            NetwerkChanged(ncLayout);
        }
        // References to the pair of offsets that belongs to the grabbed part, so that one addition
        // serves all three. Both selections must test the parts in the same order, or X and Y
        // would come from different labels.
        std::int32_t &fx = part == hpTakLabels    ? tp->StringsX
                           : part == hpTakStoring ? tp->StoringStringsX
                                                  : tp->NotitieX;
        std::int32_t &fy = part == hpTakLabels    ? tp->StringsY
                           : part == hpTakStoring ? tp->StoringStringsY
                                                  : tp->NotitieY;
        fx = CheckedAdd(fx, dx);
        fy = CheckedAdd(fy, dy);
    } else if (soort == osBuisbank && (part == hpBuisbankNaam || part == hpBuisbankLabels)) {
        auto *bp = dynamic_cast<TBuisbankPresentatie *>(presentatie);
        if (bp == nullptr) {
            return;
        }
        if (first) {
            StartUndoSession(UndoSessions, uaEditPresentatie,
                             part == hpBuisbankNaam ? vertaal("LocationWindow", "Slepen naam")
                                                    : vertaal("LocationWindow", "Slepen tekst"),
                             netwerk, bp, object);
            ClearUndoSessions(RedoSessions);
            Moved = true;
            NetwerkChanged(ncLayout);
        }
        std::int32_t &fx = part == hpBuisbankNaam ? bp->NaamX : bp->StringsX;
        std::int32_t &fy = part == hpBuisbankNaam ? bp->NaamY : bp->StringsY;
        fx = CheckedAdd(fx, dx);
        fy = CheckedAdd(fy, dy);
    } else {
        // A text or a legend: only the grabbed presentation moves, whatever else is selected.
        if (first) {
            ClearPicked(netwerk);
            presentatie->Picked = true;
            StartUndoSession(UndoSessions, uaEditPickedPresentatie,
                             vertaal("LocationWindow", "Slepen"), netwerk, presentatie, object);
            ClearUndoSessions(RedoSessions);
            ClearSlepen(netwerk);
            SlepenFromPicked(netwerk);
            Moved = true;
            NetwerkChanged(ncLayout);
        }
        MoveSlepen(netwerk, dx, dy);
    }
    DrawNetwork();
    // Advances by the snapped distance, not to the pointer. If a raw move of 14 snaps to 10, the
    // other 4 still count in the next step, so the object does not drift away from the pointer.
    WorldPunt = {CheckedAdd(WorldPunt.X, dx), CheckedAdd(WorldPunt.Y, dy)};
}

// One tick of border scrolling. After the scroll the last mouse move is repeated: the same pixel
// now lies over another sheet point, so the object travels along even while the hand is still.
// That call also recalculates the directions.
void LocationController::BorderScrollTimer()
{
    // Ends the timer by itself when the drag is over or a calculation has begun, in case no mouse
    // event did so.
    if (calculating_ || Paintmode != pmSleep ||
        (HorizontalBorderScrolling == 0 && VerticalBorderScrolling == 0)) {
        StopBorderScrolling();
        return;
    }
    ScrollBy(HorizontalBorderScrolling, VerticalBorderScrolling);
    FormMouseMove(lastShift_, lastMove_.X, lastMove_.Y);
}

// ---- release -------------------------------------------------------------------------------

void LocationController::FormMouseUp(TMouseButton Button, unsigned Shift, std::int32_t X,
                                     std::int32_t Y)
{
    if (calculating_ || !IsActive() || ActiveSheet == nullptr || !Netwerk) {
        return;
    }
    // Only the left button ends a gesture; releasing the right one during a drag leaves Paintmode
    // untouched.
    if (Button == mbLeft) {
        StopBorderScrolling();
        switch (Paintmode) {
        case pmRectSelect:
        case pmRectZoom: {
            if (context_.Ui != nullptr) {
                context_.Ui->HideRubberBand();
            }
            context_.Main->SetStatusPanel(4, std::string());
            // Leaves only the switch, so Paintmode is still reset below.
            if (!(ActiveSheet->NetwerkSheet.Z != 0.0f)) {
                break;
            }
            const TPoint p = SheetPoint(X, Y);
            // A distance of 9 pixels is still a click, 10 is a rubber band. Measuring in pixels
            // keeps this the same at every zoom level.
            if (DistanceInt(X, Y, MouseLeftDown.X, MouseLeftDown.Y) > kRubberBandSlack) {
                if (Paintmode == pmRectSelect) {
                    if (SelectObjectsInRect(*Netwerk, ActiveSheet, WorldMouseLeftDown.X,
                                            WorldMouseLeftDown.Y, p.X, p.Y)) {
                        DrawNetwork();
                    }
                } else {
                    ZoomToRect(WorldMouseLeftDown.X, WorldMouseLeftDown.Y, p.X, p.Y);
                }
            } else if (Paintmode == pmRectZoom) {
                ActiveSheet->NetwerkSheet.M = p;
                ZoomChanged();
            }
            break;
        }
        case pmPan:
            SetCursor(TDrawingCursor::Default);
            break;
        case pmSleep:
        case pmSize:
            SetCursor(TDrawingCursor::Default);
            // Skipped for a click that moved nothing and for a blocked drag, so neither leads to a
            // check of the circuit.
            if (Paintmode == pmSleep && Moved && !dragBlocked_) {
                if (auto *circuit = dynamic_cast<TCircuit *>(ActiveZelmarObject);
                    circuit != nullptr && ActiveInfoPointed == hpBody &&
                    Netwerk->Omgeving != nullptr) {
                    // The circuit's geometry follows its new place.
                    std::string report;
                    // Done once at the release instead of at each drag step, and only when the
                    // body was moved; dragging a label leaves the geometry alone.
                    CheckCircuit(circuit, *Netwerk->Omgeving, ckVanCircuit, report, false);
                    DrawNetwork();
                } else if (ObjectSoort(ActiveZelmarObject) == osTekst ||
                           ObjectSoort(ActiveZelmarObject) == osLegenda) {
                    DrawNetwork();
                }
            }
            break;
        default:
            break;
        }
        // Every left release returns to the idle mode, whichever gesture was running, so that the
        // next press starts afresh and hints appear again.
        Paintmode = pmGeen;
        dragBlocked_ = false;
    }
    AbleNetworkActionsAndStatusBar(false);
}

} // namespace kelvo
