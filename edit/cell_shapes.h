#pragma once

#include "edit/cell.h"
#include "edit/edit_tool.h"

// The cell under a map pixel. Pixels left of or above the map (a pointer
// dragged out of the view) fall in cells outside it.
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
