/*
 * Turns a picture into the text of an XPM file. PictureXpm and MaskXpm flatten the pixmap row by
 * row into packed colour values and hand them to Write. Write builds the colour table in
 * first-seen order, pads it to the requested size, and prints the header, the table and the rows
 * as C string literals. Code gives each table entry a code of one or two characters.
 */
#include "xpm_file.h"

#include <cstdio>
#include <map>
#include <set>
#include <stdexcept>
#include <vector>

namespace {

// Printable characters that need no escaping in a C string and start no trigraph.
std::string Alphabet(bool withSpace)
{
    std::string a;
    // Starting at 33 drops the space, and three characters are skipped, which leaves 92 codes with
    // the space and 91 without.
    for (int ch = withSpace ? 32 : 33; ch < 127; ++ch)
        if (ch != '"' && ch != '\\' && ch != '?')
            a += char(ch);
    return a;
}

std::string Code(int index, int charsPerPixel)
{
    static const std::string one = Alphabet(true);
    static const std::string two = Alphabet(false);
    if (charsPerPixel == 1)
        return std::string(1, one[size_t(index)]);
    std::string s;
    // Two-character codes put the low base-91 digit first, so index 95 gives two[4] and then
    // two[1].
    s += two[size_t(index) % two.size()];
    s += two[size_t(index) / two.size()];
    return s;
}

std::string HexColour(uint32_t packed)
{
    char buffer[8];
    // Only the low 24 bits are printed, as six upper-case hex digits. The buffer holds those seven
    // characters and the terminator.
    std::snprintf(buffer, sizeof buffer, "#%06X", unsigned(packed & 0xFFFFFFu));
    return buffer;
}

// It has a bit above the 24 colour bits, so no padding entry, which is always 24-bit, can equal
// it.
constexpr uint32_t NoneEntry = 0xFF000000u;

// pixels: packed RGB or NoneEntry. First-seen order, then padding.
std::string Write(int width, int height, const std::vector<uint32_t>& pixels,
                  const std::string& name, int colours, int charsPerPixel)
{
    std::vector<uint32_t> table;
    std::map<uint32_t, int> index;
    // emplace succeeds only for an unseen value, so table keeps first-seen order and index maps
    // each value to its position.
    for (uint32_t v : pixels)
        if (index.emplace(v, int(table.size())).second)
            table.push_back(v);
    if (colours == 0)
        colours = int(table.size());
    int limit = charsPerPixel == 1 ? int(Alphabet(true).size()) : 91 * 91;
    if (int(table.size()) > colours || colours > limit)
        throw std::runtime_error(name + ": " + std::to_string(table.size()) +
                                 " colours do not fit a table of " + std::to_string(colours));
    // Padding: distinct colours the picture does not use (never white, never None).
    for (uint32_t k = 1; int(table.size()) < colours; ++k) {
        // For k = 1 this gives r 70, g 128, b 8, that is #468008. Values that are white or already
        // in the table are skipped, and k moves on.
        uint32_t r = (k * 53u + 17u) & 255u, g = (k * 97u + 31u) & 255u,
                 b = (k * 193u + 71u) & 255u;
        uint32_t v = (r << 16) | (g << 8) | b;
        if (v == 0xFFFFFFu || index.count(v))
            continue;
        index.emplace(v, int(table.size()));
        table.push_back(v);
    }
    std::string out = "/* XPM */\nstatic const char* " + name + "[] = {\n";
    out += "\"" + std::to_string(width) + " " + std::to_string(height) + " " +
           std::to_string(colours) + " " + std::to_string(charsPerPixel) + "\",\n";
    for (size_t i = 0; i < table.size(); ++i)
        out += "\"" + Code(int(i), charsPerPixel) + " c " +
               (table[i] == NoneEntry ? std::string("None") : HexColour(table[i])) + "\",\n";
    for (int y = 0; y < height; ++y) {
        out += "\"";
        for (int x = 0; x < width; ++x)
            out += Code(index[pixels[size_t(y) * size_t(width) + size_t(x)]], charsPerPixel);
        out += y + 1 < height ? "\",\n" : "\"\n";
    }
    out += "};\n";
    return out;
}

} // namespace

std::string PictureXpm(const Pixmap& p, const std::string& name, int colours, int charsPerPixel,
                       XpmTransparency transparency)
{
    std::vector<uint32_t> pixels;
    pixels.reserve(size_t(p.Width()) * size_t(p.Height()));
    for (int y = 0; y < p.Height(); ++y)
        for (int x = 0; x < p.Width(); ++x) {
            // Transparent pixels become NoneEntry or the key colour's packed value. An opaque
            // pixel of the key colour then shares that table entry.
            if (!p.IsOpaque(x, y))
                pixels.push_back(transparency == XpmTransparency::None ? NoneEntry
                                                                       : Pixmap::key.Packed());
            else
                pixels.push_back(p.Get(x, y).Packed());
        }
    return Write(p.Width(), p.Height(), pixels, name, colours, charsPerPixel);
}

std::string MaskXpm(const Pixmap& p, const std::string& name, int colours, int charsPerPixel)
{
    std::vector<uint32_t> pixels;
    pixels.reserve(size_t(p.Width()) * size_t(p.Height()));
    for (int y = 0; y < p.Height(); ++y)
        for (int x = 0; x < p.Width(); ++x)
            pixels.push_back(p.IsOpaque(x, y) ? 0x000000u : 0xFFFFFFu);
    return Write(p.Width(), p.Height(), pixels, name, colours, charsPerPixel);
}
