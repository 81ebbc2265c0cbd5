#pragma once

#include "edit/symmetry.h"
#include "model/cell_rect.h"

#include <wx/gdicmn.h>

#include <vector>

class Map;
class Selection;
class TileTarget;

// Where the images of a rectangle of cells lie under a symmetry, one
// rectangle for each image of the mode (none under None, or where the mode
// does not fit the map).
std::vector<CellRect> ImageRects(SymmetryMode mode, const CellRect& cells, int width, int height);

// The preview of a pasted part's images: what dropping it under the symmetry
// will place beyond it, each image cell's tile as ImageTile gives it (the
// floating part itself is in the view's picture already). Only the cells
// whose corner lies near mapArea (map pixels) are drawn, so that a paint
// never walks the whole of a large part; nothing unless the selection is a
// pasted part.
void DrawPastedImages(TileTarget& target, const wxRect& mapArea, const Map& map,
                      const Selection& selection, const DrawingSymmetry& symmetry);
