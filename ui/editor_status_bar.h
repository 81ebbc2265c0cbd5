#pragma once

#include "edit/symmetry.h"

#include <wx/statusbr.h>

class Map;

// The main window's status bar: the map's title and author in the first field (where the
// menus and tools also show their help), the cell under the pointer in the second and the
// names of what lies on it in the third. While the drawing is symmetric a fourth field names
// the mode; without one the bar looks as it always did.
class EditorStatusBar : public wxStatusBar
{
public:
    EditorStatusBar(wxWindow* parent, wxWindowID id);

    void ShowMapTitle(const Map& map);
    // x and y count from 0; they are shown counting from 1.
    void ShowPointerPosition(const Map& map, int x, int y);
    void ClearPointerPosition();
    // None takes the symmetry's field away.
    void ShowSymmetry(SymmetryMode mode);

private:
    void SetFields(int count);
};
