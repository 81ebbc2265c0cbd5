/*
 * Tests Map: out-of-range reads, defaults taken from the global editor config, resizing, the layer
 * setters and their rule checks, the modified flag, copying, Fill, and format compatibility
 * scores. MapTest resets TheEditorConfig before and after each test, because Map construction
 * reads its defaults from it and several tests change them. Many maps are drawn with
 * MapFromPicture, one character per terrain cell.
 */
#include "model/map.h"

#include "map_picture.h"
#include "model/editor_config.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace {

class MapTest : public ::testing::Test
{
protected:
    // Resetting in TearDown as well keeps changed defaults from leaking into other tests that use
    // the same global.
    void SetUp() override { TheEditorConfig() = EditorConfig{}; }
    void TearDown() override { TheEditorConfig() = EditorConfig{}; }
};

TEST_F(MapTest, CellsOutsideTheMapReadAsSeaAndNoUnit)
{
    Map map(4, 3);
    // Reads outside the map give Sea for terrain and display and NoUnit for units, whatever the
    // fill. Every setter outside the map returns false.
    map.Fill(Tiles::Plain);
    EXPECT_EQ(map.GetTerrain(-1, 0), Tiles::Sea);
    EXPECT_EQ(map.GetTerrain(0, 3), Tiles::Sea);
    EXPECT_EQ(map.GetDisplay(4, 0), Tiles::Sea);
    EXPECT_EQ(map.GetDisplay(0, -1), Tiles::Sea);
    EXPECT_EQ(map.GetUnit(0, 3), NoUnit);
    EXPECT_EQ(map.GetUnit(-100000, 5), NoUnit);
    EXPECT_FALSE(map.SetTerrain(4, 0, Tiles::Plain, false));
    EXPECT_FALSE(map.SetUnit(-1, 0, NoUnit));
    EXPECT_FALSE(map.SetDisplay(0, 3, Tiles::Plain));
}

TEST_F(MapTest, ConstructionTakesConfiguredDefaultsForBadSizes)
{
    EditorConfig& config = TheEditorConfig();
    config.defaultWidth = 40;
    config.defaultHeight = 25;
    config.defaultTerrain = Tiles::Mountain;
    config.defaultTileset = 3;
    config.defaultAuthor = "Ann";

    struct Case
    {
        int width, height, expectWidth, expectHeight;
    };
    // Each side falls back on its own: 10001 is too wide, so only the width becomes 40, while
    // 10000 is accepted. A height of -3 becomes 25 while a width of 7 stays.
    const Case cases[] = {
        {-1, -1, 40, 25}, {0, 25, 40, 25}, {10001, 20, 40, 20},
        {7, -3, 7, 25},   {1, 1, 1, 1},    {10000, 1, 10000, 1},
    };
    for (const Case& c : cases) {
        const Map map(c.width, c.height);
        EXPECT_EQ(map.GetWidth(), c.expectWidth) << c.width << "x" << c.height;
        EXPECT_EQ(map.GetHeight(), c.expectHeight) << c.width << "x" << c.height;
    }

    const Map map(-1, -1);
    // A map built with bad sizes still gets the name "[untitled]" and the configured author and
    // tileset, and it starts out unmodified.
    EXPECT_EQ(map.GetName(), "[untitled]");
    EXPECT_EQ(map.GetAuthor(), "Ann");
    EXPECT_EQ(map.GetDescription(), "");
    EXPECT_EQ(map.GetTileset(), 3);
    EXPECT_FALSE(map.IsModified());
    for (int x = 0; x < map.GetWidth(); ++x) {
        for (int y = 0; y < map.GetHeight(); ++y) {
            ASSERT_EQ(map.GetTerrain(x, y), Tiles::Mountain);
            ASSERT_EQ(map.GetDisplay(x, y), Tiles::TallMountain); // connected at once
            ASSERT_EQ(map.GetUnit(x, y), NoUnit);
        }
    }
}

TEST_F(MapTest, RefusedSizesChangeNothing)
{
    Map map(30, 20);
    // Refused sizes leave both the size and the modified flag unchanged.
    EXPECT_FALSE(map.SetWidth(0));
    EXPECT_FALSE(map.SetHeight(10001));
    EXPECT_FALSE(map.SetWidth(-5));
    EXPECT_FALSE(map.Resize(0, 0));
    EXPECT_EQ(map.GetWidth(), 30);
    EXPECT_EQ(map.GetHeight(), 20);
    EXPECT_FALSE(map.IsModified());

    // Both sides are attempted: a bad width does not stop a good height.
    EXPECT_FALSE(map.Resize(0, 25));
    EXPECT_EQ(map.GetWidth(), 30);
    EXPECT_EQ(map.GetHeight(), 25);
    // The accepted height alone sets the modified flag, even though Resize returned false.
    EXPECT_TRUE(map.IsModified());
}

TEST_F(MapTest, GrowingKeepsTheTopLeftAndFillsWithDefaults)
{
    TheEditorConfig().defaultTerrain = Tiles::Wood;
    Map map(30, 20);
    // Alternating Plain and Road makes any shifted cell show up as a mismatch after the resize.
    for (int x = 0; x < 30; ++x)
        for (int y = 0; y < 20; ++y)
            map.SetTerrain(x, y, (x + y) % 2 ? Tiles::Plain : Tiles::Road, false);
    ASSERT_TRUE(map.SetUnit(3, 4, 500));
    // The flag is cleared so the check below proves that Resize itself sets it.
    map.SetModified(false);

    // Grows by 2 columns and 1 row. Cells with x < 30 and y < 20 keep the pattern, the new ones
    // take the configured Wood, and the unit at (3, 4) stays.
    ASSERT_TRUE(map.Resize(32, 21));
    EXPECT_TRUE(map.IsModified());
    for (int x = 0; x < 32; ++x) {
        for (int y = 0; y < 21; ++y) {
            const bool old = x < 30 && y < 20;
            const TileId expected = old ? ((x + y) % 2 ? Tiles::Plain : Tiles::Road) : Tiles::Wood;
            ASSERT_EQ(map.GetTerrain(x, y), expected) << x << "," << y;
            if (!(x == 3 && y == 4)) {
                ASSERT_EQ(map.GetUnit(x, y), NoUnit) << x << "," << y;
            }
        }
    }
    EXPECT_EQ(map.GetUnit(3, 4), 500);
}

TEST_F(MapTest, ShrinkingDropsEastAndSouthAndReconnectsTheNewEdge)
{
    // The sea cell has land N, S and E; once the east column goes, the outside
    // counts as sea and the enclosed-sea variant gives way to open sea.
    Map map = MapFromPicture({
        "...",
        "~..",
        "...",
    });
    EXPECT_EQ(map.GetDisplay(0, 1), 67);
    ASSERT_TRUE(map.SetWidth(1));
    EXPECT_EQ(map.GetDisplay(0, 1), Tiles::Sea);
    EXPECT_EQ(map.GetWidth(), 1);
    // Shrinking to a height of 2 puts row 2 outside, so it now reads Sea although it held Plain.
    ASSERT_TRUE(map.SetHeight(2));
    EXPECT_EQ(map.GetTerrain(0, 2), Tiles::Sea); // now outside
}

TEST_F(MapTest, SetTerrainValidatesOnlyWhenAsked)
{
    Map map = MapFromPicture({"...", "...", "..."});
    // With validation on, a Bridge on plain ground is refused and nothing changes, the modified
    // flag included. With validation off, the same id is stored.
    EXPECT_FALSE(map.SetTerrain(1, 1, Tiles::Bridge, true));
    EXPECT_EQ(map.GetTerrain(1, 1), Tiles::Plain);
    EXPECT_FALSE(map.IsModified());
    EXPECT_TRUE(map.SetTerrain(1, 1, Tiles::Bridge, false));
    EXPECT_EQ(map.GetTerrain(1, 1), Tiles::Bridge);
    EXPECT_TRUE(map.IsModified());
}

TEST_F(MapTest, UnitsPassTheRulesButTerrainChangesLeaveThem)
{
    Map map = MapFromPicture({"..", ".."});
    EXPECT_FALSE(map.SetUnit(0, 0, 507)); // naval on plain
    EXPECT_EQ(map.GetUnit(0, 0), NoUnit);
    EXPECT_FALSE(map.IsModified());
    EXPECT_TRUE(map.SetUnit(0, 0, 500));
    // Turning the unit's cell into Sea neither removes nor rechecks the unit already standing
    // there.
    EXPECT_TRUE(map.SetTerrain(0, 0, Tiles::Sea, true));
    EXPECT_EQ(map.GetUnit(0, 0), 500);
    EXPECT_TRUE(map.SetUnit(0, 0, NoUnit));
    // Clearing a cell that is already empty still returns true.
    EXPECT_TRUE(map.SetUnit(1, 1, NoUnit));
    EXPECT_EQ(map.GetUnit(0, 0), NoUnit);
}

TEST_F(MapTest, ModifiedFlagFollowsEverySetterButSetDisplay)
{
    // Each entry changes a fresh 3x3 map once. Even SetDescription with the already-empty text
    // must set the flag.
    const std::pair<const char*, std::function<void(Map&)>> changes[] = {
        {"SetTerrain", [](Map& m) { m.SetTerrain(0, 0, Tiles::Wood, true); }},
        {"SetUnit", [](Map& m) { m.SetUnit(0, 0, 507); }},
        {"SetName", [](Map& m) { m.SetName("x"); }},
        {"SetAuthor", [](Map& m) { m.SetAuthor("x"); }},
        {"SetDescription", [](Map& m) { m.SetDescription(""); }},
        {"SetTileset", [](Map& m) { m.SetTileset(99); }},
        {"SetWidth", [](Map& m) { m.SetWidth(5); }},
        {"SetHeight", [](Map& m) { m.SetHeight(5); }},
        {"Resize", [](Map& m) { m.Resize(5, 6); }},
        {"Fill", [](Map& m) { m.Fill(Tiles::Plain); }},
    };
    for (const auto& [name, change] : changes) {
        Map map(3, 3);
        ASSERT_FALSE(map.IsModified());
        change(map);
        EXPECT_TRUE(map.IsModified()) << name;
    }
    Map map(3, 3);
    // SetDisplay changes the drawn cell without touching the flag.
    map.SetDisplay(1, 1, Tiles::Road);
    EXPECT_FALSE(map.IsModified());
    EXPECT_EQ(map.GetDisplay(1, 1), Tiles::Road);
}

TEST_F(MapTest, TextsAndTilesetAreStoredUnchanged)
{
    Map map(2, 2);
    // A 200000-character text, a lone high byte and an embedded NUL check that texts are kept byte
    // for byte; a negative tileset must be stored as given.
    const std::string long_text(200000, 'q');
    map.SetName(std::string("caf\xe9", 4));
    map.SetAuthor(long_text);
    map.SetDescription(std::string("a\0b", 3));
    map.SetTileset(-7);
    EXPECT_EQ(map.GetName(), std::string("caf\xe9", 4));
    EXPECT_EQ(map.GetAuthor(), long_text);
    EXPECT_EQ(map.GetDescription(), std::string("a\0b", 3));
    EXPECT_EQ(map.GetTileset(), -7);
}

TEST_F(MapTest, CopiesAreIndependent)
{
    Map original = MapFromPicture({"..~", "r..", "..."});
    original.SetUnit(1, 1, 500);
    // None of the changes to the copy (terrain, unit, name or size) may show in the original.
    Map copy = original;
    copy.SetTerrain(0, 1, Tiles::Sea, false);
    copy.SetUnit(1, 1, NoUnit);
    copy.SetName("copy");
    copy.Resize(5, 5);
    EXPECT_EQ(original.GetTerrain(0, 1), Tiles::Road);
    EXPECT_EQ(original.GetUnit(1, 1), 500);
    EXPECT_EQ(original.GetName(), "[untitled]");
    EXPECT_EQ(original.GetWidth(), 3);
}

// Fill must leave exactly what storing the id cell by cell through SetTerrain
// leaves, including cells the rules refuse and the displays around them.
TEST_F(MapTest, FillMatchesCellByCellPlacement)
{
    const Map start = MapFromPicture({
        "~~~~..vv~~~",
        "~..~..v.~s~",
        "~.pp~z~.~~~",
        "~~p~~xppp~~",
        "..r~rrr~~R~",
        "~~~~~~~v~~.",
    });
    // For each of these ids, Fill must match SetTerrain(..., true) applied to every cell, in
    // terrain, display and units alike.
    const int ids[] = {Tiles::Sea,   Tiles::Plain, Tiles::Road,       Tiles::River,
                       Tiles::Shoal, Tiles::Reef,  Tiles::Bridge,     Tiles::PipeSeam,
                       Tiles::Pipe,  1046,         Tiles::BrokenSeam, 8};
    for (int id : ids) {
        Map filled = start;
        Map reference = start;
        // A unit is placed first to check that Fill leaves units exactly as cell-by-cell placement
        // does.
        filled.SetUnit(0, 4, 500);
        reference.SetUnit(0, 4, 500);
        // Fill returns true for every listed id, even where the rules refuse the id on some cells.
        ASSERT_TRUE(filled.Fill(id));
        for (int x = 0; x < reference.GetWidth(); ++x)
            for (int y = 0; y < reference.GetHeight(); ++y)
                reference.SetTerrain(x, y, id, true);
        EXPECT_TRUE(filled.IsModified());
        for (int x = 0; x < start.GetWidth(); ++x) {
            for (int y = 0; y < start.GetHeight(); ++y) {
                ASSERT_EQ(filled.GetTerrain(x, y), reference.GetTerrain(x, y))
                    << "fill " << id << " at " << x << "," << y;
                ASSERT_EQ(filled.GetDisplay(x, y), reference.GetDisplay(x, y))
                    << "fill " << id << " at " << x << "," << y;
                ASSERT_EQ(filled.GetUnit(x, y), reference.GetUnit(x, y));
            }
        }
    }
}

TEST_F(MapTest, SizeCompatibility)
{
    struct Case
    {
        int width, height;
        MapFormat format;
        int expected;
    };
    // Expected scores as the code returns them. For example, 30x20 in TSM gives 1, 30x21 in TS2
    // and 31x20 in TSR give 2, and 29x40 in TS2 and 40x19 in TSM give 0. TSS and Unidentified give
    // 1 for every listed size.
    const Case cases[] = {
        {29, 40, MapFormat::TS2, 0},   {40, 19, MapFormat::TSM, 0},
        {30, 21, MapFormat::TS2, 2},   {31, 20, MapFormat::TSR, 2},
        {30, 20, MapFormat::TSM, 1},   {1, 1, MapFormat::TSS, 1},
        {255, 300, MapFormat::TSS, 1}, {5, 5, MapFormat::Unidentified, 1},
    };
    for (const Case& c : cases) {
        const Map map(c.width, c.height);
        EXPECT_EQ(map.GetSizeCompatibility(c.format), c.expected)
            << c.width << "x" << c.height << " format " << static_cast<int>(c.format);
    }
}

TEST_F(MapTest, TileCompatibilityLooksAtTerrainAndUnits)
{
    Map map(30, 20);
    map.Fill(Tiles::Plain);
    EXPECT_EQ(map.GetTileCompatibility(MapFormat::TSM), 1); // empty unit cells are fine

    // A single Pipe cell in the far corner raises the TSM score to 2 but leaves TS2 at 1.
    Map piped = map;
    piped.SetTerrain(29, 19, Tiles::Pipe, false);
    EXPECT_EQ(piped.GetTileCompatibility(MapFormat::TSM), 2);
    EXPECT_EQ(piped.GetTileCompatibility(MapFormat::TS2), 1);

    Map umbrix = map;
    ASSERT_TRUE(umbrix.SetUnit(4, 4, 660)); // army 4, slot 0
    EXPECT_EQ(umbrix.GetTileCompatibility(MapFormat::TSM), 2);
    EXPECT_EQ(umbrix.GetTileCompatibility(MapFormat::TS2), 1);

    Map extra = map;
    // Terrain id 900 scores 2 for TS2 but 1 for TSR and TSS.
    extra.SetTerrain(3, 3, 900, false);
    EXPECT_EQ(extra.GetTileCompatibility(MapFormat::TS2), 2);
    EXPECT_EQ(extra.GetTileCompatibility(MapFormat::TSR), 1);
    EXPECT_EQ(extra.GetTileCompatibility(MapFormat::TSS), 1);
}

} // namespace
