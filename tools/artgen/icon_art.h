#pragma once

#include "pixmap.h"

#include <string>
#include <vector>

// A toolbar icon with the colour count and characters per pixel it is stored with.
struct ToolbarIcon
{
    std::string name;
    int colours;
    int charsPerPixel;
    Pixmap picture;
};

std::vector<ToolbarIcon> DrawToolbarIcons();

// The frame drawn behind the chosen palette cell, 23 x 23, opaque.
Pixmap DrawPaletteHighlight();

// The window icon, drawn for the size asked (16 pixels and up): the XPMs compiled in and the
// desktop's application icons.
Pixmap DrawWindowIcon(int size);

// The icon of a map file in a file manager: a sheet of paper with a small map on it.
Pixmap DrawMapFileIcon(int size);
