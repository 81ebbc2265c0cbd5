#pragma once

#include "model/cell_rect.h"

#include <set>

// A map cell by column and row. Cells order by column and then by row, the
// order in which every edit applies a set of cells.
struct Cell
{
    int x = 0;
    int y = 0;

    friend bool operator==(Cell a, Cell b) { return a.x == b.x && a.y == b.y; }
    friend bool operator!=(Cell a, Cell b) { return !(a == b); }
    friend bool operator<(Cell a, Cell b) { return a.x != b.x ? a.x < b.x : a.y < b.y; }
};

using CellSet = std::set<Cell>;
