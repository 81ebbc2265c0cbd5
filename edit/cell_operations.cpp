#include "edit/cell_operations.h"

#include "edit/cell_shapes.h"
#include "edit/edit_target.h"
#include "edit/flood_fill.h"
#include "edit/place_tile.h"
#include "model/map.h"

#include <algorithm>

void PlaceCells(EditTarget& target, const CellSet& cells, TileId tile, bool ctrl, bool shift)
{
    target.PushUndo();
    for (const Cell c : cells)
        PlaceTile(target, c.x, c.y, tile, ctrl, shift);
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
}
