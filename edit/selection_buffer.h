#pragma once

#include "edit/map_part_block.h"
#include "model/map.h"

// The floating content of a selection is a small Map of its own. These build
// and transform it; placing it back into the map goes through PlaceTile.

// Copies an area of the map (which may reach outside it: Sea without units
// there). Structure pieces whose whole square is not inside the area become
// clear terrain; units are kept where the rules accept them; cells that are
// not structure pieces show the map's own drawn variants.
// A copy of the whole map shares the map's layers where that gives the same.
Map CopyMapArea(const Map& map, int x, int y, int width, int height);
// CopyMapArea without sharing: every cell copied on its own.
Map CopyMapAreaCellByCell(const Map& map, int x, int y, int width, int height);

// Mirrors the buffer; structures move as whole blocks and keep their picture.
void FlipBuffer(Map& buffer, bool horizontally);

// Turns the buffer by 90 degrees; structures stay whole and upright.
void RotateBuffer(Map& buffer, bool clockwise);

enum class PasteKind
{
    Everything,
    TerrainOnly,
    UnitsOnly
};

// The buffer of a pasted map part; a units-only paste has transparent
// terrain (NoTerrain), a terrain-only paste no units.
Map BufferFromPart(const MapPart& part, PasteKind kind);
