#pragma once

#include "edit/gesture.h"
#include "model/tile_id.h"

class EditTarget;

// A mouse event on the map view, in map pixels, as the view translates it and
// the tools see it.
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

// A tool of the map view. The gesture driver calls Press on a left-button
// press (after starting the gesture), Drag on every event of the gesture (the
// press and the release included) and Release on the release. A tool ends the
// gesture early by clearing gesture.dragging (setting gesture.refused for the
// bell). Cancel drops what a gesture cut short shows.
class Tool
{
public:
    virtual ~Tool() = default;

    virtual void Press(EditTarget& target, Gesture& gesture, const PointerEvent& event) = 0;
    virtual void Drag(EditTarget& target, Gesture& gesture, const PointerEvent& event) = 0;
    virtual void Release(EditTarget& target, Gesture& gesture, const PointerEvent& event) = 0;
    virtual void Cancel(EditTarget& target, Gesture& gesture);
    // Whether the pointer leaving the view cuts a gesture short.
    virtual bool CancelsOnLeaving() const { return false; }
};
