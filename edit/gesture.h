#pragma once

#include "edit/cell.h"
#include "edit/symmetry.h"
#include "model/tile_id.h"

#include <vector>

// The state of one left-button gesture on the map view, from the press to
// the release or until the view cancels it. Positions are in map pixels.
struct Gesture
{
    bool dragging = false;
    int startX = 0;
    int startY = 0;
    int currentX = 0;
    int currentY = 0;
    // What the gesture shows over the map while it is dragging, never part of
    // the map: the cells of the preview, each drawn with previewTile, or with
    // marquee set the cells a dotted frame goes around. The view draws them
    // when it paints.
    CellSet affectedCells;
    TileId previewTile;
    // Under a symmetry, the preview's images: the tile each image cell
    // outside the preview will take.
    std::vector<ImagePlacement> previewImages;
    bool marquee = false;
    // The press was refused (the gesture ends at once, with the bell).
    bool refused = false;
};

// The smallest rectangle holding every cell of a set; empty for none.
CellRect BoundsOf(const CellSet& cells);
