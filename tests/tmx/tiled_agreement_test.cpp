// Tiled's own renderer draws an exported map with the editor's pixels.
#include "core/formats/scratch_folder.h"
#include "formats/map_file.h"
#include "formats/user_prompt.h"
#include "model/editor_config.h"
#include "render/map_painter.h"
#include "tssmap.h"

#include <gtest/gtest.h>

#include <png.h>

#include <cstdlib>
#include <sstream>

namespace {

// Holds a decoded PNG as packed RGBA, four bytes per pixel and width * 4 bytes per row, so pixel
// (x, y) starts at (y * width + x) * 4.
struct Picture
{
    int width = 0, height = 0;
    std::vector<uint8_t> rgba;
};

// Reads with libpng's simplified API: begin_read fills in the header, and the format is set to
// RGBA before PNG_IMAGE_SIZE, which depends on it, sizes the buffer. A row stride of 0 asks for
// tightly packed rows. Returns false if either step fails, so callers need not inspect the
// picture.
bool ReadPng(const std::string& fileName, Picture& picture)
{
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, fileName.c_str()))
        return false;
    image.format = PNG_FORMAT_RGBA;
    picture.width = static_cast<int>(image.width);
    picture.height = static_cast<int>(image.height);
    picture.rgba.resize(PNG_IMAGE_SIZE(image));
    return png_image_finish_read(&image, nullptr, picture.rgba.data(), 0, nullptr) != 0;
}

// Tiled draws whole layers in turn, the editor cell by cell, column by
// column: where a tall tile reaches into the cell above, the editor draws it
// over that cell's coast pieces and unit, Tiled under them.
bool DrawnInAnotherOrder(const Map& map, int x, int y)
{
    // Only a cell whose lower neighbour holds a tall tile can be overdrawn in a different order,
    // and the bottom row has no such neighbour.
    if (!map.Inside(x, y + 1) || !map.GetDisplay(x, y + 1).IsTall())
        return false;
    // Only the count that GetCoastPieces returns is used; the buffer just receives the pieces.
    int pieces[MaxCoastPieces];
    return map.GetUnit(x, y) != NoUnit ||
           (map.GetDisplay(x, y) == Tiles::Sea && GetCoastPieces(map, x, y, pieces) > 0);
}

// Answers every question with OK and drops errors, so reading and writing the map run without
// anyone at the terminal.
class Silent : public UserPrompt
{
public:
    void ShowError(const std::string&) override {}
    bool AskOkCancel(const std::string&) override { return true; }
};

TEST(TiledAgreement, TmxrasterizerDrawsTheDemoMapAsTheEditorDoesInEveryTileset)
{
    TheEditorConfig() = EditorConfig{};
    // std::system returns 0 only when the shell finds the command, so a missing tool fails here
    // with a hint instead of at the rasterize step.
    ASSERT_EQ(std::system("command -v tmxrasterizer >/dev/null"), 0)
        << "tmxrasterizer is missing: install Debian's tiled package";
    Silent prompt;
    Map demo(1, 1);
    ASSERT_EQ(ReadMapFile(TSS_SOURCE_DIR "/docs/demo_map.tss", demo, prompt), 0);

    // Each pass exports and renders afresh into its own scratch folder, so one tileset's files
    // never stand in for another's.
    for (int tileset = 0; tileset <= 5; ++tileset) {
        SCOPED_TRACE("tileset " + std::to_string(tileset));
        ScratchFolder folder;
        demo.SetTileset(tileset);
        ASSERT_TRUE(WriteMapFile(folder / "demo.tss", demo, prompt));
        std::ostringstream out, err;
        ASSERT_EQ(RunTssmap({"convert", folder / "demo.tss", folder / "demo.tmx"}, out, err), 0)
            << err.str();
        ASSERT_EQ(RunTssmap({"render", folder / "demo.tss", folder / "editor.png"}, out, err), 0)
            << err.str();
        // The offscreen Qt platform lets tmxrasterizer run without a display. Quoting keeps the
        // scratch paths intact as single arguments.
        const std::string rasterize = "QT_QPA_PLATFORM=offscreen tmxrasterizer '" +
                                      folder / "demo.tmx" + "' '" + folder / "tiled.png" +
                                      "' 2>/dev/null";
        ASSERT_EQ(std::system(rasterize.c_str()), 0);

        Picture tiled, editor;
        ASSERT_TRUE(ReadPng(folder / "tiled.png", tiled));
        ASSERT_TRUE(ReadPng(folder / "editor.png", editor));
        // Both pictures are indexed below with Tiled's width, so their sizes must match first.
        ASSERT_EQ(tiled.width, editor.width);
        ASSERT_EQ(tiled.height, editor.height);
        int masked = 0, differing = 0;
        std::string first;
        for (int cy = 0; cy < demo.GetHeight(); ++cy) {
            for (int cx = 0; cx < demo.GetWidth(); ++cx) {
                if (DrawnInAnotherOrder(demo, cx, cy)) {
                    ++masked;
                    continue;
                }
                // Cells are 16 pixels square here; a cell skipped by DrawnInAnotherOrder leaves
                // its whole 16 x 16 block uncompared.
                for (int py = cy * 16; py < cy * 16 + 16; ++py) {
                    for (int px = cx * 16; px < cx * 16 + 16; ++px) {
                        const std::size_t at =
                            (static_cast<std::size_t>(py) * tiled.width + px) * 4;
                        // A pixel matches only if Tiled drew it fully opaque and its RGB equals
                        // the editor's; the editor's alpha is not compared.
                        const bool same =
                            tiled.rgba[at + 3] == 255 &&
                            std::equal(&tiled.rgba[at], &tiled.rgba[at + 3], &editor.rgba[at]);
                        // The post-increment is 0 only for the first mismatch, so only its
                        // position is recorded while every mismatch is counted.
                        if (!same && differing++ == 0)
                            first = "(" + std::to_string(px) + ", " + std::to_string(py) + ")";
                    }
                }
            }
        }
        EXPECT_EQ(differing, 0) << "pixels differ, the first at " << first;
        // Printed once, for tileset 0 only, rather than on every pass.
        if (tileset == 0)
            std::cout << "cells drawn in another order on the demo map: " << masked << "\n";
    }
}

} // namespace
