#pragma once

#include "render/sprite_source.h"

#include <cstdint>
#include <vector>

// One sheet decoded into 32-bit pixels, 0xAARRGGBB with alpha 0 (masked) or
// 255 (opaque).
struct SheetPixels
{
    int width = 0;
    int height = 0;
    std::vector<uint32_t> argb;
};

// Every sheet of every tileset decoded once into pixels, for drawing in
// software. Needs no display and no toolkit.
class SpritePixels
{
public:
    // Decodes the compiled-in art.
    SpritePixels();
    // Decodes only the sheets of one tileset (the others draw nothing): what
    // a single map's picture needs, in a fifth of the time.
    explicit SpritePixels(int onlyTileset);
    // Takes the thirty sheets already decoded (family * 6 + tileset).
    explicit SpritePixels(std::vector<SheetPixels> sheets);

    // A tileset outside 0..5 reads as Normal.
    const SheetPixels& GetSheet(int family, int tileset) const;

private:
    std::vector<SheetPixels> sheets; // family * 6 + tileset
};

// Decodes the thirty sheets of the compiled-in art with their masks applied
// (a mask pixel of exactly white makes the sheet pixel transparent). Sheets
// that share an image and a mask are decoded once.
std::vector<SheetPixels> DecodeMaskedSheets();
// The same for one tileset's sheets only; the other entries stay empty.
std::vector<SheetPixels> DecodeMaskedSheets(int onlyTileset);
