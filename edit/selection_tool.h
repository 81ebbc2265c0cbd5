#pragma once

#include "edit/selection.h"
#include "edit/tool.h"

// A marquee drawn over the map makes a selection; pressing inside a selection
// and dragging moves it (with Ctrl, a copy stays behind); pressing outside
// drops it.
class SelectionTool : public Tool
{
public:
    explicit SelectionTool(Selection& selection) : selection(selection) {}

    void Press(EditTarget& target, Gesture& gesture, const PointerEvent& event) override;
    void Drag(EditTarget& target, Gesture& gesture, const PointerEvent& event) override;
    void Release(EditTarget& target, Gesture& gesture, const PointerEvent& event) override;
    bool CancelsOnLeaving() const override { return true; }

private:
    Selection& selection;
};
