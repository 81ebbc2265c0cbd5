#pragma once

#include <wx/bitmap.h>
#include <wx/bmpbndl.h>
#include <wx/iconbndl.h>

// A picture and its double, each pixel a 2 x 2 block: the form a screen
// scaled twice shows, with the same hard edges.
wxBitmapBundle WithDoubleSize(const wxBitmap& bitmap);

// A toolbar icon (16 x 15) drawn as XPM, with its double; none gives a blank one.
wxBitmapBundle ToolIcon(const char* const* xpm);

// The window icon in its three sizes (16, 32 and 48 pixels) and their
// doubles (32, 64 and 96).
wxIconBundle WindowIcons();
