#include "edit/selection.h"

#include "edit/map_part_block.h"
#include "edit/place_tile.h"

#include "core/edit/recording_target.h"
#include "model/editor_config.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

namespace {

class SelectionTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        TheEditorConfig() = EditorConfig{};
        TheEditorConfig().defaultTerrain = Tiles::Plain;
    }
    void TearDown() override { TheEditorConfig() = EditorConfig{}; }
};

TEST_F(SelectionTest, SelectAllAndCancelLeaveTheMapAlone)
{
    RecordingTarget target(MapFromPicture({"r.~", ".w.", "vvv"}));
    const std::vector<std::string> before = TerrainPicture(target.map);
    Selection selection;
    selection.SelectAll(target);
    EXPECT_TRUE(selection.IsActive());
    EXPECT_TRUE(selection.IsIntact());
    EXPECT_TRUE(selection.End(target, SelectionEnd::Commit, false));
    EXPECT_FALSE(selection.IsActive());
    EXPECT_EQ(TerrainPicture(target.map), before);
    EXPECT_TRUE(target.undoSnapshots.empty());
    EXPECT_FALSE(selection.End(target, SelectionEnd::Commit, false)); // nothing left to end
}

TEST_F(SelectionTest, MovingLiftsTheContentAndCommittingDropsIt)
{
    RecordingTarget target(MapFromPicture({
        "ww....",
        "mw....",
        "......",
    }));
    ASSERT_TRUE(target.map.SetUnit(0, 0, 500));
    Selection selection;
    selection.SelectAll(target); // active
    selection.Make(target, 0, 0, 2, 2);
    selection.StartMove(target, false, false);
    selection.MoveBy(target, 2, 0);
    EXPECT_EQ(target.undoSnapshots.size(), 1u);
    EXPECT_EQ(TerrainPicture(target.map), (std::vector<std::string>{"......", "......", "......"}));
    EXPECT_EQ(target.map.GetUnit(0, 0), NoUnit);

    ASSERT_TRUE(selection.End(target, SelectionEnd::Commit, false));
    EXPECT_EQ(target.undoSnapshots.size(), 2u);
    EXPECT_EQ(TerrainPicture(target.map), (std::vector<std::string>{"..ww..", "..mw..", "......"}));
    EXPECT_EQ(target.map.GetUnit(2, 0), 500);
}

TEST_F(SelectionTest, DroppingACopyKeepsTheSource)
{
    RecordingTarget target(MapFromPicture({"w.....", "......"}));
    Selection selection;
    selection.SelectAll(target);
    selection.Make(target, 0, 0, 1, 1);
    // Ctrl-press inside: a copy is stamped where it is, and the source stays.
    selection.StartMove(target, true, false);
    selection.MoveBy(target, 3, 1);
    selection.End(target, SelectionEnd::Commit, false);
    EXPECT_EQ(TerrainPicture(target.map), (std::vector<std::string>{"w.....", "...w.."}));
}

TEST_F(SelectionTest, RemovingAnIntactSelectionClearsItsArea)
{
    RecordingTarget target(MapFromPicture({"~~~~", "~rr~", "~~~~"}));
    ASSERT_TRUE(target.map.SetUnit(1, 1, 501));
    TheEditorConfig().defaultTerrain = Tiles::Wood;
    Selection selection;
    selection.SelectAll(target);
    selection.Make(target, 1, 1, 2, 1);
    selection.End(target, SelectionEnd::Remove, false); // Cut and Remove Selection
    EXPECT_EQ(TerrainPicture(target.map), (std::vector<std::string>{"~~~~", "~ww~", "~~~~"}));
    EXPECT_EQ(target.map.GetUnit(1, 1), NoUnit);
}

TEST_F(SelectionTest, PastingTerrainOrUnitsOnly)
{
    MapPart part;
    part.width = 2;
    part.height = 1;
    part.cells = {{Tiles::Road, Tiles::Road, 500}, {Tiles::Wood, Tiles::Wood, NoUnit.GetValue()}};

    // Terrain only: the units under the area go.
    {
        RecordingTarget target(MapFromPicture({"...", "..."}));
        ASSERT_TRUE(target.map.SetUnit(1, 1, 520));
        Selection selection;
        selection.Paste(target, part, PasteKind::TerrainOnly, 0, 1);
        EXPECT_FALSE(selection.IsIntact());
        selection.End(target, SelectionEnd::Commit, false);
        EXPECT_EQ(TerrainPicture(target.map), (std::vector<std::string>{"...", "rw."}));
        EXPECT_EQ(target.map.GetUnit(0, 1), NoUnit);
        EXPECT_EQ(target.map.GetUnit(1, 1), NoUnit);
    }
    // Units only: the terrain stays; cells pasted without a unit lose theirs.
    {
        RecordingTarget target(MapFromPicture({"~..", "..."}));
        ASSERT_TRUE(target.map.SetUnit(1, 0, 520));
        Selection selection;
        selection.Paste(target, part, PasteKind::UnitsOnly, 0, 0);
        selection.End(target, SelectionEnd::Commit, false);
        EXPECT_EQ(TerrainPicture(target.map), (std::vector<std::string>{"~..", "..."}));
        EXPECT_EQ(target.map.GetUnit(0, 0), NoUnit); // a foot soldier does not swim
        EXPECT_EQ(target.map.GetUnit(1, 0), NoUnit);
    }
}

TEST_F(SelectionTest, LiftingAPartOfAStructureRemovesAllOfIt)
{
    RecordingTarget target(
        MapFromPicture({"~~~~~~", "~~~~~~", "~~~~~~", "~~~~~~", "~~~~~~", "~~~~~~"}));
    TheEditorConfig().defaultTerrain = Tiles::Sea;
    for (int dx = 0; dx < 4; ++dx)
        for (int dy = 0; dy < 4; ++dy)
            target.map.SetTerrain(1 + dx, 1 + dy, 995 + 20 * dy + dx, false);
    Selection selection;
    selection.SelectAll(target);
    selection.Make(target, 0, 0, 3, 3);
    EXPECT_EQ(selection.GetBuffer().GetTerrain(1, 1), Tiles::Sea); // the cut piece is water
    selection.Lift(target);
    for (int x = 0; x < 6; ++x)
        for (int y = 0; y < 6; ++y)
            EXPECT_EQ(target.map.GetTerrain(x, y), Tiles::Sea) << x << "," << y;
}

TEST_F(SelectionTest, RotatingSwapsTheSizeAndRefreshesBothShapes)
{
    RecordingTarget target(MapFromPicture({".wm", "rvs", "..."}));
    Selection selection;
    selection.SelectAll(target);
    selection.Make(target, 0, 0, 3, 2);
    selection.Rotate(target, true);
    EXPECT_EQ(selection.GetWidth(), 2);
    EXPECT_EQ(selection.GetHeight(), 3);
    EXPECT_EQ(target.undoSnapshots.size(), 1u); // lifted first
    // The old shape is erased, the new one drawn.
    ASSERT_GE(target.cells.size(), 2u);
    const std::size_t n = target.cells.size();
    EXPECT_EQ(target.cells[n - 2], (CellRect{-2, -2, 7, 6}));
    EXPECT_EQ(target.cells[n - 1], (CellRect{-1, -1, 4, 5}));
    EXPECT_EQ(selection.GetBuffer().GetTerrain(0, 0), Tiles::Road);
    EXPECT_EQ(selection.GetBuffer().GetTerrain(1, 0), Tiles::Plain);
}

} // namespace

namespace {

// What dropping a floating part did when it placed each cell on its own:
// both passes of the stamp through PlaceTile, then the area connected.
Map DroppedCellByCell(Map start, const Selection& floating, bool shift)
{
    RecordingTarget target(std::move(start));
    const Map& buffer = floating.GetBuffer();
    const int x = floating.GetX(), y = floating.GetY();
    const auto place = [&](int cx, int cy, TileId tile, bool withShift) {
        PlaceTile(target, cx, cy, tile, false, withShift && shift);
    };
    for (int pass = 0; pass < 2; ++pass)
        for (int i = 0; i < buffer.GetWidth(); ++i)
            for (int j = 0; j < buffer.GetHeight(); ++j) {
                const TileId t = buffer.GetTerrain(i, j);
                if (pass == 0) {
                    if (t.IsWater())
                        place(x + i, y + j, Tiles::Sea, false);
                    if (t.GetKind() == Tiles::PipeSeam)
                        place(x + i, y + j, Tiles::Pipe, false);
                    if (t.GetKind() == Tiles::Bridge)
                        place(x + i, y + j, Tiles::River, false);
                }
                place(x + i, y + j, t, true);
                place(x + i, y + j, buffer.GetUnit(i, j), false);
            }
    target.map.ConnectArea(x - 2, y - 2, buffer.GetWidth() + 4, buffer.GetHeight() + 4);
    return target.map;
}

} // namespace

TEST_F(SelectionTest, DroppingAPasteEndsAsPlacingItsCellsOneByOne)
{
    // Random maps of every picture terrain with units: the drop works as one
    // batch, which must leave each cell as single placements did.
    std::mt19937 random(7);
    const std::string chars = ".~rvpsRbBwmxzHAPCN";
    const auto randomMap = [&](int width, int height) {
        std::vector<std::string> rows(height, std::string(width, '.'));
        for (std::string& row : rows)
            for (char& c : row)
                c = chars[random() % chars.size()];
        Map map = MapFromPicture(rows);
        for (int n = 0; n < width * height / 3; ++n)
            map.SetUnit(static_cast<int>(random() % width), static_cast<int>(random() % height),
                        500 + static_cast<int>(random() % 200));
        return map;
    };
    for (int round = 0; round < 40; ++round) {
        const MapPart part = KeptMapPart(randomMap(9, 7));
        const Map start = randomMap(14, 11);
        const PasteKind kind = static_cast<PasteKind>(round % 3);
        const bool shift = round % 4 == 3;
        RecordingTarget target(start);
        Selection selection;
        selection.Paste(target, part, kind, round % 6, round % 5);
        const Map expected = DroppedCellByCell(start, selection, shift);
        selection.End(target, SelectionEnd::Commit, shift);
        for (int x = 0; x < start.GetWidth(); ++x)
            for (int y = 0; y < start.GetHeight(); ++y) {
                const std::string at = "round " + std::to_string(round) + " at " +
                                       std::to_string(x) + "," + std::to_string(y);
                ASSERT_EQ(target.map.GetTerrain(x, y), expected.GetTerrain(x, y)) << at;
                ASSERT_EQ(target.map.GetDisplay(x, y), expected.GetDisplay(x, y)) << at;
                ASSERT_EQ(target.map.GetUnit(x, y), expected.GetUnit(x, y)) << at;
            }
    }
}
