/*
 * Tests the balance report on small maps drawn as pictures. It covers the territory each army's
 * foot units reach first from its HQs, the nearest HQ of each neutral property, each army's
 * holdings, the image cells of each symmetry mode, the symmetry verdict under army pairs, and the
 * parsing of modes and pairs. BalanceMap adds HQs, neutral cities and units to a picture, and
 * TerritoryPicture turns a reach back into rows so whole maps compare at once. One test draws
 * through MapDocument under a symmetry and checks that the report agrees.
 */
#include "edit/map_balance.h"

#include "edit/map_document.h"
#include "edit/map_part_block.h"
#include "map_picture.h"
#include "model/editor_config.h"

#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <vector>

namespace {

struct Placed
{
    // A cell and the tile or unit id placed on it.
    int x, y, id;
};

// The picture's letters (map_picture.h), and besides: 0 to 4 for that army's
// HQ, n for a neutral City.
Map BalanceMap(std::vector<std::string> rows, const std::vector<Placed>& units = {})
{
    // Resets first, so each map is built under the default configuration whatever ran before.
    TheEditorConfig() = EditorConfig{};
    std::vector<Placed> properties;
    for (int y = 0; y < static_cast<int>(rows.size()); ++y)
        for (int x = 0; x < static_cast<int>(rows[y].size()); ++x) {
            // rows is a copy, so the digit or n can be overwritten in place. The picture then
            // holds plain at that cell, and the property is set on top after MapFromPicture.
            char& c = rows[y][x];
            if (c >= '0' && c <= '4')
                properties.push_back({x, y, Tiles::Property(c - '0', PropertyColumn::HQ)});
            else if (c == 'n')
                properties.push_back({x, y, Tiles::Property(Owner::Neutral, PropertyColumn::City)});
            else
                continue;
            c = '.';
        }
    // The properties and units are set only after the picture is built.
    Map map = MapFromPicture(rows);
    for (const Placed& p : properties)
        map.SetTerrain(p.x, p.y, p.id, false);
    for (const Placed& u : units)
        EXPECT_TRUE(map.SetUnit(u.x, u.y, u.id));
    return map;
}

// A foot unit of an army.
int Foot(int army)
{
    // One army's unit ids lie 40 apart from the next army's; the tests add offsets within that
    // block for other unit kinds.
    return Tiles::FirstUnit + 40 * army;
}

// The reach drawn as the map is: the army that comes first, * where armies
// tie, - where none comes.
std::vector<std::string> TerritoryPicture(const FootReach& reach)
{
    std::vector<std::string> rows;
    for (int y = 0; y < reach.height; ++y) {
        std::string row;
        for (int x = 0; x < reach.width; ++x) {
            // ArmiesAt gives a bit mask. One bit set shows that army's digit, more than one shows
            // *, and none shows -; for instance, 3 means armies 0 and 1 are tied.
            const unsigned armies = reach.ArmiesAt(x, y);
            char c = '-';
            for (int army = 0; army < BalanceArmies; ++army)
                if (armies == 1u << army)
                    c = static_cast<char>('0' + army);
            row += armies != 0 && c == '-' ? '*' : c;
        }
        rows.push_back(row);
    }
    return rows;
}

TEST(MapBalance, TerritoryOnFoot)
{
    struct Case
    {
        const char* what;
        std::vector<std::string> map;
        std::vector<std::string> territory;
    };
    // Steps count along sides. In 0...1 the middle cell is two steps from each HQ, so both bits
    // are set. On the three by three map, (2, 0), (1, 1) and (0, 2) are each two steps from both
    // HQs.
    const Case cases[] = {
        {"nearer HQ wins, a tie is contested", {"0...1"}, {"00*11"}},
        {"sea and pipes stop a foot unit", {"0.~.1p."}, {"00-11--"}},
        {"woods, mountains, rivers and shoals are walked", {"0wmvs"}, {"00000"}},
        {"two HQs of one army are one source", {"0...0"}, {"00000"}},
        {"a tie passes on to what lies beyond it",
         {"0...1", "~~.~~", "~~.~~"},
         {"00*11", "--*--", "--*--"}},
        {"ties meet along the diagonal", {"0..", "...", "..1"}, {"00*", "0*1", "*11"}},
        {"no HQ, no territory", {"..", ".."}, {"--", "--"}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(TerritoryPicture(ReachOnFoot(BalanceMap(c.map))), c.territory) << c.what;

    // A search told to stop gives up before it walks anywhere (what it returns is not shown).
    const std::atomic<bool> stop{true};
    // Only the HQ cells keep their army.
    EXPECT_EQ(TerritoryPicture(ReachOnFoot(BalanceMap({"0...1"}), &stop)),
              std::vector<std::string>{"0---1"});
}

TEST(MapBalance, NeutralPropertiesGoToTheNearestHQ)
{
    struct Case
    {
        const char* what;
        std::vector<std::string> map;
        unsigned armies;
        int steps;
    };
    // steps is the shortest walk from the nearest HQ, and armies is that HQ's bit mask. In 0..n..1
    // the city is three steps from both HQs, giving mask 3. Round the water, the walk goes down,
    // across and up: four steps. With no walk at all, the mask is 0 and the steps -1.
    const Case cases[] = {
        {"nearer to the first", {"0.n...1"}, 1u, 2},
        {"halfway is contested", {"0..n..1"}, 3u, 3},
        {"a third army's HQ next door", {"2n.....0"}, 4u, 1},
        {"behind the sea, unreachable", {"0.~n"}, 0u, -1},
        {"round the water", {"0~n", "..."}, 1u, 4},
    };
    for (const Case& c : cases) {
        // Reported with no symmetry, so these cases check only the neutral list.
        const BalanceReport report =
            ReportBalance(BalanceMap(c.map), SymmetryMode::None, ArmyPairs{});
        ASSERT_EQ(report.neutral.size(), 1u) << c.what;
        EXPECT_EQ(report.neutral[0].armies, c.armies) << c.what;
        EXPECT_EQ(report.neutral[0].steps, c.steps) << c.what;
        EXPECT_EQ(report.neutral[0].tile, Tiles::Property(Owner::Neutral, PropertyColumn::City));
    }
}

TEST(MapBalance, HoldingsByKindAndMovementClass)
{
    // Of the four army-0 units, the two foot ones and the vehicle stand on land, and the one at
    // (0, 1) on the sea is counted as naval.
    Map map = BalanceMap({"0C..1", "~A.n~"}, {{0, 0, Foot(0)},
                                              {1, 0, Foot(0) + 12}, // another foot slot
                                              {2, 0, Foot(0) + 9},  // a vehicle
                                              {3, 0, Foot(1) + 31}, // an aircraft
                                              {0, 1, Foot(0) + 30}});
    map.SetTerrain(2, 1, Tiles::MissileSilo, false);
    map.SetTerrain(4, 1, Tiles::Property(0, 7), false); // no column of a property
    const BalanceReport report = ReportBalance(map, SymmetryMode::None, ArmyPairs{});

    const ArmyHoldings& first = report.armies[0];
    ASSERT_EQ(first.hqs.size(), 1u);
    EXPECT_EQ(first.hqs[0].x, 0);
    EXPECT_EQ(first.hqs[0].y, 0);
    // Army 0 counts one property in each of the first three columns and none in the rest.
    EXPECT_EQ(first.properties, (std::array<int, 7>{1, 1, 1, 0, 0, 0, 0}));
    std::array<int, 7> units{};
    units[static_cast<int>(MovementClass::Foot)] = 2;
    units[static_cast<int>(MovementClass::Vehicle)] = 1;
    units[static_cast<int>(MovementClass::Naval)] = 1;
    EXPECT_EQ(first.units, units); // the stray column counts nowhere

    units = {};
    units[static_cast<int>(MovementClass::Air)] = 1;
    EXPECT_EQ(report.armies[1].units, units);
    EXPECT_EQ(report.armies[1].properties, (std::array<int, 7>{1, 0, 0, 0, 0, 0, 0}));
    // Army 2 has no HQ on this map, so its list is empty.
    EXPECT_TRUE(report.armies[2].hqs.empty());
    // The silo is nobody's property.
    ASSERT_EQ(report.neutral.size(), 1u);
    // The one neutral entry is the city n at (3, 1).
    EXPECT_EQ(report.neutral[0].x, 3);
}

TEST(MapBalance, ImageCellsOnEvenAndOddSizes)
{
    // The shared image cells: the cell first, each cell once.
    struct Case
    {
        SymmetryMode mode;
        int width, height, x, y;
        std::vector<Cell> images;
    };
    // On a 4-wide map the mirror of x is 3 - x, so 1 maps to 2; on a 5-wide map, x = 2 is its own
    // mirror. Under Both the list runs: left-right image, half turn, then top-bottom image. A
    // quarter turn takes (1, 0) to (3, 1), (2, 3) and (0, 2) on a 4 by 4 map.
    const Case cases[] = {
        {SymmetryMode::None, 4, 3, 0, 0, {{0, 0}}},
        {SymmetryMode::LeftRight, 4, 3, 1, 2, {{1, 2}, {2, 2}}},
        {SymmetryMode::LeftRight, 5, 3, 2, 0, {{2, 0}}}, // on the axis
        {SymmetryMode::TopBottom, 4, 3, 1, 0, {{1, 0}, {1, 2}}},
        {SymmetryMode::TopBottom, 4, 3, 1, 1, {{1, 1}}},
        {SymmetryMode::HalfTurn, 4, 3, 0, 0, {{0, 0}, {3, 2}}},
        {SymmetryMode::HalfTurn, 5, 3, 2, 1, {{2, 1}}}, // the centre
        {SymmetryMode::Both, 4, 4, 1, 0, {{1, 0}, {2, 0}, {2, 3}, {1, 3}}},
        {SymmetryMode::Both, 5, 3, 0, 1, {{0, 1}, {4, 1}}},
        {SymmetryMode::QuarterTurn, 4, 4, 1, 0, {{1, 0}, {3, 1}, {2, 3}, {0, 2}}},
        {SymmetryMode::QuarterTurn, 3, 3, 1, 1, {{1, 1}}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ImageCells(c.mode, {c.x, c.y}, c.width, c.height), c.images)
            << SymmetryModeName(c.mode) << " " << c.width << "x" << c.height << " at " << c.x << ","
            << c.y;
    // A quarter turn needs a square map; the two mirrors do not.
    EXPECT_FALSE(SymmetryModeFits(SymmetryMode::QuarterTurn, 4, 3));
    EXPECT_TRUE(SymmetryModeFits(SymmetryMode::Both, 4, 3));
}

TEST(MapBalance, SymmetryVerdictPerMode)
{
    struct Case
    {
        const char* what;
        std::vector<std::string> map;
        std::vector<Placed> units;
        SymmetryMode mode;
        const char* pairs;
        int asymmetricCells;
        SymmetryBreak::What firstBreak = SymmetryBreak::Terrain;
    };
    const auto L = SymmetryMode::LeftRight, T = SymmetryMode::TopBottom, H = SymmetryMode::HalfTurn,
               B = SymmetryMode::Both, Q = SymmetryMode::QuarterTurn;
    const std::vector<std::string> column = {"0..", "m..", "1.."};
    const std::vector<std::string> quarters = {"01", "32"};
    const std::vector<std::string> pinwheel = {".w..", "...w", "w...", "..w."};
    // A count includes both a cell and its image. In 0w..1 the wood at x = 1 and the plain at x =
    // 3 break each other, giving two cells. A cell on the axis is its own image, so an army's city
    // there counts once. The column map mirrored left to right differs in all three rows at x = 0
    // and x = 2, giving six cells.
    const Case cases[] = {
        {"partners face each other", {"0.m.1"}, {}, L, "0:1,2:3", 0},
        {"one army on both sides", {"0.m.0"}, {}, L, "0:1,2:3", 2, SymmetryBreak::Owner},
        {"an army's city on the axis", {"0.C.1"}, {}, L, "0:1,2:3", 1, SymmetryBreak::Owner},
        {"a neutral city on the axis", {"0.n.1"}, {}, L, "0:1,2:3", 0},
        {"terrain out of place", {"0w..1"}, {}, L, "0:1,2:3", 2},
        {"armies paired otherwise", {"0.2"}, {}, L, "0:2", 0},
        {"the default pairs do not match them", {"0.2"}, {}, L, "0:1,2:3", 2, SymmetryBreak::Owner},
        {"an unpaired army keeps its own", {"4.4"}, {}, L, "0:1", 0},
        {"units paired too", {"0...1"}, {{1, 0, Foot(0)}, {3, 0, Foot(1)}}, L, "0:1", 0},
        {"a unit of the wrong army",
         {"0...1"},
         {{1, 0, Foot(0)}, {3, 0, Foot(0)}},
         L,
         "0:1",
         2,
         SymmetryBreak::Unit},
        {"a unit of another kind",
         {"0...1"},
         {{1, 0, Foot(0)}, {3, 0, Foot(1) + 9}},
         L,
         "0:1",
         2,
         SymmetryBreak::Unit},
        {"a unit with no image", {"0...1"}, {{1, 0, Foot(0)}}, L, "0:1", 2, SymmetryBreak::Unit},
        {"top to bottom", column, {}, T, "0:1", 0},
        {"the same map left to right", column, {}, L, "0:1", 6},
        {"half turn", {"0..", "..1"}, {}, H, "0:1", 0},
        {"a half turn is no mirror", {"0..", "..1"}, {}, L, "0:1", 4},
        {"four quarters mirrored", quarters, {}, B, "", 0},
        {"four quarters turned", quarters, {}, Q, "", 0},
        {"four quarters by pairs", quarters, {}, H, "0:1,2:3", 4, SymmetryBreak::Owner},
        {"a pinwheel turns", pinwheel, {}, Q, "", 0},
        {"a pinwheel is no mirror", pinwheel, {}, B, "", 8},
        {"the mode none is always met", {"0w..0"}, {}, SymmetryMode::None, "", 0},
    };
    for (const Case& c : cases) {
        ArmyPairs pairs;
        // Every pairs text in these cases must parse.
        ASSERT_TRUE(ParsePairs(c.pairs, pairs)) << c.what;
        const BalanceReport report = ReportBalance(BalanceMap(c.map, c.units), c.mode, pairs);
        EXPECT_EQ(report.asymmetricCells, c.asymmetricCells) << c.what;
        // The verdict is symmetric exactly when no cell breaks.
        EXPECT_EQ(report.symmetric, c.asymmetricCells == 0) << c.what;
        if (c.asymmetricCells > 0) {
            ASSERT_FALSE(report.breaks.empty()) << c.what;
            // The first listed break tells whether terrain, owner or unit failed.
            EXPECT_EQ(report.breaks[0].what, c.firstBreak) << c.what;
        }
    }
}

// What the document draws under a symmetry checks as symmetric under it,
// the armies' images owned alike in both: on an even map and on an odd one,
// off the axes for the armies' tiles (an army's tile on an axis stands on
// one side only, and breaks the symmetry however it was drawn).
TEST(MapBalance, AMapDrawnSymmetricallyChecksAsSymmetric)
{
    const struct
    {
        SymmetryMode mode;
        const char* pairs; // nullptr for the default
    } cases[] = {
        {SymmetryMode::LeftRight, nullptr},   {SymmetryMode::LeftRight, "0:2,1:4"},
        {SymmetryMode::TopBottom, nullptr},   {SymmetryMode::HalfTurn, "0:3"},
        {SymmetryMode::Both, nullptr},        {SymmetryMode::Both, "0:2:1:3"},
        {SymmetryMode::QuarterTurn, nullptr}, {SymmetryMode::QuarterTurn, "0:2:1:3"},
    };
    MapPart part;
    part.width = 2;
    part.height = 1;
    const int city = Tiles::Property(1, PropertyColumn::City);
    part.cells = {{city, city, Foot(1)}, {Tiles::Wood, Tiles::Wood, NoUnit.GetValue()}};
    // Both an even and an odd side are tried. The placements sit off the axes in both, while the
    // wood line on row 3 lies on the middle row of the 7 map.
    for (const int side : {8, 7})
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(SymmetryModeName(c.mode)) + " " + (c.pairs ? c.pairs : "") +
                         " on " + std::to_string(side));
            // Left default-constructed when the case gives no text.
            ArmyPairs pairs;
            if (c.pairs) {
                ASSERT_TRUE(ParsePairs(c.pairs, pairs));
            }
            TheEditorConfig() = EditorConfig{};
            MapDocument document{Map(side, side)};
            document.GetMap().Fill(Tiles::Plain);
            document.SetSymmetry({c.mode, pairs});
            document.PlaceAt(1, 1, Tiles::Property(0, PropertyColumn::HQ), false, false);
            document.PlaceAt(2, 0, Tiles::Property(0, PropertyColumn::Base), false, false);
            document.PlaceAt(1, 2, Foot(0) + 5, false, false);
            document.PlaceAt(2, 1, Tiles::Property(Owner::Neutral, PropertyColumn::City), false,
                             false);
            // A line across row 3, then a two-cell part pasted at (0, 2) and committed, so the
            // check covers shapes and pastes as well as single placements.
            document.PlaceShape(EditTool::Line, {0, 3}, {side - 1, 3}, Tiles::Wood, false, false);
            document.PasteSelection(part, PasteKind::Everything, 0, 2);
            document.EndSelection(SelectionEnd::Commit, false);

            // The report is asked under the same mode and pairs that the document drew with.
            const BalanceReport report = ReportBalance(document.GetMap(), c.mode, pairs);
            EXPECT_TRUE(report.symmetric);
            EXPECT_EQ(report.asymmetricCells, 0);
            // The drawing did place images: the map is no longer its own
            // image with the armies left as they are.
            ArmyPairs unpaired;
            // Empty text parses to no partners, and the four-image modes get 4:3:2:1 instead;
            // under either, the drawn map must fail the check.
            ASSERT_TRUE(ParsePairs(IsFourImageMode(c.mode) ? "4:3:2:1" : "", unpaired));
            EXPECT_FALSE(ReportBalance(document.GetMap(), c.mode, unpaired).symmetric);
        }
}

TEST(MapBalance, TerrainIsComparedByKindAndBreaksAreListedInOrder)
{
    // A road's variants are one kind: a hand-drawn bend mirrors any other.
    Map map = BalanceMap({"r.r"});
    // The cell at (2, 0) becomes another road variant, and since it is of one kind with the road
    // at (0, 0), the row still mirrors.
    map.SetTerrain(2, 0, 151, false);
    EXPECT_TRUE(ReportBalance(map, SymmetryMode::LeftRight, ArmyPairs{}).symmetric);

    // Every cell of a 12-cell column differs from its image; the first few are kept.
    std::vector<std::string> rows(12, "w.");
    const BalanceReport report =
        ReportBalance(BalanceMap(rows), SymmetryMode::LeftRight, ArmyPairs{});
    EXPECT_EQ(report.asymmetricCells, 24);
    ASSERT_EQ(report.breaks.size(), static_cast<std::size_t>(BalanceBreaksShown));
    // Breaks are listed row by row: (0, 0), then (1, 0) with its image at x = 0, then row 1.
    EXPECT_EQ(report.breaks[1].x, 1);
    EXPECT_EQ(report.breaks[1].y, 0);
    EXPECT_EQ(report.breaks[1].imageX, 0);
    EXPECT_EQ(report.breaks[2].y, 1);
}

TEST(MapBalance, ParsesModesAndPairs)
{
    // Each name parses to a mode whose name reads back the same.
    for (const char* name :
         {"none", "left-right", "top-bottom", "both", "half-turn", "quarter-turn"}) {
        SymmetryMode mode = SymmetryMode::None;
        ASSERT_TRUE(ParseSymmetryMode(name, mode)) << name;
        EXPECT_STREQ(SymmetryModeName(mode), name);
    }
    SymmetryMode mode;
    EXPECT_FALSE(ParseSymmetryMode("mirror", mode));

    const int none = ArmyPairs::NoPartner;
    struct Case
    {
        const char* text;
        bool ok;
        std::array<int, 5> partner;
    };
    // partner is indexed by army, so 0:1,2:3 gives army 0 partner 1 and army 1 partner 0. The
    // rejected texts are an army paired with itself, one army in two pairs, army 5 beyond the five
    // slots, a trailing comma, a pair with no colon, and a semicolon between pairs.
    const Case cases[] = {
        {"0:1,2:3", true, {1, 0, 3, 2, none}},
        {"4:0", true, {4, none, none, none, 0}},
        {"", true, {none, none, none, none, none}},
        {"0:0", false, {}},
        {"0:1,1:2", false, {}},
        {"0:5", false, {}},
        {"0:1,", false, {}},
        {"01", false, {}},
        {"0:1;2:3", false, {}},
    };
    for (const Case& c : cases) {
        ArmyPairs pairs;
        EXPECT_EQ(ParsePairs(c.text, pairs), c.ok) << c.text;
        // Partners are compared only after a successful parse.
        if (c.ok) {
            EXPECT_EQ(pairs.partner, c.partner) << c.text;
        }
    }
}

} // namespace
