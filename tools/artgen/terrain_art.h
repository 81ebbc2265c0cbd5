#pragma once

#include "pixmap.h"

// Sides of a cell as bits.
enum Side
{
    North = 1,
    East = 2,
    South = 4,
    West = 8
};

constexpr int CellSize = 16;
constexpr int TerrainColumns = 18;
constexpr int TerrainRows = 8;

struct TilesetLook;

// Plain ground and open sea as the terrain sheet draws them, for pictures that stand on them.
void DrawGroundCell(Pixmap& p, int ox, int oy, const TilesetLook& look);
void DrawSeaCell(Pixmap& p, int ox, int oy, const TilesetLook& look);

// The terrain sheet of a tileset: every terrain id at column id mod 30, row id div 30, the coast
// pieces, the tall mountain's upper half and the unit eraser.
Pixmap DrawTerrainSheet(int tileset);
