#include "ui/ui_art.h"

#include "ui/command_table.h"

#include "art/tool_copy.xpm"
#include "art/tool_cut.xpm"
#include "art/tool_filled_square.xpm"
#include "art/tool_line.xpm"
#include "art/tool_new.xpm"
#include "art/tool_open.xpm"
#include "art/tool_paint_bucket.xpm"
#include "art/tool_paste.xpm"
#include "art/tool_pencil.xpm"
#include "art/tool_redo.xpm"
#include "art/tool_save.xpm"
#include "art/tool_selection.xpm"
#include "art/tool_square.xpm"
#include "art/tool_undo.xpm"
#include "art/window_icon_16.xpm"
#include "art/window_icon_32.xpm"
#include "art/window_icon_48.xpm"

#include <wx/icon.h>

namespace {

wxImage Doubled(const wxImage& image)
{
    return image.Scale(image.GetWidth() * 2, image.GetHeight() * 2, wxIMAGE_QUALITY_NEAREST);
}

} // namespace

wxBitmapBundle WithDoubleSize(const wxBitmap& bitmap)
{
    wxBitmap doubled(Doubled(bitmap.ConvertToImage()));
    return wxBitmapBundle::FromBitmaps(bitmap, doubled);
}

wxBitmapBundle ToolIcon(int commandId)
{
    struct Entry
    {
        int id;
        const char* const* xpm;
    };
    static const Entry icons[] = {
        {wxID_NEW, tool_new_xpm},
        {wxID_OPEN, tool_open_xpm},
        {wxID_SAVE, tool_save_xpm},
        {wxID_CUT, tool_cut_xpm},
        {wxID_COPY, tool_copy_xpm},
        {wxID_PASTE, tool_paste_xpm},
        {wxID_UNDO, tool_undo_xpm},
        {wxID_REDO, tool_redo_xpm},
        {CommandId::Pencil, tool_pencil_xpm},
        {CommandId::Line, tool_line_xpm},
        {CommandId::Square, tool_square_xpm},
        {CommandId::FilledSquare, tool_filled_square_xpm},
        {CommandId::PaintBucket, tool_paint_bucket_xpm},
        {CommandId::SelectionTool, tool_selection_xpm},
    };
    for (const Entry& icon : icons)
        if (icon.id == commandId)
            return WithDoubleSize(wxBitmap(icon.xpm));
    return WithDoubleSize(wxBitmap(16, 15));
}

wxIconBundle WindowIcons()
{
    wxIconBundle icons;
    for (const char* const* xpm : {window_icon_16_xpm, window_icon_32_xpm, window_icon_48_xpm}) {
        const wxImage image(xpm);
        wxIcon icon, doubled;
        icon.CopyFromBitmap(wxBitmap(image));
        doubled.CopyFromBitmap(wxBitmap(Doubled(image)));
        icons.AddIcon(icon);
        // 32 comes from the drawn 32, not the doubled 16.
        if (doubled.GetWidth() != 32)
            icons.AddIcon(doubled);
    }
    return icons;
}
