#include "render/sprite_source.h"

bool GetSpriteSource(TileId tile, SpriteSource& source)
{
    if (!tile.IsDrawable())
        return false;
    source.family = tile.GetSheet();
    source.x = tile.GetSheetColumn() * 16;
    source.y = tile.GetSheetRow(true) * 16;
    source.width = 16;
    const bool tall = tile.IsTall();
    source.height = tall ? 32 : 16;
    source.offsetY = tall ? -16 : 0;
    return true;
}

bool ClipToSheet(SpriteSource& source, int sheetWidth, int sheetHeight, int& destX, int& destY)
{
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
    if (source.x + source.width > sheetWidth)
        source.width = sheetWidth - source.x;
    if (source.y + source.height > sheetHeight)
        source.height = sheetHeight - source.y;
    return source.width > 0 && source.height > 0;
}
