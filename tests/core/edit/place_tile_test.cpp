/*
 * Tests PlaceTile on RecordingTarget maps built from text pictures. It covers the repairs a
 * placement makes to the cells around it (bridges, seams, shoals, reefs), the refusal of a
 * repeated tile unless Ctrl steps its variant, cells off the map, units that only go where the
 * ground carries them, one HQ or Lab per army unless Shift, structures placed and removed as whole
 * squares, and a long chain of repairs. Results are read back with TerrainPicture, the recorded
 * cell rectangles and the modified flag. The fixture resets the global editor config around each
 * test.
 */
#include "edit/place_tile.h"

#include "core/edit/recording_target.h"
#include "model/editor_config.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

using Picture = std::vector<std::string>;

Map MapOf(const Picture& rows)
{
    return MapFromPicture(rows);
}

class PlaceTileTest : public testing::Test
{
protected:
    void SetUp() override { TheEditorConfig() = EditorConfig{}; }
    void TearDown() override { TheEditorConfig() = EditorConfig{}; }
};

// One repair case: put tile at (x, y) on the before picture and expect the after picture. The two
// flags passed to PlaceTile in these tests are Ctrl and then Shift.
struct RepairCase
{
    const char* name;
    Picture before;
    int x, y;
    TileId tile;
    Picture after;
};

TEST_F(PlaceTileTest, RepairsTheNeighbourhood)
{
    // clang-format off
    const RepairCase cases[] = {
        {"bridge on a north-south river runs west-east",
         {".v.", ".v.", ".v."}, 1, 1, Tiles::Bridge,
         {".v.", ".b.", ".v."}},
        {"bridge on a west-east river runs north-south",
         {"...", "vvv", "..."}, 1, 1, Tiles::Bridge,
         {"...", "vBv", "..."}},
        {"bridge on sea between land west and east",
         {"~~~", ".~.", "~~~"}, 1, 1, Tiles::Bridge,
         {"~~~", ".b.", "~~~"}},
        {"bridge on sea between land north and south",
         {"~.~", "~~~", "~.~"}, 1, 1, Tiles::Bridge,
         {"~.~", "~B~", "~.~"}},
        {"bridge on sea next to a north-south bridge",
         {"~.~", "~B~", "~~~"}, 1, 2, Tiles::Bridge,
         {"~.~", "~B~", "~B~"}},
        {"bridge refused on land",
         {"...", "...", "..."}, 1, 1, Tiles::Bridge,
         {"...", "...", "..."}},
        {"road onto a river becomes a bridge",
         {".v.", "rv.", ".v."}, 1, 1, Tiles::Road,
         {".v.", "rb.", ".v."}},
        {"road onto a bridge over the sea keeps the bridge",
         {"~~~~", ".bb.", "~~~~"}, 1, 1, Tiles::Road,
         {"~~~~", ".bb.", "~~~~"}},
        {"road onto a bridge over a river keeps the bridge",
         {".v.", "rb.", ".v."}, 1, 1, Tiles::Road,
         {".v.", "rb.", ".v."}},
        {"pipe seam without its pipes becomes pipe",
         {"pzp"}, 2, 0, Tiles::Plain,
         {"pp."}},
        {"shoal left in open water becomes sea",
         {"~~~", "~s.", "~~~"}, 2, 1, Tiles::Sea,
         {"~~~", "~~~", "~~~"}},
        {"shoal still by the coast stays",
         {"~~~", "~s.", "~~."}, 2, 2, Tiles::Sea,
         {"~~~", "~s.", "~~~"}},
        {"reef turns the wood beside it into sea",
         {"~~~", "~~w", "~~~"}, 1, 1, Tiles::Reef,
         {"~~~", "~R~", "~~~"}},
        {"land beside a reef turns the reef into sea",
         {"~~~", "~R~", "~~~"}, 2, 1, Tiles::Plain,
         {"~~~", "~~.", "~~~"}},
        {"reef refused on land",
         {"..."}, 1, 0, Tiles::Reef,
         {"..."}},
    };
    // clang-format on
    for (const RepairCase& c : cases) {
        // Each case starts from a fresh target, so no case sees another's edits.
        RecordingTarget target(MapOf(c.before));
        PlaceTile(target, c.x, c.y, c.tile, false, false);
        EXPECT_EQ(TerrainPicture(target.map), c.after) << c.name;
    }
}

TEST_F(PlaceTileTest, ARoadAcrossARiverBridgesEveryRiverCell)
{
    RecordingTarget target(MapOf({"..v..v..", "..v..v..", "..v..v.."}));
    // Placing road along row 1 crosses the rivers in columns 2 and 5, and only those two cells
    // become bridges.
    for (int x = 0; x < 8; ++x)
        PlaceTile(target, x, 1, Tiles::Road, false, false);
    EXPECT_EQ(TerrainPicture(target.map), (Picture{"..v..v..", "rrbrrbrr", "..v..v.."}));
}

TEST_F(PlaceTileTest, SameTileIsRefusedUnlessCtrlStepsTheVariant)
{
    RecordingTarget target(MapOf({"...", "...", "..."}));
    // A refused placement leaves no record and does not mark the map modified.
    EXPECT_FALSE(PlaceTile(target, 1, 1, Tiles::Plain, false, false));
    EXPECT_TRUE(target.cells.empty());
    EXPECT_FALSE(target.map.IsModified());

    // Plain has one variant: Ctrl places it again.
    EXPECT_TRUE(PlaceTile(target, 1, 1, Tiles::Plain, true, false));
    // The reported rectangle is the 5 x 5 square centred on (1, 1), starting at 1 - 2 = -1, so it
    // is not clipped to the map.
    EXPECT_EQ(target.cells, (std::vector<CellRect>{{-1, -1, 5, 5}}));

    // Ctrl steps through these road variants in this order. roads[0] is the road placed first, and
    // after 13 steps the cycle returns to 1.
    const int roads[] = {1, 31, 61, 75, 105, 121, 122, 151, 152, 181, 182, 211, 212, 1};
    PlaceTile(target, 1, 1, Tiles::Road, false, false);
    for (int i = 1; i < 14; ++i) {
        EXPECT_TRUE(PlaceTile(target, 1, 1, Tiles::Road, true, false));
        EXPECT_EQ(target.map.GetTerrain(1, 1), roads[i]) << "step " << i;
    }
    // Ctrl with a tile of another kind places that tile.
    EXPECT_TRUE(PlaceTile(target, 1, 1, Tiles::Wood, true, false));
    EXPECT_EQ(target.map.GetTerrain(1, 1), Tiles::Wood);
}

TEST_F(PlaceTileTest, CellsOutsideTheMapAreIgnored)
{
    RecordingTarget target(MapOf({"...", "..."}));
    // One cell just past each edge of the 3 x 2 map.
    const Cell outside[] = {{-1, 0}, {3, 0}, {0, -1}, {0, 2}};
    for (const Cell c : outside) {
        // A terrain tile, a unit and a structure anchor are all refused off the map.
        EXPECT_FALSE(PlaceTile(target, c.x, c.y, Tiles::Road, false, false));
        EXPECT_FALSE(PlaceTile(target, c.x, c.y, 500, false, false));
        EXPECT_FALSE(PlaceTile(target, c.x, c.y, 904, false, false));
    }
    EXPECT_TRUE(target.cells.empty());
    EXPECT_FALSE(target.map.IsModified());
}

TEST_F(PlaceTileTest, UnitsGoOnlyWhereTheyMayStandAndLeaveWhenTheGroundChanges)
{
    const TileId infantry = 500, tank = 501;
    RecordingTarget target(MapOf({".~m"}));
    EXPECT_FALSE(PlaceTile(target, 1, 0, infantry, false, false)); // on sea
    EXPECT_FALSE(PlaceTile(target, 2, 0, tank, false, false));     // on a mountain
    EXPECT_EQ(target.map.GetUnit(1, 0), NoUnit);

    EXPECT_TRUE(PlaceTile(target, 0, 0, tank, false, false));
    // A unit placement reports only its own cell, not the 5 x 5 square a terrain change reports.
    EXPECT_EQ(target.cells.back(), (CellRect{0, 0, 1, 1}));
    EXPECT_FALSE(PlaceTile(target, 0, 0, tank, false, false)); // already there

    // Wood still carries a tank; a mountain does not.
    PlaceTile(target, 0, 0, Tiles::Wood, false, false);
    EXPECT_EQ(target.map.GetUnit(0, 0), tank);
    PlaceTile(target, 0, 0, Tiles::Mountain, false, false);
    EXPECT_EQ(target.map.GetUnit(0, 0), NoUnit);

    PlaceTile(target, 2, 0, infantry, false, false);
    // Placing NoUnit erases the unit and counts as a change.
    EXPECT_TRUE(PlaceTile(target, 2, 0, NoUnit, false, false)); // the eraser
    EXPECT_EQ(target.map.GetUnit(2, 0), NoUnit);
}

TEST_F(PlaceTileTest, OneHqOrLabPerArmyUnlessShift)
{
    const TileId hq1 = 310, lab1 = 316, hq0 = 300;
    for (const bool shift : {false, true}) {
        RecordingTarget target(MapOf({"......"}));
        // The setup placements pass Shift, so none of them is removed by the one-per-army rule.
        PlaceTile(target, 0, 0, hq1, false, true);
        PlaceTile(target, 2, 0, lab1, false, true);
        PlaceTile(target, 4, 0, hq0, false, true);
        // Without Shift, the second HQ of this army removes the earlier HQ at x = 0 and the Lab at
        // x = 2. The HQ of the other army at x = 4 is kept. With Shift all of them stay.
        PlaceTile(target, 3, 0, hq1, false, shift);
        const TileId expected[] = {shift ? hq1 : Tiles::Plain,
                                   Tiles::Plain,
                                   shift ? lab1 : Tiles::Plain,
                                   hq1,
                                   hq0,
                                   Tiles::Plain};
        for (int x = 0; x < 6; ++x)
            EXPECT_EQ(target.map.GetTerrain(x, 0), expected[x]) << "shift " << shift << " x " << x;
    }
}

TEST_F(PlaceTileTest, AStructureAnchorPlacesTheWholeStructureAroundTheCell)
{
    RecordingTarget target(MapOf(Picture(20, std::string(20, '.'))));
    // The anchor cell is the middle of the 3 x 3, so the pieces fill columns and rows 9 to 11.
    EXPECT_TRUE(PlaceTile(target, 10, 10, 904, false, false));
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            EXPECT_EQ(target.map.GetTerrain(9 + i, 9 + j), 940 + 20 * j + i) << i << "," << j;
    EXPECT_EQ(target.map.GetTerrain(8, 9), Tiles::Plain);
    EXPECT_EQ(target.map.GetTerrain(12, 12), Tiles::Plain);
}

TEST_F(PlaceTileTest, PlacingOnOnePieceRemovesTheWholeStructure)
{
    struct Case
    {
        TileId anchor;
        char ground;
        TileId cleared;
        TileId tile;
    };
    // A 4 x 4 structure on land cleared to Plain, and one on sea cleared to Sea.
    const Case cases[] = {{946, '.', Tiles::Plain, Tiles::Road},
                          {1046, '~', Tiles::Sea, Tiles::Reef}};
    for (const Case& c : cases) {
        RecordingTarget target(MapOf(Picture(12, std::string(12, c.ground))));
        // For a 4 x 4 the anchor sits one cell in from the top left, so anchoring at (5, 5) covers
        // 4 to 7.
        ASSERT_TRUE(PlaceTile(target, 5, 5, c.anchor, false, false));
        // The earlier records are dropped so the rectangle check below sees only the removal.
        target.cells.clear();
        ASSERT_TRUE(PlaceTile(target, 6, 6, c.tile, false, false));
        EXPECT_EQ(target.map.GetTerrain(6, 6), c.tile) << c.anchor.GetValue();
        for (int x = 4; x < 8; ++x) {
            for (int y = 4; y < 8; ++y) {
                if (x != 6 || y != 6) {
                    EXPECT_EQ(target.map.GetTerrain(x, y), c.cleared) << x << "," << y;
                }
            }
        }
        // The structure's square is redrawn.
        EXPECT_NE(std::find(target.cells.begin(), target.cells.end(), CellRect{4, 4, 4, 4}),
                  target.cells.end());
    }
}

TEST_F(PlaceTileTest, RemovingAPartOfAStructureLeavesOtherTilesAlone)
{
    // The left column of a 3 x 3 structure, as a selection may leave it, with
    // a city where its middle column would be.
    RecordingTarget target(MapOf({"....", "....", "....", "...."}));
    // Writing the pieces directly bypasses the placement rules, leaving only the left column of
    // pieces, with a city inside the structure's square.
    target.map.SetTerrain(1, 1, 940, false);
    target.map.SetTerrain(1, 2, 960, false);
    target.map.SetTerrain(1, 3, 980, false);
    target.map.SetTerrain(2, 2, 301, false);
    // Wood at (1, 2) clears the other two loose pieces to Plain, but the city at (2, 2) stays even
    // though it lies where the structure's middle column would be.
    PlaceTile(target, 1, 2, Tiles::Wood, false, false);
    EXPECT_EQ(TerrainPicture(target.map), (Picture{"....", "....", ".wC.", "...."}));
}

TEST_F(PlaceTileTest, LandBesideAWaterStructureTurnsItIntoTheLandStructure)
{
    RecordingTarget target(MapOf(Picture(10, std::string(10, '~'))));
    ASSERT_TRUE(PlaceTile(target, 3, 3, Tiles::WaterStructure, false, false));
    // The water structure is 4 x 4, anchored one cell in, so it covers 2 to 5 in both directions.
    ASSERT_EQ(target.map.GetTerrain(2, 2), 995);
    // (6, 3) lies just east of the square, so this land touches the water structure.
    PlaceTile(target, 6, 3, Tiles::Plain, false, false);
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j)
            EXPECT_EQ(target.map.GetTerrain(2 + i, 2 + j), 991 + 20 * j + i) << i << "," << j;
    // The land structure's pieces replace the whole square, and the triggering cell keeps the
    // Plain it was given.
    EXPECT_EQ(target.map.GetTerrain(6, 3), Tiles::Plain);
}

TEST_F(PlaceTileTest, LongChainsOfRepairsDoNotExhaustTheStack)
{
    // A sea of shoals, as a file may hold it: the rules accept none of them,
    // so one change repairs them all, each one from the one before.
    const int side = 400;
    // 160,000 shoals stored without the rules. A single sea at the corner must repair every one of
    // them, each repair triggered by the one before, so a repair that recursed once per cell would
    // run this deep.
    Map map(side, side);
    for (int x = 0; x < side; ++x)
        for (int y = 0; y < side; ++y)
            map.StoreTerrain(x, y, Tiles::Shoal);
    map.ConnectAll();
    RecordingTarget target(std::move(map));
    EXPECT_TRUE(PlaceTile(target, 0, 0, Tiles::Sea, false, false));
    int shoals = 0;
    for (int x = 0; x < side; ++x)
        for (int y = 0; y < side; ++y)
            shoals += target.map.GetTerrain(x, y) == Tiles::Shoal;
    EXPECT_EQ(shoals, 0);
}

} // namespace
