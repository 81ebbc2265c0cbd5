/*
 * Builds a sample map that shows each kind of tile and unit, and a scrambled copy of it.
 * MakeDemoMap repeats a 40 by 24 letter picture across the requested size. For each copy of the
 * picture it stamps the fixed properties, extras and structures, then connects the terrain, places
 * units and sets the map's text. MakeShuffledDemoMap draws a demo map of the same side and refills
 * each cell from a randomly chosen cell.
 */
#include "demo_map.h"

#include "map_picture.h"

#include <random>

#include <string>
#include <vector>

namespace {

// The terrain, in the letters of map_picture.h.
const std::vector<std::string> Picture = {
    "~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~", "~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~R~~~~~~~~",
    "~~~R~~~~sssss~~~~~~~~~~~~~~~~~~~~~~~~~~~", "~~~~~~~s.....sss~~~~~~~~~~~~~~~~~~~~~~~~",
    "~~~~~~s..ww.....s~~~~~~~~~ssss~~~~~~~~~~", "~~~~~s..www..mm..ss~~~~~ss....s~~~~~~~~~",
    "~~~~s...ww..mmm....sssss.......ss~~~~~~~", "~~~s.........mm..r.............ppps~~~~~",
    "~~~s..rrrrrrrrrrrr......w......p.ps~~~~~", "~~~s..r.....v.....www..www...ppz..s~~~~~",
    "~~~s..r..vvvbvv...ww...........x.s~~~~~~", "~~~~s.r..v....v................p..s~~~~~",
    "~~~~s.r..v....vvvvvvvvv~~......p..s~~~~~", "~~~~~.r..v.....r.......~~......pz.s~~~~~",
    "~~~~~~rrrBrrrrrrrrrrrrrb~rrrrrrp..s~~~~~", "~~~~~~..........r......~~.........s~~~~~",
    "~~~~~~~......mmmr..ww..~~..........s~~~~", "~~~~~~~s.....mm.r.....~~~~..........s~~~",
    "~~~~~~~~s.......r....~~~~~~..........s~~", "~~~~~~~~~sssss..r...~~~~~~~~.........s~~",
    "~~~~~~~~~~~~~~s.r..s~~~~~~~~~ssssssss~~~", "~~~~~~~~~~~~~~~s.rs~~~~~~~~~~~~~~~~~~~~~",
    "~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~", "~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~",
};

struct Placed
{
    // x and y are cells of the picture, shifted by each copy's origin, and tile is the id stored
    // there.
    int x, y, tile;
};

// Properties, one row per army, on land.
const Placed Properties[] = {
    {8, 4, 300},   {9, 6, 301},   {10, 7, 302},  {11, 7, 303},  {7, 11, 310},  {8, 13, 311},
    {11, 13, 312}, {12, 13, 314}, {18, 7, 320},  {21, 8, 321},  {20, 11, 322}, {22, 11, 323},
    {17, 13, 325}, {26, 6, 330},  {28, 7, 331},  {27, 9, 332},  {29, 10, 326}, {10, 17, 340},
    {11, 18, 341}, {12, 16, 343}, {14, 18, 305}, {25, 16, 350}, {27, 17, 351}, {29, 18, 352},
    {31, 17, 353}, {33, 16, 356}, {22, 13, 304}, {24, 15, 334}, {32, 14, 355}, {28, 16, 306},
};

// Extras and structures of the third edition.
const Placed Extras[] = {
    {4, 16, 900}, {5, 17, 901}, {18, 16, 902}, {19, 18, 920}, {20, 17, 921}, {26, 13, 923},
};
const Placed Structures[] = {
    {2, 17, 1046}, // on the open sea
};

} // namespace

Map MakeDemoMap(int width, int height)
{
    const int pictureWidth = static_cast<int>(Picture.front().size());
    const int pictureHeight = static_cast<int>(Picture.size());
    // A width or height of 0 or less means the picture's own size, 40 by 24.
    if (width <= 0)
        width = pictureWidth;
    if (height <= 0)
        height = pictureHeight;
    Map map(width, height);
    for (int x = 0; x < width; ++x)
        for (int y = 0; y < height; ++y)
            map.StoreTerrain(x, y, TileOfPictureChar(Picture[y % pictureHeight][x % pictureWidth]));

    // Copies start at multiples of the picture size, so each copy, including a partial last one,
    // gets its own stamped tiles.
    for (int ox = 0; ox < width; ox += pictureWidth) {
        for (int oy = 0; oy < height; oy += pictureHeight) {
            for (const Placed& p : Properties)
                map.StoreTerrain(ox + p.x, oy + p.y, p.tile);
            for (const Placed& p : Extras)
                map.StoreTerrain(ox + p.x, oy + p.y, p.tile);
            for (const Placed& s : Structures) {
                const TileId anchor(s.tile);
                const int size = anchor.GetStructureSize();
                // A structure covers size by size cells, with its anchor one cell in from the
                // top-left. Ids step by 1 across and by 20 down, so with size 3 the cell at dx 2,
                // dy 1 gets origin + 22.
                for (int dx = 0; dx < size; ++dx)
                    for (int dy = 0; dy < size; ++dy)
                        map.StoreTerrain(
                            ox + s.x - 1 + dx, oy + s.y - 1 + dy,
                            TileId(anchor.GetStructureOrigin().GetValue() + 20 * dy + dx));
            }
        }
    }
    // This runs after every terrain store, so it sees the stamped tiles as well as the picture's.
    map.ConnectAll();

    // Units: every slot of each army, on ground that takes them.
    const int slots[] = {0, 1, 2, 3, 4, 9, 10, 12, 20, 21, 22, 23, 24};
    const int airAndSea[] = {5, 6, 25, 26, 31, 32, 7, 8, 27, 28, 29, 30};
    for (int ox = 0; ox < width; ox += pictureWidth) {
        for (int oy = 0; oy < height; oy += pictureHeight) {
            for (int army = 0; army < 5; ++army) {
                // Only even columns are tried, and an army stops after 13 placements. A failing
                // SetUnit is simply not counted.
                int placed = 0;
                for (int x = 0; x < pictureWidth && placed < 13; ++x) {
                    const int y = oy + 3 + army * 4 + (x % 3);
                    // Each army has 40 ids from 500. For army 1 at x 0 this is slot 1, id 541, at
                    // row oy + 7.
                    const TileId unit = 500 + 40 * army + slots[(x + army) % 13];
                    if (x % 2 == 0 && map.SetUnit(ox + x, y, unit))
                        ++placed;
                }
                for (int i = 0; i < 12; ++i) {
                    // Units are spread over columns 1 to 38. Even i go to row 22 and odd i to row
                    // 0, one row lower for odd armies, so army 0 with i 0 lands at (ox + 1, oy +
                    // 22).
                    const int x = ox + 1 + (i * 3 + army * 7) % (pictureWidth - 2);
                    const int y = oy + (i % 2 ? 0 : 22) + army % 2;
                    map.SetUnit(x, y, 500 + 40 * army + airAndSea[i]);
                }
            }
            // Id 511 is army 0, slot 11.
            map.SetUnit(ox + 32, oy + 9, 511); // the pipe-bound unit on its pipe
        }
    }
    map.SetName("Demo Isle");
    map.SetAuthor("Tessarch Series Map Editor");
    map.SetDescription("Every kind of tile, for a look at the art.");
    // This is cleared after the setters above, so the new map reads as unmodified.
    map.SetModified(false);
    return map;
}

Map MakeShuffledDemoMap(int side)
{
    const Map demo = MakeDemoMap(side, side);
    Map map(side, side);
    // The fixed seed gives the same map on every run. Draws are taken x then y per cell in row
    // order, so changing the loops changes the result.
    std::mt19937 random(1);
    // side must be at least 1 for this range to be valid.
    std::uniform_int_distribution<int> any(0, side - 1);
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x) {
            const int fromX = any(random), fromY = any(random);
            map.SetTerrain(x, y, demo.GetTerrain(fromX, fromY), false);
            map.SetUnit(x, y, demo.GetUnit(fromX, fromY));
        }
    map.SetTileset(demo.GetTileset());
    return map;
}
