/*
 * Converts between view pixels and map pixels at a zoom given in percent, and scales a map picture
 * into a buffer of view pixels. FloorDiv and CeilDiv round toward minus and plus infinity, even
 * for negative coordinates. With that rounding, converted rectangles always cover every pixel they
 * partly touch. ScaleIntoView needs a picture covering MapRectOfView of the view, so that
 * ScaleRow's final part run has a map pixel to read. DrawGridLines then marks cell edges in the
 * scaled buffer.
 */
#include "view/view_zoom.h"

#include "model/cell_size.h"

#include <algorithm>
#include <cstring>

namespace {

int FloorDiv(long long a, long long b)
{
    // b must be positive. Plain division gives -1 / 2 = 0, but this branch gives -((1 + 1) / 2) =
    // -1.
    return static_cast<int>(a >= 0 ? a / b : -((-a + b - 1) / b));
}

int CeilDiv(long long a, long long b)
{
    // CeilDiv(5, 2) = -FloorDiv(-5, 2) = -(-3) = 3.
    return -FloorDiv(-a, b);
}

} // namespace

int MapOfView(int view, int zoom)
{
    // At zoom 200, view 7 gives 700 / 200 = 3, and view -1 gives -1. The long long keeps the
    // product by 100 from overflowing.
    return FloorDiv(static_cast<long long>(view) * 100, zoom);
}

int ViewOfMap(int map, int zoom)
{
    // At zoom 50, map 3 gives ceil(150 / 100) = 2; at zoom 200 it gives 6.
    return CeilDiv(static_cast<long long>(map) * zoom, 100);
}

wxRect MapRectOfView(const wxRect& view, int zoom)
{
    const int left = MapOfView(view.x, zoom);
    const int top = MapOfView(view.y, zoom);
    // The right edge rounds up, so a partly shown map pixel is included. At zoom 200, view x 1 and
    // width 2 give left 0 and right ceil(300 / 200) = 2.
    const int right = CeilDiv(static_cast<long long>(view.x + view.width) * 100, zoom);
    const int bottom = CeilDiv(static_cast<long long>(view.y + view.height) * 100, zoom);
    return wxRect(left, top, right - left, bottom - top);
}

wxRect ViewRectOfMap(const wxRect& map, int zoom)
{
    // The left edge rounds down and the right edge up. At zoom 50, map x 1 and width 2 give view 0
    // to 2.
    const int left = FloorDiv(static_cast<long long>(map.x) * zoom, 100);
    const int top = FloorDiv(static_cast<long long>(map.y) * zoom, 100);
    const int right = ViewOfMap(map.x + map.width, zoom);
    const int bottom = ViewOfMap(map.y + map.height, zoom);
    return wxRect(left, top, right - left, bottom - top);
}

namespace {

// Row y of a picture, from map pixel x on.
const uint32_t* PictureRow(const PixelBuffer& picture, int x, int y)
{
    // The picture's first pixel is map pixel (originX, originY), and x and y must lie within the
    // picture.
    return picture.rgb.data() + static_cast<std::size_t>(y - picture.originY) * picture.width +
           (x - picture.originX);
}

uint32_t* BufferRow(PixelBuffer& buffer, int j)
{
    return buffer.rgb.data() + static_cast<std::size_t>(j) * buffer.width;
}

// Each of count map pixels written Factor times.
template <int Factor> void RepeatPixels(const uint32_t* from, uint32_t* out, int count)
{
    for (int x = 0; x < count; ++x)
        for (int k = 0; k < Factor; ++k)
            out[x * Factor + k] = from[x];
}

// One view row at an integer zoom, starting at view pixel viewX, from the map
// row `from` whose first pixel is the one under viewX: a part run where the
// row starts inside a map pixel, whole runs, a part run at the end.
void ScaleRow(const uint32_t* from, int factor, int viewX, uint32_t* out, int width)
{
    // i counts the view pixels left in the map pixel under viewX. With factor 3 and viewX 7, the
    // offset is 7 - 6 = 1, so i = 2. With viewX -1, the offset is -1 + 3 = 2, so i = 1.
    int i = std::min(width, factor - (viewX - FloorDiv(viewX, factor) * factor));
    std::fill(out, out + i, from[0]);
    const int whole = (width - i) / factor;
    switch (factor) {
    case 2:
        RepeatPixels<2>(from + 1, out + i, whole);
        break;
    case 3:
        RepeatPixels<3>(from + 1, out + i, whole);
        break;
    case 4:
        RepeatPixels<4>(from + 1, out + i, whole);
        break;
    // Any factor other than 2, 3 or 4, including 1, is filled run by run.
    default:
        for (int n = 0; n < whole; ++n)
            std::fill(out + i + n * factor, out + i + (n + 1) * factor, from[1 + n]);
    }
    i += whole * factor;
    if (i < width)
        std::fill(out + i, out + width, from[1 + whole]);
}

} // namespace

void ScaleIntoView(const PixelBuffer& picture, int zoom, const wxRect& view, PixelBuffer& out)
{
    out.Resize(view.x, view.y, view.width, view.height);
    if (out.width == 0 || out.height == 0)
        return;
    // factor must be at least 1, which holds only for zoom 100 or more.
    const int factor = zoom / 100;
    const std::size_t rowBytes = static_cast<std::size_t>(view.width) * sizeof(uint32_t);
    int lastY = 0;
    for (int j = 0; j < view.height; ++j) {
        const int y = FloorDiv(view.y + j, factor);
        uint32_t* row = BufferRow(out, j);
        // The rows that show the same map row are copies of its first.
        if (j > 0 && y == lastY)
            std::memcpy(row, row - out.width, rowBytes);
        else
            ScaleRow(PictureRow(picture, FloorDiv(view.x, factor), y), factor, view.x, row,
                     view.width);
        lastY = y;
    }
}

void DrawGridLines(PixelBuffer& out, int zoom, int mapRight, int mapBottom)
{
    // cell is the width of one map cell in view pixels.
    const int cell = CellSize * zoom / 100;
    auto onLine = [cell](int v) { return v % cell == 0; };
    // The drawn width stops at the map's right edge and is clamped to 0 when the buffer starts
    // beyond it.
    const int width = std::max(0, std::min(out.width, mapRight - out.originX));
    const int height = std::max(0, std::min(out.height, mapBottom - out.originY));
    for (int j = 0; j < height; ++j) {
        uint32_t* row = out.rgb.data() + static_cast<std::size_t>(j) * out.width;
        if (onLine(out.originY + j)) {
            for (int i = 0; i < width; ++i)
                row[i] = GridPixel(row[i]);
            continue;
        }
        // This is the first buffer column that falls on a cell edge. With cell 40 and originX 100,
        // it is (40 - 20) % 40 = 20, which is view x 120. The outer % cell gives 0 when originX is
        // already on an edge.
        const int first = (cell - out.originX % cell) % cell;
        for (int i = first; i < width; i += cell)
            row[i] = GridPixel(row[i]);
    }
}
