#include "view/symmetry_axes.h"

#include "model/cell_size.h"
#include "view/view_zoom.h"

#include <wx/brush.h>
#include <wx/dc.h>
#include <wx/pen.h>

const wxColour AxisLight(255, 236, 150);
const wxColour AxisDark(24, 24, 24);

std::vector<wxRect> SymmetryAxisLines(SymmetryMode mode, int width, int height, int zoom)
{
    std::vector<wxRect> lines;
    if (mode == SymmetryMode::None)
        return lines;
    const int right = ViewOfMap(width * CellSize, zoom);
    const int bottom = ViewOfMap(height * CellSize, zoom);
    // The middle of the map: between two cells, or through the middle cell of
    // an odd side.
    if (mode != SymmetryMode::TopBottom)
        lines.emplace_back(ViewOfMap(width * CellSize / 2, zoom), 0, 1, bottom);
    if (mode != SymmetryMode::LeftRight)
        lines.emplace_back(0, ViewOfMap(height * CellSize / 2, zoom), right, 1);
    return lines;
}

void DrawSymmetryAxes(wxDC& dc, SymmetryMode mode, int width, int height, int zoom)
{
    const std::vector<wxRect> lines = SymmetryAxisLines(mode, width, height, zoom);
    if (lines.empty())
        return;
    // Filled rectangles land on whole pixels, where a line would be spread
    // over two by the toolkit's antialiasing.
    dc.SetPen(*wxTRANSPARENT_PEN);
    dc.SetBrush(wxBrush(AxisDark));
    for (const wxRect& line : lines)
        dc.DrawRectangle(line.width == 1 ? wxRect(line.x - 1, line.y, 3, line.height)
                                         : wxRect(line.x, line.y - 1, line.width, 3));
    dc.SetBrush(wxBrush(AxisLight));
    for (const wxRect& line : lines)
        dc.DrawRectangle(line);
    dc.SetBrush(wxNullBrush);
}
