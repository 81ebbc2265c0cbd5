#include "map_picture.h"
#include "model/editor_config.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct ShowCase
{
    std::vector<std::string> picture;
    int x, y;
    int expected;
};

Map Build(const std::vector<std::string>& rows)
{
    TheEditorConfig() = EditorConfig{};
    return MapFromPicture(rows);
}

void Check(const std::vector<ShowCase>& cases)
{
    for (const ShowCase& c : cases) {
        const Map map = Build(c.picture);
        std::string shown;
        for (const std::string& row : c.picture)
            shown += row + "/";
        EXPECT_EQ(map.GetDisplay(c.x, c.y).GetValue(), c.expected) << shown;
    }
}

// A 3x3 picture: centre c with the four sides given, corners filled with `corner`.
ShowCase Cross(char n, char w, char c, char e, char s, int expected, char corner = '.')
{
    return {{std::string{corner, n, corner}, std::string{w, c, e}, std::string{corner, s, corner}},
            1,
            1,
            expected};
}

TEST(AutoConnection, RoadJoinsRoadsAndBridges)
{
    Check({
        Cross('r', 'r', 'r', 'r', 'r', 61), Cross('r', '.', 'r', 'r', 'r', 151),
        Cross('r', 'r', 'r', '.', 'r', 152), Cross('.', 'r', 'r', 'r', 'r', 181),
        Cross('r', 'r', 'r', 'r', '.', 182), Cross('.', '.', 'r', 'r', 'r', 121),
        Cross('.', 'r', 'r', '.', 'r', 122), Cross('r', '.', 'r', 'r', '.', 211),
        Cross('r', 'r', 'r', '.', '.', 212), Cross('r', '.', 'r', '.', '.', 31),
        Cross('.', '.', 'r', '.', 'B', 31), Cross('.', 'r', 'r', 'r', '.', 1),
        Cross('.', '.', 'r', '.', '.', 1), Cross('.', 'b', 'r', '.', '.', 1),
        Cross('v', 'p', 'r', '.', '~', 1), // rivers, pipes and sea do not join roads
    });
}

TEST(AutoConnection, RiverJoinsRiversAndBridges)
{
    Check({
        Cross('v', 'v', 'v', 'v', 'v', 63),
        Cross('v', '.', 'v', 'v', 'v', 153),
        Cross('v', 'v', 'v', '.', 'v', 154),
        Cross('.', 'v', 'v', 'v', 'v', 183),
        Cross('v', 'v', 'v', 'v', '.', 184),
        Cross('.', '.', 'v', 'v', 'v', 123),
        Cross('.', 'v', 'v', '.', 'v', 124),
        Cross('v', '.', 'v', 'v', '.', 213),
        Cross('v', 'v', 'v', '.', '.', 214),
        Cross('.', '.', 'v', '.', 'B', 33),
        Cross('.', 'b', 'v', '.', '.', 3),
        Cross('r', '.', 'v', '.', '~', 3),
    });
}

TEST(AutoConnection, PipeJoinsPipesSeamsAndBrokenSeamsThatFit)
{
    Check({
        Cross('.', 'p', 'p', 'p', '.', 16),
        Cross('p', '.', 'p', '.', 'p', 46),
        Cross('p', '.', 'p', 'p', '.', 77),
        Cross('p', 'p', 'p', '.', '.', 107),
        Cross('.', '.', 'p', 'p', 'p', 17),
        Cross('.', 'p', 'p', '.', 'p', 47),
        Cross('.', 'p', 'p', '.', '.', 106),
        Cross('.', '.', 'p', 'p', '.', 76),
        Cross('p', '.', 'p', '.', '.', 166),
        Cross('.', '.', 'p', '.', 'p', 136),
        Cross('.', '.', 'p', '.', '.', 16),
        Cross('p', 'p', 'p', 'p', 'p', 16),
        Cross('z', '.', 'p', '.', '.', 166), // a seam is pipe-like
        Cross('.', '.', 'p', 'r', '.', 16),
    });
    // A broken seam between pipes north and south joins them; one that no seam
    // could replace does not.
    Check({
        {{".p.", ".x.", ".p."}, 1, 0, 136},
        {{".p.", ".x.", ".p."}, 1, 2, 166},
        {{".p.", ".x.", ".p."}, 1, 1, 197},
        {{"...", "pxp", "..."}, 1, 1, 227},
        {{"...", "pxp", "..."}, 0, 1, 76},
        {{"...", "px.", "..."}, 1, 1, 167},
        {{"...", "px.", "..."}, 0, 1, 16},
        {{"...", ".x.", "..."}, 1, 1, 167},
    });
}

TEST(AutoConnection, Seams)
{
    Check({
        {{".p.", ".z.", ".p."}, 1, 1, 196},
        {{"...", "pzp", "..."}, 1, 1, 226},
        {{".z.", ".z.", ".z."}, 1, 1, 226},
        {{"...", ".z.", "..."}, 1, 1, 226},
    });
}

TEST(AutoConnection, ShoalShowsItsLandSides)
{
    // Corners are sea throughout; '.' land, 's' shoal, '~' sea.
    Check({
        Cross('~', '.', 's', '.', '.', 219, '~'), Cross('.', '.', 's', '.', '~', 189, '~'),
        Cross('.', '~', 's', '.', '.', 159, '~'), Cross('.', '.', 's', '~', '.', 129, '~'),
        Cross('.', '.', 's', '.', '.', 219, '~'), Cross('.', '.', 's', 's', 's', 73, '~'),
        Cross('.', '.', 's', '~', 's', 71, '~'),  Cross('.', '.', 's', 's', '~', 13, '~'),
        Cross('.', '.', 's', '~', '~', 11, '~'),  Cross('.', 's', 's', '.', 's', 72, '~'),
        Cross('.', '~', 's', '.', 's', 14, '~'),  Cross('.', 's', 's', '.', '~', 74, '~'),
        Cross('.', '~', 's', '.', '~', 12, '~'),  Cross('s', '.', 's', 's', '.', 101, '~'),
        Cross('s', '.', 's', '~', '.', 103, '~'), Cross('~', '.', 's', 's', '.', 43, '~'),
        Cross('~', '.', 's', '~', '.', 41, '~'),  Cross('s', 's', 's', '.', '.', 102, '~'),
        Cross('s', '~', 's', '.', '.', 104, '~'), Cross('~', 's', 's', '.', '.', 44, '~'),
        Cross('~', '~', 's', '.', '.', 42, '~'),  Cross('.', 's', 's', 's', '~', 39, '~'),
        Cross('.', 's', 's', '~', '~', 131, '~'), Cross('.', '~', 's', 's', '~', 132, '~'),
        Cross('.', '~', 's', '~', '~', 99, '~'),  Cross('.', '~', 's', '~', 's', 99, '~'),
        Cross('~', 's', 's', 's', '.', 40, '~'),  Cross('~', 's', 's', '~', '.', 161, '~'),
        Cross('~', '~', 's', 's', '.', 162, '~'), Cross('~', '~', 's', '~', '.', 100, '~'),
        Cross('s', '.', 's', '~', 's', 9, '~'),   Cross('s', '.', 's', '~', '~', 191, '~'),
        Cross('~', '.', 's', '~', 's', 221, '~'), Cross('~', '.', 's', '~', '~', 69, '~'),
        Cross('s', '~', 's', '.', 's', 10, '~'),  Cross('s', '~', 's', '.', '~', 192, '~'),
        Cross('~', '~', 's', '.', 's', 222, '~'), Cross('~', '~', 's', '.', '~', 70, '~'),
        Cross('~', '~', 's', '~', '~', 39, '~'),  Cross('s', 's', 's', 's', 's', 39, '~'),
        Cross('.', '~', 's', '~', '.', 99, '~'), // a channel falls to the north row
        Cross('R', 'b', 's', '~', '~', 39, '~'), // reef and bridge are water
    });
}

TEST(AutoConnection, SeaShowsEnclosingLand)
{
    Check({
        Cross('.', '.', '~', '.', '.', 7),
        Cross('~', '.', '~', '.', '.', 127),
        Cross('.', '.', '~', '.', '~', 97),
        Cross('.', '~', '~', '.', '.', 67),
        Cross('.', '.', '~', '~', '.', 37),
        Cross('~', '.', '~', '.', '~', 60),
        Cross('~', '~', '~', '~', '~', 60, '~'),
        Cross('v', 'v', '~', 'v', 'v', 7), // rivers are land
        {{"~"}, 0, 0, 60},                 // the outside is sea
        {{".~."}, 1, 0, 60},
    });
}

TEST(AutoConnection, RiverMouths)
{
    Check({
        // East and west mouths need the straight west-east piece.
        {{"~~~", "v~~", "~~~"}, 1, 1, 34},
        {{"~~~", "~~v", "~~~"}, 1, 1, 4},
        {{"~~~~", "vv~~", "~~~~"}, 2, 1, 34},
        {{".~~", "v~~", "~~~"}, 1, 1, 34}, // the diagonal next to the river may be land
        {{"~~.", "v~~", "~~~"}, 1, 1, 60}, // the far diagonals must be water
        {{"~~~", "v~~", "~~."}, 1, 1, 60},
        {{"v~~", "v~~", "~~~"}, 1, 1, 60}, // the river runs north (33): no mouth
        {{"~~~", "b~~", "~~~"}, 1, 1, 60}, // a bridge is not a river end
        // South and north mouths need the straight north-south piece.
        {{"~~~", "~~~", "~v~", "~v~"}, 1, 1, 64},
        {{".~~", "~~~", "~v~", "~v~"}, 1, 1, 60}, // NW must be water  // a lone river cell shows 3
        {{"~v~", "~~~", "~~~"}, 1, 1, 60},
        {{"~v~", "~v~", "~~~"}, 1, 2, 94},
        {{"~~~", "~~~", "vv~"}, 1, 1, 60}, // south river shows 124, not 33
        {{"~~~", "~~~", "~v.", "~v~"}, 1, 1, 64},
        {{".~~", "~~~", "~v~", "~v~"}, 1, 1, 60}, // NW must be water
    });
}

// Connecting a mouth connects its river cell first and reads that display, so
// a river display set by hand (here to Plain) is put right on the way.
TEST(AutoConnection, AMouthConnectsItsRiverCellFirst)
{
    struct Case
    {
        std::vector<std::string> picture;
        int seaX, seaY, riverX, riverY;
        int river, sea;
    };
    const Case cases[] = {
        {{"~~~", "v~~", "~~~"}, 1, 1, 0, 1, 3, 34},
        {{"~~~", "~~v", "~~~"}, 1, 1, 2, 1, 3, 4},
        {{"~~~", "~~~", "~v~", "~v~"}, 1, 1, 1, 2, 33, 64},
        {{"~v~", "~v~", "~~~"}, 1, 2, 1, 1, 33, 94},
        {{"v~~", "v~~", "~~~"}, 1, 1, 0, 1, 33, 60}, // the river runs north: no mouth
    };
    for (const Case& c : cases) {
        for (const bool whole : {false, true}) {
            Map map = Build(c.picture);
            map.SetDisplay(c.riverX, c.riverY, Tiles::Plain);
            if (whole)
                map.ConnectArea(c.seaX, c.seaY, 1, 1);
            else
                map.ConnectCell(c.seaX, c.seaY);
            EXPECT_EQ(map.GetDisplay(c.riverX, c.riverY), c.river)
                << c.picture[0] << (whole ? " ConnectArea" : " ConnectCell");
            EXPECT_EQ(map.GetDisplay(c.seaX, c.seaY), c.sea) << c.picture[0];
        }
    }
}

// An area of whole columns is connected column by column (the whole map at
// once): every cell must show what ConnectCell over the area gives, displays
// set by hand outside it stay, and a mouth in a side column still puts right
// its river cell beyond the area.
TEST(AutoConnection, AreasOfWholeColumnsMatchCellByCell)
{
    const std::vector<std::string> rows = {
        "~~~~~~~~~~~~", //
        "..vv~~~~vv..", // mouths at 4 and 7, their rivers at 3 and 8
        "~~~~s~~R~~~~", //
        "~vv~~.~~~vv~", // mouths at 0 (the map's side), 3 and 8
        "~~~~~~~~~~~~", //
    };
    struct Area
    {
        int x, y, w, h;
    };
    const Area areas[] = {
        {4, -2, 4, 9},   // side columns with mouths whose rivers lie outside
        {3, 0, 6, 5},    // exactly the map's rows
        {4, -2, 1, 9},   // one column
        {7, -2, 2, 9},   // two
        {-2, -2, 7, 9},  // from the left side
        {7, -3, 10, 10}, // to the right side
        {0, 0, 12, 5},   // the whole map
        {-2, -2, 16, 9}, // and more
        {3, 1, 6, 3},    // not every row: cell by cell
    };
    for (const Area& area : areas) {
        Map map = Build(rows);
        for (int x = 0; x < map.GetWidth(); ++x)
            for (int y = 0; y < map.GetHeight(); ++y)
                map.SetDisplay(x, y, 8888);
        Map reference = map;
        for (int x = area.x; x < area.x + area.w; ++x)
            for (int y = area.y; y < area.y + area.h; ++y)
                reference.ConnectCell(x, y);
        map.ConnectArea(area.x, area.y, area.w, area.h);
        for (int x = 0; x < map.GetWidth(); ++x)
            for (int y = 0; y < map.GetHeight(); ++y)
                ASSERT_EQ(map.GetDisplay(x, y), reference.GetDisplay(x, y))
                    << "area from column " << area.x << ", " << area.w << " wide, at " << x << ","
                    << y;
    }
}

TEST(AutoConnection, FixedAndStoredTiles)
{
    Check({
        {{"m"}, 0, 0, 210},
        {{"b.b"}, 1, 0, 0},
        {{"rbr"}, 1, 0, 2},
        {{"rBr"}, 1, 0, 32},
        {{"w"}, 0, 0, 90},
        {{"R"}, 0, 0, 30},
        {{"N"}, 0, 0, NoTerrain.GetValue()},
        {{"H"}, 0, 0, 300},
    });
    Map map = Build({"...", "...", "..."});
    map.SetTerrain(1, 1, 61, false); // a variant stored in the file stays as it is
    map.SetTerrain(0, 0, 195, false);
    map.SetTerrain(2, 2, 8, false);
    map.SetTerrain(2, 0, 981, false);
    EXPECT_EQ(map.GetDisplay(1, 1), 61);
    EXPECT_EQ(map.GetDisplay(0, 0), 195);
    EXPECT_EQ(map.GetDisplay(2, 2), 8);
    EXPECT_EQ(map.GetDisplay(2, 0), 981);
}

TEST(AutoConnection, SetTerrainReshapesTheCellsAroundIt)
{
    Map map = Build({
        "~~~~~",
        "~vv~~",
        "~~~~~",
    });
    ASSERT_EQ(map.GetDisplay(3, 1), 34);
    // A river north of the last river cell, two steps from the mouth, bends it.
    ASSERT_TRUE(map.SetTerrain(2, 0, Tiles::River, true));
    EXPECT_EQ(map.GetDisplay(2, 1), 214);
    EXPECT_EQ(map.GetDisplay(3, 1), 60);
    ASSERT_TRUE(map.SetTerrain(2, 0, Tiles::Sea, true));
    EXPECT_EQ(map.GetDisplay(2, 1), 3);
    EXPECT_EQ(map.GetDisplay(3, 1), 34);

    // Roads re-join as neighbours come and go.
    Map roads = Build({"...", ".r.", "..."});
    EXPECT_EQ(roads.GetDisplay(1, 1), 1);
    roads.SetTerrain(1, 0, Tiles::Road, true);
    EXPECT_EQ(roads.GetDisplay(1, 1), 31);
    EXPECT_EQ(roads.GetDisplay(1, 0), 31);
    roads.SetTerrain(0, 1, Tiles::Road, true);
    EXPECT_EQ(roads.GetDisplay(1, 1), 212);
}

TEST(AutoConnection, ConnectAllMatchesCellByCellPlacement)
{
    const std::vector<std::string> rows = {
        "~~~~..vv~~~~", "~..~..v.~s~.", "~.pp~z~.~~~.", "~~p~~xppp~~~",
        "..r~rrr~~R~~", "~~~~~~~v~~.v", "rrbrr~~v~~~v", ".~~~~~~~~s..",
    };
    Map stepwise = Build(rows);
    Map whole = stepwise;
    for (int x = 0; x < whole.GetWidth(); ++x)
        for (int y = 0; y < whole.GetHeight(); ++y)
            whole.SetDisplay(x, y, 8888);
    whole.ConnectAll();
    for (int x = 0; x < whole.GetWidth(); ++x)
        for (int y = 0; y < whole.GetHeight(); ++y)
            ASSERT_EQ(whole.GetDisplay(x, y), stepwise.GetDisplay(x, y)) << x << "," << y;
    // Cells outside the map can be connected harmlessly.
    whole.ConnectArea(-3, -3, 20, 20);
    whole.ConnectCell(-1, 1);
    EXPECT_EQ(whole.GetDisplay(0, 1), stepwise.GetDisplay(0, 1));
}

// Every cell's display worked out on its own, as placing the cells one by
// one leaves it, compared with what ConnectAll left in the map.
void ExpectConnectedCellByCell(const Map& map, const std::string& what)
{
    Map reference = map;
    for (int x = 0; x < map.GetWidth(); ++x)
        for (int y = 0; y < map.GetHeight(); ++y)
            reference.SetDisplay(x, y, 8888);
    for (int x = 0; x < map.GetWidth(); ++x)
        for (int y = 0; y < map.GetHeight(); ++y)
            reference.ConnectCell(x, y);
    for (int x = 0; x < map.GetWidth(); ++x)
        for (int y = 0; y < map.GetHeight(); ++y)
            ASSERT_EQ(map.GetDisplay(x, y), reference.GetDisplay(x, y))
                << what << " at " << x << "," << y;
}

// A map of one terrain is connected without visiting each cell: its sides,
// its corners and the columns between must still come out as cell by cell.
TEST(AutoConnection, MapsOfOneTerrainMatchCellByCell)
{
    TheEditorConfig() = EditorConfig{};
    const char terrains[] = {'~', '.', 'r', 'v', 'p', 's', 'x', 'z', 'R', 'm', 'b'};
    struct Size
    {
        int width, height;
    };
    // Fewer than five columns have no middle; 8, 16 and 40 end on a block of
    // columns, 21 does not.
    const Size sizes[] = {{1, 1}, {4, 6}, {5, 5}, {8, 3}, {16, 2}, {21, 7}, {40, 9}};
    for (const char c : terrains) {
        for (const Size size : sizes) {
            Map map(size.width, size.height);
            for (int x = 0; x < size.width; ++x)
                for (int y = 0; y < size.height; ++y)
                    map.StoreTerrain(x, y, TileOfPictureChar(c));
            map.ConnectAll();
            ExpectConnectedCellByCell(map, std::string(1, c) + " " + std::to_string(size.width) +
                                               "x" + std::to_string(size.height));
            // Filled from a mixed map, the layers share one block and read the same.
            Map filled = MapFromPicture({"~v~p", "rr.x", "~~s~"});
            filled.Resize(size.width, size.height);
            filled.Fill(TileOfPictureChar(c));
            if (Map::CanPlaceAnywhere(TileOfPictureChar(c)))
                ExpectConnectedCellByCell(filled, std::string("filled ") + c);
        }
    }
}

// Large maps are connected by two threads; copies that share the layers must
// keep their own displays.
TEST(AutoConnection, LargeMapsAndSharedLayersMatchCellByCell)
{
    TheEditorConfig() = EditorConfig{};
    const std::string pattern = "~~v~~..vv~~~~p.ppxz.s~rrbrr~~R~~";
    const int width = 530, height = 501; // over the size where a second thread helps
    std::vector<std::string> rows;
    for (int y = 0; y < height; ++y) {
        std::string row;
        for (int x = 0; x < width; ++x)
            row += pattern[(x * 7 + y * 13 + (x / 5) * (y / 3)) % pattern.size()];
        rows.push_back(row);
    }
    const Map original = MapFromPicture(rows);
    ExpectConnectedCellByCell(original, "mixed");

    // Connecting a copy whose displays are up to date writes nothing: the
    // copies go on sharing their layers (an undo step costs nothing).
    Map same = original;
    same.ConnectAll();
    same.ConnectArea(3, 3, 40, 40);
    EXPECT_TRUE(same.SharesContentWith(original));

    Map copy = original;
    for (int x = 100; x < 430; ++x)
        copy.StoreTerrain(x, 250, Tiles::Road);
    copy.ConnectAll();
    ExpectConnectedCellByCell(copy, "changed copy");
    const Map again = MapFromPicture(rows);
    for (int x = 0; x < width; ++x)
        for (int y = 0; y < height; ++y)
            ASSERT_EQ(original.GetDisplay(x, y), again.GetDisplay(x, y)) << x << "," << y;

    Map uniform = original;
    uniform.Fill(Tiles::Sea);
    Map filledAgain = uniform;
    filledAgain.Fill(Tiles::Road);
    ExpectConnectedCellByCell(uniform, "sea");
    ExpectConnectedCellByCell(filledAgain, "road");
    EXPECT_EQ(uniform.GetDisplay(3, 3), Tiles::Sea);
}

// Blocks of columns that repeat share their display with the first such
// block: each must still show what its own neighbours call for, next to a
// block that breaks the run, by the map's sides and in a short last block.
TEST(AutoConnection, RepeatedColumnsMatchCellByCell)
{
    TheEditorConfig() = EditorConfig{};
    // Roads, rivers and pipes run across the columns; sea, shoal and reef
    // give coasts and mouths.
    const std::string repeated = "r~vp.~sz~~rR";
    const std::string breaking = "~rr~xp~~.v~s";
    const int height = static_cast<int>(repeated.size());
    // 24 is three blocks, 64 ends on a block, 75 and 90 do not.
    for (const int width : {24, 64, 75, 90}) {
        Map map(width, height);
        for (int y = 0; y < height; ++y)
            map.StoreTerrain(1, y, TileOfPictureChar(repeated[y]));
        map.StoredTerrainLayer().RepeatColumn(1, 2, width - 1);
        // The first column of one block and the last of another break the
        // run: the blocks beside them see it.
        for (const int x : {24, 39})
            if (x < width)
                for (int y = 0; y < height; ++y)
                    map.StoreTerrain(x, y, TileOfPictureChar(breaking[y]));
        map.ConnectAll();
        ExpectConnectedCellByCell(map, std::to_string(width) + " wide");
    }
}

} // namespace
