/*
 * Checks HalfSizeTileTarget, which composes the map straight into a half-size buffer. The
 * reference draws the same area at full size with PixelTileTarget and then averages each 2 x 2
 * block in the same rounding mode. Both sides read function-local static sprite sets, the
 * half-size one built from the full-size one. One target per rounding mode is reused across every
 * case through Begin, so Begin must drop anything left from the previous case. Two further tests
 * check that the half-size sheets contain each kind of block, and how Begin widens a map-pixel
 * clip box to whole 2 x 2 blocks.
 */
#include "render/half_size_target.h"

#include "core/formats/recording_prompt.h"
#include "formats/map_file.h"
#include "map_picture.h"
#include "model/editor_config.h"
#include "render/art_catalog.h"
#include "render/sprite_pixels.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

namespace {

// Built on first use and shared by every test in the file. HalfSprites reads it, so calling
// HalfSprites first still builds this one before it.
const SpritePixels& Sprites()
{
    static const SpritePixels sprites;
    return sprites;
}

const HalfSizeSprites& HalfSprites()
{
    static const HalfSizeSprites sprites(Sprites());
    return sprites;
}

// A read failure is recorded by EXPECT_EQ, but the test carries on with the 1 x 1 map.
Map DemoMap()
{
    Map map(1, 1);
    RecordingPrompt prompt;
    EXPECT_EQ(ReadMapFile(DEMO_MAP, map, prompt), 0);
    return map;
}

// The demo map's cells in a random order: coasts and tall sprites against
// neighbours the demo never gives them.
Map Shuffled(const Map& demo, int width, int height, unsigned seed)
{
    // Each cell copies terrain and unit from a random demo cell. The fixed seed makes the same map
    // on every run. The demo must have at least one cell, or the distribution ranges are empty.
    Map map(width, height);
    std::mt19937 random(seed);
    std::uniform_int_distribution<int> anyX(0, demo.GetWidth() - 1), anyY(0, demo.GetHeight() - 1);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const int fromX = anyX(random), fromY = anyY(random);
            map.SetTerrain(x, y, demo.GetTerrain(fromX, fromY), false);
            map.SetUnit(x, y, demo.GetUnit(fromX, fromY));
        }
    // Keeps the tileset, so each tileset's case draws with its own sprites.
    map.SetTileset(demo.GetTileset());
    return map;
}

// Tall mountains and properties on the top row, coasts all round, units.
Map Edges()
{
    // Resets the global config so settings left by an earlier test cannot change how the picture
    // turns into a map.
    TheEditorConfig() = EditorConfig{};
    Map map = MapFromPicture({"mmH~~Cm", "~~.~.~~", "~.~~~P.", "m~~w~~m"});
    map.SetUnit(1, 1, 500);
    map.SetUnit(6, 2, 547);
    map.SetUnit(4, 3, 520);
    return map;
}

// The first fill for both sides. A pixel one side paints and the other leaves shows up as a
// difference. Four Untouched pixels average back to Untouched in both modes: red 0x12 gives (4 *
// 0x12 + 2) / 4 = 0x12.
constexpr uint32_t Untouched = 0x123456;

struct Dot
{
    int x, y;
    uint32_t rgb;
};

// The dotted frame the view draws round a selection, every other pixel black,
// and a few single pixels.
std::vector<Dot> Dots(int x, int y, int width, int height)
{
    std::vector<Dot> dots;
    for (int i = x; i < x + width; ++i)
        for (const int j : {y, y + height - 1})
            if (((i + j) & 1) == 0)
                dots.push_back({i, j, 0});
    for (int j = y; j < y + height; ++j)
        for (const int i : {x, x + width - 1})
            if (((i + j) & 1) == 0)
                dots.push_back({i, j, 0});
    dots.push_back({x + 3, y + 5, 0xFFFFFF});
    dots.push_back({x + 3, y + 5, 0x00FF00}); // twice on one pixel: the last one shows
    dots.push_back({x + 8, y + 9, 0xFF0080});
    return dots;
}

// The origin and size are half-size pixels. FullSizeHalved doubles them to cover the same map area
// at full size.
struct Area
{
    int originX, originY, width, height;     // of the half-size buffer
    int clipX, clipY, clipWidth, clipHeight; // map pixels; 0 wide for all of it
};

// Composed at full size over the same area, then each 2 x 2 block averaged.
PixelBuffer FullSizeHalved(const Map& map, const Area& a, const std::vector<Dot>& dots,
                           HalfSizeRounding rounding)
{
    PixelBuffer full;
    // The full buffer covers exactly twice the half buffer in each direction, so every half pixel
    // has its 2 x 2 block.
    full.Reset(2 * a.originX, 2 * a.originY, 2 * a.width, 2 * a.height, Untouched);
    // A clip width of 0 means no clip: the box becomes the whole full buffer.
    const bool clipped = a.clipWidth > 0;
    const int clipX = clipped ? a.clipX : full.originX, clipY = clipped ? a.clipY : full.originY;
    const int clipWidth = clipped ? a.clipWidth : full.width;
    const int clipHeight = clipped ? a.clipHeight : full.height;
    auto inClip = [&](int x, int y) {
        return x >= clipX && x < clipX + clipWidth && y >= clipY && y < clipY + clipHeight;
    };
    // Inside the clip the background is OutsideMapColour, which the half-size side is required to
    // match. Outside the clip, Untouched stays.
    for (int y = 0; y < full.height; ++y)
        for (int x = 0; x < full.width; ++x)
            if (inClip(full.originX + x, full.originY + y))
                full.rgb[y * full.width + x] = OutsideMapColour;
    PixelTileTarget target(full, Sprites(), clipX, clipY, clipWidth, clipHeight);
    DrawMapCells(target, map);
    // Dots are written after the cells and only inside the clip. A map pixel lands at its position
    // minus the buffer origin.
    for (const Dot& d : dots)
        if (inClip(d.x, d.y))
            full.rgb[(d.y - full.originY) * full.width + d.x - full.originX] = d.rgb;

    PixelBuffer half;
    half.Reset(a.originX, a.originY, a.width, a.height);
    // Adding 2 before dividing by 4 rounds to nearest instead of down. A channel sum of 6 gives 1
    // truncated and 2 rounded. The three channels are averaged separately, and the top byte of the
    // result is always 0.
    const int bias = rounding == HalfSizeRounding::Rounded ? 2 : 0;
    for (int y = 0; y < half.height; ++y)
        for (int x = 0; x < half.width; ++x) {
            uint32_t mean = 0;
            for (const int shift : {0, 8, 16}) {
                int sum = bias;
                for (const int dy : {0, 1})
                    for (const int dx : {0, 1})
                        sum += full.rgb[(2 * y + dy) * full.width + 2 * x + dx] >> shift & 0xFF;
                mean |= static_cast<uint32_t>(sum / 4) << shift;
            }
            half.rgb[y * half.width + x] = mean;
        }
    return half;
}

PixelBuffer ComposedAtHalfSize(HalfSizeTileTarget& target, const Map& map, const Area& a,
                               const std::vector<Dot>& dots)
{
    PixelBuffer half;
    // The clip box goes to Begin still in map pixels. SetMapPixel also takes full-size map
    // coordinates, so the target must fold each dot into its 2 x 2 block itself.
    half.Reset(a.originX, a.originY, a.width, a.height, Untouched);
    target.Begin(half, a.clipX, a.clipY, a.clipWidth, a.clipHeight);
    DrawMapCells(target, map);
    for (const Dot& d : dots)
        target.SetMapPixel(d.x, d.y, d.rgb);
    return half;
}

// Both buffers must be the same size. Each is indexed with its own width. Only the first mismatch
// is described, because wrong++ == 0 is true just once. Colours are printed in decimal.
int CountDifferences(const PixelBuffer& expected, const PixelBuffer& actual, std::string& first)
{
    int wrong = 0;
    for (int y = 0; y < expected.height; ++y)
        for (int x = 0; x < expected.width; ++x) {
            const uint32_t e = expected.rgb[y * expected.width + x];
            const uint32_t a = actual.rgb[y * actual.width + x];
            if (e != a && wrong++ == 0)
                first = "at " + std::to_string(x) + "," + std::to_string(y) + ": " +
                        std::to_string(a) + " instead of " + std::to_string(e);
        }
    return wrong;
}

TEST(HalfSizeTileTarget, GivesExactlyTheFullSizePictureAveraged)
{
    const Map demo = DemoMap();
    struct Case
    {
        const char* what;
        Map map;
        Area area;
        bool dots;
    };
    std::vector<Case> cases;
    // Two cases per tileset: the whole demo without dots, and a 24 x 20 shuffle seeded 7 +
    // tileset. A 16-pixel cell is 8 half pixels, hence the factor 8.
    for (int tileset = 0; tileset < Tilesets; ++tileset) {
        Map map = demo;
        map.SetTileset(tileset);
        const int w = map.GetWidth() * 8, h = map.GetHeight() * 8;
        cases.push_back({"demo, whole", map, {0, 0, w, h, 0, 0, 0, 0}, false});
        cases.push_back({"shuffled",
                         Shuffled(map, 24, 20, 7 + tileset),
                         {0, 0, 24 * 8, 20 * 8, 0, 0, 0, 0},
                         true});
    }
    Map tilesetThree = demo;
    tilesetThree.SetTileset(3);
    // Edges is 7 x 4 cells, so its half buffer is 56 x 32.
    cases.push_back({"edges", Edges(), {0, 0, 7 * 8, 4 * 8, 0, 0, 0, 0}, true});
    // The view's rectangles: an origin inside the map at an odd cell, a clip
    // box at odd cells, one reaching past the buffer, one of odd map pixels.
    cases.push_back(
        {"origin at an odd cell", tilesetThree, {3 * 8, 5 * 8, 100, 70, 0, 0, 0, 0}, true});
    // The clip starts at map pixel 112, 144, which is cell (7, 9), and spans 5 x 3 cells. The half
    // origin is 3 * 8 + 4, half a cell past cell 3.
    cases.push_back({"clip at odd cells",
                     tilesetThree,
                     {3 * 8 + 4, 5 * 8, 120, 90, 7 * 16, 9 * 16, 5 * 16, 3 * 16},
                     true});
    // In map pixels the buffer covers x -20 to 60 and y -12 to 48. The clip box is -16 to 48 on
    // both axes, so it starts above the buffer's top.
    cases.push_back({"clip past the buffer", Edges(), {-10, -6, 40, 30, -16, -16, 64, 64}, true});
    // Neither 22, 30 nor 40, 26 is a multiple of 16, so the clip edges fall inside cells.
    cases.push_back({"clip between cells",
                     Shuffled(tilesetThree, 9, 9, 3),
                     {0, 0, 72, 72, 22, 30, 40, 26},
                     true});

    for (const HalfSizeRounding rounding :
         {HalfSizeRounding::Truncated, HalfSizeRounding::Rounded}) {
        // Built once per rounding mode and reused, so each Begin must reset whatever the previous
        // case left.
        HalfSizeTileTarget target(HalfSprites(), rounding);
        for (const Case& c : cases) {
            const Area& a = c.area;
            std::vector<Dot> dots;
            // The frame starts 17 and 33 map pixels in from the buffer's corner and ends 23 and 17
            // short of the far edges, so it stays inside the buffer.
            if (c.dots)
                dots = Dots(2 * a.originX + 17, 2 * a.originY + 33, 2 * a.width - 40,
                            2 * a.height - 50);
            const PixelBuffer expected = FullSizeHalved(c.map, a, dots, rounding);
            const PixelBuffer actual = ComposedAtHalfSize(target, c.map, a, dots);
            std::string first;
            EXPECT_EQ(CountDifferences(expected, actual, first), 0)
                << c.what << ", tileset " << c.map.GetTileset() << ", rounded "
                << (rounding == HalfSizeRounding::Rounded) << ": " << first;
        }
    }
}

TEST(HalfSizeTileTarget, SpritesCutIntoBlocksOfEachKind)
{
    // Masks leave blocks half covered: the pictures above must meet them.
    int kinds[3] = {};
    for (int family = 0; family < SheetFamilies; ++family) {
        const HalfSizeSprites::Sheet& sheet = HalfSprites().GetSheet(family, 0);
        for (const uint8_t kind : sheet.kinds)
            ++kinds[kind];
    }
    EXPECT_GT(kinds[HalfSizeSprites::Transparent], 0);
    EXPECT_GT(kinds[HalfSizeSprites::Opaque], 0);
    EXPECT_GT(kinds[HalfSizeSprites::Mixed], 0);
}

TEST(HalfSizeTileTarget, ClipBoxIsInMapPixelsWidenedToWholeBlocks)
{
    PixelBuffer half;
    // In map pixels this buffer covers x 20 to 120 and y 40 to 120.
    half.Reset(10, 20, 50, 40);
    HalfSizeTileTarget target(HalfSprites(), HalfSizeRounding::Truncated);
    struct Case
    {
        int clipX, clipY, clipWidth, clipHeight;
        int x, y, width, height;
    };
    // For the odd case, x 31 to 41 widens to 30 to 42, width 12, and y 51 to 56 widens to 50 to
    // 56, height 6. The 500 box is cut to the buffer's own 20, 40, 100 x 80.
    const Case cases[] = {
        {0, 0, 0, 0, 20, 40, 100, 80},      // all of the buffer
        {30, 50, 10, 6, 30, 50, 10, 6},     // even already
        {31, 51, 10, 5, 30, 50, 12, 6},     // odd edges widen
        {0, 0, 500, 500, 20, 40, 100, 80},  // capped at the buffer
        {300, 300, 10, 10, 120, 120, 0, 0}, // nothing in common
    };
    for (const Case& c : cases) {
        target.Begin(half, c.clipX, c.clipY, c.clipWidth, c.clipHeight);
        int x = 0, y = 0, w = 0, h = 0;
        // GetClipBox answers in map pixels, with even edges.
        target.GetClipBox(x, y, w, h);
        EXPECT_EQ(w, c.width) << c.clipX;
        EXPECT_EQ(h, c.height) << c.clipX;
        // With nothing in common only the zero size is checked. Where an empty box sits is left
        // open.
        if (c.width > 0) {
            EXPECT_EQ(x, c.x) << c.clipX;
            EXPECT_EQ(y, c.y) << c.clipX;
        }
    }
}

} // namespace
