/*
 * Draws every sheet of the five families in the six tilesets once, giving tilesets that share a
 * picture the same drawn sheet, and then turns the set into the editor's art files. Each image and
 * mask entry names the tilesets that one file serves; only the first tileset's sheet is encoded,
 * and for masks every listed tileset is first checked to have the same opaque outline. After these
 * come the toolbar icons, the palette highlight, the window icons and the desktop's PNG and SVG
 * icons, in that fixed order.
 */
#include "art_set.h"

#include "icon_art.h"
#include "object_art.h"
#include "png_file.h"
#include "svg_file.h"
#include "terrain_art.h"
#include "xpm_file.h"

#include <stdexcept>

namespace {

// Compares only which pixels are opaque, not their colours, since a mask records just that; a
// difference in size also fails.
bool SameShape(const Pixmap& a, const Pixmap& b)
{
    if (a.Width() != b.Width() || a.Height() != b.Height())
        return false;
    for (int y = 0; y < a.Height(); ++y)
        for (int x = 0; x < a.Width(); ++x)
            if (a.IsOpaque(x, y) != b.IsOpaque(x, y))
                return false;
    return true;
}

// One image file shared by some tilesets, or one mask shared by some tilesets.
struct Share
{
    const char* stem;
    int family;
    // The first one's sheet is the one written; for images this relies on BuildSheets giving every
    // listed tileset that same sheet.
    std::vector<int> tilesets;
    // Passed as they stand to PictureXpm or MaskXpm.
    int colours;
    int charsPerPixel;
};

// Each family's tilesets appear exactly once, grouped just as BuildSheets shares them, e.g.
// property 2 and 3, or unit 0 to 3.
const std::vector<Share> images = {
    {"terrain_0", 0, {0}, 256, 2},
    {"terrain_1", 0, {1}, 256, 2},
    {"terrain_2", 0, {2}, 256, 2},
    {"terrain_3", 0, {3}, 256, 2},
    {"terrain_4", 0, {4}, 256, 2},
    {"terrain_5", 0, {5}, 256, 2},
    {"property_0", 1, {0}, 256, 2},
    {"property_1", 1, {1}, 256, 2},
    {"property_2_3", 1, {2, 3}, 256, 2},
    {"property_4", 1, {4}, 256, 2},
    {"property_5", 1, {5}, 256, 2},
    {"unit_0_3", 2, {0, 1, 2, 3}, 256, 2},
    {"unit_4_5", 2, {4, 5}, 256, 2},
    {"extra_0", 3, {0}, 256, 2},
    {"extra_1", 3, {1}, 256, 2},
    {"extra_2", 3, {2}, 256, 2},
    {"extra_3", 3, {3}, 256, 2},
    {"extra_4_5", 3, {4, 5}, 256, 2},
    {"cursor_0_3", 4, {0, 1, 2, 3}, 256, 2},
    {"cursor_4", 4, {4}, 256, 2},
    {"cursor_5", 4, {5}, 256, 2},
};

// Masks are shared more widely than pictures: terrain_mask_0_3 covers four differently drawn
// terrain sheets, which is why BuildArtFiles checks their shapes.
const std::vector<Share> masks = {
    {"terrain_mask_0_3", 0, {0, 1, 2, 3}, 256, 2},
    {"terrain_mask_4_5", 0, {4, 5}, 256, 2},
    {"property_mask_0_3", 1, {0, 1, 2, 3}, 256, 2},
    {"property_mask_4", 1, {4}, 256, 2},
    {"property_mask_5", 1, {5}, 256, 2},
    {"unit_mask_0_3", 2, {0, 1, 2, 3}, 256, 2},
    {"unit_mask_4_5", 2, {4, 5}, 256, 2},
    {"extra_mask", 3, {0, 1, 2, 3, 4, 5}, 4, 1},
    {"cursor_mask_0_3", 4, {0, 1, 2, 3}, 2, 1},
    {"cursor_mask_4", 4, {4}, 256, 2},
    {"cursor_mask_5", 4, {5}, 2, 1},
};

} // namespace

SheetSet BuildSheets()
{
    SheetSet s;
    for (int t = 0; t < 6; ++t)
        s.sheets[0][t] = DrawTerrainSheet(t);
    for (int t : {0, 1, 2, 4, 5})
        s.sheets[1][t] = DrawPropertySheet(t);
    // Tileset 3 takes tileset 2's property sheet, matching the property_2_3 image; changing one
    // without the other would write a picture that does not fit one of the two tilesets.
    s.sheets[1][3] = s.sheets[1][2];
    s.sheets[2][0] = DrawUnitSheet(false);
    s.sheets[2][4] = DrawUnitSheet(true);
    for (int t : {1, 2, 3})
        s.sheets[2][t] = s.sheets[2][0];
    s.sheets[2][5] = s.sheets[2][4];
    for (int t : {0, 1, 2, 3, 4})
        s.sheets[3][t] = DrawExtraSheet(t);
    s.sheets[3][5] = s.sheets[3][4];
    s.sheets[4][0] = DrawCursorSheet(0);
    s.sheets[4][4] = DrawCursorSheet(1);
    s.sheets[4][5] = DrawCursorSheet(2);
    for (int t : {1, 2, 3})
        s.sheets[4][t] = s.sheets[4][0];
    return s;
}

std::vector<ArtFile> BuildArtFiles(const SheetSet& s)
{
    std::vector<ArtFile> files;
    for (const Share& i : images) {
        const Pixmap& p = s.sheets[i.family][i.tilesets.front()];
        files.push_back({std::string(i.stem) + ".xpm",
                         PictureXpm(p, std::string(i.stem) + "_xpm", i.colours, i.charsPerPixel,
                                    XpmTransparency::KeyColour)});
    }
    for (const Share& m : masks) {
        const Pixmap& p = s.sheets[m.family][m.tilesets.front()];
        // Any listed tileset whose opaque outline differs stops the whole build with an exception,
        // which artgen's main reports.
        for (int t : m.tilesets)
            if (!SameShape(p, s.sheets[m.family][t]))
                throw std::runtime_error(std::string(m.stem) + ": tileset " + std::to_string(t) +
                                         " differs in shape from the shared mask");
        files.push_back({std::string(m.stem) + ".xpm",
                         MaskXpm(p, std::string(m.stem) + "_xpm", m.colours, m.charsPerPixel)});
    }
    for (const ToolbarIcon& icon : DrawToolbarIcons())
        files.push_back(
            {icon.name + ".xpm", PictureXpm(icon.picture, icon.name + "_xpm", icon.colours,
                                            icon.charsPerPixel, XpmTransparency::None)});
    files.push_back(
        {"palette_highlight.xpm", PictureXpm(DrawPaletteHighlight(), "palette_highlight_xpm", 73, 1,
                                             XpmTransparency::None)});
    for (int size : {16, 32, 48}) {
        std::string stem = "window_icon_" + std::to_string(size);
        files.push_back({stem + ".xpm", PictureXpm(DrawWindowIcon(size), stem + "_xpm", 0, 1,
                                                   XpmTransparency::None)});
    }
    // The desktop's icons for the application and for its map files, each size drawn for itself.
    for (int size : {16, 24, 32, 48, 64, 128, 256}) {
        // E.g. size 24 gives hicolor/24x24/, under which the application and map-file icons go
        // into apps/ and mimetypes/.
        const std::string folder =
            "hicolor/" + std::to_string(size) + "x" + std::to_string(size) + "/";
        files.push_back({folder + "apps/" + DesktopAppId + ".png", PngFile(DrawWindowIcon(size))});
        files.push_back(
            {folder + "mimetypes/" + MapFileIconName + ".png", PngFile(DrawMapFileIcon(size))});
    }
    // The scalable one: the 64-pixel drawing, four pixels to each of the icon's 16 units, as
    // squares that the desktop scales to any size.
    files.push_back({"hicolor/scalable/apps/" + std::string(DesktopAppId) + ".svg",
                     SvgFile(DrawWindowIcon(ScalableIconPixels))});
    return files;
}
