#pragma once

#include "edit/gesture.h"
#include "model/tile_id.h"

class EditTarget;

// Redraws a cell that a preview or a marquee covered from the map, with the
// cell above, into which a tall tile reaches.
void RefreshPreviewCell(EditTarget& target, Cell cell);

// One mouse event of a gesture as the tools see it.
struct ToolEvent
{
    // The pointer, and the pointer of the event before, in map pixels.
    int x = 0;
    int y = 0;
    int lastX = 0;
    int lastY = 0;
    bool leftDown = false;
    // The event is the release of the left button.
    bool release = false;
    bool ctrl = false;
    bool shift = false;
    // The palette's current tile.
    TileId tile;
};

// A tool of the map view. The gesture driver calls Press on a left-button
// press (after starting the gesture), Drag on every event of the gesture (the
// press and the release included) and Release on the release. A tool ends the
// gesture early by clearing gesture.dragging. Cancel undoes what a gesture
// cut short has shown.
class Tool
{
public:
    virtual ~Tool() = default;

    virtual void Press(EditTarget& target, Gesture& gesture, const ToolEvent& event) = 0;
    virtual void Drag(EditTarget& target, Gesture& gesture, const ToolEvent& event) = 0;
    virtual void Release(EditTarget& target, Gesture& gesture, const ToolEvent& event) = 0;
    // Redraws the cells of the gesture's preview from the map; no bell.
    virtual void Cancel(EditTarget& target, Gesture& gesture);
    // Whether the pointer leaving the view cuts a gesture short.
    virtual bool CancelsOnLeaving() const { return false; }
};
