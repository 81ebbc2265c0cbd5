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

// The window icon at a size of 16, 32 or 48 pixels.
Pixmap DrawWindowIcon(int size);
