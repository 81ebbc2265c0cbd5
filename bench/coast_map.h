#pragma once

#include "model/layer.h"
#include "model/map.h"
#include "model/tile_id.h"

// A sea of small islands, each three cells square with a rim of shoals
// (none at the rim's corners, so every shoal is one the rules accept), and a
// reef in the open water between them: a map whose drop onto itself places
// ground under a fifth of its cells. Written column by column, so that
// 10000 a side is quick.
inline Map CoastMap(int side)
{
    Map map = Map::Unconnected(side, side);
    Layer& terrain = map.StoredTerrainLayer();
    for (int x = 0; x < side; ++x) {
        TileId* column = terrain.WritableColumn(x);
        const int a = x % 8;
        for (int y = 0; y < side; ++y) {
            const int b = y % 8;
            const bool islandColumn = a >= 2 && a <= 4, islandRow = b >= 2 && b <= 4;
            TileId tile = Tiles::Sea;
            if (islandColumn && islandRow)
                tile = Tiles::Plain;
            else if ((islandColumn && (b == 1 || b == 5)) || (islandRow && (a == 1 || a == 5)))
                tile = Tiles::Shoal;
            else if (a == 7 && b == 7)
                tile = Tiles::Reef;
            column[y] = tile;
        }
    }
    map.ConnectAll();
    return map;
}
