#pragma once

#include "edit/cell.h"
#include "model/tile_id.h"

#include <vector>

class Map;

// The cells a flood reached, kept as one bit a map cell.
class FloodArea
{
public:
    FloodArea() = default;
    FloodArea(int width, int height);

    bool Contains(int x, int y) const;
    bool IsEmpty() const { return count == 0; }
    long GetCount() const { return count; }

    // Calls visit(x, y) for every cell of the area, column by column.
    template <typename Visit> void ForEachCell(Visit visit) const
    {
        for (int x = left; x <= right; ++x)
            for (int y = top; y <= bottom; ++y)
                if (bits[Index(x, y)])
                    visit(x, y);
    }
    std::vector<Cell> GetCells() const;

private:
    friend FloodArea CollectFloodArea(const Map& map, int x, int y, TileId tile);

    std::size_t Index(int x, int y) const
    {
        return static_cast<std::size_t>(x) * static_cast<std::size_t>(height) +
               static_cast<std::size_t>(y);
    }
    void Add(int x, int y);

    int width = 0;
    int height = 0;
    std::vector<bool> bits;
    long count = 0;
    // The bounding box of the cells, so walking a small area of a large map stays cheap.
    int left = 0, top = 0, right = -1, bottom = -1;
};

// The cells joined to (x, y) through their sides that hold exactly the tile:
// the terrain-layer id for a terrain-layer tile, the unit for a unit. Empty
// when (x, y) lies outside the map or does not hold the tile. Works through
// the columns with an explicit list of runs, never by recursion.
FloodArea CollectFloodArea(const Map& map, int x, int y, TileId tile);

// Whether the Paint Bucket's fill from (x, y) with the tile covers the whole
// map and leaves what Map::Fill does: a map of one Fill terrain without
// units, painted with another.
bool FillsWholeMapAsFill(const Map& map, int x, int y, TileId tile);
