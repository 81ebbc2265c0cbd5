#pragma once

#include "pixmap.h"

#include <string>

// How transparent pixels of a picture are written.
enum class XpmTransparency
{
    KeyColour, // as the white key colour; a separate mask says what is transparent
    None       // as the XPM colour "None"
};

// An XPM file holding `static const char* <name>[]`, with a colour table of exactly `colours`
// entries (unused distinct entries fill it up) and `charsPerPixel` characters per pixel. Throws
// std::runtime_error if the picture uses more colours than that. colours 0: as many as used.
std::string PictureXpm(const Pixmap& p, const std::string& name, int colours, int charsPerPixel,
                       XpmTransparency transparency);

// The mask of a picture: exactly white where the picture is transparent, black elsewhere.
std::string MaskXpm(const Pixmap& p, const std::string& name, int colours, int charsPerPixel);
