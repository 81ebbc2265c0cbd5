/*
 * Checks the catalogue of sprite sheet art, family by tileset. Every array GetSheetArt returns
 * must have an XPM values line with the expected size, colour count and characters per pixel.
 * Tilesets must share image and mask arrays in a fixed pattern. DecodeMaskedSheets turns the 30
 * entries into masked wxImages, and SpritePixels wraps these as ARGB buffers looked up by family
 * and tileset. DecodeXpm is compared byte for byte with the toolkit's own decoder on each distinct
 * array, and on one form it passes on to the toolkit.
 */
#include "view/art_catalog.h"
#include "view/sprite_pixels.h"
#include "view/xpm_decoder.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <set>

namespace {

struct XpmHeader
{
    int width = 0, height = 0, colours = 0, charsPerPixel = 0;
};

// Parses the first string of an XPM array, its values line, as four integers. A line that does not
// yield all four fails the check, and the fields it did not reach stay zero.
XpmHeader ReadHeader(const char* const* xpm)
{
    XpmHeader h;
    EXPECT_EQ(std::sscanf(xpm[0], "%d %d %d %d", &h.width, &h.height, &h.colours, &h.charsPerPixel),
              4);
    return h;
}

TEST(ArtCatalog, SheetsHaveTheirSizesColoursAndCharactersPerPixel)
{
    // Expected image width and height, indexed by family.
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
            // A mask normally matches its image at 256 colours and two characters per pixel.
            // Family 3's masks, and family 4's masks except tileset 4, use a small palette with
            // one character per pixel.
            int maskColours = 256, maskChars = 2;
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
    // The sets hold array pointers, so identity counts rather than content: two tilesets share art
    // only if they return the very same array.
    std::set<const char*const*> allImages, allMasks;
    for (int family = 0; family < SheetFamilies; ++family) {
        std::set<const char*const*> images, masks;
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
        // Each group contributes one pointer. If two groups of a family returned the same array,
        // the set would be smaller than the group count and the check would fail.
        EXPECT_EQ(images.size(), sharing[family].images.size()) << family;
        EXPECT_EQ(masks.size(), sharing[family].masks.size()) << family;
        allImages.insert(images.begin(), images.end());
        allMasks.insert(masks.begin(), masks.end());
    }
    // Per family, the image groups are 6 + 5 + 2 + 5 + 3 = 21 and the mask groups are 2 + 3 + 2 +
    // 1 + 3 = 11. Matching these totals shows that no array is shared across families either.
    EXPECT_EQ(allImages.size(), 21u);
    EXPECT_EQ(allMasks.size(), 11u);
}

TEST(ArtCatalog, EverySheetDecodesWithItsMask)
{
    const std::vector<wxImage> sheets = DecodeMaskedSheets();
    ASSERT_EQ(sheets.size(), 30u);
    for (int entry = 0; entry < 30; ++entry) {
        // Entries run family-major with six tilesets each, so entry 27 is family 4, tileset 3.
        const XpmHeader header = ReadHeader(GetSheetArt(entry / 6, entry % 6).image);
        EXPECT_EQ(sheets[entry].GetWidth(), header.width) << entry;
        EXPECT_EQ(sheets[entry].GetHeight(), header.height) << entry;
        EXPECT_TRUE(sheets[entry].HasMask()) << entry;
    }
    // The plain pointer is opaque somewhere and see-through somewhere.
    const SpritePixels pixels(sheets);
    // Family 4, tileset 0 is read here as the plain pointer. Bits 24 to 31 of each ARGB value are
    // alpha, and a count strictly between 0 and 256 over the top-left 16 by 16 pixels means the
    // corner mixes opaque and clear pixels.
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
    std::set<const char* const*> seen;
    for (int entry = 0; entry < 30; ++entry) {
        const SheetArt art = GetSheetArt(entry / 6, entry % 6);
        for (const char* const* xpm : {art.image, art.mask}) {
            // Arrays shared by several tilesets are decoded only once.
            if (!seen.insert(xpm).second)
                continue;
            const wxImage ours = DecodeXpm(xpm);
            const wxImage theirs(xpm);
            ASSERT_TRUE(ours.IsOk()) << entry;
            ASSERT_EQ(ours.GetWidth(), theirs.GetWidth()) << entry;
            ASSERT_EQ(ours.GetHeight(), theirs.GetHeight()) << entry;
            // Only the RGB bytes are compared, three per pixel, so the mask is not part of this
            // check.
            EXPECT_EQ(std::memcmp(ours.GetData(), theirs.GetData(),
                                  static_cast<std::size_t>(ours.GetWidth()) * ours.GetHeight() * 3),
                      0)
                << entry;
        }
    }
    // Anything outside the plain form goes to the toolkit's decoder.
    static const char* const withNone[] = {"2 1 2 1", "a c None", "b c #FF0000", "ab"};
    const wxImage image = DecodeXpm(withNone);
    ASSERT_TRUE(image.IsOk());
    EXPECT_TRUE(image.HasMask());
    EXPECT_TRUE(image.IsTransparent(0, 0));
    EXPECT_EQ(image.GetRed(1, 0), 255);
}

} // namespace
