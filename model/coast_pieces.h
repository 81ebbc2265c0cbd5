#pragma once

class Map;

// The coast pieces drawn over a cell of plain Sea for its land neighbours,
// in drawing order: corner pieces first, then the sides, then the inner
// corners. Cells outside the map are not land.
struct CoastPieces
{
    int count = 0;
    int pieces[12] = {};

    const int* begin() const { return pieces; }
    const int* end() const { return pieces + count; }
};

CoastPieces CoastPiecesAround(const Map& map, int x, int y);
