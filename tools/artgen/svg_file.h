#pragma once

#include "pixmap.h"

#include <string>

// The picture as an SVG file of square pixels, one unit each: every horizontal run of one colour
// is a rectangle, the runs of a colour make one path, and transparent pixels are left out. The
// edges are drawn crisp, so at the picture's own size it renders pixel for pixel as drawn.
std::string SvgFile(const Pixmap& p);
