#pragma once

#include "model/tile_id.h"

#include <cstdint>
#include <string>
#include <vector>

class SpritePixels;

// The tilesets a map is exported with. Each is a grid of tiles cut from the
// sprite sheets of one tileset look; every tile number of its range has a
// place, so a tileset's local tile id follows from the number alone.
struct TmxTileset
{
    const char* name; // also the suffix of the tileset's file names
    int tileWidth;
    int tileHeight;
    int columns;
    int tileCount;
};

enum class TmxTilesetKind
{
    Terrain, // 0..299, 16 x 16
    Tall,    // every property, then 210, 923, 925 and 1026, 16 x 32
    Extra,   // 900..1299, 16 x 16
    Unit,    // 500..899, 16 x 16
    Count
};

// The property of each tile that carries its tile number.
constexpr const char* TmxTileNumberProperty = "tile";

const TmxTileset& GetTmxTileset(TmxTilesetKind kind);

// The tile number of a tileset's local tile id.
int TmxTileNumber(TmxTilesetKind kind, int localId);

// Where a tile number is drawn from in the exported map: its tileset and
// local id; false for a number no tileset holds (NoUnit, NoTerrain, numbers
// above the extras).
bool FindTmxTile(TileId tile, TmxTilesetKind& kind, int& localId);

// The tileset's picture, 0xAARRGGBB, columns x rows tiles, cut from the
// sheets of one tileset look as the map painter draws them; transparent where
// the sheets hold no art.
struct TmxTilesetImage
{
    int width = 0;
    int height = 0;
    std::vector<uint32_t> argb;
};
TmxTilesetImage DrawTmxTileset(TmxTilesetKind kind, const SpritePixels& sprites, int tileset);
