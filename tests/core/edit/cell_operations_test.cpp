#include "edit/cell_operations.h"

#include "core/edit/recording_target.h"
#include "edit/gesture_driver.h"
#include "edit/map_document.h"
#include "edit/selection.h"
#include "model/cell_size.h"
#include "model/editor_config.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Picture = std::vector<std::string>;

class CellOperationsTest : public testing::Test
{
protected:
    void SetUp() override { TheEditorConfig() = EditorConfig{}; }
    void TearDown() override { TheEditorConfig() = EditorConfig{}; }
};

// A press in the middle of one cell, a move and the release in the middle of
// another, through the gesture driver as the map view sends them.
Map DrawnWithTheTool(const Map& start, EditTool tool, Cell from, Cell to, TileId tile)
{
    RecordingTarget target(start);
    Selection selection;
    GestureDriver driver(target, selection);
    driver.SelectTool(tool);
    const int half = CellSize / 2;
    const int fromX = from.x * CellSize + half, fromY = from.y * CellSize + half;
    const int toX = to.x * CellSize + half, toY = to.y * CellSize + half;
    PointerEvent event;
    event.tile = tile;
    event.x = event.lastX = fromX;
    event.y = event.lastY = fromY;
    event.pressed = event.leftDown = true;
    driver.Pointer(event);
    event.pressed = false;
    event.x = toX;
    event.y = toY;
    driver.Pointer(event);
    event.lastX = toX;
    event.lastY = toY;
    event.leftDown = false;
    event.released = true;
    driver.Pointer(event);
    EXPECT_EQ(target.undoSnapshots.size(), 1u);
    return target.map;
}

bool SameCells(const Map& a, const Map& b)
{
    for (int x = 0; x < a.GetWidth(); ++x)
        for (int y = 0; y < a.GetHeight(); ++y)
            if (a.GetTerrain(x, y) != b.GetTerrain(x, y) ||
                a.GetDisplay(x, y) != b.GetDisplay(x, y) || a.GetUnit(x, y) != b.GetUnit(x, y))
                return false;
    return true;
}

// What a script or a command asks of the document ends as the drawing tool's
// gesture between the same cells does, and is one undo step that undo takes
// back whole. Roads over rivers and next to each other make the repairs show.
TEST_F(CellOperationsTest, TheDocumentsCellEditsEndAsTheToolsGestures)
{
    const Map start = MapFromPicture({
        "~~~~~~~~",
        "~..rr..~",
        "~.v..w.~",
        "~.v..m.~",
        "~~~~~~~~",
    });
    const struct
    {
        EditTool tool;
        Cell from, to;
        TileId tile;
    } cases[] = {
        {EditTool::Line, {1, 1}, {6, 3}, Tiles::Road},
        {EditTool::Line, {6, 3}, {1, 0}, Tiles::Road},
        {EditTool::Square, {5, 3}, {1, 1}, Tiles::River},
        {EditTool::FilledSquare, {2, 1}, {6, 4}, Tiles::Wood},
        {EditTool::PaintBucket, {3, 2}, {3, 2}, Tiles::Mountain},
        {EditTool::PaintBucket, {0, 0}, {0, 0}, Tiles::Reef},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(static_cast<int>(c.tool)) + " from " +
                     std::to_string(c.from.x) + "," + std::to_string(c.from.y));
        const Map drawn = DrawnWithTheTool(start, c.tool, c.from, c.to, c.tile);
        ASSERT_FALSE(SameCells(drawn, start));

        MapDocument document{start};
        if (c.tool == EditTool::PaintBucket)
            document.BucketFill(c.from.x, c.from.y, c.tile);
        else
            document.PlaceShape(c.tool, c.from, c.to, c.tile, false, false);
        EXPECT_TRUE(SameCells(document.GetMap(), drawn));
        EXPECT_EQ(document.GetHistory().GetUndoStack().size(), 1u);
        ASSERT_TRUE(document.Undo());
        EXPECT_TRUE(SameCells(document.GetMap(), start));
    }
}

// Shapes between cells that lie outside the map take what lies inside; a
// line from a cell to itself is that cell.
TEST_F(CellOperationsTest, ShapesBetweenCellsKeepThePartInsideTheMap)
{
    const struct
    {
        EditTool tool;
        Cell from, to;
        Picture after;
    } cases[] = {
        {EditTool::FilledSquare, {-10000, 10000}, {10000, -10000}, {"....", "....", "...."}},
        {EditTool::FilledSquare, {9, 1}, {2, -5}, {"~~..", "~~..", "~~~~"}},
        {EditTool::FilledSquare, {4, 0}, {9, 9}, {"~~~~", "~~~~", "~~~~"}},
        {EditTool::Square, {-1, -1}, {1, 1}, {"~.~~", "..~~", "~~~~"}},
        {EditTool::Line, {2, 1}, {2, 1}, {"~~~~", "~~.~", "~~~~"}},
        {EditTool::Line, {-3, 1}, {5, 1}, {"~~~~", "....", "~~~~"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(static_cast<int>(c.tool)) + " from " +
                     std::to_string(c.from.x) + "," + std::to_string(c.from.y));
        MapDocument document{MapFromPicture({"~~~~", "~~~~", "~~~~"})};
        document.PlaceShape(c.tool, c.from, c.to, Tiles::Plain, false, false);
        EXPECT_EQ(TerrainPicture(document.GetMap()), c.after);
    }
}

} // namespace
