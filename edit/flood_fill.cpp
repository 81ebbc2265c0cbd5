/*
 * Finds the connected area of cells that match a tile with a column-run scanline fill, keeping the
 * cells in FloodArea's bitmap along with a count and a bounding box. CollectFloodArea writes the
 * bits directly as a friend, and Add keeps the count and the box in step with them.
 * FillsWholeMapAsFill tells FillArea when one Map::Fill can stand in for the flood and its
 * per-cell placements.
 */
#include "edit/flood_fill.h"

#include "edit/map_document.h"
#include "model/map.h"

#include <algorithm>

FloodArea::FloodArea(int width, int height)
    : width(width), height(height),
      bits(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), false)
{}

bool FloodArea::Contains(int x, int y) const
{
    // Coordinates outside the map answer false rather than index past the bits, so image cells
    // anywhere may be tested.
    return x >= 0 && y >= 0 && x < width && y < height && bits[Index(x, y)];
}

std::vector<Cell> FloodArea::GetCells() const
{
    std::vector<Cell> cells;
    cells.reserve(static_cast<std::size_t>(count));
    ForEachCell([&cells](int x, int y) { cells.push_back({x, y}); });
    return cells;
}

void FloodArea::Add(int x, int y)
{
    // Expects a cell not already set; CollectFloodArea checks the bit before every Add, so count
    // stays exact.
    bits[Index(x, y)] = true;
    ++count;
    // The first cell sets the box; until then right = bottom = -1 keeps ForEachCell from visiting
    // anything.
    if (count == 1) {
        left = right = x;
        top = bottom = y;
        return;
    }
    left = std::min(left, x);
    right = std::max(right, x);
    top = std::min(top, y);
    bottom = std::max(bottom, y);
}

FloodArea CollectFloodArea(const Map& map, int x, int y, TileId tile)
{
    const int width = map.GetWidth(), height = map.GetHeight();
    FloodArea area(width, height);
    const bool byUnit = tile.IsUnitLayer();
    auto matches = [&](int u, int v) {
        return (byUnit ? map.GetUnit(u, v) : map.GetTerrain(u, v)) == tile;
    };
    // A tile of neither layer, or a start cell that does not match, gives an empty area.
    if (!map.Inside(x, y) || (!byUnit && !tile.IsTerrainLayer()) || !matches(x, y))
        return area;

    // Each seed is a cell of a column; it grows into the whole run of
    // matching cells above and below it, and the runs beside that run in the
    // neighbouring columns become seeds in turn.
    std::vector<Cell> seeds{{x, y}};
    while (!seeds.empty()) {
        const Cell seed = seeds.back();
        seeds.pop_back();
        // A seed can be swallowed by a run grown from another seed after it was pushed; skipping
        // it keeps each cell added only once.
        if (area.bits[area.Index(seed.x, seed.y)])
            continue;
        int top = seed.y, bottom = seed.y;
        while (top > 0 && !area.bits[area.Index(seed.x, top - 1)] && matches(seed.x, top - 1))
            --top;
        while (bottom < height - 1 && !area.bits[area.Index(seed.x, bottom + 1)] &&
               matches(seed.x, bottom + 1))
            ++bottom;
        for (int v = top; v <= bottom; ++v)
            area.Add(seed.x, v);
        for (const int u : {seed.x - 1, seed.x + 1}) {
            if (u < 0 || u >= width)
                continue;
            // One seed per run of open cells in the neighbouring column: with rows 2 to 6 matching
            // there except row 4, the seeds are (u, 2) and (u, 5).
            bool inRun = false;
            for (int v = top; v <= bottom; ++v) {
                const bool open = !area.bits[area.Index(u, v)] && matches(u, v);
                if (open && !inRun)
                    seeds.push_back({u, v});
                inRun = open;
            }
        }
    }
    return area;
}

bool FillsWholeMapAsFill(const Map& map, int x, int y, TileId tile)
{
    if (!map.Inside(x, y) || !IsFillTerrain(tile))
        return false;
    // Painting the terrain a cell already holds is not a whole-map case; otherwise the map must
    // hold only that Fill terrain and no unit.
    const TileId here = map.GetTerrain(x, y);
    // Among the Fill terrains no placement repairs its neighbours or a unit.
    return here != tile && IsFillTerrain(here) && map.HoldsOnly(here, NoUnit);
}
