#include "view/view_zoom.h"

#include "model/cell_size.h"
#include "render/sprite_pixels.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <set>

namespace {

// A picture of the map pixels a view rectangle shows, every pixel different.
PixelBuffer PictureFor(const wxRect& view, int zoom)
{
    const wxRect area = MapRectOfView(view, zoom);
    PixelBuffer picture;
    picture.Reset(area.x, area.y, area.width, area.height);
    uint32_t state = 12345;
    for (uint32_t& pixel : picture.rgb) {
        state = state * 1103515245u + 12345u;
        pixel = (state >> 8) & 0xFFFFFF;
    }
    return picture;
}

uint32_t At(const PixelBuffer& picture, int x, int y)
{
    return picture
        .rgb[static_cast<std::size_t>(y - picture.originY) * picture.width + (x - picture.originX)];
}

TEST(ViewZoomTest, ScalingGivesEachViewPixelItsMapPixel)
{
    const struct
    {
        int zoom;
        wxRect view;
    } cases[] = {
        {100, wxRect(3, 5, 20, 7)}, // the grid is drawn over an unzoomed copy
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
                wrong +=
                    out.rgb[static_cast<std::size_t>(j) * out.width + i] !=
                    At(picture, (c.view.x + i) / (c.zoom / 100), (c.view.y + j) / (c.zoom / 100));
        EXPECT_EQ(wrong, 0);
    }
}

// The grid is drawn over the picture: it must show over every colour the
// six tilesets use, yet stay light enough that the cell's colour reads through.
TEST(ViewZoomTest, TheGridShowsOverEveryTilesetColourWithoutHidingIt)
{
    const SpritePixels sprites;
    std::set<uint32_t> colours{0x000000, 0xFFFFFF, 0xFF00FF};
    for (int tileset = 0; tileset < 6; ++tileset)
        for (int family = 0; family < 5; ++family)
            for (const uint32_t argb : sprites.GetSheet(family, tileset).argb)
                if (argb >> 24)
                    colours.insert(argb & 0xFFFFFF);
    ASSERT_GT(colours.size(), 100u);
    auto luma = [](uint32_t rgb) {
        return (2 * static_cast<int>(rgb >> 16 & 0xFF) + 5 * static_cast<int>(rgb >> 8 & 0xFF) +
                static_cast<int>(rgb & 0xFF)) /
               8;
    };
    int unseen = 0, heavy = 0;
    for (const uint32_t under : colours) {
        const uint32_t line = GridPixel(under);
        unseen += std::abs(luma(line) - luma(under)) < 24;
        for (int shift = 0; shift <= 16; shift += 8)
            heavy += std::abs(static_cast<int>(line >> shift & 0xFF) -
                              static_cast<int>(under >> shift & 0xFF)) > 96;
    }
    EXPECT_EQ(unseen, 0);
    EXPECT_EQ(heavy, 0);
}

// Lines fall on the first view pixel of each cell, and only where the map is:
// a map smaller than the view leaves the outside colour beyond it unlined.
TEST(ViewZoomTest, GridLinesStopAtTheMapsEdge)
{
    const struct
    {
        int zoom, originX, originY, mapRight, mapBottom;
    } cases[] = {
        {200, 5, 3, 50, 40},   // the map ends inside the buffer
        {50, 0, 0, 400, 300},  // the map is larger than the buffer
        {100, 90, 70, 64, 48}, // the buffer lies wholly beyond the map
    };
    constexpr uint32_t Colour = 0x406080;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.zoom);
        PixelBuffer out;
        out.Reset(c.originX, c.originY, 40, 30, Colour);
        DrawGridLines(out, c.zoom, c.mapRight, c.mapBottom);
        const int cell = CellSize * c.zoom / 100;
        int wrong = 0;
        for (int j = 0; j < out.height; ++j) {
            for (int i = 0; i < out.width; ++i) {
                const int x = c.originX + i, y = c.originY + j;
                const bool line =
                    x < c.mapRight && y < c.mapBottom && (x % cell == 0 || y % cell == 0);
                wrong += out.rgb[static_cast<std::size_t>(j) * out.width + i] !=
                         (line ? GridPixel(Colour) : Colour);
            }
        }
        EXPECT_EQ(wrong, 0);
    }
}

} // namespace
