#pragma once

#include "edit/edit_tool.h"
#include "model/tile_id.h"

class wxPoint;

// The notebook's pages of tile palettes.
enum class PalettePage
{
    Terrain,
    Unit,
    Extra
};

// What the map view asks of the window that holds it (the main frame): the
// tile to draw with, the pointer's cell in the status bar, and the palettes
// that the middle button, the right button and the wheel work on.
class ViewHost
{
public:
    virtual ~ViewHost() = default;

    // The shown palette's chosen tile.
    virtual TileId GetCurrentTile() const = 0;
    virtual void ShowPointerPosition(int x, int y) = 0;
    virtual void ClearPointerPosition() = 0;
    virtual void ShowNextPalettePage() = 0;
    // Chooses a tile in a page's palette; with show, that page is shown.
    virtual void ChooseTile(PalettePage page, TileId tile, bool show) = 0;
    // One zoom level in (steps > 0) or out, keeping the map pixel under the
    // window pixel where it is.
    virtual void ZoomAbout(int /*steps*/, const wxPoint& /*window*/) {}
    // Takes up a tool as its toolbar button does (the tool keys).
    virtual void ChooseTool(EditTool /*tool*/) {}
};
