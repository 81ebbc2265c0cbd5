#pragma once

#include "edit/drawing_tools.h"
#include "edit/selection.h"

// The Selection Tool's press, drag and release steps: a marquee drawn over the
// map makes a selection; pressing inside a selection and dragging moves it
// (with Ctrl, a copy stays behind).
void PressSelectionTool(Selection& selection, EditTarget& target, Gesture& gesture,
                        const ToolEvent& event);
void DragSelectionTool(Selection& selection, EditTarget& target, Gesture& gesture,
                       const ToolEvent& event);
void ReleaseSelectionTool(Selection& selection, EditTarget& target, Gesture& gesture,
                          const ToolEvent& event);
