#pragma once

#include "edit/symmetry.h"

#include <wx/statusbr.h>
#include <wx/timer.h>

#include <vector>

class Map;

// The main window's status bar: the map's title and author in the first field (where the
// menus and tools also show their help), the cell under the pointer in the second and the
// names of what lies on it in the third. While the drawing is symmetric a fourth field names
// the mode; without one the bar looks as it always did. A notice takes the first field for a
// few seconds.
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

    // Shows the notice in place of the title for NoticeMilliseconds, the other fields giving it
    // their room so that it shows whole (a new title waits for it); then the fields come back,
    // and the title too unless something else has taken the field meanwhile.
    void ShowNotice(const wxString& text);
    // Puts the title back if the notice still shows (what the timer does).
    void EndNotice();
    static constexpr int NoticeMilliseconds = 8000;

private:
    void SetFields(int count);
    void GiveNoticeTheRoom();

    wxString title;
    wxString notice;
    wxTimer noticeTimer;
    // The fields' widths while a notice has their room.
    std::vector<int> keptWidths;
};
