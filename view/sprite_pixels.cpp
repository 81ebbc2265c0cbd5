/*
 * Decodes the sheets' XPM art into masked images and turns each into 32-bit ARGB pixels. Sheets
 * come family by family, one per tileset, which is the order GetSheet indexes. Art shared between
 * tilesets is decoded only once.
 */
#include "view/sprite_pixels.h"

#include "view/art_catalog.h"
#include "view/xpm_decoder.h"

#include <map>
#include <utility>

namespace {

SheetPixels ToPixels(const wxImage& image)
{
    SheetPixels sheet;
    sheet.width = image.GetWidth();
    sheet.height = image.GetHeight();
    sheet.argb.resize(static_cast<std::size_t>(sheet.width) * sheet.height);
    const unsigned char* rgb = image.GetData();
    const bool masked = image.HasMask();
    const unsigned char mr = image.GetMaskRed(), mg = image.GetMaskGreen(),
                        mb = image.GetMaskBlue();
    for (std::size_t i = 0; i < sheet.argb.size(); ++i) {
        const unsigned char r = rgb[3 * i], g = rgb[3 * i + 1], b = rgb[3 * i + 2];
        // A pixel matching the mask colour becomes 0 and any other is fully opaque, so (10, 20,
        // 30) gives 0xFF0A141E.
        const bool transparent = masked && r == mr && g == mg && b == mb;
        sheet.argb[i] =
            transparent ? 0u : 0xFF000000u | (uint32_t(r) << 16) | (uint32_t(g) << 8) | b;
    }
    return sheet;
}

} // namespace

std::vector<wxImage> DecodeMaskedSheets()
{
    // Keyed on the image and mask pointers, so sheets pointing to the same art reuse one decoded
    // image.
    std::map<std::pair<const char* const*, const char* const*>, wxImage> decoded;
    std::vector<wxImage> sheets;
    sheets.reserve(SheetFamilies * Tilesets);
    for (int family = 0; family < SheetFamilies; ++family) {
        for (int tileset = 0; tileset < Tilesets; ++tileset) {
            const SheetArt art = GetSheetArt(family, tileset);
            const auto key = std::make_pair(art.image, art.mask);
            auto found = decoded.find(key);
            if (found == decoded.end()) {
                wxImage image = DecodeXpm(art.image);
                const wxImage mask = DecodeXpm(art.mask);
                // Pixels that are white in the mask image become the transparent ones.
                image.SetMaskFromImage(mask, 255, 255, 255);
                found = decoded.emplace(key, image).first;
            }
            sheets.push_back(found->second);
        }
    }
    return sheets;
}

SpritePixels::SpritePixels() : SpritePixels(DecodeMaskedSheets()) {}

SpritePixels::SpritePixels(const std::vector<wxImage>& maskedSheets)
{
    sheets.reserve(maskedSheets.size());
    for (const wxImage& image : maskedSheets)
        sheets.push_back(ToPixels(image));
}

const SheetPixels& SpritePixels::GetSheet(int family, int tileset) const
{
    // The tileset goes through ArtTileset first, and at throws on an index past the stored sheets.
    const std::size_t index = static_cast<std::size_t>(family) * Tilesets + ArtTileset(tileset);
    return sheets.at(index);
}
