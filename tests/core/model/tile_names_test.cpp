#include "model/tile_names.h"

#include <gtest/gtest.h>

namespace {

TEST(TileNames, NameKindArmyAndClass)
{
    const struct
    {
        int tile;
        const char* name;
    } cases[] = {
        {0, "Plain (0)"},
        {31, "Road (31)"}, // a drawn variant is named by its kind
        {32, "Bridge (32)"},
        {197, "Broken seam (197)"},
        {210, "Mountain (210)"},
        {311, "City, Nerith (311)"},
        {356, "Lab, Neutral (356)"},
        {350, "Missile silo (350)"},
        {500, "Foot unit, Corvala (500)"},
        {548, "Shoal-capable naval unit, Nerith (548)"},
        {671, "Pipe-bound unit, Umbrix (671)"},
        {901, "Extra (901)"},
        {946, "Structure, 4 by 4 (946)"},
        {941, "Structure, 3 by 3 (941)"}, // a piece is named as its structure
        {UnitEraser.GetValue(), "Eraser"},
        // Not tiles: nothing to name.
        {5, ""},   // a coast piece
        {8, ""},   // an unused terrain id
        {307, ""}, // property column 7
        {513, ""}, // an invalid unit slot
        {700, ""}, // army 5 has no units
        {903, ""}, // an extra that does not exist
        {NoUnit.GetValue(), ""},
        {NoTerrain.GetValue(), ""},
        {5000, ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(TileNameAndNumber(c.tile), c.name) << c.tile;
}

} // namespace
