#pragma once

#include <cstdint>
#include <vector>

// Pixels as 0x00RRGGBB, row by row.
struct RgbPixels
{
    int width = 0;
    int height = 0;
    std::vector<uint32_t> rgb;
};

// Decodes an XPM array in the plain form our art generator writes: colours
// as #RRGGBB, one or two characters per pixel, read through a lookup table
// (the compiled-in sheets are large). Anything else gives an empty result.
RgbPixels DecodeXpm(const char* const* xpm);
