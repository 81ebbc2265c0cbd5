// Draws a small demo map with the generated sheets in all six tilesets, the way the editor's
// painter draws a map (display tile, coast pieces over plain sea, then the unit, column by column),
// using the editor's own auto-connection: art_preview <folder> [scale]
#include "art_set.h"
#include "contact.h"
#include "map_picture.h"
#include "model/coast_pieces.h"
#include "model/map.h"
#include "model/tile_id.h"

#include <cstdio>
#include <string>
#include <vector>

namespace {

// The terrain, in the letters of map_picture.h.
const std::vector<std::string> demoRows = {
    "~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~", "~~~~~~~~~~~~~~~~~~~~~~~~~R~~~~",
    "~~~~ss~~~~~~~~~~~~~~~~~~~~~~~~", "~~~s..s~~~~~.......~~~~~~~~~~~",
    "~~s.....ss~...ww......~~~..~~~", "~~s.wwm.........w......~...~~~",
    "~~~.mmm..rrrrrbrrrr......~~~~~", "~~...m...r....v...r.......~~~~",
    "~~~......r....v...r....~~~...~", "~~~......r....v...r.....~~...~",
    "~~~~.....rrrrrbrrrr.....~....~", "~~~~~..~.r....v.........~~..~~",
    "~~~~~..~.r....v..ww.....~~~~~~", "~~~~~~~~.r....v..w..p...~~~~~~",
    "~~~vvvvv.r....v.....p....ss~~~", "~~~~~..v.rr...v..ppzppxpp..s~~",
    "~~~~~..vvvvvvvv.....p.....s~~~", "~~~~~~.....~~~......p.....~~~~",
    "~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~", "~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~",
    "~~~..............~~~~~~~~~~~~~", "~~~..............~~~~~~~~~~~~~",
    "~~~..............~~~~~~~~~~~~~", "~~~..............~~~~~~~~~~~~~",
    "~~~~.............~~~~~~~~~~~~~", "~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~",
};

// Structures: origin piece, size, top-left cell.
const struct
{
    // A structure's pieces are numbered 20 apart from one row to the next, so main puts origin +
    // 20 * dy + dx at each cell: origin 940 with size 3 fills 940 to 942, 960 to 962 and 980 to
    // 982, starting at (4, 20).
    int origin, size, x, y;
} demoStructures[] = {{940, 3, 4, 20}, {987, 4, 8, 20}, {995, 4, 20, 20}};

// A cell (x, y) of the demo map and the tile number put there.
struct Placed
{
    int x, y, id;
};

// Properties of every kind and owner, two structures and a few extras.
const Placed demoTerrain[] = {
    {4, 8, 300},   {5, 8, 301},   {6, 8, 302},   {7, 8, 303},   {17, 4, 310},  {19, 5, 311},
    {20, 5, 312},  {21, 5, 313},  {22, 5, 314},  {11, 8, 320},  {12, 8, 321},  {12, 9, 325},
    {11, 12, 326}, {16, 8, 330},  {16, 9, 331},  {23, 9, 340},  {22, 10, 341}, {21, 8, 344},
    {6, 11, 351},  {5, 12, 354},  {8, 17, 350},  {9, 17, 352},  {10, 17, 355}, {27, 14, 356},
    {12, 3, 351},  {15, 3, 345},  {27, 9, 323},  {25, 15, 900}, {16, 11, 921}, {18, 17, 901},
    {13, 22, 923}, {14, 21, 920}, {15, 23, 902}, {4, 23, 901},  {16, 20, 921},
};

// Units go in after all terrain; SetUnit may refuse one, which main reports and then leaves out.
const Placed demoUnits[] = {
    {4, 8, 500},   {7, 9, 501},   {7, 7, 502},   {8, 9, 503},  {3, 9, 520},   {6, 10, 524},
    {17, 4, 540},  {18, 6, 543},  {20, 4, 545},  {22, 6, 565}, {23, 1, 547},  {22, 2, 567},
    {11, 8, 580},  {12, 7, 589},  {13, 9, 606},  {10, 2, 608}, {14, 1, 570},  {16, 8, 620},
    {20, 14, 631}, {15, 7, 625},  {16, 13, 622}, {23, 9, 660}, {23, 12, 664}, {28, 11, 687},
    {20, 13, 551}, {13, 15, 612}, {4, 18, 527},  {8, 18, 588}, {26, 16, 549}, {5, 11, 670},
};

// One tileset's view of the sheets: it draws a tile from the sheet of the tile's family in that
// tileset. The SheetSet is held by reference and must outlive the Bank.
struct Bank
{
    const SheetSet& sheets;
    int tileset;

    void Draw(Pixmap& out, int x, int y, TileId tile) const
    {
        // A tile that reports itself not drawable leaves the picture unchanged.
        if (!tile.IsDrawable())
            return;
        const Pixmap& sheet = sheets.sheets[tile.GetSheet()][tileset];
        int sx = tile.GetSheetColumn() * 16, sy = tile.GetSheetRow(true) * 16;
        // A tall tile takes two sheet rows and is placed 16 pixels higher, so its top half lands
        // in the cell above.
        if (tile.IsTall())
            out.Blit(sheet, sx, sy, 16, 32, x, y - 16, false);
        else
            out.Blit(sheet, sx, sy, 16, 16, x, y, false);
    }
};

// Draws every coast piece that CoastPiecesAround gives for the cell, in the order given, each at
// the cell's own position.
void DrawCoast(Pixmap& out, const Bank& bank, const Map& map, int cx, int cy)
{
    for (const int piece : CoastPiecesAround(map, cx, cy))
        bank.Draw(out, cx * 16, cy * 16, piece);
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 2) {
        std::fprintf(stderr, "usage: art_preview <folder> [scale]\n");
        return 2;
    }
    // Without a second argument the picture is written at its own size; a scale of 1 or less also
    // leaves it unenlarged.
    int scale = argc > 2 ? std::stoi(argv[2]) : 1;
    Map map = MapFromPicture(demoRows);
    const int width = map.GetWidth(), height = map.GetHeight();
    // The listed tiles replace what MapFromPicture made from the letters at those cells.
    for (const Placed& p : demoTerrain)
        map.SetTerrain(p.x, p.y, p.id, false);
    for (const auto& st : demoStructures)
        for (int dy = 0; dy < st.size; ++dy)
            for (int dx = 0; dx < st.size; ++dx)
                map.SetTerrain(st.x + dx, st.y + dy, st.origin + 20 * dy + dx, false);
    for (const Placed& p : demoUnits)
        if (!map.SetUnit(p.x, p.y, p.id))
            std::fprintf(stderr, "art_preview: unit %d refused at (%d, %d)\n", p.id, p.x, p.y);

    SheetSet sheets = BuildSheets();
    for (int t = 0; t < 6; ++t) {
        Bank bank{sheets, t};
        Pixmap out(width * 16, height * 16);
        // Columns go left to right, each top to bottom: a cell below is drawn after the one above,
        // so a tall tile's upper half lies over the cell above and the unit in it.
        for (int x = 0; x < width; ++x)
            for (int y = 0; y < height; ++y) {
                TileId display = map.GetDisplay(x, y);
                bank.Draw(out, x * 16, y * 16, display);
                // Coast pieces go only over plain sea, and before the unit, so the unit stays on
                // top.
                if (display == Tiles::Sea)
                    DrawCoast(out, bank, map, x, y);
                bank.Draw(out, x * 16, y * 16, map.GetUnit(x, y));
            }
        // One file per tileset, demo_0.ppm to demo_5.ppm; the folder must already exist, because
        // WritePpm creates none.
        std::string path = std::string(argv[1]) + "/demo_" + std::to_string(t) + ".ppm";
        // The first failure ends the program with 1, leaving the files already written.
        if (!WritePpm(scale > 1 ? out.Enlarged(scale) : out, path)) {
            std::fprintf(stderr, "art_preview: cannot write %s\n", path.c_str());
            return 1;
        }
    }
    return 0;
}
