/*
 * Draws the game-style tool cursor over the map from a sheet of pieces: a frame around the
 * pointer's cell (or a structure's outline) that scales with the zoom, and a sign at the pointer
 * that does not. Show picks both pieces for the current tool and tile and records the tile's
 * structure size. Covered later uses that size to say which window pixels the cursor may have
 * covered, so a caller erasing the cursor should ask Covered only after the Show that drew it.
 */
#include "view/drawn_cursor.h"

#include "edit/cell_shapes.h"
#include "model/cell_size.h"
#include "view/view_zoom.h"

#include <wx/dc.h>

CursorPiece DrawnCursor::Frame(Cell cell, EditTool tool, int structureSize)
{
    const int cx = cell.x * CellSize, cy = cell.y * CellSize;
    // A 3- or 4-cell structure under the pencil gets its outline, placed one cell up and left of
    // the pointer's cell; the 4-cell piece sits lower on the sheet.
    if (structureSize == 3 && tool == EditTool::Pencil)
        return {{18, CellSize, 3 * CellSize, 3 * CellSize}, {cx - CellSize, cy - CellSize}};
    if (structureSize == 4 && tool == EditTool::Pencil)
        return {{0, 4 * CellSize, 4 * CellSize, 4 * CellSize}, {cx - CellSize, cy - CellSize}};
    // Any other case gets the single-cell frame, two pixels larger than a cell and placed one
    // pixel up and left, so it rings the cell.
    return {{0, CellSize, CellSize + 2, CellSize + 2}, {cx - 1, cy - 1}};
}

CursorPiece DrawnCursor::Sign(const wxPoint& pointer, EditTool tool, TileId tile, bool placeable)
{
    if (tile == UnitEraser || tile == NoUnit)
        return {{3 * CellSize, 0, 2 * CellSize, CellSize}, pointer};
    const int size = tile.GetStructureSize();
    // A multi-cell structure gets the refusal sign under the shape tools and the paint bucket,
    // whether or not it could be placed.
    if ((tool == EditTool::Pencil && !placeable) ||
        (size > 1 && (IsShapeTool(tool) || tool == EditTool::PaintBucket)))
        return {{CellSize, 0, 2 * CellSize, CellSize}, pointer};
    return {{0, 0, CellSize, CellSize}, pointer};
}

CursorLook DrawnCursor::Show(Cell cell, const wxPoint& pointer, EditTool tool, TileId tile,
                             bool placeable)
{
    // Covered reads this size, so it describes the look returned here until the next Show.
    size = tile.GetStructureSize();
    return {Frame(cell, tool, size), Sign(pointer, tool, tile, placeable)};
}

void DrawnCursor::Draw(const CursorLook& look, wxDC& windowDc, wxDC& mapDc, wxDC& sheet)
{
    auto put = [&sheet](wxDC& dc, const CursorPiece& piece) {
        // The final true makes the blit use the sheet's mask, so only the piece's shape is copied.
        dc.Blit(piece.at.x, piece.at.y, piece.source.width, piece.source.height, &sheet,
                piece.source.x, piece.source.y, wxCOPY, true);
    };
    put(mapDc, look.frame);
    // The sign goes on after the frame.
    put(windowDc, look.sign);
}

std::vector<wxRect> DrawnCursor::Covered(const wxPoint& pointer, const wxPoint& scroll,
                                         int zoom) const
{
    // The pointer plus the scroll gives view pixels; these are turned into map pixels at the zoom
    // and then into a cell.
    const int cellX = CellOfPixel(MapOfView(pointer.x + scroll.x, zoom));
    const int cellY = CellOfPixel(MapOfView(pointer.y + scroll.y, zoom));
    if (zoom != 100) {
        // The cell's frame is zoomed with the map; the pointer's sign is not.
        wxRect frame = ViewRectOfMap(
            wxRect((cellX - 1) * CellSize, (cellY - 1) * CellSize, 4 * CellSize, 4 * CellSize),
            zoom);
        frame.Offset(-scroll.x, -scroll.y);
        return {frame, wxRect(pointer.x, pointer.y, 33, 17)};
    }
    // At 100 % a single rectangle is given, starting one cell or one pixel up and left of the
    // cell, sized by the structure of the last Show.
    const int cx = cellX * CellSize - scroll.x, cy = cellY * CellSize - scroll.y;
    if (size == 3)
        return {wxRect(cx - CellSize, cy - CellSize, 4 * CellSize, 3 * CellSize)};
    if (size == 4)
        return {wxRect(cx - CellSize, cy - CellSize, 4 * CellSize, 4 * CellSize)};
    return {wxRect(cx - 1, cy - 1, 3 * CellSize + 1, 2 * CellSize + 1)};
}
