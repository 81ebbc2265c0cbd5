#pragma once

#include "model/map.h"
#include "model/tile_id.h"

// A map of plains with a few roads, rivers and sea in its top-left corner.
inline Map SketchedMap(int side)
{
    Map map(side, side);
    for (int x = 0; x < 40; ++x)
        for (int y = 0; y < 40; ++y)
            map.SetTerrain(x, y,
                           (x * 7 + y * 3) % 5 == 0 ? Tiles::Road
                           : (x + y) % 7 == 0       ? Tiles::River
                           : x < 10                 ? Tiles::Sea
                                                    : Tiles::Plain,
                           false);
    return map;
}
