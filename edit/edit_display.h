#pragma once

#include "edit/cell.h"
#include "model/tile_id.h"

#include <vector>

// What a gesture shows on the screen and nowhere else: the bell, pending
// redraws carried out at once, preview tiles and the marquee. The map view
// implements it; without a view these do nothing. Rectangles in map pixels.
class EditDisplay
{
public:
    virtual ~EditDisplay() = default;

    virtual void Bell() = 0;
    virtual void RepaintNow() = 0;
    virtual void DrawPreviewTiles(const std::vector<Cell>& cells, TileId tile) = 0;
    virtual void DrawMarquee(int x, int y, int width, int height) = 0;
};
