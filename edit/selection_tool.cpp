#include "edit/selection_tool.h"

#include "edit/cell_shapes.h"
#include "edit/edit_target.h"
#include "model/cell_size.h"

#include <algorithm>
#include <climits>

namespace {

Cell CellAt(int x, int y)
{
    return {CellOfPixel(x), CellOfPixel(y)};
}

// The bounding box of a set of cells.
void Bounds(const CellSet& cells, int& x, int& y, int& width, int& height)
{
    int left = INT_MAX, top = INT_MAX, right = INT_MIN, bottom = INT_MIN;
    for (const Cell c : cells) {
        left = std::min(left, c.x);
        top = std::min(top, c.y);
        right = std::max(right, c.x);
        bottom = std::max(bottom, c.y);
    }
    x = left;
    y = top;
    width = right - left + 1;
    height = bottom - top + 1;
}

void DragMarquee(Selection& selection, EditTarget& target, Gesture& gesture, const ToolEvent& event)
{
    const Cell here = CellAt(event.x, event.y);
    const Cell last = CellAt(event.lastX, event.lastY);
    if (here != last || event.release) {
        for (const Cell c : gesture.affectedCells)
            RefreshPreviewCell(target, c);
        const bool nothing =
            (gesture.currentX == gesture.startX && gesture.currentY == gesture.startY) ||
            selection.IsActive();
        gesture.affectedCells = nothing ? CellSet()
                                        : SquareCells(CellAt(gesture.startX, gesture.startY),
                                                      CellAt(gesture.currentX, gesture.currentY));
    }
    if (!event.leftDown || gesture.affectedCells.empty())
        return;
    // The old frame goes first, so that the new one stays on the window.
    target.RepaintNow();
    int x = 0, y = 0, width = 0, height = 0;
    Bounds(gesture.affectedCells, x, y, width, height);
    target.DrawMarquee(x * CellSize, y * CellSize, width * CellSize, height * CellSize);
}

void DragMove(Selection& selection, EditTarget& target, Gesture& gesture, const ToolEvent& event)
{
    const Cell start = CellAt(gesture.startX, gesture.startY);
    const Cell current = CellAt(gesture.currentX, gesture.currentY);
    selection.MoveBy(target, current.x - start.x, current.y - start.y);
    if (CellAt(event.x, event.y) != CellAt(event.lastX, event.lastY)) {
        selection.RefreshMoved(target);
        target.RepaintNow();
    }
}

} // namespace

void SelectionTool::Press(EditTarget& target, Gesture&, const ToolEvent& event)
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

void SelectionTool::Drag(EditTarget& target, Gesture& gesture, const ToolEvent& event)
{
    if (selection.IsActive())
        DragMove(selection, target, gesture, event);
    else
        DragMarquee(selection, target, gesture, event);
}

void SelectionTool::Release(EditTarget& target, Gesture& gesture, const ToolEvent&)
{
    if (selection.IsActive())
        return;
    if ((gesture.currentX == gesture.startX && gesture.currentY == gesture.startY) ||
        gesture.affectedCells.empty())
        return;
    int x = 0, y = 0, width = 0, height = 0;
    Bounds(gesture.affectedCells, x, y, width, height);
    gesture.affectedCells.clear();
    selection.Make(target, x, y, width, height);
    target.RepaintNow();
}
