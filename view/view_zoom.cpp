#include "view/view_zoom.h"

#include <algorithm>

namespace {

int FloorDiv(long long a, long long b)
{
    return static_cast<int>(a >= 0 ? a / b : -((-a + b - 1) / b));
}

int CeilDiv(long long a, long long b)
{
    return -FloorDiv(-a, b);
}

constexpr int CellSize = 16;

} // namespace

int MapOfView(int view, int zoom)
{
    return FloorDiv(static_cast<long long>(view) * 100, zoom);
}

int ViewOfMap(int map, int zoom)
{
    return CeilDiv(static_cast<long long>(map) * zoom, 100);
}

wxRect MapRectOfView(const wxRect& view, int zoom)
{
    const int left = MapOfView(view.x, zoom);
    const int top = MapOfView(view.y, zoom);
    const int right = CeilDiv(static_cast<long long>(view.x + view.width) * 100, zoom);
    const int bottom = CeilDiv(static_cast<long long>(view.y + view.height) * 100, zoom);
    return wxRect(left, top, right - left, bottom - top);
}

wxRect ViewRectOfMap(const wxRect& map, int zoom)
{
    const int left = FloorDiv(static_cast<long long>(map.x) * zoom, 100);
    const int top = FloorDiv(static_cast<long long>(map.y) * zoom, 100);
    const int right = ViewOfMap(map.x + map.width, zoom);
    const int bottom = ViewOfMap(map.y + map.height, zoom);
    return wxRect(left, top, right - left, bottom - top);
}

void ScaleIntoView(const PixelBuffer& picture, int zoom, const wxRect& view, PixelBuffer& out)
{
    out.Reset(view.x, view.y, view.width, view.height);
    auto at = [&](int x, int y) {
        return picture.rgb[static_cast<std::size_t>(y - picture.originY) * picture.width +
                           (x - picture.originX)];
    };
    if (zoom == 50) {
        for (int j = 0; j < view.height; ++j) {
            uint32_t* row = out.rgb.data() + static_cast<std::size_t>(j) * out.width;
            const int y = 2 * (view.y + j);
            for (int i = 0; i < view.width; ++i) {
                const int x = 2 * (view.x + i);
                const uint32_t a = at(x, y), b = at(x + 1, y), c = at(x, y + 1),
                               d = at(x + 1, y + 1);
                uint32_t mixed = 0;
                for (int shift = 0; shift <= 16; shift += 8) {
                    const uint32_t sum = ((a >> shift) & 0xFF) + ((b >> shift) & 0xFF) +
                                         ((c >> shift) & 0xFF) + ((d >> shift) & 0xFF);
                    mixed |= ((sum + 2) / 4) << shift;
                }
                row[i] = mixed;
            }
        }
        return;
    }
    const int factor = zoom / 100;
    for (int j = 0; j < view.height; ++j) {
        uint32_t* row = out.rgb.data() + static_cast<std::size_t>(j) * out.width;
        const int y = FloorDiv(view.y + j, factor);
        const uint32_t* from = picture.rgb.data() +
                               static_cast<std::size_t>(y - picture.originY) * picture.width -
                               picture.originX;
        // Runs of whole map pixels, each written factor times.
        int i = 0;
        while (i < view.width) {
            const int x = FloorDiv(view.x + i, factor);
            const int end = std::min(view.width, (x + 1) * factor - view.x);
            std::fill(row + i, row + end, from[x]);
            i = end;
        }
    }
}

void DrawGridLines(PixelBuffer& out, int zoom)
{
    const int cell = CellSize * zoom / 100;
    auto onLine = [cell](int v) { return v % cell == 0; };
    for (int j = 0; j < out.height; ++j) {
        uint32_t* row = out.rgb.data() + static_cast<std::size_t>(j) * out.width;
        if (onLine(out.originY + j)) {
            std::fill(row, row + out.width, GridColour);
            continue;
        }
        const int first = (cell - out.originX % cell) % cell;
        for (int i = first; i < out.width; i += cell)
            row[i] = GridColour;
    }
}
