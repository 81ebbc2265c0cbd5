/*
 * Checks the sprite bank's two drawing paths against each other and against the sprite sheets:
 * masked blits onto a wxDC, and writes into a PixelBuffer through a PixelTileTarget. Every test
 * first fills its surface with one background colour, so any pixel still holding that colour was
 * not drawn. One SpriteBank is built on first use and shared by all tests. Expected pixels are
 * read straight from the sheet's ARGB data, where a zero alpha byte means the pixel is masked out.
 */
#include "view/sprite_bank.h"

#include "model/editor_config.h"
#include "model/map.h"
#include "view/dc_tile_target.h"

#include <gtest/gtest.h>

#include <functional>

#include <wx/dcmemory.h>
#include <wx/image.h>

namespace {

// As RGB, this is the same colour (0x12, 0x34, 0x56) that DrawWithDc clears its bitmap to.
constexpr uint32_t Background = 0x123456;

const SpriteBank& Bank()
{
    // A function-local static is built once, on the first call, and then shared by every test.
    static const SpriteBank bank;
    return bank;
}

// Draws through the bank's masked blits onto a bitmap filled with the background.
wxImage DrawWithDc(int width, int height, const std::function<void(wxDC&)>& draw)
{
    // The bitmap is 24-bit with no alpha, so all comparisons use RGB only. Selecting wxNullBitmap
    // releases the bitmap from the DC before it is converted.
    wxBitmap bitmap(width, height, 24);
    wxMemoryDC dc(bitmap);
    dc.SetBackground(wxBrush(wxColour(0x12, 0x34, 0x56)));
    dc.Clear();
    draw(dc);
    dc.SelectObject(wxNullBitmap);
    return bitmap.ConvertToImage();
}

// Packs a pixel as 0xRRGGBB, the same layout that Background and buffer.rgb use.
uint32_t PixelOf(const wxImage& image, int x, int y)
{
    return (uint32_t(image.GetRed(x, y)) << 16) | (uint32_t(image.GetGreen(x, y)) << 8) |
           image.GetBlue(x, y);
}

// Every tile lands where its sheet position says: the drawn pixels are the
// sheet's opaque pixels, and masked ones leave the background.
TEST(SpriteBank, TilesCopyTheirSheetRectangles)
{
    // Each case gives the tile and tileset to draw, the sheet (family, tileset) that holds its
    // picture, its source x, y and height on that sheet, the cell's pixel position, and destY, the
    // row where drawing starts, which is above cellY for a tall tile.
    struct Case
    {
        int tile;
        int tileset;
        int family, sourceX, sourceY, height;
        int cellX, cellY, destY;
    };
    const Case cases[] = {
        {65534, 0, 0, 0, 64, 16, 16, 16, 16}, // the unit eraser
        {341, 2, 1, 16, 128, 32, 32, 48, 32}, // tall: its top half over the cell above
        {210, 1, 0, 0, 96, 32, 0, 32, 16},
        {150, 5, 0, 0, 80, 16, 0, 16, 16},
        {520, 0, 2, 0, 16, 16, 16, 0, 0},
        {547, 4, 2, 112, 32, 16, 0, 0, 0},
        {1026, 3, 3, 96, 80, 32, 16, 32, 16},
        {60, 9, 0, 0, 32, 16, 0, 0, 0}, // an unknown tileset draws as Normal
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "tile " << c.tile);
        const wxImage drawn = DrawWithDc(
            64, 64, [&](wxDC& dc) { Bank().DrawTile(dc, c.cellX, c.cellY, c.tileset, c.tile); });
        PixelBuffer buffer;
        buffer.Reset(0, 0, 64, 64, Background);
        PixelTileTarget target(buffer, Bank().GetPixels());
        target.DrawTile(c.cellX, c.cellY, c.tileset, c.tile);

        const SheetPixels& sheet = Bank().GetPixels().GetSheet(c.family, c.tileset);
        for (int y = 0; y < 64; ++y) {
            for (int x = 0; x < 64; ++x) {
                uint32_t expected = Background;
                // Maps a destination pixel back to the sheet. For example, for tile 341 (cellX 48,
                // destY 32, source 16, 128), pixel (50, 40) reads sheet column 50 - 48 + 16 = 18
                // and row 40 - 32 + 128 = 136.
                const int sx = x - c.cellX + c.sourceX, sy = y - c.destY + c.sourceY;
                if (x >= c.cellX && x < c.cellX + 16 && y >= c.destY && y < c.destY + c.height) {
                    const uint32_t source = sheet.argb[sy * sheet.width + sx];
                    // Only a sheet pixel with a non-zero alpha byte is expected to be drawn; every
                    // other pixel must keep the background.
                    if (source >> 24)
                        expected = source & 0xFFFFFF;
                }
                ASSERT_EQ(PixelOf(drawn, x, y), expected) << x << "," << y;
                ASSERT_EQ(buffer.rgb[y * 64 + x], expected) << x << "," << y;
            }
        }
    }
}

TEST(SpriteBank, EmptyCellsAndUnknownIdsDrawNothing)
{
    // For each of these ids, the whole 32 x 48 area must stay at the background colour, including
    // the 16 rows above the cell, where a tall tile would reach.
    const int ids[] = {NoUnit.GetValue(), NoTerrain.GetValue(), 1300, -1, 70000};
    for (int id : ids) {
        const wxImage drawn =
            DrawWithDc(32, 48, [&](wxDC& dc) { Bank().DrawTile(dc, 16, 16, 0, id); });
        for (int y = 0; y < 48; ++y)
            for (int x = 0; x < 32; ++x)
                ASSERT_EQ(PixelOf(drawn, x, y), Background) << id;
    }
}

// A map holding every id in both layers, with sea and land mixed so that
// coast pieces appear.
Map EveryTileMap()
{
    TheEditorConfig() = EditorConfig{};
    Map map(40, 36);
    // Cell k gets id k, for k from 0 to 1439. Unit ids go into the unit layer and terrain-layer
    // ids become terrain. Every other cell gets Plain where (3x + y) % 4 is 0 and Sea otherwise;
    // for example, (0, 0) is Plain and (1, 0) is Sea.
    for (int k = 0; k < 40 * 36; ++k) {
        const int x = k % 40, y = k / 40;
        const TileId id(k);
        map.SetTerrain(x, y, NoTerrain, false);
        if (id.IsUnit())
            map.SetUnit(x, y, id);
        TileId ground = id;
        if (!id.IsTerrainLayer())
            ground = (x * 3 + y) % 4 ? Tiles::Sea : Tiles::Plain;
        map.SetTerrain(x, y, ground, false);
    }
    return map;
}

TEST(SpriteBank, DeviceContextAndPixelBufferGiveTheSamePicture)
{
    Map map = EveryTileMap();
    // Tilesets 0 to 5 are each drawn over the whole map, and the two paths must not differ in a
    // single pixel.
    for (int tileset = 0; tileset < 6; ++tileset) {
        map.SetTileset(tileset);
        const int width = map.GetWidth() * 16, height = map.GetHeight() * 16;
        const wxImage drawn = DrawWithDc(width, height, [&](wxDC& dc) {
            DcTileTarget target(dc, Bank());
            DrawMapCells(target, map);
        });
        PixelBuffer buffer;
        buffer.Reset(0, 0, width, height, Background);
        PixelTileTarget target(buffer, Bank().GetPixels());
        DrawMapCells(target, map);

        int differences = 0;
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                differences += PixelOf(drawn, x, y) != buffer.rgb[y * width + x];
        EXPECT_EQ(differences, 0) << "tileset " << tileset;
    }
}

TEST(SpriteBank, PixelBufferDrawsOnlyItsOwnRectangle)
{
    // A buffer at an offset shows the same pixels as the same part of a whole picture.
    Map map = EveryTileMap();
    PixelBuffer whole;
    whole.Reset(0, 0, map.GetWidth() * 16, map.GetHeight() * 16, Background);
    PixelTileTarget wholeTarget(whole, Bank().GetPixels());
    DrawMapCells(wholeTarget, map);

    PixelBuffer part;
    // The part starts at pixel (100, 70), partway through a cell, and is 90 x 60 pixels. Each of
    // its pixels must equal the whole picture at (x + 100, y + 70).
    part.Reset(100, 70, 90, 60, Background);
    PixelTileTarget partTarget(part, Bank().GetPixels());
    DrawMapCells(partTarget, map);
    for (int y = 0; y < 60; ++y)
        for (int x = 0; x < 90; ++x)
            ASSERT_EQ(part.rgb[y * 90 + x], whole.rgb[(y + 70) * whole.width + x + 100])
                << x << "," << y;
}

} // namespace
