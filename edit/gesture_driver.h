#pragma once

#include "edit/drawing_tools.h"
#include "edit/edit_tool.h"
#include "edit/gesture.h"
#include "edit/selection_tool.h"

class EditDisplay;
class EditTarget;
class Selection;

// Runs left-button gestures on the current tool: starts one on the press,
// hands it every event until the release, and cuts it short when the pointer
// leaves the view during a shape or a marquee (with the bell), when the
// button comes up outside the view (with the bell), or when the view loses
// the focus. What a gesture shows over the map stays in the gesture, for the
// view to draw; the display (when there is one) rings the bell and repaints
// at once after each event of a gesture.
class GestureDriver
{
public:
    GestureDriver(EditTarget& target, Selection& selection, EditDisplay* display = nullptr);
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
    void Bell();
    // The pointer left the view or the button came up outside it.
    void CutShort(const PointerEvent& event, Tool& current);

    EditTarget& target;
    EditDisplay* display;
    EditTool tool = EditTool::Pencil;
    Gesture gesture;
    PencilTool pencil;
    ShapeTool line{EditTool::Line};
    ShapeTool square{EditTool::Square};
    ShapeTool filledSquare{EditTool::FilledSquare};
    PaintBucketTool paintBucket;
    SelectionTool selectionTool;
};
