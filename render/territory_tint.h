#pragma once

#include "edit/map_balance.h"
#include "render/map_painter.h"

#include <cstdint>

// The territory picture: each cell lightly tinted by the army whose HQ
// reaches it first on foot, grey where armies tie, untouched where no HQ
// reaches. For the screenshot and for an overlay over the map view alike.

// The tint of a cell reached by these armies (a bit an army); false for none.
bool TerritoryColour(std::uint8_t armies, std::uint32_t& colour);

// Lays the tints over a buffer of map pixels at cellPixels a cell (16 at full
// size, 8 at half); pixels of cells outside the reach are left as they are.
void TintTerritory(PixelBuffer& buffer, const FootReach& reach, int cellPixels = 16);
// The same within a rectangle of the buffer's pixels only, so that a picture
// composed a part at a time is tinted once.
void TintTerritory(PixelBuffer& buffer, const FootReach& reach, int cellPixels,
                   const PixelRect& area);
