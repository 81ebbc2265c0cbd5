/*
 * Tests the map status report: CountTiles counting by tile and owner, ReportMapStatus filling its
 * grid of counts, its grey and starred flags, footnote, seam and silo counts, total line and
 * warnings, and the wording from StatusTotalLine and StatusWarningsText. Each test builds its maps
 * with PlainMap, and the fixture resets the global editor config before and after each test, so a
 * setting changed in one test cannot alter the counts or warnings of the next.
 */
#include "edit/map_status.h"

#include "model/editor_config.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace {

// The warning texts, compared verbatim. The last test expects StatusWarningsText to be their plain
// concatenation, so the trailing newlines here are what separates the lines, and the final line
// has none.
const std::string SizeLine = "This map's size is not compatible with TS, TS2 and TSR.\n";
const std::string NoFormatLine = "This map contains tiles incompatible with TS1, TS2 and TSR.\n";
const std::string TsrLine = "This map contains tiles incompatible with Tessarch and Tessarch 2.\n";
const std::string Ts2Line = "This map contains tiles incompatible with the original Tessarch.\n";
const std::string FiveArmiesLine = "Maps with five armies cannot be used in the real games.";

// A cell and the tile id to put there, used for both the terrain and the unit layer.
struct Placed
{
    int x, y, id;
};

// A map of Plain holding the given terrain-layer tiles (stored without the placement rules, as
// a file load does) and units.
Map PlainMap(int width, int height, std::vector<Placed> terrain = {},
             std::vector<Placed> units = {})
{
    // Every cell is set to Plain first, so only the listed tiles differ from an empty map.
    Map map(width, height);
    for (int x = 0; x < width; ++x)
        for (int y = 0; y < height; ++y)
            map.SetTerrain(x, y, Tiles::Plain, false);
    for (const Placed& p : terrain)
        map.SetTerrain(p.x, p.y, p.id, false);
    for (const Placed& p : units)
        EXPECT_TRUE(map.SetUnit(p.x, p.y, p.id)) << "unit " << p.id;
    return map;
}

class MapStatusTest : public ::testing::Test
{
protected:
    void SetUp() override { TheEditorConfig() = EditorConfig{}; }
    void TearDown() override { TheEditorConfig() = EditorConfig{}; }
};

TEST_F(MapStatusTest, CountTilesFollowsItsFourRules)
{
    const Map map = PlainMap(10, 10,
                             {{0, 0, 300},
                              {1, 0, 301},
                              {2, 0, 301},
                              {3, 0, 311},
                              {4, 0, 351},
                              {5, 0, 322},
                              {6, 0, 356},
                              {7, 0, 350},
                              {5, 5, 226},
                              {5, 7, 196}},
                             {{1, 1, 500}, {2, 1, 503}, {3, 1, 540}, {4, 1, 700}});
    struct Case
    {
        int tile, owner, expected;
    };
    // An owner of -1 or -2 asks for a special count rather than a slot. The -2 case counts ten:
    // the eight tiles in row 0 plus the two seams at (5, 5) and (5, 7).
    const Case cases[] = {
        {500, 0, 2},   // units of any slot
        {503, 0, 2},   // the slot asked for does not matter
        {500, 1, 1},   //
        {500, 5, 0},   // Neutral has no units
        {540, 2, 0},   //
        {226, -1, 2},  // both seam variants
        {350, -1, 1},  // silos
        {301, -2, 10}, // eight properties (the silo included) and two seams
        {300, 0, 1},   //
        {301, 0, 2},   //
        {311, 0, 2},   // re-owned before counting
        {301, 1, 1},   //
        {301, 5, 1},   // the neutral City
        {306, 5, 1},   // the neutral Lab
        {306, 0, 0},   //
        {302, 2, 1},   //
        {302, 3, 0},   //
    };
    for (const Case& c : cases)
        EXPECT_EQ(CountTiles(map, c.tile, c.owner), c.expected)
            << "tile " << c.tile << " owner " << c.owner;
}

TEST_F(MapStatusTest, AnEmptyMapIsAllGreyWithoutWarnings)
{
    // 30 x 20 is a size that raises no size warning, so the empty map must produce no warnings at
    // all.
    const MapStatus status = ReportMapStatus(PlainMap(30, 20));
    for (int column = 0; column < StatusColumns; ++column) {
        EXPECT_TRUE(status.columnGrey[column]) << column;
        for (int row = 0; row < StatusRows; ++row)
            EXPECT_EQ(status.counts[column][row], 0);
    }
    for (int row = 0; row < StatusRows; ++row) {
        EXPECT_TRUE(status.armyGrey[row]) << row;
        EXPECT_FALSE(status.armyStarred[row]) << row;
    }
    EXPECT_FALSE(status.footnote);
    EXPECT_EQ(status.pipeSeams, 0);
    EXPECT_EQ(status.missileSilos, 0);
    // Zero takes the plural wording.
    EXPECT_EQ(status.totalLine, "Total: 0 properties.");
    EXPECT_TRUE(status.warnings.empty());
}

TEST_F(MapStatusTest, ArmyLabelsAndHeadersFollowWhatEachArmyHolds)
{
    // Corvala: HQ only. Nerith: a City, no HQ or Lab. Veldane: Lab and Base.
    // Austrel: a unit only. Umbrix: nothing. Neutral: a City.
    const MapStatus status = ReportMapStatus(PlainMap(
        30, 20, {{0, 0, 300}, {1, 0, 311}, {2, 0, 326}, {3, 0, 322}, {4, 0, 351}}, {{5, 5, 620}}));
    struct Row
    {
        bool grey, starred;
    };
    // The rows follow the army order of the comment above. An army is grey only when it holds
    // nothing (Umbrix). It is starred when it holds something but neither an HQ nor a Lab
    // (Nerith's City, Austrel's unit). Any star turns the footnote on.
    const Row expected[StatusRows] = {{false, false}, {false, true}, {false, false},
                                      {false, true},  {true, false}, {false, false}};
    for (int row = 0; row < StatusRows; ++row) {
        EXPECT_EQ(status.armyGrey[row], expected[row].grey) << row;
        EXPECT_EQ(status.armyStarred[row], expected[row].starred) << row;
    }
    EXPECT_TRUE(status.footnote);
    for (int column = 0; column < StatusColumns; ++column)
        EXPECT_EQ(status.counts[column][0], 0) << "the HQ has no column";
    EXPECT_EQ(status.counts[0][1], 1);
    EXPECT_EQ(status.counts[0][5], 1);
    EXPECT_EQ(status.counts[1][2], 1);
    // Austrel's lone unit is counted in column 5.
    EXPECT_EQ(status.counts[5][3], 1);
    // Columns 2 to 4 receive nothing from this map and are grey, while every column with a count
    // is not.
    const bool columnGrey[StatusColumns] = {false, false, true, true, true, false};
    for (int column = 0; column < StatusColumns; ++column)
        EXPECT_EQ(status.columnGrey[column], columnGrey[column]) << column;
}

TEST_F(MapStatusTest, TotalLineWordsTheCountAgainstTheLimit)
{
    // 60 is the limit: 60 still reads plainly, and 61 adds the note. 1 takes the singular.
    const std::pair<int, std::string> cases[] = {
        {0, "Total: 0 properties."},
        {1, "Total: 1 property."},
        {2, "Total: 2 properties."},
        {60, "Total: 60 properties."},
        {61, "Total: 61 properties (shouldn't exceed 60)."},
    };
    for (const auto& [n, line] : cases)
        EXPECT_EQ(StatusTotalLine(n), line);
}

TEST_F(MapStatusTest, SeamsCountAsPropertiesInEitherVariant)
{
    std::vector<Placed> terrain;
    // i % 30 and i / 30 spread the 59 tiles over rows 0 and 1, so none of them lands on (10, 10).
    for (int i = 0; i < 59; ++i)
        terrain.push_back({i % 30, i / 30, 351});
    // One seam brings the total to exactly 60, the limit without the note.
    terrain.push_back({10, 10, 226});
    Map map = PlainMap(30, 20, terrain);
    MapStatus status = ReportMapStatus(map);
    EXPECT_EQ(status.totalLine, "Total: 60 properties.");
    EXPECT_EQ(status.pipeSeams, 1);

    // The north-south variant, as a second click or a file leaves it, is the same seam.
    map.SetTerrain(12, 10, 196, false);
    status = ReportMapStatus(map);
    // The 196 variant at (12, 10) counts as a second seam, which pushes the total to 61.
    EXPECT_EQ(status.pipeSeams, 2);
    EXPECT_EQ(status.totalLine, "Total: 61 properties (shouldn't exceed 60).");
}

TEST_F(MapStatusTest, WarningsNameSizeLaterEditionsAndAFifthArmy)
{
    const std::vector<Placed> fiveHqs = {
        {0, 0, 300}, {1, 0, 310}, {2, 0, 320}, {3, 0, 330}, {4, 0, 340}};
    struct Case
    {
        const char* what;
        Map map;
        std::vector<std::string> expected;
    };
    // At most one edition line appears, and the most restrictive one wins. A Lab and a Pipe give
    // only TsrLine, and a tile no edition has outranks the Lab. When several warnings apply they
    // come in the order size, edition, five armies.
    const Case cases[] = {
        {"first-edition tiles and units", PlainMap(30, 20, {{0, 0, 301}}, {{1, 1, 500}}), {}},
        {"too large", PlainMap(40, 25), {SizeLine}},
        {"too small", PlainMap(29, 20), {SizeLine}},
        {"a Pipe", PlainMap(30, 20, {{3, 3, Tiles::Pipe}}), {Ts2Line}},
        {"a Lab", PlainMap(30, 20, {{3, 3, 306}}), {TsrLine}},
        {"a Lab and a Pipe", PlainMap(30, 20, {{3, 3, 306}, {5, 5, Tiles::Pipe}}), {TsrLine}},
        {"a tile no edition has", PlainMap(30, 20, {{3, 3, 8}, {5, 5, 306}}), {NoFormatLine}},
        {"five armies", PlainMap(30, 20, fiveHqs), {Ts2Line, FiveArmiesLine}},
        {"everything",
         PlainMap(31, 20,
                  {{0, 0, 300}, {1, 0, 310}, {2, 0, 320}, {3, 0, 330}, {4, 0, 340}, {9, 9, 8}}),
         {SizeLine, NoFormatLine, FiveArmiesLine}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ReportMapStatus(c.map).warnings, c.expected) << c.what;

    // cases[8] is the "everything" map.
    const MapStatus status = ReportMapStatus(cases[8].map);
    EXPECT_EQ(StatusWarningsText(status), SizeLine + NoFormatLine + FiveArmiesLine);
}

} // namespace
