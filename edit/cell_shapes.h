#pragma once

#include "edit/cell.h"
#include "edit/edit_tool.h"

// The cell under a map pixel, for one coordinate: the pixel divided by the
// cell size, truncated toward zero. So the CellSize - 1 pixels just left of or
// above the map (a pointer dragged out of the view) fall in its first column
// or row, and only those further out in cells outside it. Every place that
// turns a pointer's pixel into a cell goes through here: the tools, the view
// and the status bar.
int CellOfPixel(int pixel);

// The cells a line from one map pixel to another passes through: one for
// every pixel column and every pixel row it crosses. Empty when both ends
// are the same pixel.
CellSet LineCells(int startX, int startY, int endX, int endY);
// The outline and the whole of the rectangle between two cells, either
// corner first.
CellSet SquareCells(Cell a, Cell b);
CellSet FilledSquareCells(Cell a, Cell b);

// The cells of a Line, Square or Filled Square gesture between two map
// pixels; empty for the other tools.
CellSet ShapeCells(EditTool tool, int startX, int startY, int endX, int endY);

// The cells of a Line, Square or Filled Square from one cell to another; the
// line runs from the middle of one cell to the middle of the other, and is
// that one cell when both are the same. Empty for the other tools.
CellSet ShapeCellsBetween(EditTool tool, Cell from, Cell to);
