/*
 * Finds where a tile's sprite lies on its sheet, in CellSize pixels a cell, and clips such a
 * rectangle to the sheet's bounds before it is drawn.
 */
#include "render/sprite_source.h"

#include "model/cell_size.h"

bool GetSpriteSource(TileId tile, SpriteSource& source)
{
    if (!tile.IsDrawable())
        return false;
    source.family = tile.GetSheet();
    source.x = tile.GetSheetColumn() * CellSize;
    source.y = tile.GetSheetRow(true) * CellSize;
    source.width = CellSize;
    const bool tall = tile.IsTall();
    source.height = tall ? 2 * CellSize : CellSize;
    // A tall sprite is two cells high and is drawn one cell up.
    source.offsetY = tall ? -CellSize : 0;
    return true;
}

bool ClipToSheet(SpriteSource& source, int sheetWidth, int sheetHeight, int& destX, int& destY)
{
    // For example, x = -4 with width 16 leaves width 12 from x 0, drawn 4 pixels further right.
    if (source.x < 0) {
        source.width += source.x;
        destX -= source.x;
        source.x = 0;
    }
    if (source.y < 0) {
        source.height += source.y;
        destY -= source.y;
        source.y = 0;
    }
    // Checked after the left and top so that it uses the shifted x and y.
    if (source.x + source.width > sheetWidth)
        source.width = sheetWidth - source.x;
    if (source.y + source.height > sheetHeight)
        source.height = sheetHeight - source.y;
    return source.width > 0 && source.height > 0;
}
