/*
 * Checks CollectFloodArea, which gathers the cells holding a given tile that join a start cell
 * through shared sides, and reports them both as a list and as a count. Each case compares the
 * list, written in x-then-y order, and the count.
 */
#include "edit/flood_fill.h"

#include "map_picture.h"
#include "model/editor_config.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

TEST(FloodFillTest, FindsTheCellsJoinedThroughTheirSides)
{
    TheEditorConfig() = EditorConfig{};
    const Map map = MapFromPicture({
        "~~.~~",
        "~..~~",
        ".~...",
        "~~.~~",
    });
    struct Case
    {
        const char* name;
        int x, y;
        TileId tile;
        std::vector<Cell> cells;
    };
    // The plain case reaches (1, 1) only through its side with (2, 1), and it reaches (3, 2) and
    // (4, 2) along row 2.
    const Case cases[] = {
        {"sea on the left, not through the corner", 0, 0, Tiles::Sea, {{0, 0}, {0, 1}, {1, 0}}},
        {"seas at the right edge are not joined through it", 4, 3, Tiles::Sea, {{3, 3}, {4, 3}}},
        {"nor is the bottom of a column joined to the top of the next",
         1,
         2,
         Tiles::Sea,
         {{0, 3}, {1, 2}, {1, 3}}},
        {"plain", 2, 0, Tiles::Plain, {{1, 1}, {2, 0}, {2, 1}, {2, 2}, {2, 3}, {3, 2}, {4, 2}}},
        {"the start does not hold the tile", 0, 0, Tiles::Plain, {}},
        {"outside the map", 5, 0, Tiles::Sea, {}},
        {"left of the map", -1, 0, Tiles::Sea, {}},
        {"no units anywhere", 0, 0, NoUnit, {}},
    };
    for (const Case& c : cases) {
        const FloodArea area = CollectFloodArea(map, c.x, c.y, c.tile);
        // The picture has no units, so all 5 × 4 = 20 cells hold NoUnit and join; only the count
        // is checked.
        if (c.tile == NoUnit) {
            EXPECT_EQ(area.GetCount(), 20) << c.name;
            continue;
        }
        EXPECT_EQ(area.GetCells(), c.cells) << c.name;
        EXPECT_EQ(area.GetCount(), static_cast<long>(c.cells.size())) << c.name;
    }
}

TEST(FloodFillTest, VariantsOfOneKindAreDifferentTiles)
{
    TheEditorConfig() = EditorConfig{};
    Map map = MapFromPicture({"rrrr"});
    // Turning the third road cell into another road variant cuts the row, so only two cells match
    // from (0, 0).
    map.SetTerrain(2, 0, 31, false);
    EXPECT_EQ(CollectFloodArea(map, 0, 0, map.GetTerrain(0, 0)).GetCount(), 2);
}

TEST(FloodFillTest, AWindingPathOverAWholeLargeMapFillsWithoutRecursion)
{
    // Sea columns joined alternately at the top and at the bottom: one path
    // of about eight million cells.
    TheEditorConfig() = EditorConfig{};
    const int side = 4000;
    Map map(side, side);
    for (int x = 0; x < side; ++x) {
        for (int y = 0; y < side; ++y) {
            // Odd columns are walls except for one gap: at the top where x % 4 is 1, and at the
            // bottom where it is 3. The 2000 even sea columns of 4000 cells each, plus the 2000
            // gaps, give the count checked below.
            const bool wall = x % 2 == 1 && y != (x % 4 == 1 ? 0 : side - 1);
            map.StoreTerrain(x, y, wall ? Tiles::Plain : Tiles::Sea);
        }
    }
    const FloodArea area = CollectFloodArea(map, 0, side - 1, Tiles::Sea);
    EXPECT_EQ(area.GetCount(), 2000L * side + 2000L);
    EXPECT_TRUE(area.Contains(side - 2, 0));
    EXPECT_FALSE(area.Contains(1, 1));
}

} // namespace
