/*
 * Checks how map pixels become cells, and which cells the shape tools cover between a press pixel
 * and a release pixel. ShapeCells returns a CellSet, and each case copies it into a vector to
 * compare it with a list written in x-then-y order, so the comparison also fixes the order in
 * which the set iterates.
 */
#include "edit/cell_shapes.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// As a vector, the set can be compared with the expected list, and gtest can print it when the two
// differ.
std::vector<Cell> Cells(const CellSet& set)
{
    return {set.begin(), set.end()};
}

// Divided by the cell size and truncated toward zero: the fifteen pixels just
// before the map belong to its first cell.
TEST(CellShapesTest, PixelsFallInTheirCells)
{
    // Each pair is a pixel and its cell: 47 / 16 truncates to 2, -31 / 16 truncates to -1, and
    // only -32 reaches -2.
    const int cases[][2] = {{0, 0},   {15, 0},   {16, 1},   {47, 2},   {-1, 0},
                            {-15, 0}, {-16, -1}, {-31, -1}, {-32, -2}, {-47, -2}};
    for (const auto& c : cases)
        EXPECT_EQ(CellOfPixel(c[0]), c[1]) << c[0];
}

TEST(CellShapesTest, ShapesBetweenTwoPixels)
{
    struct Case
    {
        const char* name;
        EditTool tool;
        int sx, sy, ex, ey;
        std::vector<Cell> cells;
    };
    // Pixels become cells first. Pixels 33 and 45 both fall in cell 2, so that line is the single
    // cell (2, 2), while a line from a pixel to itself covers no cell at all. The steep line runs
    // from cell (2, 0) to (0, 2) and covers five cells.
    const Case cases[] = {
        {"line on one pixel", EditTool::Line, 40, 40, 40, 40, {}},
        {"line inside one cell", EditTool::Line, 33, 33, 40, 45, {{2, 2}}},
        {"line along a row", EditTool::Line, 8, 8, 50, 8, {{0, 0}, {1, 0}, {2, 0}, {3, 0}}},
        {"line up a column", EditTool::Line, 8, 50, 8, 8, {{0, 0}, {0, 1}, {0, 2}, {0, 3}}},
        {"diagonal line", EditTool::Line, 0, 0, 47, 47, {{0, 0}, {1, 1}, {2, 2}}},
        {"steep line right to left",
         EditTool::Line,
         40,
         0,
         8,
         47,
         {{0, 2}, {1, 0}, {1, 1}, {1, 2}, {2, 0}}},
        {"one-cell square", EditTool::Square, 20, 20, 20, 20, {{1, 1}}},
        {"one-cell filled square", EditTool::FilledSquare, 20, 20, 30, 30, {{1, 1}}},
        {"square outline",
         EditTool::Square,
         40,
         40,
         0,
         0,
         {{0, 0}, {0, 1}, {0, 2}, {1, 0}, {1, 2}, {2, 0}, {2, 1}, {2, 2}}},
        {"filled square",
         EditTool::FilledSquare,
         0,
         0,
         20,
         40,
         {{0, 0}, {0, 1}, {0, 2}, {1, 0}, {1, 1}, {1, 2}}},
        {"no shape for the pencil", EditTool::Pencil, 0, 0, 40, 40, {}},
        // Dragged just above or left of the map: the first row or column.
        {"line ending above the map", EditTool::Line, 8, 8, 40, -7, {{0, 0}, {1, 0}, {2, 0}}},
        {"square ending left of and above the map",
         EditTool::Square,
         40,
         40,
         -7,
         -15,
         {{0, 0}, {0, 1}, {0, 2}, {1, 0}, {1, 2}, {2, 0}, {2, 1}, {2, 2}}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Cells(ShapeCells(c.tool, c.sx, c.sy, c.ex, c.ey)), c.cells) << c.name;
}

} // namespace
