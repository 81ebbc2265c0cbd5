#pragma once

#include "model/tileset.h"

// The compiled-in pictures: the sheets and masks of every family in every
// tileset, the cursor sheets, the toolbar icons, the palette highlight and
// the window icon. All are XPM arrays made by the art generator.
struct SheetArt
{
    const char* const* image;
    const char* const* mask;
};

enum class SheetFamily
{
    Terrain = 0,
    Property = 1,
    Unit = 2,
    Extra = 3,
    Cursor = 4
};

constexpr int SheetFamilies = 5;
constexpr int Tilesets = TilesetCount;

// family 0..4, tileset 0..5.
SheetArt GetSheetArt(int family, int tileset);
