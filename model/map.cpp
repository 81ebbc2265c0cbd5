/*
 * Implements the map's construction and edits, keeping the three layers and the stored width and
 * height in step. Both public ways of making a map go through one private constructor that checks
 * each side against the accepted range and falls back to the configured defaults. The terrain and
 * unit setters check bounds (and the placement rules where asked) and mark the map modified. Size
 * changes resize all three layers and then reconnect the whole display. Fill reconnects only
 * around the cells it changed. The compatibility queries rate the map against the three formats
 * that translate tiles.
 */
#include "model/map.h"

#include "model/editor_config.h"

#include <vector>

namespace {

bool IsAcceptedSide(int n)
{
    return n >= 1 && n <= MaxMapSide;
}

} // namespace

// Builds the blank map unconnected first, then connects every cell so the display matches the
// default terrain.
Map::Map(int width, int height) : Map(width, height, UnconnectedTag{})
{
    ConnectAll();
}

Map Map::Unconnected(int width, int height)
{
    return Map(width, height, UnconnectedTag{});
}

// Each side is checked on its own, so a refused width can take the default while the height is
// kept. The display starts as Plain everywhere, whatever the default terrain is, until a
// ConnectAll brings it in line.
Map::Map(int width, int height, UnconnectedTag)
{
    const EditorConfig& config = TheEditorConfig();
    if (!IsAcceptedSide(width))
        width = config.defaultWidth;
    if (!IsAcceptedSide(height))
        height = config.defaultHeight;
    terrain = Layer(width, height, config.defaultTerrain);
    display = Layer(width, height, Tiles::Plain);
    units = Layer(width, height, NoUnit);
    name = "[untitled]";
    author = config.defaultAuthor;
    tileset = config.defaultTileset;
    this->width = width;
    this->height = height;
}

bool Map::SetTerrain(int x, int y, TileId id, bool validate)
{
    if (!Inside(x, y))
        return false;
    // With validate false, a tile the rules would refuse is stored anyway; only the bounds check
    // remains.
    if (validate && !CanPlace(x, y, id, false))
        return false;
    terrain.Set(x, y, id);
    // The 5 x 5 square centred on the cell covers every cell within two columns and rows of it.
    ConnectArea(x - 2, y - 2, 5, 5);
    modified = true;
    return true;
}

bool Map::SetUnit(int x, int y, TileId id)
{
    // Unlike SetTerrain, a unit is always checked against the rules, and nothing is reconnected.
    if (!Inside(x, y) || !CanPlace(x, y, id, false))
        return false;
    units.Set(x, y, id);
    modified = true;
    return true;
}

bool Map::SetDisplay(int x, int y, TileId id)
{
    if (!Inside(x, y))
        return false;
    // The variant is written as given, and the modified flag is left as it was.
    display.Set(x, y, id);
    return true;
}

void Map::SetName(const std::string& text)
{
    name = text;
    modified = true;
}

void Map::SetAuthor(const std::string& text)
{
    author = text;
    modified = true;
}

void Map::SetDescription(const std::string& text)
{
    description = text;
    modified = true;
}

void Map::SetTileset(int value)
{
    tileset = value;
    modified = true;
}

// Only the layers and the stored sides change; the callers reconnect and mark the map modified
// themselves.
void Map::ResizeLayers(int newWidth, int newHeight)
{
    const TileId fill = TheEditorConfig().defaultTerrain;
    terrain.Resize(newWidth, newHeight, fill);
    display.Resize(newWidth, newHeight, Tiles::Plain);
    units.Resize(newWidth, newHeight, NoUnit);
    width = newWidth;
    height = newHeight;
}

bool Map::SetWidth(int n)
{
    if (!IsAcceptedSide(n))
        return false;
    ResizeLayers(n, height);
    ConnectAll();
    modified = true;
    return true;
}

bool Map::SetHeight(int n)
{
    if (!IsAcceptedSide(n))
        return false;
    ResizeLayers(width, n);
    ConnectAll();
    modified = true;
    return true;
}

bool Map::Resize(int newWidth, int newHeight)
{
    // Width first, then height, as two separate steps would; the display is
    // recomputed once at the end.
    const bool widthOk = IsAcceptedSide(newWidth);
    const bool heightOk = IsAcceptedSide(newHeight);
    // Nothing changes only when both sides are refused. Resize(40, 0), with 40 accepted, makes the
    // map 40 wide at its old height and still returns false.
    if (!widthOk && !heightOk)
        return false;
    ResizeLayers(widthOk ? newWidth : width, heightOk ? newHeight : height);
    ConnectAll();
    modified = true;
    return widthOk && heightOk;
}

bool Map::Fill(TileId id)
{
    // The same result as calling SetTerrain cell by cell, with each cell's
    // connection recomputed once instead of 25 times: a display depends only
    // on the terrain within two cells, so reconnecting every cell near a
    // changed one in the end gives what the step-by-step run leaves behind.
    if (CanPlaceAnywhere(id)) {
        // Every cell changes (or already holds the tile): a layer of one tile.
        terrain = Layer(width, height, id);
        modified = true;
        ConnectAll();
        return true;
    }
    // There is one flag per cell, column-major as ConnectNearChanged reads it: on a map 3 wide and
    // 2 high, cell (2, 1) is index 2 * 2 + 1 = 5.
    std::vector<bool> changed(static_cast<std::size_t>(width) * height, false);
    bool any = false;
    for (int x = 0; x < width; ++x) {
        for (int y = 0; y < height; ++y) {
            if (!CanPlace(x, y, id, false))
                continue;
            terrain.Set(x, y, id);
            changed[static_cast<std::size_t>(x) * height + y] = true;
            any = true;
        }
    }
    // The map counts as modified even when no cell took the tile; then there is nothing to
    // reconnect.
    modified = true;
    if (!any)
        return true;

    ConnectNearChanged(changed, 0, 0, width - 1, height - 1);
    return true;
}

int Map::GetSizeCompatibility(MapFormat format) const
{
    // Formats other than TSM, TS2 and TSR accept any size.
    if (format != MapFormat::TSM && format != MapFormat::TS2 && format != MapFormat::TSR)
        return Compatible;
    // A map 30 x 25 gives CompatibleWithLoss, one exactly 30 x 20 Compatible, and one 29 wide
    // Incompatible.
    if (width < 30 || height < 20)
        return Incompatible;
    if (width != 30 || height != 20)
        return CompatibleWithLoss;
    return Compatible;
}

int Map::GetTileCompatibility(MapFormat format) const
{
    if (format != MapFormat::TSM && format != MapFormat::TS2 && format != MapFormat::TSR)
        return Compatible;
    for (int x = 0; x < width; ++x) {
        for (int y = 0; y < height; ++y) {
            // The first terrain or unit tile the format cannot hold settles the answer; the
            // display layer is not checked.
            if (!terrain.Get(x, y).IsCompatible(format) || !units.Get(x, y).IsCompatible(format))
                return CompatibleWithLoss;
        }
    }
    return 1;
}
