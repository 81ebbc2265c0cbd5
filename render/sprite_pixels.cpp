/*
 * Decodes the compiled-in XPM art into 32-bit sheets with their masks applied and keeps them in
 * one flat vector, a slot for each family and tileset at family * Tilesets + tileset.
 * DecodeMaskedSheets walks every slot, decodes each distinct image and mask pair once and copies
 * the result into every slot that shares it. The SpritePixels constructors take that vector, and
 * GetSheet reads it back after clamping the tileset.
 */
#include "render/sprite_pixels.h"

#include "render/art_catalog.h"
#include "render/xpm_decoder.h"

#include <map>
#include <utility>

namespace {

SheetPixels Masked(const RgbPixels& image, const RgbPixels& mask)
{
    SheetPixels sheet;
    sheet.width = image.width;
    sheet.height = image.height;
    sheet.argb.resize(image.rgb.size());
    // A mask that failed to decode, or whose size differs from the image, is not applied, so every
    // pixel stays opaque.
    const bool masked = mask.width == image.width && mask.height == image.height;
    for (std::size_t i = 0; i < sheet.argb.size(); ++i) {
        // A transparent pixel becomes 0 outright, colour included, not just alpha 0.
        const bool transparent = masked && mask.rgb[i] == 0xFFFFFFu;
        sheet.argb[i] = transparent ? 0u : 0xFF000000u | image.rgb[i];
    }
    return sheet;
}

} // namespace

std::vector<SheetPixels> DecodeMaskedSheets()
{
    return DecodeMaskedSheets(-1);
}

std::vector<SheetPixels> DecodeMaskedSheets(int onlyTileset)
{
    // Keyed on the art's pointers, not their contents, so only art that shares the same arrays is
    // decoded once.
    std::map<std::pair<const char* const*, const char* const*>, SheetPixels> decoded;
    std::vector<SheetPixels> sheets;
    sheets.reserve(SheetFamilies * Tilesets);
    for (int family = 0; family < SheetFamilies; ++family) {
        for (int tileset = 0; tileset < Tilesets; ++tileset) {
            // Going through ArtTileset means an out-of-range onlyTileset keeps tileset 0's sheets;
            // each skipped slot still gets an empty sheet so the indices stay in step.
            if (onlyTileset >= 0 && tileset != ArtTileset(onlyTileset)) {
                sheets.emplace_back();
                continue;
            }
            const SheetArt art = GetSheetArt(family, tileset);
            const auto key = std::make_pair(art.image, art.mask);
            auto found = decoded.find(key);
            if (found == decoded.end())
                found =
                    decoded.emplace(key, Masked(DecodeXpm(art.image), DecodeXpm(art.mask))).first;
            sheets.push_back(found->second);
        }
    }
    return sheets;
}

SpritePixels::SpritePixels() : SpritePixels(DecodeMaskedSheets()) {}

SpritePixels::SpritePixels(int onlyTileset) : SpritePixels(DecodeMaskedSheets(onlyTileset)) {}

SpritePixels::SpritePixels(std::vector<SheetPixels> sheets) : sheets(std::move(sheets)) {}

const SheetPixels& SpritePixels::GetSheet(int family, int tileset) const
{
    const std::size_t index = static_cast<std::size_t>(family) * Tilesets + ArtTileset(tileset);
    // at() throws std::out_of_range for an index past the end; a skipped tileset's slot gives a
    // sheet of width 0.
    return sheets.at(index);
}
