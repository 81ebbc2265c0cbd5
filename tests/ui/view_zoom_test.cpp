#include "view/view_zoom.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace {

// A picture of the map pixels a view rectangle shows, every pixel different
// and the brightest channels often at 255, so that a rounding or a carry from
// one channel into the next shows.
PixelBuffer PictureFor(const wxRect& view, int zoom)
{
    const wxRect area = MapRectOfView(view, zoom);
    PixelBuffer picture;
    picture.Reset(area.x, area.y, area.width, area.height);
    uint32_t state = 12345;
    for (uint32_t& pixel : picture.rgb) {
        state = state * 1103515245u + 12345u;
        pixel = (state >> 8) & 0xFFFFFF;
        if ((state >> 4) % 3 == 0)
            pixel |= 0xFF00FF;
        if ((state >> 6) % 3 == 0)
            pixel |= 0x00FF00;
    }
    return picture;
}

uint32_t At(const PixelBuffer& picture, int x, int y)
{
    return picture
        .rgb[static_cast<std::size_t>(y - picture.originY) * picture.width + (x - picture.originX)];
}

// What a view pixel shows, worked out the slow way.
uint32_t Expected(const PixelBuffer& picture, int zoom, int u, int v)
{
    if (zoom != 50) {
        const int factor = zoom / 100;
        return At(picture, u / factor, v / factor);
    }
    uint32_t mixed = 0;
    for (int shift = 0; shift <= 16; shift += 8) {
        uint32_t sum = 0;
        for (const auto& [dx, dy] : {std::pair{0, 0}, {1, 0}, {0, 1}, {1, 1}})
            sum += (At(picture, 2 * u + dx, 2 * v + dy) >> shift) & 0xFF;
        mixed |= ((sum + 2) / 4) << shift;
    }
    return mixed;
}

TEST(ViewZoomTest, ScalingGivesEachViewPixelItsMapPixelOrTheRoundedAverage)
{
    const struct
    {
        int zoom;
        wxRect view;
    } cases[] = {
        {50, wxRect(0, 0, 40, 30)},
        {50, wxRect(37, 11, 23, 9)},
        {200, wxRect(0, 0, 41, 17)},
        {200, wxRect(7, 3, 40, 16)}, // starts and ends halfway through a map pixel
        {300, wxRect(4, 8, 29, 13)},
        {300, wxRect(5, 5, 1, 1)},
        {400, wxRect(1, 2, 2, 9)}, // narrower than one map pixel
        {400, wxRect(402, 199, 77, 31)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.zoom << " % at " << c.view.x << "," << c.view.y << " "
                                        << c.view.width << "x" << c.view.height);
        const PixelBuffer picture = PictureFor(c.view, c.zoom);
        PixelBuffer out;
        ScaleIntoView(picture, c.zoom, c.view, out);
        ASSERT_EQ(out.originX, c.view.x);
        ASSERT_EQ(out.originY, c.view.y);
        ASSERT_EQ(out.width, c.view.width);
        ASSERT_EQ(out.height, c.view.height);
        int wrong = 0;
        for (int j = 0; j < out.height; ++j)
            for (int i = 0; i < out.width; ++i)
                wrong += out.rgb[static_cast<std::size_t>(j) * out.width + i] !=
                         Expected(picture, c.zoom, c.view.x + i, c.view.y + j);
        EXPECT_EQ(wrong, 0);
    }
}

} // namespace
