#pragma once

#include "model/map.h"

// The changes the recovery test makes to its map, the same in the editor that
// is killed and in the test that checks what comes back: a size no map file
// holds, terrain, units and texts.
inline void ApplyRecoveryEdits(Map& map)
{
    map.Resize(300, 14);
    for (int x = 0; x < 300; x += 7)
        map.SetTerrain(x, x % 14, Tiles::Mountain, false);
    for (int x = 250; x < 260; ++x)
        map.SetTerrain(x, 5, Tiles::Road, false);
    map.SetUnit(299, 13, 500);
    map.SetName("Long Isle");
    map.SetTileset(1);
}
