/*
 * Keeps one Gesture and passes each pointer event to the current tool in a fixed order: press,
 * cutting short, drag, release, repaint. The tools live in the driver and share the gesture.
 * Current is looked up for each event, so a tool chosen mid-gesture receives the rest of it.
 * BoundsOf gives the rectangle around a set of cells.
 */
#include "edit/gesture_driver.h"

#include "edit/edit_display.h"
#include "edit/edit_target.h"

#include <algorithm>
#include <climits>

CellRect BoundsOf(const CellSet& cells)
{
    if (cells.empty())
        return {};
    // Starting at the extremes lets the first cell set all four sides: cells (2,5) and (4,3) give
    // left 2, top 3, width 3, height 3.
    int left = INT_MAX, top = INT_MAX, right = INT_MIN, bottom = INT_MIN;
    for (const Cell c : cells) {
        left = std::min(left, c.x);
        top = std::min(top, c.y);
        right = std::max(right, c.x);
        bottom = std::max(bottom, c.y);
    }
    return {left, top, right - left + 1, bottom - top + 1};
}

GestureDriver::GestureDriver(EditTarget& target, Selection& selection, EditDisplay* display)
    : target(target), display(display), selectionTool(selection)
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
    // Reached only for a value outside the enum; the Pencil is the fallback.
    return pencil;
}

void GestureDriver::Bell()
{
    if (display)
        display->Bell();
}

void GestureDriver::CutShort(const PointerEvent& event, Tool& current)
{
    // Leaving with the button down ends the gesture only for a tool whose CancelsOnLeaving is
    // true, such as the shape tools.
    if (event.leftDown && event.leaving && gesture.dragging && current.CancelsOnLeaving()) {
        Bell();
        gesture.dragging = false;
        current.Cancel(target, gesture);
    }
    // The button is up, yet no release event came while a gesture was still dragging.
    if (!event.leftDown && !event.released && gesture.dragging) {
        // The button was released outside the view: whatever the gesture
        // showed goes, wherever it was.
        Bell();
        gesture.dragging = false;
        gesture.affectedCells.clear();
        gesture.previewImages.clear();
    }
}

void GestureDriver::Pointer(const PointerEvent& event)
{
    Tool& current = Current();
    const bool wasDragging = gesture.dragging;
    if (event.pressed) {
        // A fresh Gesture on every press, so no preview, refusal or marquee carries over from the
        // previous gesture.
        gesture = Gesture();
        gesture.dragging = true;
        gesture.startX = event.x;
        gesture.startY = event.y;
        current.Press(target, gesture, event);
        // A refusing Press has already cleared dragging, so only the bell follows: no Drag, no
        // Release.
        if (gesture.refused)
            Bell();
    }
    // Cutting short comes before the drag so that a cancelled gesture receives no further Drag.
    CutShort(event, current);
    // The release event is dragged first, so the tool sees the final position before Release.
    if ((event.leftDown || event.released) && gesture.dragging) {
        gesture.currentX = event.x;
        gesture.currentY = event.y;
        current.Drag(target, gesture, event);
    }
    if (event.released && gesture.dragging) {
        gesture.dragging = false;
        current.Release(target, gesture, event);
    }
    // Repaints on a press even when it was refused, and after the event that ended a gesture,
    // since wasDragging was read before it.
    if (display && (wasDragging || event.pressed))
        display->RepaintNow();
}

void GestureDriver::FocusLost()
{
    // Losing the focus cancels without the bell, then repaints so no preview is left on the
    // screen.
    if (gesture.dragging) {
        gesture.dragging = false;
        Current().Cancel(target, gesture);
    }
    if (display)
        display->RepaintNow();
}
