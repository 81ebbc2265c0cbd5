#include "ui/editor_status_bar.h"

#include "model/map.h"
#include "model/tile_names.h"
#include "ui/command_table.h"
#include "ui/map_text.h"
#include "view/tile_name_text.h"

#include <algorithm>
#include <vector>

namespace {

// The names of what lies under the pointer: "terrain / unit".
wxString CellNames(const Map& map, int x, int y)
{
    if (x < 0 || y < 0 || x >= map.GetWidth() || y >= map.GetHeight())
        return wxString();
    wxString names = TranslatedTileName(TileName(map.GetTerrain(x, y)));
    const std::string unit = TileName(map.GetUnit(x, y));
    if (!unit.empty())
        names += " / " + TranslatedTileName(unit);
    return names;
}

wxString SymmetryText(SymmetryMode mode)
{
    return wxString::Format(_("Symmetry: %s"), SymmetryModeLabel(mode));
}

} // namespace

EditorStatusBar::EditorStatusBar(wxWindow* parent, wxWindowID id)
    : wxStatusBar(parent, id, 0, "statusBar"), noticeTimer(this)
{
    SetFields(3);
}

void EditorStatusBar::SetFields(int count)
{
    // The pointer field holds the widest position a map can have, with the field's margins;
    // the names field a long pair of names. The symmetry's field shares what is left with the
    // title, two fifths to the title's three, so that no field gets less than nothing on the narrow
    // window of a small map and the title keeps the larger part.
    const wxString longNames =
        TranslatedTileName("Broken seam") + " / " + TranslatedTileName("Pipe-bound unit, Veldane");
    const int widths[] = {count > 3 ? -3 : -1, std::max(80, GetTextExtent("X: 9999, Y: 9999").x + 16),
                          GetTextExtent(longNames).x + 16, -2};
    SetFieldsCount(count, widths);
    // A notice that shows keeps the room the other fields gave it.
    if (noticeTimer.IsRunning())
        GiveNoticeTheRoom();
}

void EditorStatusBar::ShowSymmetry(SymmetryMode mode)
{
    if (mode == SymmetryMode::None) {
        if (GetFieldsCount() > 3)
            SetFields(3);
        return;
    }
    if (GetFieldsCount() < 4)
        SetFields(4);
    SetStatusText(SymmetryText(mode), 3);
}

void EditorStatusBar::ShowMapTitle(const Map& map)
{
    title =
        wxString::Format(_("%s (by %s)"), MapTextToWx(map.GetName()), MapTextToWx(map.GetAuthor()));
    if (!noticeTimer.IsRunning())
        SetStatusText(title, 0);
}

void EditorStatusBar::ShowPointerPosition(const Map& map, int x, int y)
{
    SetStatusText(
        wxString::Format(_("X: %ld, Y: %ld"), static_cast<long>(x) + 1, static_cast<long>(y) + 1),
        1);
    SetStatusText(CellNames(map, x, y), 2);
}

void EditorStatusBar::ClearPointerPosition()
{
    SetStatusText(wxString(), 1);
    SetStatusText(wxString(), 2);
}

void EditorStatusBar::ShowNotice(const wxString& text)
{
    if (!noticeTimer.IsRunning())
        GiveNoticeTheRoom();
    notice = text;
    SetStatusText(notice, 0);
    noticeTimer.StartOnce(NoticeMilliseconds);
}

void EditorStatusBar::GiveNoticeTheRoom()
{
    // The other fields give the notice their room while it shows.
    keptWidths.clear();
    for (int field = 0; field < GetFieldsCount(); ++field)
        keptWidths.push_back(GetStatusWidth(field));
    std::vector<int> widths(keptWidths.size(), 0);
    widths[0] = -1;
    SetStatusWidths(static_cast<int>(widths.size()), widths.data());
}

void EditorStatusBar::EndNotice()
{
    noticeTimer.Stop();
    if (!keptWidths.empty() && static_cast<int>(keptWidths.size()) == GetFieldsCount())
        SetStatusWidths(static_cast<int>(keptWidths.size()), keptWidths.data());
    keptWidths.clear();
    if (!notice.empty() && GetStatusText(0) == notice)
        SetStatusText(title, 0);
    notice.clear();
}
