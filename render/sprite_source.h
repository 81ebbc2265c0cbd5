#pragma once

#include "model/tile_id.h"

// Where a tile's sprite lies on its sheet and where it lands relative to the
// top-left corner of its cell. False when the tile is not drawn.
struct SpriteSource
{
    int family;
    int x, y, width, height;
    int offsetY; // -CellSize for tall sprites, whose upper half covers the cell above
};
bool GetSpriteSource(TileId tile, SpriteSource& source);

// Clips a sprite's source rectangle to its sheet; false if nothing is left.
// Moves the destination along with a clipped top or left edge.
bool ClipToSheet(SpriteSource& source, int sheetWidth, int sheetHeight, int& destX, int& destY);

// Clamps a tileset number to the six that have art: others draw as Normal.
inline int ArtTileset(int tileset)
{
    return tileset >= 0 && tileset <= 5 ? tileset : 0;
}
