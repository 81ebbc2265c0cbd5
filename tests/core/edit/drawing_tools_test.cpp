/*
 * Drives the drawing tools as the map view does. Each helper builds a PointerEvent carrying the
 * previous pointer position and hands it to a GestureDriver, which edits the map held by a
 * RecordingTarget. The tests then read the target's map, its undo snapshots, redraw rectangles,
 * bells and repaints, and the driver's gesture for the preview. Cases that reuse the fixture
 * replace the target and reset the last position before each gesture.
 */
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
    // The editor configuration is global, so it is reset at both ends to keep one test's settings
    // from reaching another.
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
        // The tool is set again on every event, so a test switches tools just by assigning the
        // field before its next press.
        driver.SelectTool(tool);
        driver.Pointer(event);
        lastX = x;
        lastY = y;
    }

    // Members are built in declaration order, and the driver is constructed from the target and
    // the selection, so both must be declared before it.
    RecordingTarget target{MapFromPicture({"~~~~~~", "~~~~~~", "~~~~~~", "~~~~~~"})};
    Selection selection;
    GestureDriver driver{target, selection, &target};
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
    // Cells (0, 0), (1, 0) and (3, 2) are plain. Cell (2, 1), between the last two, stays sea, and
    // the move after the release placed nothing at (0, 3).
    EXPECT_EQ(TerrainPicture(target.map), (Picture{"..~~~~", "~~~~~~", "~~~.~~", "~~~~~~"}));
    ASSERT_EQ(target.undoSnapshots.size(), 1u);
    // The one snapshot holds the map as it was before the press, all sea.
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
    // The press is at cell (0, 0). A line to the same pixel covers no cell, so it changes nothing.
    // Pixel 60 falls in cell 3, so that line fills row 0 up to x = 3. The square to (2, 2) is a
    // three by three outline whose centre stays sea.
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
        // The press event's last position is the press point itself, not wherever the previous
        // case ended.
        lastX = lastY = 8;
        Press(8, 8);
        Move(c.endX, c.endY);
        // While dragging, only the preview holds the shape: the map and the undo history are
        // untouched.
        EXPECT_EQ(TerrainPicture(target.map), (Picture{"~~~~~~", "~~~~~~", "~~~~~~", "~~~~~~"}));
        EXPECT_TRUE(target.undoSnapshots.empty());
        Release(c.endX, c.endY);
        EXPECT_EQ(TerrainPicture(target.map), c.after);
        EXPECT_EQ(target.undoSnapshots.size(), 1u);
        // The preview is cleared once the shape is placed.
        EXPECT_TRUE(gesture.affectedCells.empty());
    }
}

// A shape's preview is the gesture's own: it follows the pointer without a
// cell of the map changing or being reported as changed, until the release
// places the shape.
TEST_F(DrawingToolsTest, ThePreviewFollowsThePointerWithoutTouchingTheMap)
{
    // The map is large enough that pixel 328, in cell 20, lies inside it.
    Map sea(40, 40);
    sea.Fill(Tiles::Sea);
    target = RecordingTarget(sea);
    tool = EditTool::Line;
    tile = Tiles::Wood;
    lastX = 8, lastY = 8;
    Press(8, 8);
    // The line grows to cell (20, 20), moves within it, shrinks to (2, 2).
    const struct
    {
        int x, y;
        std::size_t cells;
    } moves[] = {{328, 328, 21}, {330, 330, 21}, {40, 40, 3}};
    for (const auto& m : moves) {
        Move(m.x, m.y);
        EXPECT_TRUE(gesture.dragging);
        EXPECT_EQ(gesture.affectedCells.size(), m.cells) << m.x;
        EXPECT_EQ(gesture.previewTile, Tiles::Wood);
        EXPECT_FALSE(gesture.marquee);
    }
    // No redraw rectangle is reported before the release.
    EXPECT_TRUE(target.cells.empty());
    EXPECT_TRUE(target.undoSnapshots.empty());
    EXPECT_EQ(TerrainPicture(target.map), TerrainPicture(sea));

    Release(40, 40);
    EXPECT_TRUE(gesture.affectedCells.empty());
    EXPECT_FALSE(target.cells.empty());
    // The placed line reaches only (2, 2). Cells (3, 3) and (4, 4), covered while the pointer was
    // farther out, stay sea.
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(target.map.GetTerrain(i, i), i < 3 ? Tiles::Wood : Tiles::Sea) << i;
}

TEST_F(DrawingToolsTest, StructuresAreRefusedWithTheBellExceptByThePencil)
{
    // Each shape tool and the bucket refuses this tile on the press: no drag starts, and the bell
    // rings once per tool, four times in all.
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
    // No refusal left an undo step or marked the map as modified.
    EXPECT_FALSE(target.map.IsModified());

    // Only the map is replaced, so the bells counted above stay in the target.
    target.map = MapFromPicture({"......", "......", "......", "......"});
    tool = EditTool::Pencil;
    // The pencil does place the tile at cell (2, 1). The placement also changes cells around it,
    // as the two diagonal neighbours checked below show.
    Press(40, 24);
    EXPECT_EQ(target.map.GetTerrain(1, 0), 940);
    EXPECT_EQ(target.map.GetTerrain(3, 2), 982);
}

TEST_F(DrawingToolsTest, PaintBucketFillsTheConnectedTerrainOnThePress)
{
    // The plain column and row split the sea, so the press at (0, 0) reaches only the two by two
    // of sea at the top left.
    target = RecordingTarget(MapFromPicture({"~~.~~", "~~.~~", "...~~", "~~.~~"}));
    tool = EditTool::PaintBucket;
    tile = Tiles::Wood;
    Press(8, 8);
    EXPECT_EQ(TerrainPicture(target.map), (Picture{"ww.~~", "ww.~~", "...~~", "~~.~~"}));
    EXPECT_EQ(target.undoSnapshots.size(), 1u);
    EXPECT_GE(target.repaints, 1);
    // The fill happened on the press, and the release adds no second undo step.
    Release(8, 8);
    EXPECT_EQ(target.undoSnapshots.size(), 1u);

    // A unit goes onto every cell of the area where it may stand: a tank
    // drives on the plain, not in the sea.
    tile = 501;
    // The press at cell (2, 0) lands on the plain. Six tanks in all match the six plain cells
    // joined to it: (2, 0), (2, 1), (0, 2) to (2, 2), and (2, 3).
    Press(40, 8);
    Release(40, 8);
    int tanks = 0;
    for (int x = 0; x < 5; ++x)
        for (int y = 0; y < 4; ++y)
            tanks += target.map.GetUnit(x, y) == 501;
    EXPECT_EQ(tanks, 6);
    EXPECT_EQ(target.map.GetUnit(3, 0), NoUnit);
}

// Runs the fill two ways on equal starting maps: FillArea at once into batch, and PlaceTile on
// each cell of the flooded area into single. Every cell's terrain, display and unit must then
// agree between the two.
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
    // The mixed map is pressed at (3, 1), on the plain, with a tank on (4, 4) inside that plain
    // area.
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
        // The area is collected once, on the unchanged start map, so the placements cover the
        // cells the fill was pressed on even as those placements change the map.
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
        // The fill must change the map; otherwise equal results would prove nothing.
        EXPECT_NE(TerrainPicture(batch.map), TerrainPicture(start)) << fill.GetValue();
        // One redraw for the whole fill, covering all that the placements
        // one by one asked to redraw.
        ASSERT_EQ(batch.cells.size(), 1u) << fill.GetValue();
        // Each of single's redraw rectangles must lie inside the batch's one rectangle.
        const CellRect all = batch.cells.front();
        for (const CellRect& r : single.cells) {
            EXPECT_TRUE(r.x >= all.x && r.y >= all.y && r.x + r.width <= all.x + all.width &&
                        r.y + r.height <= all.y + all.height)
                << fill.GetValue() << ": " << r.x << "," << r.y << " " << r.width << "x"
                << r.height;
        }
    }
}

} // namespace
