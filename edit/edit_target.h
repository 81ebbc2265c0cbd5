#pragma once

#include "edit/cell.h"
#include "edit/symmetry.h"
#include "model/tile_id.h"

#include <vector>

class Map;

// What the editing operations reach of the view they edit through: the map,
// the undo history, and the screen. Rectangles are in map pixels; the view
// turns them into window pixels. Preview tiles and the marquee go on the
// window only, never into the map.
class EditTarget
{
public:
    virtual ~EditTarget() = default;

    virtual Map& GetMap() = 0;
    // Records the map before a change.
    virtual void PushUndo() = 0;
    // Marks an area to be redrawn at the next paint.
    virtual void RefreshMapArea(int x, int y, int width, int height) = 0;
    virtual void Bell() = 0;
    // Carries out the pending redraws at once.
    virtual void RepaintNow() = 0;
    virtual void DrawPreviewTiles(const std::vector<Cell>& cells, TileId tile) = 0;
    // A dotted frame around an area.
    virtual void DrawMarquee(int x, int y, int width, int height) = 0;
    // How the drawing tools and pastes repeat what they place; none unless
    // the target keeps a symmetry.
    virtual DrawingSymmetry GetSymmetry() const { return {}; }
};
