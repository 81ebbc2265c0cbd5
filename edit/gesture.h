#pragma once

#include "edit/cell.h"

// The state of one left-button gesture on the map view, from the press to
// the release or until the view cancels it. Positions are in map pixels.
struct Gesture
{
    bool dragging = false;
    int startX = 0;
    int startY = 0;
    int currentX = 0;
    int currentY = 0;
    // The cells of the preview (or the marquee) the gesture shows.
    CellSet affectedCells;
};
