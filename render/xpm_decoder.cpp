/*
 * Decodes a plain XPM string array into 0x00RRGGBB pixels. DecodePlainXpm reads the header, fills
 * a lookup table indexed by each colour's one- or two-character code, then maps every row's codes
 * through it. DecodeXpm turns any failure into an empty image, so a partly filled one is never
 * returned.
 */
#include "render/xpm_decoder.h"

#include <cstdio>
#include <cstring>
#include <vector>

namespace {

int HexDigit(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

int CodeOf(const char* p, int charsPerPixel)
{
    const int first = static_cast<unsigned char>(p[0]);
    // Two characters become first * 256 + second, within the 65536-entry table; "ab" gives 97 *
    // 256 + 98 = 24930.
    return charsPerPixel == 1 ? first : first * 256 + static_cast<unsigned char>(p[1]);
}

bool DecodePlainXpm(const char* const* xpm, RgbPixels& image)
{
    int width = 0, height = 0, colours = 0, charsPerPixel = 0;
    // The array must hold the header, colours table lines and height rows; the header's values
    // must come first in its string.
    if (std::sscanf(xpm[0], "%d %d %d %d", &width, &height, &colours, &charsPerPixel) != 4)
        return false;
    if (width <= 0 || height <= 0 || colours <= 0 || (charsPerPixel != 1 && charsPerPixel != 2))
        return false;

    // Colour table: "<code> c #RRGGBB".
    std::vector<int> table(charsPerPixel == 1 ? 256 : 65536, -1);
    for (int i = 0; i < colours; ++i) {
        const char* line = xpm[1 + i];
        // The code, " c #" and six hex digits need charsPerPixel + 10 characters; anything after
        // them is ignored.
        if (std::strlen(line) < static_cast<std::size_t>(charsPerPixel) + 10)
            return false;
        const char* spec = line + charsPerPixel;
        if (std::strncmp(spec, " c #", 4) != 0)
            return false;
        int rgb = 0;
        for (int d = 0; d < 6; ++d) {
            const int v = HexDigit(spec[4 + d]);
            if (v < 0)
                return false;
            rgb = rgb * 16 + v;
        }
        // A code listed twice keeps its last colour.
        table[CodeOf(line, charsPerPixel)] = rgb;
    }

    image.width = width;
    image.height = height;
    image.rgb.resize(static_cast<std::size_t>(width) * height);
    uint32_t* out = image.rgb.data();
    for (int y = 0; y < height; ++y) {
        const char* row = xpm[1 + colours + y];
        // Characters past the row's width are ignored.
        if (std::strlen(row) < static_cast<std::size_t>(width * charsPerPixel))
            return false;
        for (int x = 0; x < width; ++x) {
            const int rgb = table[CodeOf(row + x * charsPerPixel, charsPerPixel)];
            // A code missing from the table still holds -1 and fails the whole image.
            if (rgb < 0)
                return false;
            *out++ = static_cast<uint32_t>(rgb);
        }
    }
    return true;
}

} // namespace

RgbPixels DecodeXpm(const char* const* xpm)
{
    RgbPixels image;
    if (!DecodePlainXpm(xpm, image))
        return RgbPixels();
    return image;
}
