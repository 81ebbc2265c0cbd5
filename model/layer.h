#pragma once

#include "model/tile_id.h"

#include <vector>

// One layer of a map: width columns of height tiles, stored column by column.
// Callers check bounds; the layer keeps its storage behind get, set and
// resize so that it can later be shared between snapshots.
class Layer
{
public:
    Layer() = default;
    Layer(int width, int height, TileId fill);

    int GetWidth() const { return width; }
    int GetHeight() const { return height; }

    TileId Get(int x, int y) const { return cells[Index(x, y)]; }
    void Set(int x, int y, TileId id) { cells[Index(x, y)] = id; }

    // Keeps the top-left part; new cells get fill.
    void Resize(int newWidth, int newHeight, TileId fill);

private:
    std::size_t Index(int x, int y) const
    {
        return static_cast<std::size_t>(x) * static_cast<std::size_t>(height) +
               static_cast<std::size_t>(y);
    }

    int width = 0;
    int height = 0;
    std::vector<TileId> cells;
};
