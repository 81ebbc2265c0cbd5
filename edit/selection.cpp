#include "edit/selection.h"

#include "edit/place_tile.h"
#include "model/cell_size.h"
#include "model/editor_config.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <map>
#include <utility>

void Selection::Refresh(EditTarget& target, int margin) const
{
    target.CellsChanged({x - margin, y - margin, width + 2 * margin, height + 2 * margin});
}

void Selection::Make(EditTarget& target, int cellX, int cellY, int w, int h)
{
    active = true;
    pasted = false;
    x = cellX;
    y = cellY;
    previousX = cellX;
    previousY = cellY;
    width = w;
    height = h;
    buffer = CopyMapArea(target.GetMap(), cellX, cellY, w, h);
    Refresh(target, 1);
    intact = true;
}

void Selection::SelectAll(EditTarget& target)
{
    const Map& map = target.GetMap();
    Make(target, 0, 0, map.GetWidth(), map.GetHeight());
}

bool Selection::End(EditTarget& target, SelectionEnd how, bool shift)
{
    if (!active)
        return false;
    if (how == SelectionEnd::Commit) {
        if (!intact)
            Drop(target, shift);
    } else if (how == SelectionEnd::Remove) {
        Lift(target);
    }
    active = false;
    intact = false;
    Refresh(target, 2);
    return true;
}

void Selection::Lift(EditTarget& target)
{
    if (intact)
        ClearSourceArea(target);
}

void Selection::ClearSourceArea(EditTarget& target)
{
    target.PushUndo();
    const TileId ground = TheEditorConfig().defaultTerrain;
    for (int i = 0; i < width; ++i) {
        for (int j = 0; j < height; ++j) {
            PlaceTile(target, x + i, y + j, ground, false, false);
            PlaceTile(target, x + i, y + j, NoUnit, false, false);
        }
    }
    intact = false;
}

namespace {

// One placement of a stamped cell: the tile, and whether it goes with the
// drop's Shift.
struct StampCall
{
    TileId tile;
    bool withShift;
};

// The placements that stamp a cell of the buffer in the pass, in order: in
// the first pass the ground that water tiles, seams and bridges need under
// them first. Returns how many.
int StampCalls(TileId terrain, TileId unit, int pass, StampCall (&calls)[5])
{
    int n = 0;
    if (pass == 0) {
        if (terrain.IsWater())
            calls[n++] = {Tiles::Sea, false};
        if (terrain.GetKind() == Tiles::PipeSeam)
            calls[n++] = {Tiles::Pipe, false};
        if (terrain.GetKind() == Tiles::Bridge)
            calls[n++] = {Tiles::River, false};
    }
    calls[n++] = {terrain, true};
    calls[n++] = {unit, false};
    return n;
}

// For each tile value below the table's size, which placements of it return
// at once when the cell already holds it: Pass1 its placement as the cell's
// terrain (a terrain-layer tile); Pass0 also the ground the first pass puts
// under it (none, or the tile itself); Unit its placement as the cell's unit
// (a tile of no terrain layer).
enum StampQuiet : unsigned char
{
    QuietPass1 = 1,
    QuietPass0 = 2,
    QuietUnit = 4
};
constexpr int QuietTableSize = 1 << 16;

const std::vector<unsigned char>& QuietTiles()
{
    static const std::vector<unsigned char> table = [] {
        std::vector<unsigned char> quiet(QuietTableSize, 0);
        for (int value = 0; value < QuietTableSize; ++value) {
            const TileId tile = value;
            StampCall calls[5];
            const int n = StampCalls(tile, tile, 0, calls);
            if (tile.IsTerrainLayer())
                quiet[value] |= n == 2 || (n == 3 && calls[0].tile == tile)
                                    ? QuietPass1 | QuietPass0
                                    : QuietPass1;
            else
                quiet[value] |= QuietUnit;
        }
        return quiet;
    }();
    return table;
}

// Whether stamping the cell in the pass would change nothing: it already
// holds the terrain and the unit, whose placements then return at once.
bool StampLeavesAlone(const std::vector<unsigned char>& quiet, int pass, TileId terrain,
                      TileId unit, TileId mapTerrain, TileId mapUnit)
{
    const unsigned need = pass == 0 ? QuietPass0 : QuietPass1;
    const unsigned t = static_cast<unsigned>(terrain.GetValue());
    const unsigned u = static_cast<unsigned>(unit.GetValue());
    return terrain == mapTerrain && unit == mapUnit && t < QuietTableSize && u < QuietTableSize &&
           (quiet[t] & need) && (quiet[u] & QuietUnit);
}

// Which passes would leave each column of the part alone wherever the map
// holds the same cells, worked out once for each column's storage (a part
// that repeats columns, or a map of one tile, shares it).
class QuietColumns
{
public:
    QuietColumns(const std::vector<unsigned char>& quiet, int height) : quiet(quiet), height(height)
    {}

    // QuietPass0 and QuietPass1 where every cell of the column is quiet so.
    unsigned Of(const TileId* terrain, const TileId* units)
    {
        const auto found = known.find({terrain, units});
        if (found != known.end())
            return found->second;
        unsigned passes = QuietPass0 | QuietPass1;
        for (int j = 0; j < height && passes != 0; ++j) {
            const unsigned t = static_cast<unsigned>(terrain[j].GetValue());
            const unsigned u = static_cast<unsigned>(units[j].GetValue());
            if (t >= QuietTableSize || u >= QuietTableSize || !(quiet[u] & QuietUnit))
                passes = 0;
            else
                passes &= quiet[t];
        }
        known.emplace(std::make_pair(terrain, units), passes);
        return passes;
    }

private:
    const std::vector<unsigned char>& quiet;
    int height;
    std::map<std::pair<const TileId*, const TileId*>, unsigned> known;
};

bool SameCells(const TileId* a, const TileId* b, int count)
{
    return a == b || std::memcmp(a, b, static_cast<std::size_t>(count) * sizeof(TileId)) == 0;
}

} // namespace

template <typename Place> void Selection::Stamp(Place place) const
{
    // The ground first, then every tile; then all again, now that each
    // cell's neighbours are in.
    for (int pass = 0; pass < 2; ++pass) {
        for (int i = 0; i < width; ++i) {
            for (int j = 0; j < height; ++j) {
                StampCall calls[5];
                const int n =
                    StampCalls(buffer.GetTerrain(i, j), buffer.GetUnit(i, j), pass, calls);
                for (int k = 0; k < n; ++k)
                    place(Cell{x + i, y + j}, calls[k].tile, calls[k].withShift);
            }
        }
    }
}

bool Selection::StampInPlace(TilePlacer& placer, const Map& map, bool shift) const
{
    // Stamp's placements, less those of cells that they would leave as they
    // are: most of them when the part matches the map under it. Each cell is
    // judged against the map as the placements before it left it.
    const std::vector<unsigned char>& quiet = QuietTiles();
    QuietColumns quietColumns(quiet, height);
    const Layer &terrain = buffer.GetTerrainLayer(), &units = buffer.GetUnitLayer();
    const bool rowsInside = y >= 0 && y + height <= map.GetHeight();
    bool groundPassedOver = false;
    GroundFirstCheck groundCheck(map);
    for (int pass = 0; pass < 2; ++pass) {
        const unsigned need = pass == 0 ? QuietPass0 : QuietPass1;
        for (int i = 0; i < width; ++i) {
            const int mapX = x + i;
            const bool inside = mapX >= 0 && mapX < map.GetWidth();
            const TileId *partTerrain = terrain.Column(i), *partUnits = units.Column(i);
            // Read anew after each real placement: a write may give the
            // column's block new storage.
            const TileId *mapTerrain = nullptr, *mapUnits = nullptr;
            const auto readMap = [&] {
                mapTerrain = map.GetTerrainLayer().Column(mapX);
                mapUnits = map.GetUnitLayer().Column(mapX);
            };
            if (inside) {
                readMap();
                // A whole column that matches the map's, cells that all leave it alone.
                if (rowsInside && SameCells(partTerrain, mapTerrain + y, height) &&
                    SameCells(partUnits, mapUnits + y, height) &&
                    (quietColumns.Of(partTerrain, partUnits) & need))
                    continue;
            }
            for (int j = 0; j < height; ++j) {
                const int mapY = y + j;
                if (inside && mapY >= 0 && mapY < map.GetHeight()) {
                    if (StampLeavesAlone(quiet, pass, partTerrain[j], partUnits[j],
                                         mapTerrain[mapY], mapUnits[mapY]))
                        continue;
                    if (pass == 0 && partTerrain[j] == mapTerrain[mapY] &&
                        groundCheck.LeavesAlone(mapX, mapY, partTerrain[j], partUnits[j])) {
                        groundPassedOver = true;
                        continue;
                    }
                }
                StampCall calls[5];
                const int n = StampCalls(partTerrain[j], partUnits[j], pass, calls);
                for (int k = 0; k < n; ++k)
                    placer.Place(mapX, mapY, calls[k].tile, false, calls[k].withShift && shift);
                groundCheck.Forget();
                if (inside)
                    readMap();
            }
        }
    }
    return groundPassedOver;
}

void Selection::Drop(EditTarget& target, bool shift)
{
    target.PushUndo();
    Map& map = target.GetMap();
    const CellRect area{x - 2, y - 2, width + 4, height + 4};
    {
        // One batch for the whole part: its cells reach the observers as one
        // area, and the area is connected once, below.
        TilePlacer placer(target, true);
        placer.ConnectsLater(area);
        // The ground and the tile again would have marked the map changed.
        if (StampInPlace(placer, map, shift))
            map.SetModified(true);
    }
    map.ConnectArea(area.x, area.y, area.width, area.height);
    const DrawingSymmetry symmetry = target.GetSymmetry();
    if (pasted && symmetry.mode != SymmetryMode::None) {
        // The images of the cells outside the pasted area, transform by
        // transform, each stamped as the paste itself is.
        const int mapWidth = map.GetWidth(), mapHeight = map.GetHeight();
        const std::vector<CellTransform> transforms = ModeTransforms(symmetry.mode);
        const bool coversMap = x <= 0 && y <= 0 && x + width >= mapWidth && y + height >= mapHeight;
        for (std::size_t image = 1; image < transforms.size(); ++image) {
            if (!SymmetryModeFits(symmetry.mode, mapWidth, mapHeight))
                break;
            const Cell a = TransformCell(transforms[image], Cell{x, y}, mapWidth, mapHeight);
            const Cell b = TransformCell(transforms[image], Cell{x + width - 1, y + height - 1},
                                         mapWidth, mapHeight);
            const CellRect imageArea{std::min(a.x, b.x) - 2, std::min(a.y, b.y) - 2,
                                     std::abs(a.x - b.x) + 5, std::abs(a.y - b.y) + 5};
            if (coversMap) {
                // Every image cell lies in the part: nothing to place, and
                // the map is connected already.
                target.CellsChanged(imageArea);
                continue;
            }
            TilePlacer placer(target, true);
            placer.ConnectsLater(imageArea);
            Stamp([&](Cell cell, TileId tile, bool withShift) {
                if (!map.Inside(cell.x, cell.y))
                    return;
                const Cell at = TransformCell(transforms[image], cell, mapWidth, mapHeight);
                if (Contains(at.x, at.y))
                    return;
                // An image cell that an earlier image reached already.
                for (std::size_t before = 1; before < image; ++before)
                    if (TransformCell(transforms[before], cell, mapWidth, mapHeight) == at)
                        return;
                placer.Place(at.x, at.y,
                             ImageTile(tile, symmetry.mode, transforms[image], symmetry.pairs),
                             false, withShift && shift);
            });
            placer.Finish();
            map.ConnectArea(imageArea.x, imageArea.y, imageArea.width, imageArea.height);
            target.CellsChanged(imageArea);
        }
    }
    Refresh(target, 2);
}

bool Selection::Flip(EditTarget& target, bool horizontally)
{
    if (!active)
        return false;
    Lift(target);
    FlipBuffer(buffer, horizontally);
    Refresh(target, 1);
    return true;
}

void Selection::Rotate(EditTarget& target, bool clockwise)
{
    if (!active)
        return;
    Lift(target);
    active = false;
    Refresh(target, 2);
    std::swap(width, height);
    active = true;
    RotateBuffer(buffer, clockwise);
    Refresh(target, 1);
}

bool Selection::DeleteUnits(EditTarget& target)
{
    if (!active)
        return false;
    Lift(target);
    for (int i = 0; i < width; ++i)
        for (int j = 0; j < height; ++j)
            buffer.SetUnit(i, j, NoUnit);
    Refresh(target, 1);
    return true;
}

void Selection::Paste(EditTarget& target, const MapPart& part, PasteKind kind, int cellX, int cellY)
{
    width = part.width;
    height = part.height;
    active = true;
    intact = false;
    pasted = true;
    x = cellX;
    y = cellY;
    previousX = cellX;
    previousY = cellY;
    buffer = BufferFromPart(part, kind);
    Refresh(target, 1);
}

void Selection::StartMove(EditTarget& target, bool copy, bool shift)
{
    moveOriginX = x;
    moveOriginY = y;
    if (copy) {
        Drop(target, shift);
        intact = false;
    }
}

void Selection::MoveBy(EditTarget& target, int cellsX, int cellsY)
{
    if (cellsX != 0 || cellsY != 0)
        Lift(target);
    x = moveOriginX + cellsX;
    y = moveOriginY + cellsY;
}

void Selection::RefreshMoved(EditTarget& target)
{
    target.CellsChanged({previousX - 2, previousY - 2, width + 4, height + 4});
    previousX = x;
    previousY = y;
    Refresh(target, 1);
}
