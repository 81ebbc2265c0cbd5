/*
 * Turns pointer gestures and pairs of cells into the sets of cells a Line, Square or Filled Square
 * covers. ShapeCells works from the gesture's map pixels, and ShapeCellsBetween starts from cells
 * and runs a line between their middle pixels. Both return CellSets, so a cell reached twice is
 * kept once and the cells come out column by column.
 */
#include "edit/cell_shapes.h"

#include "model/cell_size.h"

#include <algorithm>

int CellOfPixel(int pixel)
{
    return pixel / CellSize; // toward zero
}

CellSet LineCells(int startX, int startY, int endX, int endY)
{
    CellSet cells;
    // Two passes: one steps through every pixel column and takes the row from the slope, the other
    // steps through every pixel row, so neither a steep nor a shallow line skips a cell. When both
    // deltas are zero neither pass runs and the set stays empty.
    const int dx = endX - startX, dy = endY - startY;
    if (dx != 0) {
        const int step = dx > 0 ? 1 : -1;
        for (int p = startX;; p += step) {
            // The offset along the other axis, truncated toward zero: from (0,0) to (10,5), p = 3
            // gives 3 / 10 * 5 = 1.5, so t = 1.
            const int t = static_cast<int>(static_cast<double>(p - startX) / dx * dy);
            cells.insert({CellOfPixel(p), CellOfPixel(startY + t)});
            // The test comes after the insert so the end pixel is included; a loop condition would
            // stop one pixel short of it.
            if (p == endX)
                break;
        }
    }
    if (dy != 0) {
        const int step = dy > 0 ? 1 : -1;
        for (int q = startY;; q += step) {
            const int t = static_cast<int>(static_cast<double>(q - startY) / dy * dx);
            cells.insert({CellOfPixel(startX + t), CellOfPixel(q)});
            if (q == endY)
                break;
        }
    }
    return cells;
}

CellSet SquareCells(Cell a, Cell b)
{
    CellSet cells;
    // Top and bottom edges, then left and right; the set absorbs the corners both loops add, and a
    // rectangle one cell wide comes out as a plain line.
    for (int x = std::min(a.x, b.x); x <= std::max(a.x, b.x); ++x) {
        cells.insert({x, a.y});
        cells.insert({x, b.y});
    }
    for (int y = std::min(a.y, b.y); y <= std::max(a.y, b.y); ++y) {
        cells.insert({a.x, y});
        cells.insert({b.x, y});
    }
    return cells;
}

CellSet FilledSquareCells(Cell a, Cell b)
{
    CellSet cells;
    for (int x = std::min(a.x, b.x); x <= std::max(a.x, b.x); ++x)
        for (int y = std::min(a.y, b.y); y <= std::max(a.y, b.y); ++y)
            cells.insert({x, y});
    return cells;
}

CellSet ShapeCells(EditTool tool, int startX, int startY, int endX, int endY)
{
    // Corners in cells for the rectangles; the line keeps the raw pixels so it follows the pointer
    // within its cells.
    const Cell a{CellOfPixel(startX), CellOfPixel(startY)};
    const Cell b{CellOfPixel(endX), CellOfPixel(endY)};
    switch (tool) {
    case EditTool::Line:
        return LineCells(startX, startY, endX, endY);
    case EditTool::Square:
        return SquareCells(a, b);
    case EditTool::FilledSquare:
        return FilledSquareCells(a, b);
    default:
        return {};
    }
}

CellSet ShapeCellsBetween(EditTool tool, Cell from, Cell to)
{
    const int half = CellSize / 2;
    switch (tool) {
    case EditTool::Line:
        // The same cell would give equal middle pixels, which LineCells turns into an empty set,
        // so the cell is returned directly.
        if (from == to)
            return CellSet{from};
        return LineCells(CellSize * from.x + half, CellSize * from.y + half, CellSize * to.x + half,
                         CellSize * to.y + half);
    case EditTool::Square:
        return SquareCells(from, to);
    case EditTool::FilledSquare:
        return FilledSquareCells(from, to);
    default:
        return {};
    }
}
