#pragma once

#include "render/map_painter.h"

#include <wx/gdicmn.h>

#include <cstdint>

// The map view's zoom: the picture is composed in map pixels and then shown
// with each map pixel as a square of zoom / 100 window pixels (zoom 100, 200,
// 300, 400), or with each 2 x 2 square of map pixels averaged into one (zoom
// 50). View pixels are window pixels before scrolling.

// The map pixel a view pixel shows, rounded down.
int MapOfView(int view, int zoom);
// The first view pixel at or after a map pixel's start.
int ViewOfMap(int map, int zoom);
// The map pixels a rectangle of view pixels shows, whole.
wxRect MapRectOfView(const wxRect& view, int zoom);
// The view pixels that show a rectangle of map pixels, whole.
wxRect ViewRectOfMap(const wxRect& map, int zoom);

// Fills out (resized to the view rectangle, its origin the rectangle's corner)
// from a picture in map pixels that covers MapRectOfView(view), at a zoom of
// whole map pixels (100, 200, 300, 400); the view composes 50 straight at
// half size.
void ScaleIntoView(const PixelBuffer& picture, int zoom, const wxRect& view, PixelBuffer& out);

// A pixel of the line drawn between cells when the grid is shown, over the
// picture's pixel `under`: that pixel darkened, or lightened where it is dark,
// so that the line shows on every tileset without hiding the cell's colour.
inline uint32_t GridPixel(uint32_t under)
{
    const uint32_t red = under >> 16 & 0xFF, green = under >> 8 & 0xFF, blue = under & 0xFF;
    if (2 * red + 5 * green + blue >= 8 * 80) {
        // Five eighths of each channel.
        return (red * 5 / 8) << 16 | (green * 5 / 8) << 8 | blue * 5 / 8;
    }
    // Three eighths of the way to white.
    return (red + (255 - red) * 3 / 8) << 16 | (green + (255 - green) * 3 / 8) << 8 |
           (blue + (255 - blue) * 3 / 8);
}

// Draws the grid into a buffer of view pixels: the first view pixel of every
// cell column and row, within the map's extent in view pixels (beyond it, where
// a map smaller than the view leaves the outside colour, there are no cells).
void DrawGridLines(PixelBuffer& out, int zoom, int mapRight, int mapBottom);
