/*
 * Tests DrawMapCells and DrawMapTile through RecordingTarget, which logs each DrawTile call
 * instead of painting. Maps come from text pictures through MapFromPicture, with characters
 * standing for terrain. Logged positions are pixels in 16-pixel cell steps, so the middle cell of
 * a 3 x 3 picture is at (16, 16). The cases cover the coast pieces chosen from neighbouring land,
 * the draw order, the cell range picked from the clip box, and neighbours looked up in a floating
 * buffer. GetSpriteSource and ClipToSheet are checked for sprite positions on the sheets and for
 * clipping at sheet edges.
 */
#include "render/map_painter.h"

#include "map_picture.h"
#include "model/editor_config.h"
#include "render/sprite_source.h"

#include <gtest/gtest.h>

#include <set>
#include <vector>

namespace {

// One DrawTile call, with the tile as TileId's raw value.
struct Drawn
{
    int x, y, tileset, tile;
    bool operator==(const Drawn& o) const
    {
        return x == o.x && y == o.y && tileset == o.tileset && tile == o.tile;
    }
};

// Records what the painter draws instead of drawing it.
class RecordingTarget : public TileTarget
{
public:
    // The default box is 0 wide, which DrawMapCells treats as no clipping. The first clip-box case
    // relies on this.
    RecordingTarget(int x = 0, int y = 0, int w = 0, int h = 0) : cx(x), cy(y), cw(w), ch(h) {}
    void DrawTile(int x, int y, int tileset, TileId tile) override
    {
        drawn.push_back({x, y, tileset, tile.GetValue()});
    }
    void GetClipBox(int& x, int& y, int& w, int& h) const override
    {
        x = cx;
        y = cy;
        w = cw;
        h = ch;
    }

    // The tiles drawn at one cell position, in order, leaving out empty unit cells.
    std::vector<int> At(int x, int y) const
    {
        std::vector<int> tiles;
        for (const Drawn& d : drawn)
            if (d.x == x && d.y == y && d.tile != NoUnit.GetValue())
                tiles.push_back(d.tile);
        return tiles;
    }

    std::vector<Drawn> drawn;

private:
    int cx, cy, cw, ch;
};

Map Picture(std::initializer_list<std::string> rows)
{
    // Resets the global config first, so a previous test's settings cannot change how the picture
    // is read.
    TheEditorConfig() = EditorConfig{};
    return MapFromPicture(rows);
}

TEST(MapPainter, CoastPiecesFollowTheLandAround)
{
    struct Case
    {
        const char* what;
        std::initializer_list<std::string> picture;
        std::vector<int> expected; // at the centre cell, after the sea itself
    };
    // Every picture has sea in the middle. The first number is the middle sea's own tile, and any
    // further numbers are coast pieces drawn over it in that order.
    const Case cases[] = {
        {"land west only", {"~~~", ".~~", "~~~"}, {60, 125}},
        {"land at the north-west diagonal only", {".~~", "~~~", "~~~"}, {60, 96}},
        {"land north and west", {"..~", ".~~", "~~~"}, {60, 125, 155, 5}},
        {"every diagonal, no side", {".~.", "~~~", ".~."}, {60, 96, 95, 65, 66}},
        {"land east and south", {"~~~", "~~.", "~.."}, {60, 126, 156, 36}},
        {"all round", {"...", ".~.", "..."}, {7}}, // an enclosed sea variant, no pieces
        {"rivers are land", {"~v~", "~~~", "~~~"}, {60, 155}},
        {"reefs and shoals are water", {"~R~", "s~~", "~~~"}, {60}},
    };
    for (const Case& c : cases) {
        const Map map = Picture(c.picture);
        RecordingTarget target;
        DrawMapCells(target, map);
        EXPECT_EQ(target.At(16, 16), c.expected) << c.what;
    }
}

TEST(MapPainter, NoCoastFacesTheMapEdge)
{
    // A one-cell map has only off-map neighbours, and they bring no coast pieces.
    const Map map = Picture({"~"});
    RecordingTarget target;
    DrawMapCells(target, map);
    EXPECT_EQ(target.At(0, 0), (std::vector<int>{60}));
}

TEST(MapPainter, CellsAreDrawnColumnByColumnTerrainBeforeUnit)
{
    Map map = Picture({"..", ".."});
    map.SetTileset(3);
    ASSERT_TRUE(map.SetUnit(1, 0, 500));
    RecordingTarget target;
    DrawMapCells(target, map);
    // Columns are the outer loop and rows the inner one: (0,0), (0,16), then (16,0), (16,16). Each
    // cell draws terrain, then its unit, with 65535 logged where no unit stands. The map's tileset
    // 3 reaches every call.
    const std::vector<Drawn> expected = {
        {0, 0, 3, 0},  {0, 0, 3, 65535}, {0, 16, 3, 0},  {0, 16, 3, 65535},
        {16, 0, 3, 0}, {16, 0, 3, 500},  {16, 16, 3, 0}, {16, 16, 3, 65535},
    };
    EXPECT_EQ(target.drawn, expected);
}

TEST(MapPainter, ClipBoxPicksTheCellsWithMargins)
{
    Map map(50, 40);
    struct Case
    {
        int x, y, w, h;
        int firstColumn, endColumn, firstRow, endRow;
    };
    // Third case: pixels 160 to 176 are column 10 and row 5, giving columns 9 to 13 and rows 4 to
    // 8. Fourth case: 700 / 16 = 43, so 42 onward, capped at 50. Second case: the margin before
    // column 0 is cut off, leaving columns 0 to 4.
    const Case cases[] = {
        {0, 0, 0, 0, 0, 50, 0, 40},           // no clipping: everything
        {0, 0, 32, 32, 0, 5, 0, 5},           // from column 0, not -1
        {160, 80, 16, 16, 9, 14, 4, 9},       // one cell, margins of 1 before and 3 after
        {700, 600, 200, 200, 42, 50, 36, 40}, // ends capped at the map
        {8, 8, 1, 1, 0, 3, 0, 3},
    };
    for (const Case& c : cases) {
        RecordingTarget target(c.x, c.y, c.w, c.h);
        DrawMapCells(target, map);
        std::set<int> columns, rows;
        for (const Drawn& d : target.drawn) {
            // Turns a logged pixel position back into its column and row.
            columns.insert(d.x / 16);
            rows.insert(d.y / 16);
        }
        ASSERT_FALSE(columns.empty());
        EXPECT_EQ(*columns.begin(), c.firstColumn) << c.x << "," << c.y;
        EXPECT_EQ(*columns.rbegin() + 1, c.endColumn) << c.x << "," << c.y;
        EXPECT_EQ(*rows.begin(), c.firstRow) << c.x << "," << c.y;
        EXPECT_EQ(*rows.rbegin() + 1, c.endRow) << c.x << "," << c.y;
    }
}

TEST(MapPainter, BufferNeighboursComeFromTheBufferAtItsOffset)
{
    // A floating selection at cell (10, 10): its own cells are its neighbours.
    const Map buffer = Picture({".~", "~~"});
    const Map map = Picture({"~~", "~~"});
    RecordingTarget target;
    // Drawn at cell (11, 10) with the buffer placed at (10, 10), this is buffer cell (1, 0). Its
    // west neighbour, buffer cell (0, 0), is land, so piece 125 appears as in the west-land case.
    DrawMapTile(target, 11 * 16, 10 * 16, 0, Tiles::Sea, true, buffer, 10, 10);
    EXPECT_EQ(target.At(176, 160), (std::vector<int>{60, 125}));
    RecordingTarget fromMap;
    // Without a buffer the neighbours come from the all-sea map, so no piece is drawn.
    DrawMapTile(fromMap, 11 * 16, 10 * 16, 0, Tiles::Sea, true, map);
    EXPECT_EQ(fromMap.At(176, 160), (std::vector<int>{60}));
    RecordingTarget noCoast;
    // Passing false instead of true draws plain sea, even though the buffer's west cell is land.
    DrawMapTile(noCoast, 16, 0, 0, Tiles::Sea, false, buffer);
    EXPECT_EQ(noCoast.At(16, 0), (std::vector<int>{60}));
}

TEST(SpriteSource, PositionsOnTheSheets)
{
    struct Case
    {
        int tile;
        bool drawn;
        int family, x, y, height, offsetY;
    };
    // family is the sheet, and x, y the sprite's top-left corner on it. Tall sprites are 32 high
    // with offsetY -16, so they reach into the cell above. The last four values give no sprite.
    const Case cases[] = {
        {65534, true, 0, 0, 64, 16, 0},   // the unit eraser
        {341, true, 1, 16, 128, 32, -16}, // tall property
        {210, true, 0, 0, 96, 32, -16},   {150, true, 0, 0, 80, 16, 0},
        {520, true, 2, 0, 16, 16, 0},     {547, true, 2, 112, 32, 16, 0},
        {1026, true, 3, 96, 80, 32, -16}, {65535, false, 0, 0, 0, 0, 0},
        {65533, false, 0, 0, 0, 0, 0},    {1300, false, 0, 0, 0, 0, 0},
        {-1, false, 0, 0, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SpriteSource s{};
        ASSERT_EQ(GetSpriteSource(c.tile, s), c.drawn) << c.tile;
        if (!c.drawn)
            continue;
        EXPECT_EQ(s.family, c.family) << c.tile;
        EXPECT_EQ(s.x, c.x) << c.tile;
        EXPECT_EQ(s.y, c.y) << c.tile;
        EXPECT_EQ(s.width, 16) << c.tile;
        EXPECT_EQ(s.height, c.height) << c.tile;
        EXPECT_EQ(s.offsetY, c.offsetY) << c.tile;
    }
}

TEST(SpriteSource, ClippingNeverLeavesTheSheet)
{
    // Column 29 of the terrain numbering lies beyond the 18 columns that have art.
    SpriteSource s{};
    // 18 columns of 16 pixels end at x 288. Column 29 lies past that, so ClipToSheet on a 288 x
    // 128 sheet refuses it.
    ASSERT_TRUE(GetSpriteSource(29, s));
    int dx = 0, dy = 0;
    EXPECT_FALSE(ClipToSheet(s, 288, 128, dx, dy));
    ASSERT_TRUE(GetSpriteSource(Tiles::TallMountain, s));
    // Eight rows lie above the sheet. Clipping drops them: y becomes 0, height 32 - 8 = 24, and dy
    // = 8 moves the drawing down to match.
    s.y = -8; // a tall sprite's upper half above the sheet's top
    dx = 0;
    dy = 0;
    ASSERT_TRUE(ClipToSheet(s, 288, 128, dx, dy));
    EXPECT_EQ(s.y, 0);
    EXPECT_EQ(s.height, 24);
    EXPECT_EQ(dy, 8);
    ASSERT_TRUE(GetSpriteSource(499, s)); // owner 19: far below the property sheet
    EXPECT_FALSE(ClipToSheet(s, 112, 192, dx, dy));
}

} // namespace
