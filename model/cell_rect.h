#pragma once

// A rectangle of map cells by its top-left cell and its size in cells. It may
// reach past the map's edges.
struct CellRect
{
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;

    bool IsEmpty() const { return width <= 0 || height <= 0; }
    friend bool operator==(const CellRect& a, const CellRect& b)
    {
        return a.x == b.x && a.y == b.y && a.width == b.width && a.height == b.height;
    }
    friend bool operator!=(const CellRect& a, const CellRect& b) { return !(a == b); }
};
