#include "edit/selection_buffer.h"

#include "map_picture.h"
#include "model/editor_config.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

class SelectionBufferTest : public ::testing::Test
{
protected:
    void SetUp() override { TheEditorConfig() = EditorConfig{}; }
};

// Places a structure by writing all its pieces around the anchor cell.
void PutStructure(Map& map, int anchorX, int anchorY, TileId anchor)
{
    const int n = anchor.GetStructureSize();
    for (int dx = 0; dx < n; ++dx)
        for (int dy = 0; dy < n; ++dy)
            map.SetTerrain(anchorX - 1 + dx, anchorY - 1 + dy,
                           anchor.GetStructureOrigin().GetValue() + 20 * dy + dx, false);
}

TEST_F(SelectionBufferTest, CopyKeepsWholeStructuresAndClearsCutOnes)
{
    Map map = MapFromPicture({
        "..........",
        "..........",
        "..........",
        "..........",
        "..........",
        ".rrr......",
    });
    PutStructure(map, 1, 1, 904); // 3 x 3 at (0..2, 0..2)
    PutStructure(map, 6, 2, 946); // 4 x 4 at (5..8, 1..4)
    ASSERT_TRUE(map.SetUnit(4, 0, 520));
    ASSERT_TRUE(map.SetUnit(2, 5, 501));

    const Map buffer = CopyMapArea(map, 0, 0, 7, 6);
    // The 3 x 3 lies inside: its pieces are kept.
    EXPECT_EQ(buffer.GetTerrain(0, 0), 940);
    EXPECT_EQ(buffer.GetTerrain(2, 2), 982);
    // The 4 x 4 is cut at column 7: its cells inside become clear terrain.
    EXPECT_EQ(buffer.GetTerrain(5, 1), Tiles::Plain);
    EXPECT_EQ(buffer.GetTerrain(6, 4), Tiles::Plain);
    EXPECT_EQ(buffer.GetUnit(4, 0), 520);
    // The road keeps the map's drawn variant though its east neighbour is not copied.
    const Map narrow = CopyMapArea(map, 0, 0, 3, 6);
    EXPECT_EQ(narrow.GetDisplay(2, 5), map.GetDisplay(2, 5));
    EXPECT_EQ(narrow.GetUnit(2, 5), 501);
    // Outside the map: sea without units.
    const Map outside = CopyMapArea(map, 8, 4, 4, 4);
    EXPECT_EQ(outside.GetTerrain(3, 3), Tiles::Sea);
    EXPECT_EQ(outside.GetUnit(3, 3), NoUnit);
    EXPECT_EQ(outside.GetTerrain(0, 0), Tiles::Plain); // (8, 4), a piece of the cut 4 x 4
}

// A copy of the whole map shares the map's layers where that gives what
// copying cell by cell gives; where it would not, it copies cell by cell.
TEST_F(SelectionBufferTest, AWholeMapCopyHoldsWhatACellByCellCopyHolds)
{
    const Map base = MapFromPicture({
        "~~~~~.....",
        "~v~~......",
        "~v~~......",
        "..r.......",
        "..rrr.....",
        ".....p.pp.",
    });
    const struct
    {
        const char* name;
        std::function<void(Map&)> change;
    } cases[] = {
        {"plain cells and units", [](Map& m) { m.SetUnit(0, 0, 520), m.SetUnit(4, 3, 501); }},
        {"a whole structure", [](Map& m) { PutStructure(m, 6, 2, 946); }},
        {"a structure cut by the edge",
         [](Map& m) {
             PutStructure(m, 8, 2, 946);
             m.Resize(9, 6);
         }},
        {"a structure piece drawn otherwise",
         [](Map& m) {
             PutStructure(m, 6, 2, 946);
             m.SetDisplay(6, 2, Tiles::Plain);
         }},
        {"a unit the terrain refuses",
         [](Map& m) {
             m.SetUnit(0, 0, 507); // a ship, now on land
             m.StoreTerrain(0, 0, Tiles::Plain);
         }},
    };
    for (const auto& c : cases) {
        Map map = base;
        map.SetName("Islands");
        map.SetTileset(4);
        c.change(map);
        const int w = map.GetWidth(), h = map.GetHeight();
        const Map shared = CopyMapArea(map, 0, 0, w, h);
        const Map each = CopyMapAreaCellByCell(map, 0, 0, w, h);
        EXPECT_EQ(shared.GetName(), each.GetName()) << c.name;
        EXPECT_EQ(shared.GetTileset(), each.GetTileset()) << c.name;
        EXPECT_EQ(shared.IsModified(), each.IsModified()) << c.name;
        for (int x = 0; x < w; ++x) {
            for (int y = 0; y < h; ++y) {
                ASSERT_EQ(shared.GetTerrain(x, y), each.GetTerrain(x, y))
                    << c.name << x << "," << y;
                ASSERT_EQ(shared.GetDisplay(x, y), each.GetDisplay(x, y))
                    << c.name << x << "," << y;
                ASSERT_EQ(shared.GetUnit(x, y), each.GetUnit(x, y)) << c.name << x << "," << y;
            }
        }
    }
    // The buffer is the selection's own: changing it leaves the map.
    const Map map = base;
    Map buffer = CopyMapArea(map, 0, 0, map.GetWidth(), map.GetHeight());
    buffer.SetTerrain(0, 0, Tiles::Wood, false);
    EXPECT_EQ(map.GetTerrain(0, 0), Tiles::Sea);
}

TEST_F(SelectionBufferTest, RotatingTurnsTheContent)
{
    // a b c      clockwise:  d a     counter-clockwise:  c f
    // d e f                  e b                         b e
    //                        f c                         a d
    const Map source = MapFromPicture({".wm", "rvs"});
    const struct
    {
        bool clockwise;
        const char* rows[3];
    } cases[] = {
        {true, {"r.", "vw", "sm"}},
        {false, {"ms", "wv", ".r"}},
    };
    for (const auto& c : cases) {
        Map buffer = source;
        RotateBuffer(buffer, c.clockwise);
        ASSERT_EQ(buffer.GetWidth(), 2);
        ASSERT_EQ(buffer.GetHeight(), 3);
        for (int y = 0; y < 3; ++y)
            for (int x = 0; x < 2; ++x)
                EXPECT_EQ(buffer.GetTerrain(x, y), TileOfPictureChar(c.rows[y][x]))
                    << (c.clockwise ? "clockwise " : "counter-clockwise ") << x << "," << y;
    }
}

TEST_F(SelectionBufferTest, FlippingMovesStructuresAsBlocks)
{
    Map buffer = MapFromPicture({"......", "......", "......"});
    PutStructure(buffer, 1, 1, 924); // pieces 943.. at columns 0..2
    ASSERT_TRUE(buffer.SetUnit(5, 1, 500));
    FlipBuffer(buffer, true);
    // Mirrored to columns 3..5, each piece in its own place of the square.
    for (int dx = 0; dx < 3; ++dx)
        for (int dy = 0; dy < 3; ++dy)
            EXPECT_EQ(buffer.GetTerrain(3 + dx, dy), 943 + 20 * dy + dx) << dx << "," << dy;
    EXPECT_EQ(buffer.GetTerrain(0, 0), Tiles::Plain);
    EXPECT_EQ(buffer.GetUnit(0, 1), 500);

    Map tall = MapFromPicture({"r", ".", "v"});
    FlipBuffer(tall, false);
    EXPECT_EQ(tall.GetTerrain(0, 0), Tiles::River);
    EXPECT_EQ(tall.GetTerrain(0, 2), Tiles::Road);
}

TEST_F(SelectionBufferTest, PastedPartsByKind)
{
    MapPart part;
    part.width = 2;
    part.height = 1;
    part.cells = {{Tiles::Plain, Tiles::Plain, 500}, {Tiles::Sea, Tiles::Sea, 507}};
    const Map everything = BufferFromPart(part, PasteKind::Everything);
    EXPECT_EQ(everything.GetUnit(0, 0), 500);
    EXPECT_EQ(everything.GetUnit(1, 0), 507);
    const Map terrain = BufferFromPart(part, PasteKind::TerrainOnly);
    EXPECT_EQ(terrain.GetTerrain(1, 0), Tiles::Sea);
    EXPECT_EQ(terrain.GetUnit(1, 0), NoUnit);
    const Map units = BufferFromPart(part, PasteKind::UnitsOnly);
    EXPECT_EQ(units.GetTerrain(0, 0), NoTerrain);
    EXPECT_EQ(units.GetUnit(1, 0), 507);
}

// River mouths, pipes and seams, shoals, a bridge, sea and plains.
Map VariedMap()
{
    return MapFromPicture({
        "~~~~..vv~~~~",
        "~..~..v.~s~.",
        "~.pp~z~.~~~.",
        "~~p~~xppp~~~",
        "..r~rrr~~R~~",
        "~~~~~~~v~~.v",
        "rrbrr~~v~~~v",
    });
}

// Placing the part's cells one by one, each with its connection, its drawn
// variant and its unit: what a pasted buffer must hold.
Map PlacedCellByCell(const MapPart& part, PasteKind kind)
{
    Map buffer(part.width, part.height);
    for (int i = 0; i < part.width; ++i) {
        for (int j = 0; j < part.height; ++j) {
            const MapPartCell& cell = part.cells[static_cast<std::size_t>(i) * part.height + j];
            buffer.SetTerrain(i, j, cell.terrain, false);
            buffer.SetDisplay(i, j, cell.display);
            buffer.SetUnit(i, j, cell.unit);
            if (kind == PasteKind::TerrainOnly)
                buffer.SetUnit(i, j, NoUnit);
            else if (kind == PasteKind::UnitsOnly)
                buffer.SetTerrain(i, j, NoTerrain, false);
        }
    }
    return buffer;
}

void ExpectSameBuffer(const Map& pasted, const Map& expected, PasteKind kind)
{
    ASSERT_EQ(pasted.GetWidth(), expected.GetWidth());
    ASSERT_EQ(pasted.GetHeight(), expected.GetHeight());
    EXPECT_EQ(pasted.IsModified(), expected.IsModified());
    for (int x = 0; x < expected.GetWidth(); ++x) {
        for (int y = 0; y < expected.GetHeight(); ++y) {
            const std::string at = std::to_string(static_cast<int>(kind)) + " at " +
                                   std::to_string(x) + "," + std::to_string(y);
            ASSERT_EQ(pasted.GetTerrain(x, y), expected.GetTerrain(x, y)) << at;
            ASSERT_EQ(pasted.GetDisplay(x, y), expected.GetDisplay(x, y)) << at;
            ASSERT_EQ(pasted.GetUnit(x, y), expected.GetUnit(x, y)) << at;
        }
    }
}

// The part read back from the block of its cells, as another editor's Copy
// would hand it over.
MapPart ReadBack(const MapPart& part)
{
    std::vector<unsigned char> block;
    auto put = [&](int value) {
        for (int i = 0; i < 4; ++i)
            block.push_back(static_cast<unsigned char>(static_cast<uint32_t>(value) >> (8 * i)));
    };
    put(part.width);
    put(part.height);
    for (const MapPartCell& cell : part.cells) {
        put(cell.terrain);
        put(cell.display);
        put(cell.unit);
    }
    MapPart read;
    EXPECT_TRUE(DecodeMapPart(block.data(), block.size(), read));
    return read;
}

// A copied map's cells given one by one.
MapPart GivenCellByCell(const Map& map)
{
    MapPart part;
    part.width = map.GetWidth();
    part.height = map.GetHeight();
    for (int x = 0; x < part.width; ++x)
        for (int y = 0; y < part.height; ++y)
            part.cells.push_back({map.GetTerrain(x, y).GetValue(), map.GetDisplay(x, y).GetValue(),
                                  map.GetUnit(x, y).GetValue()});
    return part;
}

TEST_F(SelectionBufferTest, PastedPartsHoldWhatPlacingTheirCellsOneByOneLeaves)
{
    // River mouths, pipes and seams, shoals, a bridge; drawn variants that
    // disagree with the terrain; units that fit, that do not, and ids that
    // are no units at all (the clipboard may hold anything).
    const Map source = VariedMap();
    const int units[] = {NoUnit.GetValue(), 500, 507, 520, 539, Tiles::River, 905, 77777};
    MapPart part;
    part.width = source.GetWidth();
    part.height = source.GetHeight();
    for (int x = 0; x < part.width; ++x)
        for (int y = 0; y < part.height; ++y)
            part.cells.push_back({source.GetTerrain(x, y).GetValue(),
                                  (x * y) % 5 == 1 ? 8888 : source.GetDisplay(x, y).GetValue(),
                                  units[(x * 3 + y) % 8]});
    part.cells.back().display = 4;
    MapPart one;
    one.width = one.height = 1;
    one.cells = {{Tiles::Sea, 64, 507}};
    // Runs of equal columns (whole blocks of them, and parts of blocks), one
    // of the default terrain, and columns with ids judged on the cells around
    // them in the middle of runs: a piece of the water structure on sea by
    // land, which a map of that one cell would accept, and a river.
    const int WaterPiece = TileId(Tiles::WaterStructure).GetStructureOrigin().GetValue() + 21;
    MapPart runs;
    runs.width = 60;
    runs.height = source.GetHeight();
    for (int x = 0; x < runs.width; ++x) {
        const int from = x < 3 ? x : x < 26 ? 3 : x < 40 ? -1 : 7;
        for (int y = 0; y < runs.height; ++y) {
            const int terrain = from < 0 ? Tiles::Plain : source.GetTerrain(from, y).GetValue();
            const bool odd = (x == 14 || x == 45) && y == 3;
            const int unit = odd               ? (x == 14 ? WaterPiece : Tiles::River)
                             : x > 40 && y % 2 ? 500
                                               : NoUnit.GetValue();
            runs.cells.push_back({terrain, terrain, unit});
        }
    }
    // Each also as read back from its block.
    for (const MapPart* p : {&part, &one, &runs}) {
        const MapPart read = ReadBack(*p);
        for (const PasteKind kind :
             {PasteKind::Everything, PasteKind::TerrainOnly, PasteKind::UnitsOnly}) {
            const Map placed = PlacedCellByCell(*p, kind);
            ExpectSameBuffer(BufferFromPart(*p, kind), placed, kind);
            ExpectSameBuffer(BufferFromPart(read, kind), placed, kind);
        }
    }
}

TEST_F(SelectionBufferTest, AKeptPartPastesAsItsBlockDoes)
{
    // Copied maps as the clipboard keeps them: drawn variants that differ
    // from the connection and an odd last one; units the pasted terrain
    // accepts and refuses; ids judged with their neighbours in the unit
    // layer; no units at all; layers of one tile shared with their map.
    Map varied = VariedMap();
    const int units[] = {NoUnit.GetValue(), 500, 507, 520, 539, 77777};
    for (int x = 0; x < varied.GetWidth(); ++x) {
        for (int y = 0; y < varied.GetHeight(); ++y) {
            varied.StoredUnitLayer().Set(x, y, units[(x * 3 + y) % 6]);
            if ((x * y) % 5 == 1)
                varied.SetDisplay(x, y, 8888);
        }
    }
    varied.SetDisplay(varied.GetWidth() - 1, varied.GetHeight() - 1, 4);
    Map judged = varied;
    judged.StoredUnitLayer().Set(4, 3, Tiles::River);
    judged.StoredUnitLayer().Set(
        9, 2, TileId(Tiles::WaterStructure).GetStructureOrigin().GetValue() + 21);
    const Map bare = MapFromPicture({"~~~..", "~rr..", "~~v.."});
    Map oneTile(20, 9);
    oneTile.Fill(Tiles::Sea);
    const Map sharing = oneTile;

    // Kept, and read back from the block, as the cells given one by one.
    const Map* const copies[] = {&varied, &judged, &bare, &sharing};
    for (const Map* copied : copies) {
        const MapPart given = GivenCellByCell(*copied);
        const MapPartBlock block = EncodeMapPart(*copied);
        MapPart decoded;
        ASSERT_TRUE(DecodeMapPart(block.data(), block.size(), decoded));
        const MapPart kept = KeptMapPart(*copied);
        for (const PasteKind kind :
             {PasteKind::Everything, PasteKind::TerrainOnly, PasteKind::UnitsOnly}) {
            const Map expected = BufferFromPart(given, kind);
            ExpectSameBuffer(BufferFromPart(kept, kind), expected, kind);
            ExpectSameBuffer(BufferFromPart(decoded, kind), expected, kind);
        }
    }
}

} // namespace
