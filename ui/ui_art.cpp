/*
 * Builds the toolbar and window pictures, each paired with a double made by nearest-neighbour
 * scaling so a screen scaled twice keeps hard pixel edges. The window bundle ends up with 16, 32
 * (the drawn one), 48, 64 and 96 pixel icons.
 */
#include "ui/ui_art.h"

#include "art/window_icon_16.xpm"
#include "art/window_icon_32.xpm"
#include "art/window_icon_48.xpm"

#include <wx/icon.h>

namespace {

wxImage Doubled(const wxImage& image)
{
    // Nearest quality repeats each pixel into a 2 x 2 block; a 16 x 15 icon becomes 32 x 30.
    return image.Scale(image.GetWidth() * 2, image.GetHeight() * 2, wxIMAGE_QUALITY_NEAREST);
}

} // namespace

wxBitmapBundle WithDoubleSize(const wxBitmap& bitmap)
{
    wxBitmap doubled(Doubled(bitmap.ConvertToImage()));
    return wxBitmapBundle::FromBitmaps(bitmap, doubled);
}

wxBitmapBundle ToolIcon(const char* const* xpm)
{
    return WithDoubleSize(xpm ? wxBitmap(xpm) : wxBitmap(16, 15));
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
