// Renders the documentation pictures with the editor's own drawing code: the
// demo map in each of the six tilesets, a contact sheet of every tile with
// its number for each tileset, and the demo map file itself.
//   docs_render OUTPUT_FOLDER
#include "demo_map.h"

#include "formats/map_file.h"
#include "formats/user_prompt.h"
#include "render/map_painter.h"
#include "render/sprite_pixels.h"

#include <wx/image.h>
#include <wx/init.h>

#include <cstdio>
#include <string>
#include <vector>

namespace {

// Indexed by tileset number 0 to 5, the values main passes to SetTileset. Each name becomes the
// suffix of that tileset's two PNG files.
const char* const TilesetNames[] = {"normal", "snow", "desert", "wasteland", "ts1", "ts2"};

// Lets WriteMapFile run without a window: every question is answered OK, and every error goes to
// standard error.
class AlwaysOk : public UserPrompt
{
public:
    void ShowError(const std::string& text) override { std::fprintf(stderr, "%s\n", text.c_str()); }
    bool AskOkCancel(const std::string&) override { return true; }
};

bool SavePng(const PixelBuffer& buffer, const std::string& path, int scale)
{
    // The image starts uninitialised because the loop below writes all of its pixels, one RGB
    // triple per entry of buffer.rgb.
    wxImage image(buffer.width, buffer.height, false);
    unsigned char* out = image.GetData();
    // Each 0xRRGGBB value becomes three bytes in wxImage's order. The casts keep the low byte of
    // each shift, so 0x9a9a9a gives 0x9a three times.
    for (uint32_t rgb : buffer.rgb) {
        *out++ = static_cast<unsigned char>(rgb >> 16);
        *out++ = static_cast<unsigned char>(rgb >> 8);
        *out++ = static_cast<unsigned char>(rgb);
    }
    // Nearest-neighbour scaling keeps the pixels hard-edged: at scale 2 each pixel becomes a 2 × 2
    // block.
    if (scale > 1)
        image.Rescale(buffer.width * scale, buffer.height * scale, wxIMAGE_QUALITY_NEAREST);
    return image.SaveFile(wxString::FromUTF8(path), wxBITMAP_TYPE_PNG);
}

// Digits 0-9 of a 3 x 5 font, one row per entry, three bits per row.
const unsigned char Digits[10][5] = {
    {7, 5, 5, 5, 7}, {2, 6, 2, 2, 7}, {7, 1, 7, 4, 7}, {7, 1, 3, 1, 7}, {5, 5, 7, 1, 1},
    {7, 4, 7, 1, 7}, {7, 4, 7, 5, 7}, {7, 1, 1, 2, 2}, {7, 5, 7, 5, 7}, {7, 5, 7, 1, 7},
};

void DrawNumber(PixelBuffer& buffer, int x, int y, int number, uint32_t colour)
{
    const std::string text = std::to_string(number);
    for (std::size_t i = 0; i < text.size(); ++i) {
        // Digits are 3 pixels wide and step 4 apart. The mask 4 >> col tests the left column
        // first, so a row of 5 (binary 101) lights columns 0 and 2. Pixels off the buffer are
        // dropped.
        const unsigned char* glyph = Digits[text[i] - '0'];
        for (int row = 0; row < 5; ++row)
            for (int col = 0; col < 3; ++col)
                if (glyph[row] & (4 >> col)) {
                    const int px = x + static_cast<int>(i) * 4 + col, py = y + row;
                    if (px >= 0 && py >= 0 && px < buffer.width && py < buffer.height)
                        buffer.rgb[py * buffer.width + px] = colour;
                }
    }
}

// The ids each sheet has art for.
std::vector<int> ContactIds()
{
    std::vector<int> ids;
    // Counting the loops gives 8 × 18 = 144 ids, then 6 × 7 = 42, 5 × 26 = 130 and 8 × 19 = 152,
    // which is 468 in all.
    for (int id = 0; id < 240; ++id)
        if (id % 30 < 18)
            ids.push_back(id);
    for (int owner = 0; owner <= 5; ++owner)
        for (int column = 0; column < 7; ++column)
            ids.push_back(300 + 10 * owner + column);
    for (int army = 0; army < 5; ++army)
        for (int slot = 0; slot < 40; ++slot)
            if (slot % 20 < 13)
                ids.push_back(500 + 40 * army + slot);
    for (int id = 900; id < 1060; ++id)
        if ((id - 900) % 20 < 19)
            ids.push_back(id);
    return ids;
}

void RenderContactSheet(const SpritePixels& sprites, int tileset, const std::string& path)
{
    const std::vector<int> ids = ContactIds();
    constexpr int Columns = 30, CellWidth = 20, CellHeight = 40;
    // Rounds up, so 468 ids over 30 columns give 16 rows: a 600 × 640 sheet that SavePng saves at
    // 1200 × 1280.
    const int rows = (static_cast<int>(ids.size()) + Columns - 1) / Columns;
    PixelBuffer buffer;
    buffer.Reset(0, 0, Columns * CellWidth, rows * CellHeight, 0x9a9a9a);
    PixelTileTarget target(buffer, sprites);
    for (std::size_t i = 0; i < ids.size(); ++i) {
        const int x = static_cast<int>(i % Columns) * CellWidth + 2;
        // The tile sits 17 pixels into its 40-pixel cell, with its 5-pixel label 18 pixels lower,
        // so 17 + 18 + 5 fills the cell. The 2-pixel inset leaves room for a four-digit label,
        // which is 15 pixels wide.
        const int y = static_cast<int>(i / Columns) * CellHeight + 17;
        target.DrawTile(x, y, tileset, ids[i]);
        DrawNumber(buffer, x, y + 18, ids[i], 0x101010);
    }
    SavePng(buffer, path, 2);
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s OUTPUT_FOLDER\n", argv[0]);
        return 2;
    }
    // The toolkit must stay up for the whole of main, since the wxImage saves below need it. The
    // PNG handler must be added before the first SaveFile.
    wxInitializer toolkit;
    if (!toolkit.IsOk())
        return 1;
    wxImage::AddHandler(new wxPNGHandler);
    const std::string folder = argv[1];
    const SpritePixels sprites;

    Map map = MakeDemoMap();
    AlwaysOk prompt;
    // The file is written before the loop changes the tileset, so it keeps the tileset MakeDemoMap
    // gave it.
    if (!WriteMapFile(folder + "/demo_map.tss", map, prompt))
        return 1;
    for (int tileset = 0; tileset < 6; ++tileset) {
        map.SetTileset(tileset);
        PixelBuffer buffer;
        // Sixteen pixels per cell.
        buffer.Reset(0, 0, map.GetWidth() * 16, map.GetHeight() * 16);
        PixelTileTarget target(buffer, sprites);
        DrawMapCells(target, map);
        const std::string name = TilesetNames[tileset];
        if (!SavePng(buffer, folder + "/demo_map_" + name + ".png", 1))
            return 1;
        RenderContactSheet(sprites, tileset, folder + "/contact_sheet_" + name + ".png");
    }
    return 0;
}
