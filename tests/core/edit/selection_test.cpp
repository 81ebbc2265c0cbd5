#include "edit/selection.h"

#include "edit/map_part_block.h"
#include "edit/place_tile.h"
#include "edit/symmetry.h"

#include "core/edit/recording_target.h"
#include "model/editor_config.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

namespace {

class SelectionTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        TheEditorConfig() = EditorConfig{};
        TheEditorConfig().defaultTerrain = Tiles::Plain;
    }
    void TearDown() override { TheEditorConfig() = EditorConfig{}; }
};

TEST_F(SelectionTest, SelectAllAndCancelLeaveTheMapAlone)
{
    RecordingTarget target(MapFromPicture({"r.~", ".w.", "vvv"}));
    const std::vector<std::string> before = TerrainPicture(target.map);
    Selection selection;
    selection.SelectAll(target);
    EXPECT_TRUE(selection.IsActive());
    EXPECT_TRUE(selection.IsIntact());
    EXPECT_TRUE(selection.End(target, SelectionEnd::Commit, false));
    EXPECT_FALSE(selection.IsActive());
    EXPECT_EQ(TerrainPicture(target.map), before);
    EXPECT_TRUE(target.undoSnapshots.empty());
    EXPECT_FALSE(selection.End(target, SelectionEnd::Commit, false)); // nothing left to end
}

TEST_F(SelectionTest, MovingLiftsTheContentAndCommittingDropsIt)
{
    RecordingTarget target(MapFromPicture({
        "ww....",
        "mw....",
        "......",
    }));
    ASSERT_TRUE(target.map.SetUnit(0, 0, 500));
    Selection selection;
    selection.SelectAll(target); // active
    selection.Make(target, 0, 0, 2, 2);
    selection.StartMove(target, false, false);
    selection.MoveBy(target, 2, 0);
    EXPECT_EQ(target.undoSnapshots.size(), 1u);
    EXPECT_EQ(TerrainPicture(target.map), (std::vector<std::string>{"......", "......", "......"}));
    EXPECT_EQ(target.map.GetUnit(0, 0), NoUnit);

    ASSERT_TRUE(selection.End(target, SelectionEnd::Commit, false));
    EXPECT_EQ(target.undoSnapshots.size(), 2u);
    EXPECT_EQ(TerrainPicture(target.map), (std::vector<std::string>{"..ww..", "..mw..", "......"}));
    EXPECT_EQ(target.map.GetUnit(2, 0), 500);
}

TEST_F(SelectionTest, DroppingACopyKeepsTheSource)
{
    RecordingTarget target(MapFromPicture({"w.....", "......"}));
    Selection selection;
    selection.SelectAll(target);
    selection.Make(target, 0, 0, 1, 1);
    // Ctrl-press inside: a copy is stamped where it is, and the source stays.
    selection.StartMove(target, true, false);
    selection.MoveBy(target, 3, 1);
    selection.End(target, SelectionEnd::Commit, false);
    EXPECT_EQ(TerrainPicture(target.map), (std::vector<std::string>{"w.....", "...w.."}));
}

TEST_F(SelectionTest, RemovingAnIntactSelectionClearsItsArea)
{
    RecordingTarget target(MapFromPicture({"~~~~", "~rr~", "~~~~"}));
    ASSERT_TRUE(target.map.SetUnit(1, 1, 501));
    TheEditorConfig().defaultTerrain = Tiles::Wood;
    Selection selection;
    selection.SelectAll(target);
    selection.Make(target, 1, 1, 2, 1);
    selection.End(target, SelectionEnd::Remove, false); // Cut and Remove Selection
    EXPECT_EQ(TerrainPicture(target.map), (std::vector<std::string>{"~~~~", "~ww~", "~~~~"}));
    EXPECT_EQ(target.map.GetUnit(1, 1), NoUnit);
}

TEST_F(SelectionTest, PastingTerrainOrUnitsOnly)
{
    MapPart part;
    part.width = 2;
    part.height = 1;
    part.cells = {{Tiles::Road, Tiles::Road, 500}, {Tiles::Wood, Tiles::Wood, NoUnit.GetValue()}};

    // Terrain only: the units under the area go.
    {
        RecordingTarget target(MapFromPicture({"...", "..."}));
        ASSERT_TRUE(target.map.SetUnit(1, 1, 520));
        Selection selection;
        selection.Paste(target, part, PasteKind::TerrainOnly, 0, 1);
        EXPECT_FALSE(selection.IsIntact());
        selection.End(target, SelectionEnd::Commit, false);
        EXPECT_EQ(TerrainPicture(target.map), (std::vector<std::string>{"...", "rw."}));
        EXPECT_EQ(target.map.GetUnit(0, 1), NoUnit);
        EXPECT_EQ(target.map.GetUnit(1, 1), NoUnit);
    }
    // Units only: the terrain stays; cells pasted without a unit lose theirs.
    {
        RecordingTarget target(MapFromPicture({"~..", "..."}));
        ASSERT_TRUE(target.map.SetUnit(1, 0, 520));
        Selection selection;
        selection.Paste(target, part, PasteKind::UnitsOnly, 0, 0);
        selection.End(target, SelectionEnd::Commit, false);
        EXPECT_EQ(TerrainPicture(target.map), (std::vector<std::string>{"~..", "..."}));
        EXPECT_EQ(target.map.GetUnit(0, 0), NoUnit); // a foot soldier does not swim
        EXPECT_EQ(target.map.GetUnit(1, 0), NoUnit);
    }
}

TEST_F(SelectionTest, LiftingAPartOfAStructureRemovesAllOfIt)
{
    RecordingTarget target(
        MapFromPicture({"~~~~~~", "~~~~~~", "~~~~~~", "~~~~~~", "~~~~~~", "~~~~~~"}));
    TheEditorConfig().defaultTerrain = Tiles::Sea;
    for (int dx = 0; dx < 4; ++dx)
        for (int dy = 0; dy < 4; ++dy)
            target.map.SetTerrain(1 + dx, 1 + dy, 995 + 20 * dy + dx, false);
    Selection selection;
    selection.SelectAll(target);
    selection.Make(target, 0, 0, 3, 3);
    EXPECT_EQ(selection.GetBuffer().GetTerrain(1, 1), Tiles::Sea); // the cut piece is water
    selection.Lift(target);
    for (int x = 0; x < 6; ++x)
        for (int y = 0; y < 6; ++y)
            EXPECT_EQ(target.map.GetTerrain(x, y), Tiles::Sea) << x << "," << y;
}

TEST_F(SelectionTest, RotatingSwapsTheSizeAndRefreshesBothShapes)
{
    RecordingTarget target(MapFromPicture({".wm", "rvs", "..."}));
    Selection selection;
    selection.SelectAll(target);
    selection.Make(target, 0, 0, 3, 2);
    selection.Rotate(target, true);
    EXPECT_EQ(selection.GetWidth(), 2);
    EXPECT_EQ(selection.GetHeight(), 3);
    EXPECT_EQ(target.undoSnapshots.size(), 1u); // lifted first
    // The old shape is erased, the new one drawn.
    ASSERT_GE(target.cells.size(), 2u);
    const std::size_t n = target.cells.size();
    EXPECT_EQ(target.cells[n - 2], (CellRect{-2, -2, 7, 6}));
    EXPECT_EQ(target.cells[n - 1], (CellRect{-1, -1, 4, 5}));
    EXPECT_EQ(selection.GetBuffer().GetTerrain(0, 0), Tiles::Road);
    EXPECT_EQ(selection.GetBuffer().GetTerrain(1, 0), Tiles::Plain);
}

} // namespace

namespace {

// A target that draws under a symmetry.
class SymmetricTarget : public RecordingTarget
{
public:
    SymmetricTarget(Map start, SymmetryMode mode) : RecordingTarget(std::move(start))
    {
        symmetry.mode = mode;
    }
    DrawingSymmetry GetSymmetry() const override { return symmetry; }

    DrawingSymmetry symmetry;
};

void ConnectCellByCell(Map& map, int x, int y, int width, int height)
{
    for (int i = x; i < x + width; ++i)
        for (int j = y; j < y + height; ++j)
            map.ConnectCell(i, j);
}

// What dropping a floating part does, written the plain way: both passes of
// the stamp through single PlaceTile calls, then the area connected cell by
// cell; a pasted part then again at each of its images under the symmetry
// (less the cells of the part and those an earlier image reached).
Map DroppedCellByCell(Map start, const Selection& floating, bool shift,
                      SymmetryMode mode = SymmetryMode::None)
{
    RecordingTarget target(std::move(start));
    Map& map = target.map;
    const Map& buffer = floating.GetBuffer();
    const int x = floating.GetX(), y = floating.GetY();
    const int w = buffer.GetWidth(), h = buffer.GetHeight();
    const auto stamp = [&](const auto& place) {
        for (int pass = 0; pass < 2; ++pass)
            for (int i = 0; i < w; ++i)
                for (int j = 0; j < h; ++j) {
                    const TileId t = buffer.GetTerrain(i, j);
                    if (pass == 0) {
                        if (t.IsWater())
                            place(Cell{x + i, y + j}, Tiles::Sea, false);
                        if (t.GetKind() == Tiles::PipeSeam)
                            place(Cell{x + i, y + j}, Tiles::Pipe, false);
                        if (t.GetKind() == Tiles::Bridge)
                            place(Cell{x + i, y + j}, Tiles::River, false);
                    }
                    place(Cell{x + i, y + j}, t, true);
                    place(Cell{x + i, y + j}, buffer.GetUnit(i, j), false);
                }
    };
    stamp([&](Cell cell, TileId tile, bool withShift) {
        PlaceTile(target, cell.x, cell.y, tile, false, withShift && shift);
    });
    ConnectCellByCell(map, x - 2, y - 2, w + 4, h + 4);
    const int mapWidth = map.GetWidth(), mapHeight = map.GetHeight();
    if (mode == SymmetryMode::None || !SymmetryModeFits(mode, mapWidth, mapHeight))
        return map;
    const std::vector<CellTransform> transforms = ModeTransforms(mode);
    for (std::size_t image = 1; image < transforms.size(); ++image) {
        stamp([&](Cell cell, TileId tile, bool withShift) {
            if (!map.Inside(cell.x, cell.y))
                return;
            const Cell at = TransformCell(transforms[image], cell, mapWidth, mapHeight);
            if (floating.Contains(at.x, at.y))
                return;
            for (std::size_t before = 1; before < image; ++before)
                if (TransformCell(transforms[before], cell, mapWidth, mapHeight) == at)
                    return;
            PlaceTile(target, at.x, at.y, ImageTile(tile, mode, transforms[image], ArmyPairs()),
                      false, withShift && shift);
        });
        const Cell a = TransformCell(transforms[image], Cell{x, y}, mapWidth, mapHeight);
        const Cell b =
            TransformCell(transforms[image], Cell{x + w - 1, y + h - 1}, mapWidth, mapHeight);
        ConnectCellByCell(map, std::min(a.x, b.x) - 2, std::min(a.y, b.y) - 2,
                          std::abs(a.x - b.x) + 5, std::abs(a.y - b.y) + 5);
    }
    return map;
}

void ExpectSameCells(const Map& map, const Map& expected, const std::string& what)
{
    ASSERT_EQ(map.GetWidth(), expected.GetWidth());
    ASSERT_EQ(map.GetHeight(), expected.GetHeight());
    for (int x = 0; x < map.GetWidth(); ++x)
        for (int y = 0; y < map.GetHeight(); ++y) {
            const std::string at = what + " at " + std::to_string(x) + "," + std::to_string(y);
            ASSERT_EQ(map.GetTerrain(x, y), expected.GetTerrain(x, y)) << at;
            ASSERT_EQ(map.GetDisplay(x, y), expected.GetDisplay(x, y)) << at;
            ASSERT_EQ(map.GetUnit(x, y), expected.GetUnit(x, y)) << at;
        }
}

// A map of every picture terrain in random cells, with units.
Map RandomMap(std::mt19937& random, int width, int height)
{
    const std::string chars = ".~rvpsRbBwmxzHAPCN";
    std::vector<std::string> rows(height, std::string(width, '.'));
    for (std::string& row : rows)
        for (char& c : row)
            c = chars[random() % chars.size()];
    Map map = MapFromPicture(rows);
    for (int n = 0; n < width * height / 3; ++n)
        map.SetUnit(static_cast<int>(random() % width), static_cast<int>(random() % height),
                    500 + static_cast<int>(random() % 200));
    return map;
}

// Pastes the part at the cell and drops it; the map must end as the plain
// drop leaves it, its modified flag too (the map starts saved).
void ExpectDropAsCellByCell(Map start, const MapPart& part, PasteKind kind, int x, int y,
                            bool shift, SymmetryMode mode, const std::string& what)
{
    start.SetModified(false);
    SymmetricTarget target(start, mode);
    Selection selection;
    selection.Paste(target, part, kind, x, y);
    const Map expected = DroppedCellByCell(start, selection, shift, mode);
    selection.End(target, SelectionEnd::Commit, shift);
    ExpectSameCells(target.map, expected, what);
    EXPECT_EQ(target.map.IsModified(), expected.IsModified()) << what;
}

} // namespace

TEST_F(SelectionTest, DroppingAPasteEndsAsPlacingItsCellsOneByOne)
{
    // Random maps of every picture terrain with units: the drop works as one
    // batch, which must leave each cell as single placements did, and so
    // must its images under each symmetry (quarter-turn does not fit).
    std::mt19937 random(7);
    for (int round = 0; round < 60; ++round) {
        const MapPart part = KeptMapPart(RandomMap(random, 9, 7));
        const Map start = RandomMap(random, 14, 11);
        ExpectDropAsCellByCell(start, part, static_cast<PasteKind>(round % 3), round % 6, round % 5,
                               round % 4 == 3, static_cast<SymmetryMode>(round / 2 % 6),
                               "round " + std::to_string(round));
    }
}

namespace {

// A map with what a drop repairs: river mouths, shoals and reefs next to
// land, pipe seams, a bridge, a land and a water structure, HQs of army 0
// and its units, one of them on the sea.
Map FeatureMap()
{
    Map map = MapFromPicture({
        "~~~~~~~~~~~~~~", //
        "..vv~~~s..R~~~", //
        "~~~~~~~~.H.~~~", //
        "~vv~~.~~~~~~~~", //
        "~~zp~pzp~b~~..", //
        "...~~~~~~v~~..", //
        "~~~~~~~~~~~~..", //
        "~~H~~~~~~~~~..", //
        "~~~~~~~~~~~~..", //
        "~~~~~~~~~~~~~~", //
    });
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            map.SetTerrain(11 + i, 5 + j, 940 + 20 * j + i, false);
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j)
            map.SetTerrain(3 + i, 5 + j, 995 + 20 * j + i, false);
    map.SetUnit(0, 5, 500);
    map.SetUnit(9, 2, 501);
    map.StoredUnitLayer().Set(5, 0, 500); // a foot soldier the sea refuses
    map.ConnectAll();
    return map;
}

} // namespace

// A part that covers the whole map, or whole columns of it, pasted onto the
// same map or another of its size: most cells are left as they are, the
// rest must still end as the plain drop leaves them, under every paste kind,
// with and without Shift, and under a symmetry.
TEST_F(SelectionTest, DroppingWholeMapsAndColumnsEndsAsPlacingItsCellsOneByOne)
{
    std::mt19937 random(11);
    const Map features = FeatureMap();
    const int width = features.GetWidth(), height = features.GetHeight();
    Map other = RandomMap(random, width, height);
    other.StoredUnitLayer().Set(1, 0, 502); // a unit the sea refuses
    const Map columns = CopyMapArea(features, 4, 0, 6, height);
    const Map shorter = CopyMapArea(other, 2, 1, 5, height - 2);
    const Map sea = CopyMapArea(features, 0, 0, 1, 1);
    struct Case
    {
        const char* what;
        const Map& start;
        const Map& part;
        int x, y;
        SymmetryMode mode;
    };
    const Case cases[] = {
        {"the map onto itself", features, features, 0, 0, SymmetryMode::None},
        {"another map", features, other, 0, 0, SymmetryMode::None},
        {"the features onto another map", other, features, 0, 0, SymmetryMode::None},
        {"the map a column on", features, features, 1, 0, SymmetryMode::None},
        {"the map a row up", features, other, 0, -1, SymmetryMode::None},
        {"whole columns", other, columns, 4, 0, SymmetryMode::None},
        {"whole columns elsewhere", features, columns, 7, 0, SymmetryMode::None},
        {"columns but for a row at each end", features, shorter, 3, 1, SymmetryMode::None},
        {"columns at the left side", features, columns, 0, 0, SymmetryMode::None},
        {"the map onto itself, left-right", features, features, 0, 0, SymmetryMode::LeftRight},
        {"another map, half-turn", features, other, 0, 0, SymmetryMode::HalfTurn},
        {"whole columns, both", features, columns, 1, 0, SymmetryMode::Both},
        {"the map a row up, top-bottom", other, features, 0, -1, SymmetryMode::TopBottom},
        // The image lands on a corner of the water structure, which goes
        // as far as three cells from it.
        {"sea whose image breaks a structure, left-right", features, sea, 10, 5,
         SymmetryMode::LeftRight},
    };
    for (const Case& c : cases)
        for (int kind = 0; kind < 3; ++kind)
            for (const bool shift : {false, true})
                ExpectDropAsCellByCell(c.start, KeptMapPart(c.part), static_cast<PasteKind>(kind),
                                       c.x, c.y, shift, c.mode,
                                       std::string(c.what) + ", kind " + std::to_string(kind) +
                                           (shift ? ", shift" : ""));
}

// A map dropped onto itself, with no tile that needs ground put under it
// first, is left as it is: nothing is written, and the map goes on sharing
// its cells with the undo step.
TEST_F(SelectionTest, DroppingAMapOntoItselfWritesNothing)
{
    Map start = MapFromPicture({"~~rr.wm", "~vvr.HA", "~~~r..P"});
    ASSERT_TRUE(start.SetUnit(4, 0, 500));
    RecordingTarget target(start);
    Selection selection;
    selection.Paste(target, KeptMapPart(start), PasteKind::Everything, 0, 0);
    selection.End(target, SelectionEnd::Commit, false);
    ASSERT_EQ(target.undoSnapshots.size(), 1u);
    EXPECT_TRUE(target.map.SharesContentWith(target.undoSnapshots.back()));
    EXPECT_TRUE(target.map.SharesContentWith(start));
}

namespace {

// Coasts, bridges and seams, each a tile that the drop puts ground under
// first, in places where the rules accept it and where they refuse it or
// something near it.
Map CoastMap()
{
    Map map = MapFromPicture({
        "~~~~~~~~~~~~~~~~~~~~~~~~", //
        "~~sss~~~~s~~.~~~v~~R.~~~", // island rim; open water; reef by land
        "~s...s~~~~~~s~~~b~~~~~~~", // channel west to east; bridge over a river
        "~s...s~~.s.~.~~~v~~~~~~~", // channel north to south
        "~~sss~~~~~~~~~~~~~~~~~~~", //
        "~~~~~~~~~~~~vbv~~~~~~~~~", // a bridge across a river that runs west-east
        "~~~~~.s.~~~~~~~~~~~~~~~~", //
        "~~~~~~~~s~~~~~~~~~~~~~~~", // land at a corner of (8, 7)
        "~~~~~~~~~~R~~~~~~~~~~~~~", // reef in open water
        "~~~R~~~~~~~~~~~~~~~R~~~~", // reefs by a seam and by no terrain
        "ppzp~pzzp~~~.zp~~~~N~~~~", // seams: between pipes, side by side, refused
        "~.~~~.~~~~~zs~~~~~~~~~~~", // a seam alone, beside a refused shoal
        ".s.~.b.~~~vv~.~~~~~~.~~~", // land locked; west-east bridge between land
        "~.~~~.~~~~vB~~~~~~~~B~~~", // bridge at a river's corner; bridge by land
        ".ss~~~~~~~~~~~~~~~~~~R~~", // valid shoal by a refused one; reef by a bridge
        "~~~~~~~~~~~~~~~~~~~~~~~~", //
        "~pzp~~~~~~~~~~~~~~~~~~~~", // a valid seam above one that a pipe would make valid
        "~~z~~~~~~~~~~~~~~~~.Bs.~", // a shoal that a river in place of the bridge refuses
        "~~p~~~~~~~~~~~~~~~~~~~~~", //
        "~~~~~~~~~~~~~~~~~~~~~~~~", //
        "~~~~~~~~~~.B~~~~~~~~~~~~", // a bridge near a water structure
        "~.s~~~~~~~~~~~~~~~~~~~~~", // a shoal beside a structure that land is too near
        "~~~~~~~~~~~~~~~~~~~~~~~~", //
        "~~~~~~~~~~~~~~~~~~~~~~~~", //
    });
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j) {
            map.StoreTerrain(3 + i, 20 + j, 995 + 20 * j + i);
            map.StoreTerrain(12 + i, 20 + j, 995 + 20 * j + i);
        }
    map.StoreTerrain(7, 20, Tiles::Plain);
    map.StoreTerrain(8, 1, 7); // a sea variant beside the open-water shoal
    map.StoreTerrain(7, 12, 37);
    Layer& units = map.StoredUnitLayer();
    units.Set(2, 1, 500);  // foot on a shoal
    units.Set(4, 1, 508);  // a lander
    units.Set(10, 8, 507); // a ship on a reef
    units.Set(16, 2, 501); // a vehicle on a bridge
    units.Set(2, 10, 511); // on a seam, where it belongs
    map.ConnectAll();
    return map;
}

// Shoals, reefs and a bridge along the map's edges, where the cells outside
// count as sea.
Map EdgeCoastMap()
{
    Map map = MapFromPicture({
        "ss.~s~.sR", //
        "s.~~~~~.s", //
        ".~~...~~.", //
        "b~~.s.~~~", //
        "s~~...~~s", //
        "s.~~~~~.s", //
        "ss.~s~.ss", //
    });
    map.ConnectAll();
    return map;
}

// The map with about one cell in six turned to plain, sea, shoal or reef.
Map ScatteredOver(std::mt19937& random, Map map)
{
    const TileId tiles[] = {Tiles::Plain, Tiles::Sea, Tiles::Shoal, Tiles::Reef};
    for (int x = 0; x < map.GetWidth(); ++x)
        for (int y = 0; y < map.GetHeight(); ++y)
            if (random() % 6 == 0)
                map.StoreTerrain(x, y, tiles[random() % 4]);
    map.ConnectAll();
    return map;
}

} // namespace

// Cells whose ground goes in first are passed over where that provably
// changes nothing; everywhere else the drop must still end as the plain one:
// the map onto itself or a cell over, and parts whose edge runs through each
// column and row, so that what the ground would repair lies outside them.
TEST_F(SelectionTest, DroppingCoastsEndsAsPlacingTheirCellsOneByOne)
{
    std::mt19937 random(5);
    const Map coast = CoastMap();
    const Map varied = RandomMap(random, 16, 12);
    const Map edges = EdgeCoastMap();
    // Refused shoals on the top and bottom rows beside reefs: the drop's
    // ground under the reef turns them to sea. Land at the other end of the
    // columns beside them.
    const Map edgeRows =
        MapFromPicture({"~~s~~~.~", "~R~~~~~~", "~~~~~~~~", "~~~~R~~~", "~.~~~s~~"});
    // A shoal that fits and, four columns on, a refused one beside a reef.
    const Map fourApart =
        MapFromPicture({"~~~~~~~~", "~~~~~~~~", ".s~~Rs~~", "~~~~~~~~", "~~~~~~~~"});
    struct Case
    {
        const char* what;
        const Map& map;
        int x, y;
        SymmetryMode mode;
    };
    const Case cases[] = {
        {"the coast onto itself", coast, 0, 0, SymmetryMode::None},
        {"the coast a column on", coast, 1, 0, SymmetryMode::None},
        {"the coast a row down", coast, 0, 1, SymmetryMode::None},
        {"the coast onto itself, left-right", coast, 0, 0, SymmetryMode::LeftRight},
        {"a varied map onto itself", varied, 0, 0, SymmetryMode::None},
        {"a varied map a column back", varied, -1, 0, SymmetryMode::None},
        {"a coast along the edges onto itself", edges, 0, 0, SymmetryMode::None},
        {"a coast along the edges a column on", edges, 1, 0, SymmetryMode::None},
        {"a coast along the edges a row up", edges, 0, -1, SymmetryMode::None},
        {"refused shoals on the edge rows", edgeRows, 0, 0, SymmetryMode::None},
        {"shoals four columns apart", fourApart, 0, 0, SymmetryMode::None},
    };
    for (const Case& c : cases)
        for (int kind = 0; kind < 3; ++kind)
            for (const bool shift : {false, true})
                ExpectDropAsCellByCell(c.map, KeptMapPart(c.map), static_cast<PasteKind>(kind), c.x,
                                       c.y, shift, c.mode,
                                       std::string(c.what) + ", kind " + std::to_string(kind) +
                                           (shift ? ", shift" : ""));
    // Parts that differ from the map here and there: cells placed anew
    // between those passed over change what is judged around them.
    for (int round = 0; round < 20; ++round)
        for (const Map* map : {&coast, &edges})
            ExpectDropAsCellByCell(*map, KeptMapPart(ScatteredOver(random, *map)),
                                   PasteKind::Everything, 0, 0, false, SymmetryMode::None,
                                   "scattered changes, round " + std::to_string(round));
    {
        // The lower bridge is judged after the river above it turns to
        // land: it would turn north-south.
        const Map bridges = MapFromPicture({"~~~~~", "~~v~~", "~~b~~", "~~v~~", "~~b~~", "~~~~~"});
        const Map landed = MapFromPicture({"~~~~~", "~~v~~", "~~b~~", "~~.~~", "~~b~~", "~~~~~"});
        ExpectDropAsCellByCell(bridges, KeptMapPart(landed), PasteKind::Everything, 0, 0, false,
                               SymmetryMode::None, "land between bridges");
    }
    const int width = coast.GetWidth(), height = coast.GetHeight();
    for (int k = 1; k < width; ++k) {
        const std::string at = std::to_string(k);
        ExpectDropAsCellByCell(coast, KeptMapPart(CopyMapArea(coast, 0, 0, k, height)),
                               PasteKind::Everything, 0, 0, false, SymmetryMode::None,
                               "columns before " + at);
        ExpectDropAsCellByCell(coast, KeptMapPart(CopyMapArea(coast, k, 0, width - k, height)),
                               PasteKind::Everything, k, 0, false, SymmetryMode::None,
                               "columns from " + at);
    }
    for (int k = 1; k < height; ++k) {
        const std::string at = std::to_string(k);
        ExpectDropAsCellByCell(coast, KeptMapPart(CopyMapArea(coast, 0, 0, width, k)),
                               PasteKind::Everything, 0, 0, false, SymmetryMode::None,
                               "rows before " + at);
        ExpectDropAsCellByCell(coast, KeptMapPart(CopyMapArea(coast, 0, k, width, height - k)),
                               PasteKind::Everything, 0, k, false, SymmetryMode::None,
                               "rows from " + at);
    }
}

// Valid coasts dropped onto themselves write nothing: shoal rims with units
// they accept, reefs in open water, sea variants, bridges over rivers and
// the sea, seams between pipes. (Water structures are placed anew: a piece
// under the sea clears the whole structure.)
TEST_F(SelectionTest, DroppingValidCoastsOntoThemselvesWritesNothing)
{
    Map start = MapFromPicture({
        "~~~~~~~~~~~~~~~~", //
        "~~sss~~~~~~v~~~~", //
        "~s...s~R~~~b~~~~", //
        "~s...s~~~~~v~~~~", //
        "~~sss~~~~~~~~~~~", //
        "~~~~~~~~~~~~~~~~", //
        "ppzp~.B.~~~~~~~~", //
        "~~~~~~~~~~~~~~~~", //
        "~~~~~~~~~~~~~~~~", //
        "~~~~~~~~~~~~~~~~", //
        "~~~~~~~~~~~~~~~~", //
        "~~~~~~~~~~~~~~~~", //
    });
    start.StoreTerrain(8, 1, 7);
    Layer& units = start.StoredUnitLayer();
    units.Set(2, 1, 500);
    units.Set(4, 4, 508);
    units.Set(7, 2, 507);
    units.Set(11, 2, 501);
    units.Set(2, 6, 511);
    start.ConnectAll();
    const Map reference = start;
    RecordingTarget target(start);
    Selection selection;
    selection.Paste(target, KeptMapPart(start), PasteKind::Everything, 0, 0);
    selection.End(target, SelectionEnd::Commit, false);
    ExpectSameCells(target.map, reference, "dropped onto itself");
    EXPECT_TRUE(target.map.SharesContentWith(reference));
}
