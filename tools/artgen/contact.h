#pragma once

#include "art_set.h"

#include <string>

// Writes a picture as a binary PPM, transparent pixels over a grey checkerboard.
bool WritePpm(const Pixmap& p, const std::string& path);

// One PPM per family and tileset, enlarged twice, cells separated by a grid, each cell's id
// printed under it where the family has ids.
bool WriteContactSheets(const SheetSet& sheets, const std::string& folder);
