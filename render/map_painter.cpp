/*
 * Composes map tiles in software into a 0x00RRGGBB PixelBuffer, and draws a map's cells onto any
 * TileTarget in a fixed order. PixelTileTarget turns map pixel positions into buffer positions by
 * the buffer's origin, clips each sprite to its sheet and then to its clip box, and copies only
 * pixels with a nonzero alpha byte, dropping that byte. DrawMapCells asks the target for its clip
 * box and derives the range of cells to draw from it. DrawMapTile draws one tile and, for plain
 * Sea with coast set, the coast pieces over it.
 */
#include "render/map_painter.h"

#include "model/cell_size.h"
#include "model/coast_pieces.h"
#include "render/sprite_pixels.h"

#include <algorithm>

void PixelBuffer::Reset(int x, int y, int w, int h, uint32_t background)
{
    // Sizing first makes the fill cover exactly width times height pixels.
    Resize(x, y, w, h);
    std::fill(rgb.begin(), rgb.end(), background);
}

void PixelBuffer::Resize(int x, int y, int w, int h)
{
    originX = x;
    originY = y;
    // A negative size gives an empty buffer; shrinking keeps the vector's capacity for reuse.
    width = std::max(w, 0);
    height = std::max(h, 0);
    rgb.resize(static_cast<std::size_t>(width) * height);
}

PixelTileTarget::PixelTileTarget(PixelBuffer& buffer, const SpritePixels& sprites)
    : buffer(buffer), sprites(sprites), left(0), top(0), right(buffer.width), bottom(buffer.height)
{}

// The clip box moves from map to buffer pixels by subtracting the origin and is clamped to the
// buffer: origin x 100, width 200, clip x 50 and width 100 give left 0 and right 50.
PixelTileTarget::PixelTileTarget(PixelBuffer& buffer, const SpritePixels& sprites, int clipX,
                                 int clipY, int clipWidth, int clipHeight)
    : buffer(buffer), sprites(sprites), left(std::max(0, clipX - buffer.originX)),
      top(std::max(0, clipY - buffer.originY)),
      right(std::min(buffer.width, clipX + clipWidth - buffer.originX)),
      bottom(std::min(buffer.height, clipY + clipHeight - buffer.originY))
{
    // A box wholly outside the buffer would have right before left; clamping makes it empty so
    // DrawTile's loops do nothing.
    right = std::max(right, left);
    bottom = std::max(bottom, top);
}

void PixelTileTarget::DrawTile(int x, int y, int tileset, TileId tile)
{
    SpriteSource source;
    // A tile without a sprite source draws nothing.
    if (!GetSpriteSource(tile, source))
        return;
    const SheetPixels& sheet = sprites.GetSheet(source.family, tileset);
    int destX = x - buffer.originX;
    // offsetY moves the sprite up or down from the cell's top edge.
    int destY = y + source.offsetY - buffer.originY;
    // Nothing is drawn when ClipToSheet returns false.
    if (!ClipToSheet(source, sheet.width, sheet.height, destX, destY))
        return;

    // Clip to the clip box, in sprite pixels.
    const int firstColumn = std::max(0, left - destX);
    const int firstRow = std::max(0, top - destY);
    const int endColumn = std::min(source.width, right - destX);
    const int endRow = std::min(source.height, bottom - destY);
    for (int row = firstRow; row < endRow; ++row) {
        const uint32_t* from =
            sheet.argb.data() + static_cast<std::size_t>(source.y + row) * sheet.width + source.x;
        uint32_t* to =
            buffer.rgb.data() + static_cast<std::size_t>(destY + row) * buffer.width + destX;
        for (int col = firstColumn; col < endColumn; ++col) {
            const uint32_t pixel = from[col];
            // Any nonzero alpha counts as opaque and alpha 0 leaves what lies below; the alpha
            // byte is cleared for the 0x00RRGGBB buffer.
            if (pixel >> 24)
                to[col] = pixel & 0x00FFFFFFu;
        }
    }
}

void PixelTileTarget::GetClipBox(int& x, int& y, int& width, int& height) const
{
    // Back from buffer pixels to map pixels.
    x = buffer.originX + left;
    y = buffer.originY + top;
    width = right - left;
    height = bottom - top;
}

PixelRect PixelAreaOfCells(const CellRect& cells)
{
    // One cell of margin on every side: cells x 2, width 4 give pixels from 1 cell across, 6 cells
    // wide.
    return {(cells.x - 1) * CellSize, (cells.y - 1) * CellSize, (cells.width + 2) * CellSize,
            (cells.height + 2) * CellSize};
}

void DrawMapCells(TileTarget& target, const Map& map)
{
    int x = 0, y = 0, w = 0, h = 0;
    target.GetClipBox(x, y, w, h);
    // From one cell before the clip box's first cell, never below 0, to three past the cell at its
    // far edge; a width or height of 0 means the map's whole extent.
    const int firstColumn = std::max(x / CellSize - 1, 0);
    const int firstRow = std::max(y / CellSize - 1, 0);
    int endColumn = (x + w) / CellSize + 3;
    int endRow = (y + h) / CellSize + 3;
    if (endColumn > map.GetWidth() || w == 0)
        endColumn = map.GetWidth();
    if (endRow > map.GetHeight() || h == 0)
        endRow = map.GetHeight();
    const int tileset = map.GetTileset();
    for (int column = firstColumn; column < endColumn; ++column) {
        for (int row = firstRow; row < endRow; ++row) {
            // The display tile is drawn with its coast, then the unit over it without.
            DrawMapTile(target, column * CellSize, row * CellSize, tileset,
                        map.GetDisplay(column, row), true, map);
            DrawMapTile(target, column * CellSize, row * CellSize, tileset,
                        map.GetUnit(column, row), false, map);
        }
    }
}

int GetCoastPieces(const Map& source, int x, int y, int pieces[MaxCoastPieces])
{
    int count = 0;
    // Pieces past MaxCoastPieces are dropped, so pieces is never overrun.
    for (const int piece : CoastPiecesAround(source, x, y))
        if (count < MaxCoastPieces)
            pieces[count++] = piece;
    return count;
}

void DrawMapTile(TileTarget& target, int x, int y, int tileset, TileId tile, bool coast,
                 const Map& source, int sourceX, int sourceY)
{
    // The tile goes first so the coast pieces lie on top of it.
    target.DrawTile(x, y, tileset, tile);
    if (!coast || tile != Tiles::Sea)
        return;
    // The neighbours are looked up in source cells: the map cell x / CellSize less sourceX.
    for (const int piece :
         CoastPiecesAround(source, x / CellSize - sourceX, y / CellSize - sourceY))
        target.DrawTile(x, y, tileset, piece);
}
