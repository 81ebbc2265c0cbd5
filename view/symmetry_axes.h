#pragma once

#include "edit/symmetry.h"

#include <wx/gdicmn.h>

#include <vector>

class wxDC;

// The axes of the drawing's symmetry as the view shows them: a line down the
// middle of the map for the left-right mirror, across it for the top-bottom
// mirror, and both for the modes of four quarters and the half turn (whose
// centre is where they cross). Each is a light line one window pixel wide
// between two dark ones, so that it reads on every tileset, at any zoom. They
// are drawn over the map and its previews when the view paints, never into
// its kept picture, and the drawn cursor goes over them.

// The light lines, in view pixels, over a map of width x height cells at a
// zoom; none under SymmetryMode::None.
std::vector<wxRect> SymmetryAxisLines(SymmetryMode mode, int width, int height, int zoom);

// The colours of the lines and their edges.
extern const wxColour AxisLight;
extern const wxColour AxisDark;

// Draws the axes on a DC that draws in view pixels (a prepared one).
void DrawSymmetryAxes(wxDC& dc, SymmetryMode mode, int width, int height, int zoom);
