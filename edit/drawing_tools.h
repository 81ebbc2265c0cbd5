#pragma once

#include "edit/cell_operations.h"
#include "edit/edit_tool.h"
#include "edit/tool.h"

// Draws while the button is down: the tile goes into each cell the pointer
// passes over, the whole gesture one undo step.
class PencilTool : public Tool
{
public:
    void Press(EditTarget& target, Gesture& gesture, const PointerEvent& event) override;
    void Drag(EditTarget& target, Gesture& gesture, const PointerEvent& event) override;
    void Release(EditTarget&, Gesture&, const PointerEvent&) override {}
};

// Line, Square and Filled Square: a preview follows the pointer; the release
// places the shape as one undo step.
class ShapeTool : public Tool
{
public:
    explicit ShapeTool(EditTool shape) : shape(shape) {}

    void Press(EditTarget& target, Gesture& gesture, const PointerEvent& event) override;
    void Drag(EditTarget& target, Gesture& gesture, const PointerEvent& event) override;
    void Release(EditTarget& target, Gesture& gesture, const PointerEvent& event) override;
    bool CancelsOnLeaving() const override { return true; }

private:
    EditTool shape;
};

// Fills the area of like terrain under the pointer on the press.
class PaintBucketTool : public Tool
{
public:
    void Press(EditTarget& target, Gesture& gesture, const PointerEvent& event) override;
    void Drag(EditTarget&, Gesture&, const PointerEvent&) override {}
    void Release(EditTarget&, Gesture&, const PointerEvent&) override {}
};
