#include "edit/drawing_tools.h"

#include "core/edit/recording_target.h"
#include "edit/flood_fill.h"
#include "edit/gesture_driver.h"
#include "edit/map_document.h"
#include "edit/place_tile.h"
#include "edit/selection.h"
#include "model/editor_config.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Picture = std::vector<std::string>;

// Runs gestures through the gesture driver, as the map view does.
class DrawingToolsTest : public testing::Test
{
protected:
    void SetUp() override { TheEditorConfig() = EditorConfig{}; }
    void TearDown() override { TheEditorConfig() = EditorConfig{}; }

    void Press(int x, int y) { Send(x, y, true, true, false); }
    void Move(int x, int y) { Send(x, y, false, true, false); }
    void Release(int x, int y) { Send(x, y, false, false, true); }

    void Send(int x, int y, bool pressed, bool leftDown, bool released)
    {
        PointerEvent event;
        event.x = x;
        event.y = y;
        event.lastX = lastX;
        event.lastY = lastY;
        event.pressed = pressed;
        event.leftDown = leftDown;
        event.released = released;
        event.tile = tile;
        driver.SelectTool(tool);
        driver.Pointer(event);
        lastX = x;
        lastY = y;
    }

    RecordingTarget target{MapFromPicture({"~~~~~~", "~~~~~~", "~~~~~~", "~~~~~~"})};
    Selection selection;
    GestureDriver driver{target, selection};
    const Gesture& gesture = driver.GetGesture();
    EditTool tool = EditTool::Pencil;
    TileId tile = Tiles::Plain;
    int lastX = 0;
    int lastY = 0;
};

TEST_F(DrawingToolsTest, PencilPlacesOnThePressAndEachMoveWithOneUndoStep)
{
    Press(8, 8);
    Move(24, 8);
    Move(56, 40); // a fast move leaves a gap
    Release(56, 40);
    Move(8, 56); // no button, no gesture
    EXPECT_EQ(TerrainPicture(target.map), (Picture{"..~~~~", "~~~~~~", "~~~.~~", "~~~~~~"}));
    ASSERT_EQ(target.undoSnapshots.size(), 1u);
    EXPECT_EQ(TerrainPicture(target.undoSnapshots[0]),
              (Picture{"~~~~~~", "~~~~~~", "~~~~~~", "~~~~~~"}));
}

TEST_F(DrawingToolsTest, ShapesShowAPreviewAndChangeTheMapOnlyOnTheRelease)
{
    struct Case
    {
        EditTool tool;
        int endX, endY;
        Picture after;
    };
    const Case cases[] = {
        {EditTool::Line, 8, 8, {"~~~~~~", "~~~~~~", "~~~~~~", "~~~~~~"}},
        {EditTool::Line, 60, 8, {"....~~", "~~~~~~", "~~~~~~", "~~~~~~"}},
        {EditTool::Square, 8, 8, {".~~~~~", "~~~~~~", "~~~~~~", "~~~~~~"}},
        {EditTool::Square, 40, 40, {"...~~~", ".~.~~~", "...~~~", "~~~~~~"}},
        {EditTool::FilledSquare, 8, 8, {".~~~~~", "~~~~~~", "~~~~~~", "~~~~~~"}},
        {EditTool::FilledSquare, 40, 24, {"...~~~", "...~~~", "~~~~~~", "~~~~~~"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.tool));
        target = RecordingTarget(MapFromPicture({"~~~~~~", "~~~~~~", "~~~~~~", "~~~~~~"}));
        tool = c.tool;
        lastX = lastY = 8;
        Press(8, 8);
        Move(c.endX, c.endY);
        EXPECT_EQ(TerrainPicture(target.map), (Picture{"~~~~~~", "~~~~~~", "~~~~~~", "~~~~~~"}));
        EXPECT_TRUE(target.undoSnapshots.empty());
        Release(c.endX, c.endY);
        EXPECT_EQ(TerrainPicture(target.map), c.after);
        EXPECT_EQ(target.undoSnapshots.size(), 1u);
        EXPECT_TRUE(gesture.affectedCells.empty());
    }
}

TEST_F(DrawingToolsTest, ThePreviewRedrawsOnlyWhatChangedOnScreen)
{
    Map sea(40, 40);
    sea.Fill(Tiles::Sea);
    target = RecordingTarget(sea);
    tool = EditTool::Line;
    tile = Tiles::Wood;
    lastX = 8, lastY = 8;
    Press(8, 8);
    EXPECT_TRUE(target.previews.empty());

    // The line grows to cell (20, 20): every cell is drawn.
    Move(328, 328);
    ASSERT_EQ(target.previews.size(), 21u);
    EXPECT_EQ(target.previews.front().tile, Tiles::Wood);
    EXPECT_TRUE(target.refreshes.empty());

    // Moving inside one cell recomputes nothing; only cells near the pointer
    // (where the view's cursor may have been erased) are drawn again.
    target.previews.clear();
    Move(330, 330);
    EXPECT_EQ(target.previews.size(), 2u);
    for (const auto& p : target.previews)
        EXPECT_GE(p.cell.x, 19);

    // Shrinking to cell (2, 2): the cells that left are redrawn from the map
    // with the cell above them, which tall tiles reach into.
    target.previews.clear();
    Move(40, 40);
    EXPECT_EQ(gesture.affectedCells.size(), 3u);
    EXPECT_EQ(target.refreshes.size(), 18u);
    EXPECT_EQ(target.refreshes.front(), (RecordingTarget::Rect{48, 32, 16, 32}));
    EXPECT_EQ(TerrainPicture(target.map)[3][3], '~');

    // The release redraws every previewed cell, then places the tiles.
    target.refreshes.clear();
    target.previews.clear();
    Release(40, 40);
    EXPECT_TRUE(target.previews.empty());
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(target.map.GetTerrain(i, i), i < 3 ? Tiles::Wood : Tiles::Sea) << i;
}

TEST_F(DrawingToolsTest, StructuresAreRefusedWithTheBellExceptByThePencil)
{
    tile = 904;
    for (const EditTool t :
         {EditTool::Line, EditTool::Square, EditTool::FilledSquare, EditTool::PaintBucket}) {
        tool = t;
        Press(40, 40);
        EXPECT_FALSE(gesture.dragging);
        Release(40, 40);
    }
    EXPECT_EQ(target.bells, 4);
    EXPECT_TRUE(target.undoSnapshots.empty());
    EXPECT_FALSE(target.map.IsModified());

    target.map = MapFromPicture({"......", "......", "......", "......"});
    tool = EditTool::Pencil;
    Press(40, 24);
    EXPECT_EQ(target.map.GetTerrain(1, 0), 940);
    EXPECT_EQ(target.map.GetTerrain(3, 2), 982);
}

TEST_F(DrawingToolsTest, PaintBucketFillsTheConnectedTerrainOnThePress)
{
    target = RecordingTarget(MapFromPicture({"~~.~~", "~~.~~", "...~~", "~~.~~"}));
    tool = EditTool::PaintBucket;
    tile = Tiles::Wood;
    Press(8, 8);
    EXPECT_EQ(TerrainPicture(target.map), (Picture{"ww.~~", "ww.~~", "...~~", "~~.~~"}));
    EXPECT_EQ(target.undoSnapshots.size(), 1u);
    EXPECT_GE(target.repaints, 1);
    Release(8, 8);
    EXPECT_EQ(target.undoSnapshots.size(), 1u);

    // A unit goes onto every cell of the area where it may stand: a tank
    // drives on the plain, not in the sea.
    tile = 501;
    Press(40, 8);
    Release(40, 8);
    int tanks = 0;
    for (int x = 0; x < 5; ++x)
        for (int y = 0; y < 4; ++y)
            tanks += target.map.GetUnit(x, y) == 501;
    EXPECT_EQ(tanks, 6);
    EXPECT_EQ(target.map.GetUnit(3, 0), NoUnit);
}

TEST_F(DrawingToolsTest, AFillEndsAsTheSamePlacementsOneByOneWould)
{
    struct Case
    {
        Map start;
        int x, y;
        TileId fill;
        bool tank; // a tank at (4, 4) before the fill
    };
    const Map mixed = MapFromPicture({
        "~~~~~~~~",
        "~~....~~",
        "~.v...r~",
        "~.v..rr~",
        "~.v....~",
        "~~~.~~~~",
    });
    std::vector<Case> cases;
    for (const TileId fill : {TileId(Tiles::Sea), TileId(Tiles::River), TileId(Tiles::Mountain)})
        cases.push_back({mixed, 3, 1, fill, true});
    // A whole map of one Fill terrain painted with another takes a shortcut.
    for (const int from : FillTerrains) {
        Map uniform(8, 6);
        for (int x = 0; x < 8; ++x)
            for (int y = 0; y < 6; ++y)
                uniform.StoreTerrain(x, y, from);
        uniform.ConnectAll();
        for (const int to : FillTerrains)
            if (from != to)
                cases.push_back({uniform, 5, 2, to, false});
        // With a unit the placements decide where it stays.
        cases.push_back({uniform, 5, 2, from == Tiles::Sea ? Tiles::Plain : Tiles::Sea, true});
    }
    for (const Case& c : cases) {
        const Map& start = c.start;
        const TileId fill = c.fill;
        RecordingTarget batch(start), single(start);
        if (c.tank) {
            batch.map.SetUnit(4, 4, 501);
            single.map.SetUnit(4, 4, 501);
        }
        FillArea(batch, c.x, c.y, fill);
        const TileId pressed = start.GetTerrain(c.x, c.y);
        for (const Cell cell : CollectFloodArea(start, c.x, c.y, pressed).GetCells())
            PlaceTile(single, cell.x, cell.y, fill, false, false);
        for (int x = 0; x < 8; ++x) {
            for (int y = 0; y < 6; ++y) {
                EXPECT_EQ(batch.map.GetTerrain(x, y), single.map.GetTerrain(x, y)) << x << "," << y;
                EXPECT_EQ(batch.map.GetDisplay(x, y), single.map.GetDisplay(x, y)) << x << "," << y;
                EXPECT_EQ(batch.map.GetUnit(x, y), single.map.GetUnit(x, y)) << x << "," << y;
            }
        }
        EXPECT_NE(TerrainPicture(batch.map), TerrainPicture(start)) << fill.GetValue();
        // One redraw for the whole fill, covering all that the placements
        // one by one asked to redraw.
        ASSERT_EQ(batch.refreshes.size(), 1u) << fill.GetValue();
        const RecordingTarget::Rect all = batch.refreshes.front();
        for (const RecordingTarget::Rect& r : single.refreshes) {
            EXPECT_TRUE(r.x >= all.x && r.y >= all.y && r.x + r.width <= all.x + all.width &&
                        r.y + r.height <= all.y + all.height)
                << fill.GetValue() << ": " << r.x << "," << r.y << " " << r.width << "x"
                << r.height;
        }
    }
}

} // namespace
