/*
 * Maps tile numbers to the four exported tilesets and back, and paints each tileset's picture.
 * GetTmxTileset indexes a table kept in TmxTilesetKind order. TmxTileNumber and FindTmxTile turn
 * local ids into numbers and back through each kind's range start; the tall set holds the 200
 * properties, then a short list of other tall tiles. DrawTmxTileset walks the local ids and copies
 * each one's sprite from the chosen look's sheet into a grid.
 */
#include "tmx/tmx_tilesets.h"

#include "render/sprite_pixels.h"
#include "render/sprite_source.h"

#include <algorithm>
#include <iterator>

namespace {

// Indexed by TmxTilesetKind, so the rows must stay in the enum's order.
const TmxTileset Tilesets[] = {
    {"terrain", 16, 16, 30, 300},
    {"tall", 16, 32, 10, 204},
    {"extras", 16, 16, 20, 400},
    {"units", 16, 16, 20, 400},
};

// The tall tiles outside the property range, after the 200 properties.
const int TallOthers[] = {Tiles::TallMountain, 923, 925, 1026};
// Tall local ids below this are properties at 300 + id; from here on they index TallOthers, so the
// tall count of 204 is 200 plus the four.
constexpr int PropertyCount = 200;

// The first tile number of each kind's range; Unit takes the default.
int RangeStart(TmxTilesetKind kind)
{
    switch (kind) {
    case TmxTilesetKind::Terrain:
        return 0;
    case TmxTilesetKind::Tall:
        return 300;
    case TmxTilesetKind::Extra:
        return 900;
    default:
        return 500;
    }
}

} // namespace

const TmxTileset& GetTmxTileset(TmxTilesetKind kind)
{
    return Tilesets[static_cast<int>(kind)];
}

int TmxTileNumber(TmxTilesetKind kind, int localId)
{
    // For example, tall local 201 gives TallOthers[1], which is 923.
    if (kind == TmxTilesetKind::Tall && localId >= PropertyCount)
        return TallOthers[localId - PropertyCount];
    return RangeStart(kind) + localId;
}

bool FindTmxTile(TileId tile, TmxTilesetKind& kind, int& localId)
{
    const int value = tile.GetValue();
    // Tall is checked before the ranges, so a tall tile always goes to the tall set.
    if (tile.IsTall()) {
        kind = TmxTilesetKind::Tall;
        if (tile.IsProperty()) {
            localId = value - 300;
        } else {
            const auto* at = std::find(std::begin(TallOthers), std::end(TallOthers), value);
            localId = PropertyCount + static_cast<int>(at - std::begin(TallOthers));
        }
        return true;
    }
    if (value >= 0 && value < 300)
        kind = TmxTilesetKind::Terrain;
    else if (tile.IsExtra())
        kind = TmxTilesetKind::Extra;
    else if (tile.IsUnit())
        kind = TmxTilesetKind::Unit;
    else
        return false;
    // For example, extra 905 gives local id 5.
    localId = value - RangeStart(kind);
    return true;
}

TmxTilesetImage DrawTmxTileset(TmxTilesetKind kind, const SpritePixels& sprites, int tileset)
{
    const TmxTileset& set = GetTmxTileset(kind);
    // Rows round up: the tall set's 204 tiles in 10 columns make 21 rows, a 160 x 672 picture.
    const int rows = (set.tileCount + set.columns - 1) / set.columns;
    TmxTilesetImage image;
    image.width = set.columns * set.tileWidth;
    image.height = rows * set.tileHeight;
    // Zero-filled, so cells with no sprite, or clipped away, stay transparent.
    image.argb.assign(static_cast<std::size_t>(image.width) * image.height, 0);
    for (int local = 0; local < set.tileCount; ++local) {
        const TileId tile = TmxTileNumber(kind, local);
        SpriteSource source;
        if (!GetSpriteSource(tile, source))
            continue;
        if (source.height > set.tileHeight) {
            // A tall tile in a tileset of cell-sized tiles: its own cell only.
            source.y = tile.GetSheetRow(false) * 16;
            source.height = set.tileHeight;
        }
        int destX = local % set.columns * set.tileWidth;
        int destY = local / set.columns * set.tileHeight;
        const SheetPixels& sheet = sprites.GetSheet(source.family, tileset);
        // ClipToSheet may shrink the source and move the destination; a tile with nothing left is
        // skipped.
        if (!ClipToSheet(source, sheet.width, sheet.height, destX, destY))
            continue;
        for (int row = 0; row < source.height; ++row) {
            const uint32_t* from = sheet.argb.data() +
                                   static_cast<std::size_t>(source.y + row) * sheet.width +
                                   source.x;
            std::copy(from, from + source.width,
                      image.argb.begin() + static_cast<std::ptrdiff_t>(destY + row) * image.width +
                          destX);
        }
    }
    return image;
}
