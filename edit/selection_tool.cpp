/*
 * Turns pointer gestures into changes of a Selection. While no selection is active, a drag keeps a
 * square of cells in the gesture as a marquee, and the release makes a selection of its bounds.
 * While a selection is active, a press inside it starts a move and later drags apply it. A press
 * outside commits the selection, so the same gesture's later drags draw a new marquee.
 */
#include "edit/selection_tool.h"

#include "edit/cell_shapes.h"
#include "edit/edit_target.h"

namespace {

Cell CellAt(int x, int y)
{
    return {CellOfPixel(x), CellOfPixel(y)};
}

// The marquee follows the pointer as the gesture's own state; the view draws
// it over the map.
void DragMarquee(const Selection& selection, Gesture& gesture, const PointerEvent& event)
{
    gesture.marquee = true;
    const Cell here = CellAt(event.x, event.y);
    const Cell last = CellAt(event.lastX, event.lastY);
    // The cell set is rebuilt only when the pointer enters another cell, or on the release.
    if (here == last && !event.released)
        return;
    // A drag that has not left its starting pixel shows no marquee.
    const bool nothing =
        (gesture.currentX == gesture.startX && gesture.currentY == gesture.startY) ||
        selection.IsActive();
    gesture.affectedCells = nothing ? CellSet()
                                    : SquareCells(CellAt(gesture.startX, gesture.startY),
                                                  CellAt(gesture.currentX, gesture.currentY));
}

void DragMove(Selection& selection, EditTarget& target, Gesture& gesture, const PointerEvent& event)
{
    const Cell start = CellAt(gesture.startX, gesture.startY);
    const Cell current = CellAt(gesture.currentX, gesture.currentY);
    // The offset is measured from the press rather than the last event, so MoveBy always gets the
    // whole move so far.
    selection.MoveBy(target, current.x - start.x, current.y - start.y);
    // The refresh runs only when the pointer crosses into another cell.
    if (CellAt(event.x, event.y) != CellAt(event.lastX, event.lastY)) {
        selection.RefreshMoved(target);
    }
}

} // namespace

void SelectionTool::Press(EditTarget& target, Gesture&, const PointerEvent& event)
{
    if (!selection.IsActive())
        return;
    const Cell pressed = CellAt(event.x, event.y);
    if (selection.Contains(pressed.x, pressed.y)) {
        // With Ctrl, a copy stays behind.
        selection.StartMove(target, event.ctrl, event.shift);
    } else {
        selection.End(target, SelectionEnd::Commit, event.shift);
    }
}

void SelectionTool::Drag(EditTarget& target, Gesture& gesture, const PointerEvent& event)
{
    if (selection.IsActive())
        DragMove(selection, target, gesture, event);
    else
        DragMarquee(selection, gesture, event);
}

void SelectionTool::Release(EditTarget& target, Gesture& gesture, const PointerEvent&)
{
    // A move was already applied during the drags, so the release has nothing to add.
    if (selection.IsActive())
        return;
    // A click without movement, or an empty marquee, makes no selection.
    if ((gesture.currentX == gesture.startX && gesture.currentY == gesture.startY) ||
        gesture.affectedCells.empty())
        return;
    const CellRect bounds = BoundsOf(gesture.affectedCells);
    // The gesture stops holding the marquee's cells before the selection is made from their
    // bounds.
    gesture.affectedCells.clear();
    selection.Make(target, bounds.x, bounds.y, bounds.width, bounds.height);
}
