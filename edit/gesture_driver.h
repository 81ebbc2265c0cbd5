#pragma once

#include "edit/drawing_tools.h"
#include "edit/edit_tool.h"
#include "edit/gesture.h"
#include "edit/selection_tool.h"

class EditTarget;
class Selection;

// A mouse event on the map view, in map pixels, as the view translates it.
struct PointerEvent
{
    int x = 0;
    int y = 0;
    // The pointer of the event before.
    int lastX = 0;
    int lastY = 0;
    // The left button went down, is down, went up with this event.
    bool pressed = false;
    bool leftDown = false;
    bool released = false;
    // The pointer left the view.
    bool leaving = false;
    bool ctrl = false;
    bool shift = false;
    // The palette's current tile.
    TileId tile;
};

// Runs left-button gestures on the current tool: starts one on the press,
// hands it every event until the release, and cuts it short when the pointer
// leaves the view during a shape or a marquee (with the bell), when the
// button comes up outside the view (with the bell), or when the view loses
// the focus.
class GestureDriver
{
public:
    GestureDriver(EditTarget& target, Selection& selection);
    GestureDriver(const GestureDriver&) = delete;
    GestureDriver& operator=(const GestureDriver&) = delete;

    void SelectTool(EditTool newTool) { tool = newTool; }
    EditTool GetTool() const { return tool; }

    void Pointer(const PointerEvent& event);
    void FocusLost();

    bool IsDragging() const { return gesture.dragging; }
    const Gesture& GetGesture() const { return gesture; }

private:
    Tool& Current();

    EditTarget& target;
    EditTool tool = EditTool::Pencil;
    Gesture gesture;
    PencilTool pencil;
    ShapeTool line{EditTool::Line};
    ShapeTool square{EditTool::Square};
    ShapeTool filledSquare{EditTool::FilledSquare};
    PaintBucketTool paintBucket;
    SelectionTool selectionTool;
};
