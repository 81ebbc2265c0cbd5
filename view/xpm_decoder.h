#pragma once

#include <wx/image.h>

// Decodes an XPM array into an image. The compiled-in sheets are large and
// use two characters per pixel, which the toolkit's general decoder reads
// slowly; this one handles the plain form our art generator writes (colours
// as #RRGGBB, one or two characters per pixel) with a lookup table, and
// hands anything else to the toolkit.
wxImage DecodeXpm(const char* const* xpm);
