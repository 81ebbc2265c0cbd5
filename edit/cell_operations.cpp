#include "edit/cell_operations.h"

#include "edit/cell_shapes.h"
#include "edit/edit_target.h"
#include "edit/flood_fill.h"
#include "edit/place_tile.h"
#include "model/map.h"

#include <algorithm>
#include <vector>

namespace {

// What a placement put into the cell, for its images: with ctrl, a terrain
// tile of the cell's kind stepped the cell's variant.
TileId PlacedTile(const Map& map, Cell cell, TileId tile, bool ctrl)
{
    if (!ctrl || !tile.IsTerrain() || !map.Inside(cell.x, cell.y))
        return tile;
    const TileId now = map.GetTerrain(cell.x, cell.y);
    return now.GetKind() == tile.GetKind() ? now : tile;
}

} // namespace

bool PlaceWithImages(EditTarget& target, int x, int y, TileId tile, bool ctrl, bool shift)
{
    const bool placed = PlaceTile(target, x, y, tile, ctrl, shift);
    const DrawingSymmetry symmetry = target.GetSymmetry();
    const Map& map = target.GetMap();
    if (symmetry.mode == SymmetryMode::None || !map.Inside(x, y))
        return placed;
    const Cell cell{x, y};
    for (const ImagePlacement& image : ImagePlacements(
             symmetry, cell, PlacedTile(map, cell, tile, ctrl), map.GetWidth(), map.GetHeight()))
        PlaceTile(target, image.cell.x, image.cell.y, image.tile, false, shift);
    return placed;
}

void PlaceCells(EditTarget& target, const CellSet& cells, TileId tile, bool ctrl, bool shift)
{
    target.PushUndo();
    const DrawingSymmetry symmetry = target.GetSymmetry();
    const Map& map = target.GetMap();
    std::vector<TileId> placed;
    for (const Cell c : cells) {
        PlaceTile(target, c.x, c.y, tile, ctrl, shift);
        if (symmetry.mode != SymmetryMode::None)
            placed.push_back(PlacedTile(map, c, tile, ctrl));
    }
    if (symmetry.mode == SymmetryMode::None)
        return;
    auto next = placed.begin();
    for (const Cell c : cells) {
        const TileId cellTile = *next++;
        if (!map.Inside(c.x, c.y))
            continue;
        for (const ImagePlacement& image :
             ImagePlacements(symmetry, c, cellTile, map.GetWidth(), map.GetHeight()))
            if (!cells.count(image.cell))
                PlaceTile(target, image.cell.x, image.cell.y, image.tile, false, shift);
    }
}

void PlaceShape(EditTarget& target, EditTool shape, Cell from, Cell to, TileId tile, bool ctrl,
                bool shift)
{
    if (shape == EditTool::FilledSquare) {
        // Cells outside the map take nothing, so only the part inside is
        // listed: a rectangle far larger than the map costs no more than it.
        const Map& map = target.GetMap();
        const Cell topLeft{std::max(std::min(from.x, to.x), 0),
                           std::max(std::min(from.y, to.y), 0)};
        const Cell bottomRight{std::min(std::max(from.x, to.x), map.GetWidth() - 1),
                               std::min(std::max(from.y, to.y), map.GetHeight() - 1)};
        const bool inside = topLeft.x <= bottomRight.x && topLeft.y <= bottomRight.y;
        PlaceCells(target, inside ? FilledSquareCells(topLeft, bottomRight) : CellSet(), tile, ctrl,
                   shift);
        return;
    }
    PlaceCells(target, ShapeCellsBetween(shape, from, to), tile, ctrl, shift);
}

void BucketFill(EditTarget& target, int x, int y, TileId tile)
{
    target.PushUndo();
    FillArea(target, x, y, tile);
}

void FillArea(EditTarget& target, int x, int y, TileId tile)
{
    Map& map = target.GetMap();
    // Every cell of the area holds the tile already: no placement would change it.
    if (tile.IsTerrainLayer() && tile == map.GetTerrain(x, y))
        return;
    if (FillsWholeMapAsFill(map, x, y, tile)) {
        map.Fill(tile);
        target.CellsChanged({-2, -2, map.GetWidth() + 4, map.GetHeight() + 4});
        return;
    }
    const FloodArea area = CollectFloodArea(map, x, y, map.GetTerrain(x, y));
    TilePlacer placer(target, true);
    area.ForEachCell([&](int u, int v) { placer.Place(u, v, tile, false, false); });
    const DrawingSymmetry symmetry = target.GetSymmetry();
    // Image by image, each finished on its own: the batch works over the
    // box around what changed, which one box around all would make the
    // whole map.
    const int transforms = static_cast<int>(ModeTransforms(symmetry.mode).size());
    for (int index = 1; index < transforms; ++index) {
        placer.Finish();
        area.ForEachCell([&](int u, int v) {
            ImagePlacement image;
            if (ImagePlacementAt(symmetry, index, Cell{u, v}, tile, map.GetWidth(), map.GetHeight(),
                                 image) &&
                !area.Contains(image.cell.x, image.cell.y))
                placer.Place(image.cell.x, image.cell.y, image.tile, false, false);
        });
    }
}
