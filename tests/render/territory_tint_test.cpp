#include "render/territory_tint.h"

#include "map_picture.h"
#include "model/editor_config.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <set>

namespace {

// A map whose first row is reached by army 0, contested in its middle, and
// whose second row is sea.
FootReach StripReach()
{
    TheEditorConfig() = EditorConfig{};
    Map map = MapFromPicture({"...", "~~~"});
    map.SetTerrain(0, 0, Tiles::Property(0, PropertyColumn::HQ), false);
    map.SetTerrain(2, 0, Tiles::Property(1, PropertyColumn::HQ), false);
    return ReachOnFoot(map);
}

TEST(TerritoryTint, TintsEachPixelByItsOwnCellWhereverTheBufferLies)
{
    const FootReach reach = StripReach();
    // Buffers that start inside a cell and reach past the map, at full and half size.
    struct Case
    {
        int cellPixels, x, y, width, height;
    };
    const Case cases[] = {{16, 5, 3, 60, 40}, {8, 3, 0, 30, 20}, {16, 20, 0, 8, 16}};
    const std::uint32_t ground = 0x406080;
    for (const Case& c : cases) {
        PixelBuffer buffer;
        buffer.Reset(c.x, c.y, c.width, c.height, ground);
        TintTerritory(buffer, reach, c.cellPixels);
        for (int y = 0; y < c.height; ++y)
            for (int x = 0; x < c.width; ++x) {
                const int cellX = (c.x + x) / c.cellPixels, cellY = (c.y + y) / c.cellPixels;
                std::uint32_t tint = 0;
                const bool tinted = cellX < reach.width && cellY < reach.height &&
                                    TerritoryColour(reach.ArmiesAt(cellX, cellY), tint);
                const std::uint32_t got = buffer.rgb[static_cast<std::size_t>(y) * c.width + x];
                if (!tinted) {
                    ASSERT_EQ(got, ground) << c.x + x << "," << c.y + y;
                    continue;
                }
                // Each channel moves part of the way toward the tint.
                for (int shift = 0; shift <= 16; shift += 8) {
                    const int g = ground >> shift & 0xFF, t = tint >> shift & 0xFF,
                              v = got >> shift & 0xFF;
                    ASSERT_TRUE(g == t ? v == g : (v - g) * (t - g) > 0 && std::abs(t - v) > 0)
                        << c.x + x << "," << c.y + y;
                }
            }
    }
}

TEST(TerritoryTint, EachArmyAndATieHaveTheirOwnColour)
{
    std::set<std::uint32_t> colours;
    std::uint32_t colour = 0;
    for (int army = 0; army < BalanceArmies; ++army) {
        ASSERT_TRUE(TerritoryColour(static_cast<std::uint8_t>(1u << army), colour));
        colours.insert(colour);
    }
    ASSERT_TRUE(TerritoryColour(0x3, colour));
    std::uint32_t other = 0;
    ASSERT_TRUE(TerritoryColour(0x14, other));
    EXPECT_EQ(colour, other);
    colours.insert(colour);
    EXPECT_EQ(colours.size(), 6u);
    EXPECT_FALSE(TerritoryColour(0, colour));
}

// The view tints each part it composes: parts that split cells, overlap the buffer's edge or lie
// beyond it tint each pixel once, as the whole buffer tinted at once.
TEST(TerritoryTint, TintingAPartAtATimeEqualsTintingTheWhole)
{
    const FootReach reach = StripReach();
    PixelBuffer whole;
    whole.Reset(4, 2, 40, 28);
    for (std::size_t i = 0; i < whole.rgb.size(); ++i)
        whole.rgb[i] = static_cast<std::uint32_t>(i * 2654435761u) & 0xFFFFFF;
    PixelBuffer parts = whole;
    TintTerritory(whole, reach);
    const PixelRect split[] = {
        {4, 2, 13, 28}, {17, 2, 27, 9}, {17, 11, 40, 40}, {-10, -10, 5, 5}, {60, 0, 10, 10}};
    for (const PixelRect& part : split)
        TintTerritory(parts, reach, 16, part);
    EXPECT_EQ(parts.rgb, whole.rgb);
}

} // namespace
