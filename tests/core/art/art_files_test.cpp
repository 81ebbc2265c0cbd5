// The compiled-in pictures: their formats, and a picture behind every tile the editor can draw.
#include "model/tile_id.h"

#include <gtest/gtest.h>

#include <cctype>
#include <cstdio>
#include <iterator>
#include <map>
#include <set>
#include <string>
#include <vector>

// clang-format off
#include "art/cursor_0_3.xpm"
#include "art/cursor_4.xpm"
#include "art/cursor_5.xpm"
#include "art/cursor_mask_0_3.xpm"
#include "art/cursor_mask_4.xpm"
#include "art/cursor_mask_5.xpm"
#include "art/extra_0.xpm"
#include "art/extra_1.xpm"
#include "art/extra_2.xpm"
#include "art/extra_3.xpm"
#include "art/extra_4_5.xpm"
#include "art/extra_mask.xpm"
#include "art/palette_highlight.xpm"
#include "art/property_0.xpm"
#include "art/property_1.xpm"
#include "art/property_2_3.xpm"
#include "art/property_4.xpm"
#include "art/property_5.xpm"
#include "art/property_mask_0_3.xpm"
#include "art/property_mask_4.xpm"
#include "art/property_mask_5.xpm"
#include "art/terrain_0.xpm"
#include "art/terrain_1.xpm"
#include "art/terrain_2.xpm"
#include "art/terrain_3.xpm"
#include "art/terrain_4.xpm"
#include "art/terrain_5.xpm"
#include "art/terrain_mask_0_3.xpm"
#include "art/terrain_mask_4_5.xpm"
#include "art/tool_copy.xpm"
#include "art/tool_cut.xpm"
#include "art/tool_filled_square.xpm"
#include "art/tool_line.xpm"
#include "art/tool_new.xpm"
#include "art/tool_open.xpm"
#include "art/tool_paint_bucket.xpm"
#include "art/tool_paste.xpm"
#include "art/tool_pencil.xpm"
#include "art/tool_redo.xpm"
#include "art/tool_save.xpm"
#include "art/tool_selection.xpm"
#include "art/tool_square.xpm"
#include "art/tool_undo.xpm"
#include "art/unit_0_3.xpm"
#include "art/unit_4_5.xpm"
#include "art/unit_mask_0_3.xpm"
#include "art/unit_mask_4_5.xpm"
#include "art/window_icon_16.xpm"
#include "art/window_icon_32.xpm"
#include "art/window_icon_48.xpm"
// clang-format on

namespace {

// An XPM array decoded far enough to check it: size, colour table and per-pixel colours.
struct Xpm
{
    // Read from the header line. They stay zero if the header cannot be parsed.
    int width = 0, height = 0, colours = 0, charsPerPixel = 0;
    // Filled in the order of the colour lines, so a pixel's table index also indexes this vector.
    std::vector<std::string> values; // "#RRGGBB" or "None", by table index
    // Row-major. After a successful decode it holds width * height entries.
    std::vector<int> pixels;         // table index per pixel, -1 for an unknown code
    // Empty after a successful decode, otherwise the first problem found.
    std::string error;

    // In a mask, white marks a transparent pixel. The pixel's code must have been found in the
    // table, because -1 would index far outside `values`.
    bool IsWhite(int x, int y) const { return values[size_t(Pixel(x, y))] == "#FFFFFF"; }
    bool IsNone(int x, int y) const { return values[size_t(Pixel(x, y))] == "None"; }
    // Row-major lookup. With width 288, pixel (3, 2) is entry 2 * 288 + 3 = 579.
    int Pixel(int x, int y) const { return pixels[size_t(y) * size_t(width) + size_t(x)]; }
};

// Accepts exactly "None" or '#' followed by six hex digits in either case. Short forms such as
// "#FFF" and colour names fail.
bool ValidValue(const std::string& v)
{
    if (v == "None")
        return true;
    if (v.size() != 7 || v[0] != '#')
        return false;
    // The cast to unsigned char keeps std::isxdigit away from negative char values, which are
    // undefined for it.
    for (size_t i = 1; i < 7; ++i)
        if (!std::isxdigit(static_cast<unsigned char>(v[i])))
            return false;
    return true;
}

// Decodes one XPM array. `lines` is the array's element count. It is checked against the header
// before any colour or pixel line is read, so every later data[...] index stays inside the array.
// For terrain_0 that is 1 + 256 + 128 = 385 lines. On the first problem it sets `error` and
// returns, leaving the fields partly filled.
Xpm Decode(const char* const* data, size_t lines)
{
    Xpm x;
    // All four integers must parse. Anything after the fourth number on the header line is not
    // read.
    if (std::sscanf(data[0], "%d %d %d %d", &x.width, &x.height, &x.colours, &x.charsPerPixel) !=
        4) {
        x.error = "bad header";
        return x;
    }
    // Done before indexing colour or pixel lines, so a header that claims more lines than the
    // array has is caught here.
    if (lines != size_t(1 + x.colours + x.height)) {
        x.error = "line count";
        return x;
    }
    std::map<std::string, int> codes;
    for (int i = 0; i < x.colours; ++i) {
        std::string line = data[1 + i];
        // The first charsPerPixel characters are the pixel code and the rest is the colour spec.
        std::string code = line.substr(0, size_t(x.charsPerPixel));
        std::string rest = line.substr(size_t(x.charsPerPixel));
        // Only the " c <value>" form is accepted. Other keys or extra spaces are reported as a bad
        // colour line.
        if (rest.compare(0, 3, " c ") != 0 || !ValidValue(rest.substr(3))) {
            x.error = "bad colour line " + line;
            return x;
        }
        // Maps each code to its table index. A code that appears twice is an error, because pixels
        // using it would be ambiguous.
        if (!codes.emplace(code, i).second) {
            x.error = "repeated code " + code;
            return x;
        }
        x.values.push_back(rest.substr(3));
    }
    for (int y = 0; y < x.height; ++y) {
        std::string row = data[1 + x.colours + y];
        // Each row must be exactly width * charsPerPixel characters, for example 288 * 2 = 576 for
        // a terrain sheet.
        if (row.size() != size_t(x.width * x.charsPerPixel)) {
            x.error = "row length";
            return x;
        }
        for (int i = 0; i < x.width; ++i) {
            // An unknown code is stored as -1 rather than stopping the decode, so the size test
            // can report it as its own failure.
            auto it = codes.find(row.substr(size_t(i * x.charsPerPixel), size_t(x.charsPerPixel)));
            x.pixels.push_back(it == codes.end() ? -1 : it->second);
        }
    }
    return x;
}

// Expands to the name as a string, the name_xpm array and its element count, which fill the first
// three fields of a FileCase.
#define XPM(name) #name, name##_xpm, std::size(name##_xpm)

// The expected header values for one compiled-in file.
struct FileCase
{
    const char* name;
    const char* const* data;
    size_t lines;
    int width, height, colours, charsPerPixel;
};

// A colours value of 0 means the test checks only width and height for that file. Its colour count
// and characters per pixel are left unchecked.
const FileCase files[] = {
    {XPM(terrain_0), 288, 128, 256, 2},
    {XPM(terrain_1), 288, 128, 256, 2},
    {XPM(terrain_2), 288, 128, 256, 2},
    {XPM(terrain_3), 288, 128, 256, 2},
    {XPM(terrain_4), 288, 128, 256, 2},
    {XPM(terrain_5), 288, 128, 256, 2},
    {XPM(terrain_mask_0_3), 288, 128, 256, 2},
    {XPM(terrain_mask_4_5), 288, 128, 256, 2},
    {XPM(property_0), 112, 192, 256, 2},
    {XPM(property_1), 112, 192, 256, 2},
    {XPM(property_2_3), 112, 192, 256, 2},
    {XPM(property_4), 112, 192, 256, 2},
    {XPM(property_5), 112, 192, 256, 2},
    {XPM(property_mask_0_3), 112, 192, 256, 2},
    {XPM(property_mask_4), 112, 192, 256, 2},
    {XPM(property_mask_5), 112, 192, 256, 2},
    {XPM(unit_0_3), 208, 160, 256, 2},
    {XPM(unit_4_5), 208, 160, 256, 2},
    {XPM(unit_mask_0_3), 208, 160, 256, 2},
    {XPM(unit_mask_4_5), 208, 160, 256, 2},
    {XPM(extra_0), 304, 128, 256, 2},
    {XPM(extra_1), 304, 128, 256, 2},
    {XPM(extra_2), 304, 128, 256, 2},
    {XPM(extra_3), 304, 128, 256, 2},
    {XPM(extra_4_5), 304, 128, 256, 2},
    {XPM(extra_mask), 304, 128, 4, 1},
    {XPM(cursor_0_3), 80, 128, 256, 2},
    {XPM(cursor_4), 80, 128, 256, 2},
    {XPM(cursor_5), 80, 128, 256, 2},
    {XPM(cursor_mask_0_3), 80, 128, 2, 1},
    {XPM(cursor_mask_4), 80, 128, 256, 2},
    {XPM(cursor_mask_5), 80, 128, 2, 1},
    {XPM(tool_new), 16, 15, 29, 1},
    {XPM(tool_open), 16, 15, 36, 1},
    {XPM(tool_save), 16, 15, 21, 1},
    {XPM(tool_cut), 16, 15, 25, 1},
    {XPM(tool_copy), 16, 15, 23, 1},
    {XPM(tool_paste), 16, 15, 25, 1},
    {XPM(tool_undo), 16, 15, 37, 1},
    {XPM(tool_redo), 16, 15, 37, 1},
    {XPM(tool_pencil), 16, 15, 89, 1},
    {XPM(tool_line), 16, 15, 4, 1},
    {XPM(tool_square), 16, 15, 4, 1},
    {XPM(tool_filled_square), 16, 15, 6, 1},
    {XPM(tool_paint_bucket), 16, 15, 128, 2},
    {XPM(tool_selection), 16, 15, 3, 1},
    {XPM(palette_highlight), 23, 23, 73, 1},
    {XPM(window_icon_16), 16, 16, 0, 0},
    {XPM(window_icon_32), 32, 32, 0, 0},
    {XPM(window_icon_48), 48, 48, 0, 0},
};

TEST(ArtFiles, HaveTheirSizeColourTableAndCharactersPerPixel)
{
    for (const FileCase& f : files) {
        SCOPED_TRACE(f.name);
        Xpm x = Decode(f.data, f.lines);
        // ASSERT inside the loop ends the whole test at the first file that fails to decode, so
        // later files go unchecked in that run.
        ASSERT_EQ(x.error, "");
        EXPECT_EQ(x.width, f.width);
        EXPECT_EQ(x.height, f.height);
        if (f.colours > 0) {
            EXPECT_EQ(x.colours, f.colours);
            EXPECT_EQ(x.charsPerPixel, f.charsPerPixel);
        }
        // Two table entries with the same colour make the set smaller than the table, which fails
        // the next check.
        std::set<std::string> distinct(x.values.begin(), x.values.end());
        EXPECT_EQ(distinct.size(), x.values.size()) << "a colour is listed twice";
        // Any -1 left by Decode fails here.
        for (int p : x.pixels)
            ASSERT_GE(p, 0) << "a pixel code missing from the colour table";
        // Only names starting with "tool_" count as toolbar icons. palette_highlight and the
        // window icons are not held to the transparency rule.
        bool icon = std::string(f.name).compare(0, 5, "tool_") == 0;
        if (icon) {
            EXPECT_TRUE(distinct.count("None")) << "toolbar icons have a transparent background";
        }
    }
}

// Expands to the two arguments that Decode takes.
#define DATA(name) name##_xpm, std::size(name##_xpm)

// The masks by family (terrain, property, unit, extra, cursor) and tileset, shared as the
// editor's thirty entries share them.
const Xpm& Mask(int family, int tileset)
{
    // Function-local statics are decoded once, on the first call, and every later call returns
    // references to these same objects.
    static const Xpm terrain03 = Decode(DATA(terrain_mask_0_3)),
                     terrain45 = Decode(DATA(terrain_mask_4_5)),
                     property03 = Decode(DATA(property_mask_0_3)),
                     property4 = Decode(DATA(property_mask_4)),
                     property5 = Decode(DATA(property_mask_5)),
                     unit03 = Decode(DATA(unit_mask_0_3)), unit45 = Decode(DATA(unit_mask_4_5)),
                     extra = Decode(DATA(extra_mask)), cursor03 = Decode(DATA(cursor_mask_0_3)),
                     cursor4 = Decode(DATA(cursor_mask_4)), cursor5 = Decode(DATA(cursor_mask_5));
    // Family 0 is terrain, 1 property, 2 unit and 3 extra; any other value selects cursor masks.
    // Tilesets 0–3 always share a mask. For example, Mask(1, 4) returns property4 and Mask(2, 5)
    // returns unit45.
    switch (family) {
    case 0:
        return tileset < 4 ? terrain03 : terrain45;
    case 1:
        return tileset < 4 ? property03 : (tileset == 4 ? property4 : property5);
    case 2:
        return tileset < 4 ? unit03 : unit45;
    case 3:
        return extra;
    default:
        return tileset < 4 ? cursor03 : (tileset == 4 ? cursor4 : cursor5);
    }
}

// Counts the non-white (opaque) mask pixels in the rectangle. A full 16×16 cell gives at most 256.
// The caller must keep the rectangle inside the mask.
int OpaqueIn(const Xpm& mask, int x0, int y0, int w, int h)
{
    int n = 0;
    for (int y = y0; y < y0 + h; ++y)
        for (int x = x0; x < x0 + w; ++x)
            n += mask.IsWhite(x, y) ? 0 : 1;
    return n;
}

// Every tile the editor can show, and what its picture must be like.
enum class Cover
{
    Ground,  // fills its cell: nothing below it is drawn
    Overlay, // drawn over another picture: transparent in part
};

// One tile id and the transparency its picture is required to have.
struct TileCase
{
    int id;
    Cover cover;
};

// Ids can repeat, since a structure's cells are added after its anchor. NoTwoTilesShareAPicture
// accepts a repeat of the same id.
std::vector<TileCase> AllTiles()
{
    std::vector<TileCase> tiles;
    const int terrain[] = {0,   1,   31,  61,  75,  105, 121, 122, 151, 152, 181, 182, 211, 212,
                           2,   32,  3,   4,   33,  34,  63,  64,  94,  123, 124, 153, 154, 183,
                           184, 213, 214, 16,  17,  46,  47,  76,  77,  106, 107, 136, 166, 30,
                           7,   37,  60,  67,  97,  127, 90,  195, 150, 210, 167, 197, 227, 196,
                           226, 129, 131, 132, 159, 161, 162, 189, 191, 192, 219, 221, 222};
    for (int id : terrain)
        tiles.push_back({id, Cover::Ground});
    // Columns 9–14 over four rows 30 ids apart, for example 9, 39, 69 and 99.
    for (int id = 9; id <= 14; ++id)
        for (int row = 0; row < 4; ++row)
            tiles.push_back({id + 30 * row, Cover::Ground});
    for (int id : {5, 6, 35, 36, 65, 66, 95, 96, 125, 126, 155, 156})
        tiles.push_back({id, Cover::Overlay});
    tiles.push_back({UnitEraser.GetValue(), Cover::Overlay});
    // Seven ids per owner, 10 apart per owner. For example, owner 2, column 3 gives 323.
    for (int owner = 0; owner < 6; ++owner)
        for (int column = 0; column < 7; ++column)
            tiles.push_back({300 + 10 * owner + column, Cover::Ground});
    // Slots 13–19 are skipped, leaving 26 ids per army. For example, army 1, slot 20 gives 560.
    for (int army = 0; army < 5; ++army)
        for (int slot = 0; slot < 33; ++slot)
            if (slot <= 12 || slot >= 20)
                tiles.push_back({500 + 40 * army + slot, Cover::Overlay});
    for (int id : {900, 901, 902, 920, 921, 923})
        tiles.push_back({id, Cover::Ground});
    // Each anchor is followed by size × size cells starting at its structure origin, with rows 20
    // ids apart. An origin of 904 with size 2 would add 904, 905, 924 and 925.
    for (int anchor : {904, 924, 925, 926, 946, 966, 986, 1026, 1046}) {
        TileId a(anchor);
        tiles.push_back({anchor, Cover::Ground});
        int size = a.GetStructureSize();
        for (int dy = 0; dy < size; ++dy)
            for (int dx = 0; dx < size; ++dx)
                tiles.push_back({a.GetStructureOrigin().GetValue() + 20 * dy + dx, Cover::Ground});
    }
    return tiles;
}

TEST(ArtFiles, EveryTileHasAPictureInEveryTileset)
{
    for (const TileCase& c : AllTiles()) {
        TileId tile(c.id);
        ASSERT_TRUE(tile.IsDrawable()) << c.id;
        for (int tileset = 0; tileset < 6; ++tileset) {
            SCOPED_TRACE("tile " + std::to_string(c.id) + ", tileset " + std::to_string(tileset));
            // The sheet number doubles as the family argument of Mask.
            const Xpm& mask = Mask(tile.GetSheet(), tileset);
            // Sheets are laid out in 16-pixel cells.
            int x = tile.GetSheetColumn() * 16, y = tile.GetSheetRow(true) * 16;
            // The bounds are checked before OpaqueIn reads, so a tile placed off the sheet fails
            // instead of reading outside the pixel vector.
            ASSERT_LE(x + 16, mask.width);
            int height = tile.IsTall() ? 32 : 16;
            ASSERT_LE(y + height, mask.height);
            // For a tall tile this is the lower of its two cells. For a normal tile it is the cell
            // itself.
            int bottom = y + height - 16; // the cell the tile stands on
            int opaque = OpaqueIn(mask, x, bottom, 16, 16);
            if (c.cover == Cover::Ground) {
                // 256 = 16 × 16, so every pixel of the cell must be opaque.
                EXPECT_EQ(opaque, 256) << "a hole would show what was drawn before";
            } else {
                EXPECT_GT(opaque, 0) << "nothing to see";
                // At least 56 of the 256 pixels must stay transparent.
                EXPECT_LE(opaque, 200) << "an overlay must let the ground show";
            }
            if (tile.IsTall()) {
                int upper = OpaqueIn(mask, x, y, 16, 16);
                // The upper cell needs some opaque pixels but, like an overlay, at most 200.
                EXPECT_GE(upper, 8) << "a tall picture reaches into the cell above";
                EXPECT_LE(upper, 200) << "and lets that cell show around it";
            }
        }
    }
}

// The picture of a tile in the Normal tileset as text: colour per pixel, "-" where transparent.
std::string PictureOf(TileId tile)
{
    static const Xpm images[4] = {Decode(DATA(terrain_0)), Decode(DATA(property_0)),
                                  Decode(DATA(unit_0_3)), Decode(DATA(extra_0))};
    // Only sheets 0–3 have an image in this array.
    const Xpm& image = images[tile.GetSheet()];
    const Xpm& mask = Mask(tile.GetSheet(), 0);
    int x0 = tile.GetSheetColumn() * 16, y0 = tile.GetSheetRow(true) * 16;
    std::string text;
    for (int y = y0; y < y0 + (tile.IsTall() ? 32 : 16); ++y)
        for (int x = x0; x < x0 + 16; ++x)
            text += mask.IsWhite(x, y) ? std::string("-") : image.values[size_t(image.Pixel(x, y))];
    return text;
}

TEST(ArtFiles, NoTwoTilesShareAPicture)
{
    std::map<std::string, int> seen;
    for (const TileCase& c : AllTiles()) {
        // The map keeps the first id seen for each picture.
        auto [it, fresh] = seen.emplace(PictureOf(c.id), c.id);
        // The same id met again, as structure cells can be, is not counted as a clash.
        EXPECT_TRUE(fresh || it->second == c.id) << c.id << " looks the same as " << it->second;
    }
}

TEST(ArtFiles, CursorPicturesFillTheirRectangles)
{
    struct Rect
    {
        int x, y, w, h;
    };
    // Three pointer pictures along the top of the cursor sheet, each needing at least 20 opaque
    // pixels.
    const Rect pointers[] = {{0, 0, 16, 16}, {16, 0, 32, 16}, {48, 0, 32, 16}};
    // Square frames below the pointers. Each one's four edges must be fully opaque.
    const Rect frames[] = {{0, 16, 18, 18}, {18, 16, 48, 48}, {0, 64, 64, 64}};
    for (int tileset = 0; tileset < 6; ++tileset) {
        SCOPED_TRACE(tileset);
        // Family 4 falls to the cursor masks in Mask.
        const Xpm& mask = Mask(4, tileset);
        for (const Rect& r : pointers)
            EXPECT_GE(OpaqueIn(mask, r.x, r.y, r.w, r.h), 20);
        for (const Rect& r : frames) {
            // Every edge pixel belongs to the frame; the middle is open.
            EXPECT_EQ(OpaqueIn(mask, r.x, r.y, r.w, 1), r.w);
            EXPECT_EQ(OpaqueIn(mask, r.x, r.y + r.h - 1, r.w, 1), r.w);
            EXPECT_EQ(OpaqueIn(mask, r.x, r.y, 1, r.h), r.h);
            EXPECT_EQ(OpaqueIn(mask, r.x + r.w - 1, r.y, 1, r.h), r.h);
            // The interior, inset 6 pixels on every side, must be fully transparent. For the frame
            // at (0, 16) of size 18 this is the 6×6 block at (6, 22).
            EXPECT_EQ(OpaqueIn(mask, r.x + 6, r.y + 6, r.w - 12, r.h - 12), 0);
        }
    }
}

} // namespace
