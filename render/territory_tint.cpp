#include "render/territory_tint.h"

#include <algorithm>
#include <cstddef>

namespace {

// How much of the tint a pixel takes, out of 256: light enough for the tiles
// to read through, strong enough to tell the armies apart at 16 pixels.
constexpr std::uint32_t TintWeight = 112;

// Brighter than the armies' own ramps, so that a tint shows on the dark
// tiles too; the darkest army keeps a dark tint of its own.
constexpr std::uint32_t ArmyTints[BalanceArmies] = {0xE8202C, 0x00C0C8, 0xFFB000, 0x7030FF,
                                                    0x181820};
constexpr std::uint32_t ContestedTint = 0xE8E8E8;

std::uint32_t Blend(std::uint32_t pixel, std::uint32_t tint)
{
    std::uint32_t out = 0;
    for (int shift = 0; shift <= 16; shift += 8) {
        const std::uint32_t p = pixel >> shift & 0xFF, t = tint >> shift & 0xFF;
        out |= ((p * (256 - TintWeight) + t * TintWeight) >> 8) << shift;
    }
    return out;
}

} // namespace

bool TerritoryColour(std::uint8_t armies, std::uint32_t& colour)
{
    if (armies == 0)
        return false;
    colour = ContestedTint;
    for (int army = 0; army < BalanceArmies; ++army)
        if (armies == 1u << army)
            colour = ArmyTints[army];
    return true;
}

void TintTerritory(PixelBuffer& buffer, const FootReach& reach, int cellPixels)
{
    TintTerritory(buffer, reach, cellPixels,
                  PixelRect{buffer.originX, buffer.originY, buffer.width, buffer.height});
}

void TintTerritory(PixelBuffer& buffer, const FootReach& reach, int cellPixels,
                   const PixelRect& area)
{
    if (cellPixels <= 0 || buffer.width <= 0 || buffer.height <= 0)
        return;
    const int left = std::max({buffer.originX, area.x, 0});
    const int top = std::max({buffer.originY, area.y, 0});
    const int right =
        std::min({buffer.originX + buffer.width, area.x + area.width, reach.width * cellPixels});
    const int bottom =
        std::min({buffer.originY + buffer.height, area.y + area.height, reach.height * cellPixels});
    for (int y = top; y < bottom; ++y) {
        std::uint32_t* row =
            buffer.rgb.data() + static_cast<std::size_t>(y - buffer.originY) * buffer.width;
        const int cellY = y / cellPixels;
        for (int x = left; x < right;) {
            const int cellX = x / cellPixels;
            const int end = std::min(right, (cellX + 1) * cellPixels);
            std::uint32_t tint = 0;
            if (TerritoryColour(reach.ArmiesAt(cellX, cellY), tint))
                for (; x < end; ++x)
                    row[x - buffer.originX] = Blend(row[x - buffer.originX], tint);
            x = end;
        }
    }
}
