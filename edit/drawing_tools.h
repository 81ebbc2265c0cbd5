#pragma once

#include "edit/edit_tool.h"
#include "edit/gesture.h"
#include "model/tile_id.h"

class EditTarget;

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

// The press, drag and release steps of the drawing tools. The view calls
// press on a left-button press (after starting the gesture), drag on every
// event of the gesture (the press and the release included) and release on
// the release. A tool ends the gesture early by clearing gesture.dragging.
// The Selection Tool's steps belong to the selection; here they do nothing.
void PressTool(EditTool tool, EditTarget& target, Gesture& gesture, const ToolEvent& event);
void DragTool(EditTool tool, EditTarget& target, Gesture& gesture, const ToolEvent& event);
void ReleaseTool(EditTool tool, EditTarget& target, Gesture& gesture, const ToolEvent& event);

// The Paint Bucket's fill: every cell joined to (x, y) that holds the same
// terrain-layer id gets the tile, column by column.
void FillArea(EditTarget& target, int x, int y, TileId tile);
