#pragma once

#include "edit/cell.h"
#include "edit/edit_tool.h"
#include "model/tile_id.h"

#include <wx/gdicmn.h>

#include <vector>

class wxDC;

// A piece of the cursor sheet and where its top-left corner goes.
struct CursorPiece
{
    wxRect source;
    wxPoint at;
};

// What the cursor shows: the frame in map pixels, the sign in window pixels.
struct CursorLook
{
    CursorPiece frame;
    CursorPiece sign;
};

// The tool cursor drawn over the map in place of the system pointer: the
// cell's frame (for the pencil with a structure, the structure's outline) in
// map pixels, zoomed with the map, and the pointer's sign in window pixels,
// which is not. The cursor sheet holds the pointer signs in its top row and
// the frames and outlines below. It needs no window: it draws through the
// contexts it is given and says which window pixels to put back from the
// view's picture to erase it.
class DrawnCursor
{
public:
    // The frame over a cell, in map pixels, for a tile of a structure size.
    static CursorPiece Frame(Cell cell, EditTool tool, int structureSize);
    // The sign at the pointer, in window pixels: the eraser's, the one that
    // says the tile cannot go there (placeable is false where the pencil may
    // not place it) or the plain arrow.
    static CursorPiece Sign(const wxPoint& pointer, EditTool tool, TileId tile, bool placeable);

    // What the cursor is to show for the pointer over a cell, kept in mind as
    // what is shown until the next.
    CursorLook Show(Cell cell, const wxPoint& pointer, EditTool tool, TileId tile, bool placeable);
    // Draws a look from the sheet: the frame through mapDc (in map pixels,
    // scaled to the zoom) and the sign through windowDc.
    static void Draw(const CursorLook& look, wxDC& windowDc, wxDC& mapDc, wxDC& sheet);
    // The window pixels that the cursor drawn for a pointer may cover, with
    // the view's corner at `scroll` (view pixels) and the zoom in percent.
    std::vector<wxRect> Covered(const wxPoint& pointer, const wxPoint& scroll, int zoom) const;

private:
    // The structure size of the tile last shown.
    int size = 1;
};
