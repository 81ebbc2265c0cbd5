#pragma once

#include <wx/bitmap.h>
#include <wx/iconbndl.h>

// The toolbar icon of a command (16 x 15).
wxBitmap ToolIcon(int commandId);

// The window icon in its three sizes (16, 32 and 48 pixels).
wxIconBundle WindowIcons();
