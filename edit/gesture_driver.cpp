#include "edit/gesture_driver.h"

#include "edit/edit_target.h"
#include "model/cell_size.h"
#include "model/map.h"

GestureDriver::GestureDriver(EditTarget& target, Selection& selection)
    : target(target), selectionTool(selection)
{}

Tool& GestureDriver::Current()
{
    switch (tool) {
    case EditTool::Pencil:
        return pencil;
    case EditTool::Line:
        return line;
    case EditTool::Square:
        return square;
    case EditTool::FilledSquare:
        return filledSquare;
    case EditTool::PaintBucket:
        return paintBucket;
    case EditTool::SelectionTool:
        return selectionTool;
    }
    return pencil;
}

void GestureDriver::Pointer(const PointerEvent& event)
{
    ToolEvent toolEvent;
    toolEvent.x = event.x;
    toolEvent.y = event.y;
    toolEvent.lastX = event.lastX;
    toolEvent.lastY = event.lastY;
    toolEvent.leftDown = event.leftDown;
    toolEvent.release = event.released;
    toolEvent.ctrl = event.ctrl;
    toolEvent.shift = event.shift;
    toolEvent.tile = event.tile;
    Tool& current = Current();

    if (event.pressed) {
        gesture.dragging = true;
        gesture.startX = event.x;
        gesture.startY = event.y;
        gesture.affectedCells.clear();
        current.Press(target, gesture, toolEvent);
    }
    if (event.leftDown && event.leaving && gesture.dragging && current.CancelsOnLeaving()) {
        target.Bell();
        gesture.dragging = false;
        current.Cancel(target, gesture);
        target.RepaintNow();
    }
    if (!event.leftDown && !event.released && gesture.dragging) {
        // The button was released outside the view: whatever the gesture
        // showed goes, wherever it was.
        target.Bell();
        gesture.dragging = false;
        gesture.affectedCells.clear();
        const Map& map = target.GetMap();
        target.RefreshMapArea(-2 * CellSize, -2 * CellSize, (map.GetWidth() + 4) * CellSize,
                              (map.GetHeight() + 4) * CellSize);
        target.RepaintNow();
    }
    if ((event.leftDown || event.released) && gesture.dragging) {
        gesture.currentX = event.x;
        gesture.currentY = event.y;
        current.Drag(target, gesture, toolEvent);
    }
    if (event.released && gesture.dragging) {
        gesture.dragging = false;
        current.Release(target, gesture, toolEvent);
    }
}

void GestureDriver::FocusLost()
{
    if (gesture.dragging) {
        gesture.dragging = false;
        Current().Cancel(target, gesture);
    }
    target.RepaintNow();
}
