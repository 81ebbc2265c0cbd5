/*
 * Writes PPM previews of sheets. WritePpm puts a picture over a grey checkerboard of 4-pixel
 * squares so that transparent pixels show; WriteContactSheets lays out each family's sheet for
 * each tileset cell by cell at twice the size, with the cell's id printed under it in a 3 by 5
 * digit font, and writes the cursor sheets whole at four times the size.
 */
#include "contact.h"

#include "object_art.h"
#include "terrain_art.h"

#include <fstream>

namespace {

// One string per digit value: five rows of three characters, '1' where a pixel is set, read at
// index row * 3 + column.
const char* digits[10] = {
    "111101101101111", "010110010010111", "111001111100111", "111001111001111", "101101111001001",
    "111100111001111", "111100111101111", "111001001010010", "111101111101111", "111101111001111"};

// Digits stand 4 pixels apart, 3 wide with a 1-pixel gap; each character of the number indexes
// digits, so n must not be negative.
void DrawNumber(Pixmap& p, int x, int y, int n, Rgb c)
{
    std::string s = std::to_string(n);
    for (size_t k = 0; k < s.size(); ++k)
        for (int j = 0; j < 5; ++j)
            for (int i = 0; i < 3; ++i)
                if (digits[s[k] - '0'][j * 3 + i] == '1')
                    p.Set(x + int(k) * 4 + i, y + j, c);
}

const char* familyNames[5] = {"terrain", "property", "unit", "extra", "cursor"};

// The id shown at a sheet cell, or -1.
int IdAt(int family, int column, int row)
{
    switch (family) {
    case 0:
        return row * 30 + column;
    case 1:
        return 300 + (row / 2) * 10 + column;
    case 2:
        return 500 + (row / 2) * 40 + (row % 2) * 20 + column;
    case 3:
        return 900 + row * 20 + column;
    default:
        return -1;
    }
}

} // namespace

bool WritePpm(const Pixmap& p, const std::string& path)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << "P6\n" << p.Width() << " " << p.Height() << "\n255\n";
    for (int y = 0; y < p.Height(); ++y)
        for (int x = 0; x < p.Width(); ++x) {
            Rgb c = ((x / 4 + y / 4) % 2) ? MakeRgb(200, 200, 200) : MakeRgb(150, 150, 150);
            if (p.IsOpaque(x, y))
                c = p.Get(x, y);
            out.put(char(c.r)).put(char(c.g)).put(char(c.b));
        }
    out.close();
    return bool(out);
}

bool WriteContactSheets(const SheetSet& sheets, const std::string& folder)
{
    const int scale = 2, gap = 8;
    for (int f = 0; f < 5; ++f)
        for (int t = 0; t < 6; ++t) {
            const Pixmap& sheet = sheets.sheets[f][t];
            int cols = sheet.Width() / 16, rows = sheet.Height() / 16;
            if (f == 4) {
                Pixmap big = sheet.Enlarged(4);
                if (!WritePpm(big, folder + "/cursor_" + std::to_string(t) + ".ppm"))
                    return false;
                continue;
            }
            // Each cell takes 34 pixels across (32 plus a 2-pixel grid line) and 40 down (32 plus
            // 8 for the label), plus 2 at the edge: 3 columns and 2 rows give 104 by 82.
            Pixmap out(cols * (16 * scale + 2) + 2, rows * (16 * scale + gap) + 2);
            out.FillRect(0, 0, out.Width(), out.Height(), MakeRgb(40, 40, 48));
            for (int r = 0; r < rows; ++r)
                for (int c = 0; c < cols; ++c) {
                    int x0 = 2 + c * (16 * scale + 2), y0 = 2 + r * (16 * scale + gap);
                    for (int y = 0; y < 16 * scale; ++y)
                        for (int x = 0; x < 16 * scale; ++x) {
                            // Nearest neighbour: each source pixel becomes a 2 by 2 block.
                            int sx = c * 16 + x / scale, sy = r * 16 + y / scale;
                            Rgb col = ((x / 4 + y / 4) % 2) ? MakeRgb(200, 200, 200)
                                                            : MakeRgb(150, 150, 150);
                            if (sheet.IsOpaque(sx, sy))
                                col = sheet.Get(sx, sy);
                            out.Set(x0 + x, y0 + y, col);
                        }
                    int id = IdAt(f, c, r);
                    if (id >= 0)
                        DrawNumber(out, x0, y0 + 16 * scale + 1, id, MakeRgb(230, 230, 230));
                }
            if (!WritePpm(out, folder + "/" + familyNames[f] + "_" + std::to_string(t) + ".ppm"))
                return false;
        }
    return true;
}
