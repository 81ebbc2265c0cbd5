#pragma once

#include "pixmap.h"

#include <string>

// The picture as the bytes of an 8-bit RGBA PNG file, transparent pixels fully transparent.
// The encoder settings are fixed and no time stamp is written, so the same picture always
// gives the same bytes.
std::string PngFile(const Pixmap& p);
