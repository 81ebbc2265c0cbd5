/*
 * Checks the built-in sprite art in three ways: the header line of each XPM image and mask, which
 * tilesets point at the same image or mask arrays, and whether the project's own decoders give the
 * same pixels wxImage gives for the same data. GetSheetArt(family, tileset) is the one entry point
 * used throughout. The decoded sheet list is read in the order entry = family * 6 + tileset, which
 * is why every 30-entry loop maps back with entry / 6 and entry % 6. A few malformed XPM arrays
 * check that DecodeXpm refuses them instead of producing a picture.
 */
#include "render/art_catalog.h"
#include "render/sprite_pixels.h"
#include "render/xpm_decoder.h"

#include <gtest/gtest.h>

#include <wx/image.h>

#include <cstdio>
#include <cstring>
#include <set>

namespace {

// The four numbers on an XPM array's first line. The fields stay 0 when the line does not parse.
struct XpmHeader
{
    int width = 0, height = 0, colours = 0, charsPerPixel = 0;
};

// Uses EXPECT rather than ASSERT. A bad header is recorded as a failure, but the zeroed fields
// still come back, so the caller's own comparisons can report too.
XpmHeader ReadHeader(const char* const* xpm)
{
    XpmHeader h;
    EXPECT_EQ(std::sscanf(xpm[0], "%d %d %d %d", &h.width, &h.height, &h.colours, &h.charsPerPixel),
              4);
    return h;
}

TEST(ArtCatalog, SheetsHaveTheirSizesColoursAndCharactersPerPixel)
{
    // Width and height in pixels for each family, the same for every tileset. With 16-pixel cells,
    // 288 x 128 is 18 columns by 8 rows.
    const struct
    {
        int width, height;
    } sizes[SheetFamilies] = {{288, 128}, {112, 192}, {208, 160}, {304, 128}, {80, 128}};

    for (int family = 0; family < SheetFamilies; ++family) {
        for (int tileset = 0; tileset < Tilesets; ++tileset) {
            const SheetArt art = GetSheetArt(family, tileset);
            const XpmHeader image = ReadHeader(art.image);
            const XpmHeader mask = ReadHeader(art.mask);
            SCOPED_TRACE(testing::Message() << "family " << family << " tileset " << tileset);
            EXPECT_EQ(image.width, sizes[family].width);
            EXPECT_EQ(image.height, sizes[family].height);
            EXPECT_EQ(image.colours, 256);
            EXPECT_EQ(image.charsPerPixel, 2);
            EXPECT_EQ(mask.width, image.width);
            EXPECT_EQ(mask.height, image.height);
            int maskColours = 256, maskChars = 2;
            // Mask formats differ from the images. Family 3's masks have 4 colours at one
            // character per pixel. Family 4's masks have 2 colours at one character, except
            // tileset 4, which keeps the images' 256 colours at two characters.
            if (family == 3) {
                maskColours = 4;
                maskChars = 1;
            } else if (family == 4 && tileset != 4) {
                maskColours = 2;
                maskChars = 1;
            }
            EXPECT_EQ(mask.colours, maskColours);
            EXPECT_EQ(mask.charsPerPixel, maskChars);
        }
    }
}

TEST(ArtCatalog, TilesetsShareImagesAndMasksAsLaidDown)
{
    // For each family, the tilesets grouped by shared image and by shared mask.
    const struct
    {
        std::vector<std::vector<int>> images, masks;
    } sharing[SheetFamilies] = {
        {{{0}, {1}, {2}, {3}, {4}, {5}}, {{0, 1, 2, 3}, {4, 5}}},
        {{{0}, {1}, {2, 3}, {4}, {5}}, {{0, 1, 2, 3}, {4}, {5}}},
        {{{0, 1, 2, 3}, {4, 5}}, {{0, 1, 2, 3}, {4, 5}}},
        {{{0}, {1}, {2}, {3}, {4, 5}}, {{0, 1, 2, 3, 4, 5}}},
        {{{0, 1, 2, 3}, {4}, {5}}, {{0, 1, 2, 3}, {4}, {5}}},
    };
    // Arrays are counted by pointer identity. The per-family group counts sum to 21 images
    // (6+5+2+5+3) and 11 masks (2+3+2+1+3), so the totals also show that no array is shared
    // between two families.
    std::set<const char*const*> allImages, allMasks;
    for (int family = 0; family < SheetFamilies; ++family) {
        std::set<const char*const*> images, masks;
        // Every tileset in a group must point at group[0]'s array. Only group[0]'s array goes into
        // the set, so the set reaches the group count only if different groups really use
        // different arrays.
        for (const auto& group : sharing[family].images) {
            for (int t : group)
                EXPECT_EQ(GetSheetArt(family, t).image, GetSheetArt(family, group[0]).image)
                    << family << "/" << t;
            images.insert(GetSheetArt(family, group[0]).image);
        }
        for (const auto& group : sharing[family].masks) {
            for (int t : group)
                EXPECT_EQ(GetSheetArt(family, t).mask, GetSheetArt(family, group[0]).mask)
                    << family << "/" << t;
            masks.insert(GetSheetArt(family, group[0]).mask);
        }
        EXPECT_EQ(images.size(), sharing[family].images.size()) << family;
        EXPECT_EQ(masks.size(), sharing[family].masks.size()) << family;
        allImages.insert(images.begin(), images.end());
        allMasks.insert(masks.begin(), masks.end());
    }
    EXPECT_EQ(allImages.size(), 21u);
    EXPECT_EQ(allMasks.size(), 11u);
}

TEST(ArtCatalog, EverySheetDecodesWithItsMaskAsTheToolkitDoes)
{
    // Five families times six tilesets, family-major.
    const std::vector<SheetPixels> sheets = DecodeMaskedSheets();
    ASSERT_EQ(sheets.size(), 30u);
    for (int entry = 0; entry < 30; ++entry) {
        const SheetArt art = GetSheetArt(entry / 6, entry % 6);
        wxImage theirs(art.image);
        // The reference: pure white pixels in the mask image become transparent in wxImage's mask.
        theirs.SetMaskFromImage(wxImage(art.mask), 255, 255, 255);
        ASSERT_TRUE(theirs.HasMask()) << entry;
        const SheetPixels& ours = sheets[entry];
        ASSERT_EQ(ours.width, theirs.GetWidth()) << entry;
        ASSERT_EQ(ours.height, theirs.GetHeight()) << entry;
        int wrong = 0, transparent = 0;
        for (int y = 0; y < ours.height; ++y)
            for (int x = 0; x < ours.width; ++x) {
                const uint32_t pixel = ours.argb[static_cast<std::size_t>(y) * ours.width + x];
                // Transparent pixels must decode to 0. Opaque ones carry full alpha with RGB
                // packed below it, for example red 0x12, green 0x34, blue 0x56 gives 0xFF123456.
                const uint32_t expected = theirs.IsTransparent(x, y)
                                              ? 0u
                                              : 0xFF000000u | uint32_t(theirs.GetRed(x, y)) << 16 |
                                                    uint32_t(theirs.GetGreen(x, y)) << 8 |
                                                    theirs.GetBlue(x, y);
                wrong += pixel != expected;
                // Only a pixel equal to 0 counts as transparent. An opaque black pixel is
                // 0xFF000000, so each sheet needs a real see-through pixel to pass.
                transparent += pixel == 0;
            }
        EXPECT_EQ(wrong, 0) << entry;
        EXPECT_GT(transparent, 0) << entry;
    }
    // The plain pointer is opaque somewhere and see-through somewhere.
    const SpritePixels pixels(sheets);
    // The top-left 16 x 16 block of family 4, tileset 0. Only the alpha byte is looked at.
    const SheetPixels& cursor = pixels.GetSheet(4, 0);
    int opaque = 0;
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x)
            opaque += (cursor.argb[y * cursor.width + x] >> 24) != 0;
    EXPECT_GT(opaque, 0);
    EXPECT_LT(opaque, 256);
    // Tilesets outside 0..5 read as Normal.
    EXPECT_EQ(&pixels.GetSheet(0, 6), &pixels.GetSheet(0, 0));
    EXPECT_EQ(&pixels.GetSheet(2, -1), &pixels.GetSheet(2, 0));
}

TEST(XpmDecoder, ReadsEverySheetAndMaskAsTheToolkitDoes)
{
    // Several tilesets can share one array. The set decodes each distinct array only once.
    std::set<const char* const*> seen;
    for (int entry = 0; entry < 30; ++entry) {
        const SheetArt art = GetSheetArt(entry / 6, entry % 6);
        for (const char* const* xpm : {art.image, art.mask}) {
            if (!seen.insert(xpm).second)
                continue;
            // ours.rgb holds one 0xRRGGBB value per pixel, row by row. wxImage's data is three
            // bytes per pixel in the same order, hence the pointer step of 3.
            const RgbPixels ours = DecodeXpm(xpm);
            const wxImage theirs(xpm);
            ASSERT_EQ(ours.width, theirs.GetWidth()) << entry;
            ASSERT_EQ(ours.height, theirs.GetHeight()) << entry;
            const unsigned char* rgb = theirs.GetData();
            int wrong = 0;
            for (const uint32_t pixel : ours.rgb) {
                wrong += pixel != (uint32_t(rgb[0]) << 16 | uint32_t(rgb[1]) << 8 | rgb[2]);
                rgb += 3;
            }
            EXPECT_EQ(wrong, 0) << entry;
        }
    }
    // Forms the art generator never writes are refused, not guessed at.
    static const char* const withNone[] = {"2 1 2 1", "a c None", "b c #FF0000", "ab"};
    static const char* const threeChars[] = {"1 1 1 3", "abc c #FF0000", "abc"};
    static const char* const shortRow[] = {"3 1 1 1", "a c #FF0000", "aa"};
    for (const char* const* xpm : {withNone, threeChars, shortRow}) {
        const RgbPixels image = DecodeXpm(xpm);
        EXPECT_EQ(image.width, 0);
        EXPECT_TRUE(image.rgb.empty());
    }
}

} // namespace
