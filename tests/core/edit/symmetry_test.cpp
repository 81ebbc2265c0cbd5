/*
 * Checks the editor's symmetry rules at three levels: which cells mirror a drawn cell
 * (ImageCells), how mode names and army pairings are parsed and printed, and which tile an image
 * cell takes (ImageTile), with owner swaps and variant counterparts. The same rules are then
 * driven through MapDocument's edits: strokes, lines, squares, bucket fills, pastes, structures
 * and selection moves. Each case builds a fresh document and calls SetSymmetry before drawing,
 * because the mode and pairs set there decide what the edits place. The global editor config is
 * reset around every test, so one test's settings cannot reach another.
 */
#include "edit/symmetry.h"

#include "core/edit/recording_target.h"
#include "edit/cell_operations.h"
#include "edit/cell_shapes.h"
#include "edit/map_document.h"
#include "edit/map_part_block.h"
#include "edit/place_tile.h"
#include "edit/selection_buffer.h"
#include "model/editor_config.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

namespace {

// Every SymmetryMode value is listed once, so the loops below that walk this array check round
// trips and drawing edits in each mode.
constexpr SymmetryMode AllModes[] = {SymmetryMode::None,      SymmetryMode::LeftRight,
                                     SymmetryMode::TopBottom, SymmetryMode::Both,
                                     SymmetryMode::HalfTurn,  SymmetryMode::QuarterTurn};

// Prints cells in their given order, such as "(0,1)(3,1)" for {{0,1},{3,1}}, so a comparison also
// checks the order and a failure shows readable coordinates.
std::string CellsText(const std::vector<Cell>& cells)
{
    std::string text;
    for (const Cell c : cells)
        text += "(" + std::to_string(c.x) + "," + std::to_string(c.y) + ")";
    return text;
}

// Parses a pairing text the test expects to be valid and fails the current test, naming the text,
// if ParsePairs rejects it.
ArmyPairs Pairs(const std::string& text)
{
    ArmyPairs pairs;
    EXPECT_TRUE(ParsePairs(text, pairs)) << text;
    return pairs;
}

class SymmetryTest : public testing::Test
{
protected:
    // Both before and after, so a config change made by one test cannot change another's results.
    void SetUp() override { TheEditorConfig() = EditorConfig{}; }
    void TearDown() override { TheEditorConfig() = EditorConfig{}; }
};

TEST_F(SymmetryTest, ImageCellsOfEachModeOnEvenAndOddMaps)
{
    using M = SymmetryMode;
    // Each row gives the images in the order ImageCells returns them; with LeftRight on a 4x4 map,
    // x maps to 3 - x, so (0,1) gives (3,1).
    const struct
    {
        M mode;
        int width, height;
        Cell cell;
        std::vector<Cell> images; // the cell first
    } cases[] = {
        {M::None, 4, 4, {0, 1}, {{0, 1}}},
        {M::LeftRight, 4, 4, {0, 1}, {{0, 1}, {3, 1}}},
        {M::TopBottom, 4, 4, {0, 1}, {{0, 1}, {0, 2}}},
        {M::Both, 4, 4, {0, 1}, {{0, 1}, {3, 1}, {3, 2}, {0, 2}}},
        {M::HalfTurn, 4, 4, {0, 1}, {{0, 1}, {3, 2}}},
        {M::QuarterTurn, 4, 4, {0, 1}, {{0, 1}, {2, 0}, {3, 2}, {1, 3}}},
        // On an axis of an odd-sized map a cell is its own image, listed once.
        {M::LeftRight, 5, 5, {2, 1}, {{2, 1}}},
        {M::LeftRight, 5, 5, {1, 2}, {{1, 2}, {3, 2}}},
        {M::TopBottom, 5, 5, {1, 2}, {{1, 2}}},
        {M::Both, 5, 5, {2, 0}, {{2, 0}, {2, 4}}},
        {M::Both, 5, 5, {2, 2}, {{2, 2}}},
        {M::HalfTurn, 5, 5, {2, 2}, {{2, 2}}},
        {M::HalfTurn, 5, 5, {2, 1}, {{2, 1}, {2, 3}}},
        {M::QuarterTurn, 5, 5, {2, 0}, {{2, 0}, {4, 2}, {2, 4}, {0, 2}}},
        {M::QuarterTurn, 5, 5, {2, 2}, {{2, 2}}},
        // Wide maps: quarter turns need a square one.
        {M::QuarterTurn, 5, 3, {0, 0}, {{0, 0}}},
        {M::Both, 5, 3, {0, 1}, {{0, 1}, {4, 1}}},
        {M::HalfTurn, 6, 3, {0, 0}, {{0, 0}, {5, 2}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(SymmetryModeName(c.mode)) + " " + std::to_string(c.width) + "x" +
                     std::to_string(c.height));
        // Compared as text, so both the set and the order of the images must match.
        EXPECT_EQ(CellsText(ImageCells(c.mode, c.cell, c.width, c.height)), CellsText(c.images));
    }

    // Every cell of a mode's images has the same images, each inside the map.
    for (const M mode : AllModes) {
        // An even square, an odd square and two maps that are not square, where QuarterTurn cannot
        // turn a cell onto the map.
        for (const Cell size : {Cell{4, 4}, Cell{5, 5}, Cell{6, 3}, Cell{5, 4}}) {
            for (int x = 0; x < size.x; ++x) {
                for (int y = 0; y < size.y; ++y) {
                    const std::vector<Cell> images = ImageCells(mode, {x, y}, size.x, size.y);
                    const std::set<Cell> set(images.begin(), images.end());
                    // A cell listed twice would make the set smaller than the list, so this proves
                    // that cells on an axis appear once.
                    ASSERT_EQ(set.size(), images.size());
                    for (const Cell image : images) {
                        ASSERT_TRUE(image.x >= 0 && image.y >= 0 && image.x < size.x &&
                                    image.y < size.y);
                        // The images form a closed group: from any image the same set comes back,
                        // as (3,1) gives {(0,1),(3,1)} again under LeftRight on 4x4.
                        const std::vector<Cell> again = ImageCells(mode, image, size.x, size.y);
                        EXPECT_EQ(std::set<Cell>(again.begin(), again.end()), set)
                            << SymmetryModeName(mode) << " " << CellsText(images);
                    }
                }
            }
        }
    }
}

TEST_F(SymmetryTest, NamesAndPairsReadAsScriptsWriteThem)
{
    for (const SymmetryMode mode : AllModes) {
        SymmetryMode read = SymmetryMode::None;
        // Every name SymmetryModeName writes must parse back to the same mode.
        EXPECT_TRUE(ParseSymmetryMode(SymmetryModeName(mode), read));
        EXPECT_EQ(read, mode);
    }
    // Exact spelling is required: case, punctuation, a trailing space or a shortened word is
    // rejected.
    for (const char* bad : {"", "Left-Right", "mirror", "left-right ", "quarter"}) {
        // Starts at Both rather than None, so the check below shows that a failed parse leaves the
        // output as it was.
        SymmetryMode read = SymmetryMode::Both;
        EXPECT_FALSE(ParseSymmetryMode(bad, read)) << bad;
        EXPECT_EQ(read, SymmetryMode::Both);
    }

    // A default-built ArmyPairs pairs army 0 with 1 and army 2 with 3, which ToText prints as
    // "0:1,2:3".
    const ArmyPairs defaults;
    EXPECT_EQ(defaults.ToText(), "0:1,2:3");
    // partner[i] holds the army paired with army i, or -1 for none; quarters holds the armies in
    // quarter order, 0, 1, 2, 3 unless a group of four sets it.
    const struct
    {
        const char* text;
        std::array<int, 5> partner;
        std::array<int, 4> quarters;
    } good[] = {
        {"0:1,2:3", {1, 0, 3, 2, -1}, {0, 1, 2, 3}},
        {"3:4", {-1, -1, -1, 4, 3}, {0, 1, 2, 3}},
        {"0:2,1:4", {2, 4, 0, -1, 1}, {0, 1, 2, 3}},
        {"3:2:1:0", {1, 0, 3, 2, -1}, {3, 2, 1, 0}},
        {"1:0,4:3:2:1", {1, 0, -1, -1, -1}, {4, 3, 2, 1}},
        // Nobody paired, as ToText writes it.
        {"", {-1, -1, -1, -1, -1}, {0, 1, 2, 3}},
    };
    for (const auto& g : good) {
        ArmyPairs pairs;
        ASSERT_TRUE(ParsePairs(g.text, pairs)) << g.text;
        EXPECT_EQ(pairs.partner, g.partner) << g.text;
        EXPECT_EQ(pairs.quarters, g.quarters) << g.text;
        ArmyPairs again;
        // Printing and parsing must agree, including the empty text that ToText writes when nobody
        // is paired.
        ASSERT_TRUE(ParsePairs(pairs.ToText(), again)) << pairs.ToText();
        EXPECT_EQ(again.partner, pairs.partner);
        EXPECT_EQ(again.quarters, pairs.quarters);
    }
    // "0:1," fails as a number because the empty text after the comma is not an army, and "01:2"
    // shows that a leading zero is refused.
    const std::string number = "An army is a number from 0 to 4.";
    const std::string group = "A group names two armies (a pair) or four (the quarters' order).";
    const struct
    {
        const char* text;
        std::string reason;
    } bad[] = {
        {"0:5", number},
        {"0:0", "An army is named twice in one group."},
        {"0:1,1:2", "An army is in more than one pair."},
        {"0:1,", number},
        {"0", group},
        {"0:1:2", group},
        {"01:2", number},
        {"a:b", number},
        {"0:1:2:3,3:2:1:0", "The quarters' order is given twice."},
        {"0:1:2:2", "An army is named twice in one group."},
        {"-1:0", number},
    };
    for (const auto& b : bad) {
        // Starts from "0:4", so partner[0] still being 4 after the failed parse shows that a
        // rejected text changes nothing.
        ArmyPairs pairs = Pairs("0:4");
        const char* reason = nullptr;
        EXPECT_FALSE(ParsePairs(b.text, pairs, &reason)) << b.text;
        EXPECT_EQ(pairs.partner[0], 4) << b.text;
        // The reason may be left null; null is then compared as an empty text.
        EXPECT_EQ(reason ? reason : "", b.reason) << b.text;
    }
}

TEST_F(SymmetryTest, ThePartnerArmyOwnsTheImageOfAPropertyOrUnit)
{
    using M = SymmetryMode;
    using T = CellTransform;
    const auto property = [](int owner, int column) { return Tiles::Property(owner, column); };
    // Each army takes a block of 40 ids above FirstUnit, so slot 39 is the last of one army and
    // army 1's slot 3 is FirstUnit + 43.
    const auto unit = [](int owner, int slot) { return Tiles::FirstUnit + 40 * owner + slot; };
    const struct
    {
        M mode;
        T transform;
        const char* pairs; // nullptr for the default
        int tile;
        int image;
    } cases[] = {
        {M::LeftRight, T::MirrorLeftRight, nullptr, property(0, 0), property(1, 0)},
        {M::TopBottom, T::MirrorTopBottom, nullptr, property(1, 1), property(0, 1)},
        {M::HalfTurn, T::HalfTurn, nullptr, property(2, 3), property(3, 3)},
        {M::LeftRight, T::MirrorLeftRight, nullptr, property(4, 2), property(4, 2)},
        {M::LeftRight, T::MirrorLeftRight, nullptr, property(Owner::Neutral, 1),
         property(Owner::Neutral, 1)},
        {M::LeftRight, T::MirrorLeftRight, nullptr, Tiles::MissileSilo, Tiles::MissileSilo},
        {M::LeftRight, T::MirrorLeftRight, nullptr, unit(1, 3), unit(0, 3)},
        {M::HalfTurn, T::HalfTurn, nullptr, unit(3, 39), unit(2, 39)},
        {M::LeftRight, T::MirrorLeftRight, nullptr, unit(4, 7), unit(4, 7)},
        {M::HalfTurn, T::HalfTurn, "0:4", unit(0, 0), unit(4, 0)},
        {M::HalfTurn, T::HalfTurn, "0:4", property(1, 6), property(1, 6)},
        // Four quarters, clockwise from the top-left: 0, 1, 2, 3.
        {M::Both, T::MirrorLeftRight, nullptr, property(0, 0), property(1, 0)},
        {M::Both, T::MirrorTopBottom, nullptr, property(0, 0), property(3, 0)},
        {M::Both, T::HalfTurn, nullptr, property(0, 0), property(2, 0)},
        {M::Both, T::MirrorLeftRight, nullptr, unit(2, 5), unit(3, 5)},
        {M::Both, T::HalfTurn, nullptr, unit(4, 5), unit(4, 5)},
        {M::QuarterTurn, T::QuarterTurn, nullptr, property(0, 1), property(1, 1)},
        {M::QuarterTurn, T::QuarterTurn, nullptr, property(3, 1), property(0, 1)},
        {M::QuarterTurn, T::ThreeQuarterTurn, nullptr, unit(0, 1), unit(3, 1)},
        {M::QuarterTurn, T::QuarterTurn, "0:2:1:3", property(0, 1), property(2, 1)},
        {M::QuarterTurn, T::QuarterTurn, "0:2:1:3", property(2, 1), property(1, 1)},
        {M::Both, T::MirrorLeftRight, "4:3:2:1", property(4, 0), property(3, 0)},
        {M::Both, T::MirrorLeftRight, "4:3:2:1", property(0, 0), property(0, 0)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(SymmetryModeName(c.mode)) + " " + std::to_string(c.tile));
        // A null pairs text means the default pairing, "0:1,2:3".
        const ArmyPairs pairs = c.pairs ? Pairs(c.pairs) : ArmyPairs();
        // The transform is passed as well as the mode, because under Both each transform reaches a
        // different quarter: army 0, top-left, goes to 1 by MirrorLeftRight, to 3 by
        // MirrorTopBottom and to 2 by HalfTurn.
        EXPECT_EQ(ImageTile(c.tile, c.mode, c.transform, pairs).GetValue(), c.image);
    }

    // Drawn through the document: the quarters' HQs and units.
    MapDocument document(Map(6, 6));
    document.GetMap().Fill(Tiles::Plain);
    document.SetSymmetry({SymmetryMode::Both, ArmyPairs()});
    document.PlaceAt(1, 0, property(0, PropertyColumn::HQ), false, false);
    document.PlaceAt(0, 1, unit(0, 0), false, false);
    const Map& map = document.GetMap();
    EXPECT_EQ(map.GetTerrain(1, 0), property(0, 0));
    EXPECT_EQ(map.GetTerrain(4, 0), property(1, 0));
    EXPECT_EQ(map.GetTerrain(4, 5), property(2, 0));
    EXPECT_EQ(map.GetTerrain(1, 5), property(3, 0));
    EXPECT_EQ(map.GetUnit(0, 1), unit(0, 0));
    EXPECT_EQ(map.GetUnit(5, 1), unit(1, 0));
    EXPECT_EQ(map.GetUnit(5, 4), unit(2, 0));
    EXPECT_EQ(map.GetUnit(0, 4), unit(3, 0));

    // A shape's own cells keep the drawn army where they cross the axis;
    // only the images outside the shape change hands.
    MapDocument line(Map(6, 2));
    line.GetMap().Fill(Tiles::Plain);
    line.SetSymmetry({SymmetryMode::LeftRight, ArmyPairs()});
    line.PlaceShape(EditTool::Line, {1, 0}, {4, 0}, property(0, 1), false, false);
    line.PlaceShape(EditTool::Line, {0, 1}, {1, 1}, property(0, 1), false, false);
    // Raw terrain ids, by row then column: the line (1,0)-(4,0) keeps one id across the axis,
    // though (3,0) and (4,0) mirror (2,0) and (1,0); on row 1 only (4,1) and (5,1), the images of
    // the drawn (1,1) and (0,1), take the other id.
    const int cities[2][6] = {{0, 301, 301, 301, 301, 0}, {301, 301, 0, 0, 311, 311}};
    for (int x = 0; x < 6; ++x)
        for (int y = 0; y < 2; ++y)
            EXPECT_EQ(line.GetMap().GetTerrain(x, y), cities[y][x]) << x << "," << y;

    // So do a bucket's and a paste's.
    MapDocument filled(Map(4, 2));
    filled.GetMap().Fill(Tiles::Plain);
    filled.SetSymmetry({SymmetryMode::LeftRight, ArmyPairs()});
    // The bucket fills the whole plain 4x2 map with army 0's property.
    filled.BucketFill(0, 0, property(0, 1));
    MapPart part;
    part.width = 2;
    part.height = 1;
    part.cells = {{property(2, 1), property(2, 1), NoUnit.GetValue()},
                  {property(2, 1), property(2, 1), NoUnit.GetValue()}};
    // On a 4-wide map (1,1) and (2,1) are each other's images, so both pasted cells lie inside the
    // paste and keep army 2 rather than being overwritten by their partner's image.
    filled.PasteSelection(part, PasteKind::Everything, 1, 1);
    filled.EndSelection(SelectionEnd::Commit, false);
    EXPECT_EQ(TerrainPicture(filled.GetMap()), (std::vector<std::string>{"CCCC", "C??C"}));
    EXPECT_EQ(filled.GetMap().GetTerrain(1, 1), property(2, 1));
    EXPECT_EQ(filled.GetMap().GetTerrain(2, 1), property(2, 1));
}

TEST_F(SymmetryTest, HandChosenVariantsTakeTheirCounterparts)
{
    using T = CellTransform;
    const struct
    {
        int tile;
        T transform;
        int image;
    } cases[] = {
        {121, T::MirrorLeftRight, 122}, // road south-east, south-west
        {121, T::MirrorTopBottom, 211},
        {121, T::HalfTurn, 212},
        {121, T::QuarterTurn, 122},
        {121, T::ThreeQuarterTurn, 211},
        {153, T::MirrorLeftRight, 154}, // river north-south-east
        {153, T::MirrorTopBottom, 153},
        {153, T::QuarterTurn, 183},
        {4, T::MirrorLeftRight, 34}, // a river mouth from the east
        {4, T::QuarterTurn, 64},
        {106, T::MirrorLeftRight, 76}, // pipe ends
        {106, T::MirrorTopBottom, 106},
        {37, T::MirrorLeftRight, 67}, // sea with land north, south and west
        {37, T::QuarterTurn, 97},
        {73, T::MirrorLeftRight, 72}, // shoal: land north-west, shoal south and east
        {73, T::MirrorTopBottom, 101},
        {73, T::HalfTurn, 102},
        {32, T::QuarterTurn, Tiles::Bridge},
        {32, T::MirrorLeftRight, 32},
        {197, T::ThreeQuarterTurn, 227},
        {196, T::QuarterTurn, Tiles::PipeSeam},
        {105, T::QuarterTurn, 75}, // road ends: north turns east
        // No road end points west or south: placed as it is.
        {75, T::MirrorLeftRight, 75},
        {105, T::MirrorTopBottom, 105},
        // The kinds connect themselves.
        {Tiles::Road, T::QuarterTurn, Tiles::Road},
        {Tiles::Shoal, T::MirrorLeftRight, Tiles::Shoal},
        {Tiles::Bridge, T::QuarterTurn, Tiles::Bridge},
        {195, T::MirrorLeftRight, 195},
    };
    // SymmetryMode::None keeps owner swaps out, so only the tile's own counterpart under the
    // transform is checked.
    for (const auto& c : cases)
        EXPECT_EQ(ImageTile(c.tile, SymmetryMode::None, c.transform, ArmyPairs()).GetValue(),
                  c.image)
            << c.tile << " " << static_cast<int>(c.transform);

    // Each mirror undone by itself, each turn by the opposite one, for every
    // terrain id that has a counterpart other than a kind.
    const std::pair<T, T> inverses[] = {{T::MirrorLeftRight, T::MirrorLeftRight},
                                        {T::MirrorTopBottom, T::MirrorTopBottom},
                                        {T::HalfTurn, T::HalfTurn},
                                        {T::QuarterTurn, T::ThreeQuarterTurn}};
    // Scans ids 0 to 299 and skips ids that are their own image or whose image is their kind; for
    // the rest the image keeps the kind, and the inverse transform gives the first id back,
    // QuarterTurn undone by ThreeQuarterTurn.
    for (int value = 0; value < 300; ++value) {
        for (const auto& [there, back] : inverses) {
            const TileId image = ImageTile(value, SymmetryMode::None, there, ArmyPairs());
            if (image == TileId(value) || image == image.GetKind())
                continue;
            EXPECT_EQ(image.GetKind(), TileId(value).GetKind()) << value;
            EXPECT_EQ(ImageTile(image, SymmetryMode::None, back, ArmyPairs()), TileId(value))
                << value << " " << image.GetValue();
        }
    }

    // Ctrl steps the drawn cell's variant; the image takes the counterpart
    // of the variant the cell stepped to.
    MapDocument document(Map(6, 3));
    document.SetSymmetry({SymmetryMode::LeftRight, ArmyPairs()});
    // Each pair is the drawn cell's value after one more Ctrl placement and the value of its image
    // at (4,1); the first five are their own mirror images, while 121 and 122 swap.
    const int steps[][2] = {{1, 1},     {31, 31},   {61, 61},  {75, 75},
                            {105, 105}, {121, 122}, {122, 121}};
    for (const auto& step : steps) {
        // The fourth argument is true here, so each call steps the variant the drawn cell holds to
        // its next one.
        document.PlaceAt(1, 1, Tiles::Road, true, false);
        EXPECT_EQ(document.GetMap().GetTerrain(1, 1), step[0]);
        EXPECT_EQ(document.GetMap().GetTerrain(4, 1), step[1]) << step[0];
    }
}

// A structure put down at (2, 2) stands whole and upright on the image of
// its square in every mode.
TEST_F(SymmetryTest, AStructuresSquareLandsOnItsImage)
{
    using M = SymmetryMode;
    // For LeftRight on a 10x10 map, x maps to 9 - x: a 4-wide square on columns 1 to 4 lands on
    // columns 5 to 8 with corner 5, and a 3-wide square on columns 1 to 3 lands on columns 6 to 8
    // with corner 6.
    const struct
    {
        M mode;
        std::vector<Cell> corners; // top-left cells of the squares, the drawn one first
    } four[] =
        {
            {M::LeftRight, {{1, 1}, {5, 1}}},
            {M::TopBottom, {{1, 1}, {1, 5}}},
            {M::HalfTurn, {{1, 1}, {5, 5}}},
            {M::Both, {{1, 1}, {5, 1}, {5, 5}, {1, 5}}},
            {M::QuarterTurn, {{1, 1}, {5, 1}, {5, 5}, {1, 5}}},
        },
      three[] = {
          {M::LeftRight, {{1, 1}, {6, 1}}},
          {M::TopBottom, {{1, 1}, {1, 6}}},
          {M::HalfTurn, {{1, 1}, {6, 6}}},
          {M::Both, {{1, 1}, {6, 1}, {6, 6}, {1, 6}}},
          {M::QuarterTurn, {{1, 1}, {6, 1}, {6, 6}, {1, 6}}},
      };
    const struct
    {
        // anchor is the id placed at (2,2); origin is the id of the square's top-left piece, and
        // the piece i columns right and j rows down is origin + 20 * j + i, as the checks below
        // read it.
        int anchor, origin, size;
        const decltype(four)& cases;
    } structures[] = {{946, 907, 4, four}, {904, 940, 3, three}};
    for (const auto& structure : structures) {
        for (const auto& c : structure.cases) {
            SCOPED_TRACE(std::string(SymmetryModeName(c.mode)) + " " +
                         std::to_string(structure.anchor));
            MapDocument document(Map(10, 10));
            document.SetSymmetry({c.mode, ArmyPairs()});
            document.GetMap().Fill(Tiles::Plain);
            document.PlaceAt(2, 2, structure.anchor, false, false);
            const Map& map = document.GetMap();
            // Counting every cell that is not Plain shows that nothing was drawn beyond the
            // expected squares.
            int pieces = 0;
            for (int x = 0; x < 10; ++x)
                for (int y = 0; y < 10; ++y)
                    pieces += map.GetTerrain(x, y) != Tiles::Plain;
            EXPECT_EQ(pieces, static_cast<int>(c.corners.size()) * structure.size * structure.size);
            // Each image square must hold the same ids, in the same places, as the drawn one, so
            // no square is mirrored or turned piece by piece.
            for (const Cell corner : c.corners)
                for (int i = 0; i < structure.size; ++i)
                    for (int j = 0; j < structure.size; ++j)
                        EXPECT_EQ(map.GetTerrain(corner.x + i, corner.y + j),
                                  structure.origin + 20 * j + i)
                            << corner.x + i << "," << corner.y + j;
        }
    }
}

// Every drawing edit in every mode, on an even and an odd map: the gesture's
// cells and their images take the tile, nothing else changes, and it is one
// undo step that undo takes back whole.
TEST_F(SymmetryTest, EachDrawingEditPlacesItsImagesAsOneUndoStep)
{
    // The sea keeps the bucket's area to the top-left corner.
    const std::vector<std::string> even = {"..~...", "..~...", "~~~...",
                                           "......", "......", "......"};
    // The sea walls off a 2x2 plain corner, so a bucket started at (1,1) fills exactly (0,0) to
    // (1,1) on both maps.
    const std::vector<std::string> odd = {"..~..", "..~..", "~~~..", ".....", "....."};
    enum Edit
    {
        Stroke,
        Line,
        FilledSquare,
        Bucket,
        Paste
    };
    // A 2x1 part of Wood, pasted at (0,3) to cover (0,3) and (1,3).
    MapPart part;
    part.width = 2;
    part.height = 1;
    part.cells = {{Tiles::Wood, Tiles::Wood, NoUnit.GetValue()},
                  {Tiles::Wood, Tiles::Wood, NoUnit.GetValue()}};

    // A 6x6 and a 5x5 map, so that axes fall between cells on one and through a middle cell on the
    // other.
    for (const auto& picture : {even, odd}) {
        const Map start = MapFromPicture(picture);
        const int width = start.GetWidth(), height = start.GetHeight();
        for (const SymmetryMode mode : AllModes) {
            for (const Edit edit : {Stroke, Line, FilledSquare, Bucket, Paste}) {
                SCOPED_TRACE(std::string(SymmetryModeName(mode)) + " edit " + std::to_string(edit) +
                             " width " + std::to_string(width));
                MapDocument document{Map(start)};
                document.SetSymmetry({mode, ArmyPairs()});
                CellSet gesture;
                switch (edit) {
                case Stroke:
                    // A stroke is several PlaceAt calls; pushing one undo step first makes them a
                    // single step, while the other edits push their own, and each case expects
                    // exactly one entry on the undo stack.
                    document.PushUndo();
                    for (const Cell c : {Cell{0, 0}, Cell{1, 0}, Cell{1, 1}}) {
                        document.PlaceAt(c.x, c.y, Tiles::Wood, false, false);
                        gesture.insert(c);
                    }
                    break;
                case Line:
                    document.PlaceShape(EditTool::Line, {0, 3}, {2, 4}, Tiles::Wood, false, false);
                    // The expected cells come from the same ShapeCellsBetween the document uses,
                    // so the test checks the symmetry and not the line algorithm.
                    gesture = ShapeCellsBetween(EditTool::Line, {0, 3}, {2, 4});
                    break;
                case FilledSquare:
                    // The corners are given out of order; the square still covers both columns and
                    // both rows.
                    document.PlaceShape(EditTool::FilledSquare, {1, 3}, {0, 4}, Tiles::Wood, false,
                                        false);
                    gesture = {{0, 3}, {0, 4}, {1, 3}, {1, 4}};
                    break;
                case Bucket:
                    document.BucketFill(1, 1, Tiles::Wood);
                    gesture = {{0, 0}, {0, 1}, {1, 0}, {1, 1}};
                    break;
                case Paste:
                    // The paste is placed only once EndSelection commits it.
                    document.PasteSelection(part, PasteKind::Everything, 0, 3);
                    document.EndSelection(SelectionEnd::Commit, false);
                    gesture = {{0, 3}, {1, 3}};
                    break;
                }
                EXPECT_EQ(document.GetHistory().GetUndoStack().size(), 1u);
                // The cells that must be Wood are the images of every gesture cell, merged so that
                // overlapping images count once; every other cell must keep its start terrain.
                std::set<Cell> wooded;
                for (const Cell c : gesture)
                    for (const Cell image : ImageCells(mode, c, width, height))
                        wooded.insert(image);
                const Map& map = document.GetMap();
                for (int x = 0; x < width; ++x)
                    for (int y = 0; y < height; ++y)
                        EXPECT_EQ(map.GetTerrain(x, y), wooded.count({x, y})
                                                            ? TileId(Tiles::Wood)
                                                            : start.GetTerrain(x, y))
                            << x << "," << y;
                // One undo must restore the whole picture, images included.
                ASSERT_TRUE(document.Undo());
                EXPECT_EQ(TerrainPicture(document.GetMap()), picture);
            }
        }
    }
}

// A pasted structure stands whole on its image; a selection taken from the
// map and moved is not repeated.
TEST_F(SymmetryTest, PastesAreRepeatedAndSelectionMovesAreNot)
{
    Map source(4, 4);
    source.Fill(Tiles::Plain);
    {
        // The structure is placed on a recording target, and its map, with terrain and display
        // layers, is copied into the part so the paste carries the structure's pieces.
        RecordingTarget target(source);
        PlaceTile(target, 1, 1, 946, false, false);
        source = target.map;
    }
    const Map buffer = CopyMapArea(source, 0, 0, 4, 4);
    MapPart part;
    part.width = part.height = 4;
    for (int x = 0; x < 4; ++x)
        for (int y = 0; y < 4; ++y)
            part.cells.push_back({buffer.GetTerrain(x, y).GetValue(),
                                  buffer.GetDisplay(x, y).GetValue(), NoUnit.GetValue()});

    Map start(10, 6);
    start.Fill(Tiles::Plain);
    MapDocument document{Map(start)};
    document.SetSymmetry({SymmetryMode::LeftRight, ArmyPairs()});
    document.PasteSelection(part, PasteKind::Everything, 1, 1);
    document.EndSelection(SelectionEnd::Commit, false);
    const Map& map = document.GetMap();
    // On a 10-wide map the structure's columns 1 to 4 mirror to 5 to 8, and both squares must hold
    // the same ids, unmirrored.
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j) {
            EXPECT_EQ(map.GetTerrain(1 + i, 1 + j), 907 + 20 * j + i);
            EXPECT_EQ(map.GetTerrain(5 + i, 1 + j), 907 + 20 * j + i);
        }

    MapDocument moved{Map(start)};
    moved.SetSymmetry({SymmetryMode::LeftRight, ArmyPairs()});
    MapPart wood;
    wood.width = wood.height = 1;
    wood.cells = {{Tiles::Wood, Tiles::Wood, NoUnit.GetValue()}};
    // Committing this paste also places wood at the image, (9,0).
    moved.PasteSelection(wood, PasteKind::Everything, 0, 0); // and (9, 0)
    moved.EndSelection(SelectionEnd::Commit, false);
    // The lifted cell takes the default terrain, the sea.
    Selection& selection = moved.GetSelection();
    // The selection is made from the map's own cell (0,0) and moved by (2,3) to (2,3).
    selection.Make(moved, 0, 0, 1, 1);
    selection.StartMove(moved, false, false);
    selection.MoveBy(moved, 2, 3);
    moved.EndSelection(SelectionEnd::Commit, false);
    // The move is not repeated: (9,0) keeps its wood from the paste, and (7,3), the image of
    // (2,3), stays plain.
    EXPECT_EQ(TerrainPicture(moved.GetMap()),
              (std::vector<std::string>{"~........w", "..........", "..........", "..w.......",
                                        "..........", ".........."}));
}

} // namespace
