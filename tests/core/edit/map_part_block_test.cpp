#include "edit/map_part_block.h"

#include "map_picture.h"
#include "model/editor_config.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <set>
#include <string>

namespace {

// A decoded part holds the map's cells in every layer, at its size.
void ExpectSameCells(const MapPart& part, const Map& map)
{
    ASSERT_TRUE(part.kept);
    const Map& held = *part.kept;
    ASSERT_EQ(part.width, map.GetWidth());
    ASSERT_EQ(part.height, map.GetHeight());
    ASSERT_EQ(held.GetWidth(), map.GetWidth());
    ASSERT_EQ(held.GetHeight(), map.GetHeight());
    for (int x = 0; x < map.GetWidth(); ++x) {
        for (int y = 0; y < map.GetHeight(); ++y) {
            ASSERT_EQ(held.GetTerrain(x, y), map.GetTerrain(x, y)) << x << "," << y;
            ASSERT_EQ(held.GetDisplay(x, y), map.GetDisplay(x, y)) << x << "," << y;
            ASSERT_EQ(held.GetUnit(x, y), map.GetUnit(x, y)) << x << "," << y;
        }
    }
}

TEST(MapPartBlock, LaysCellsOutColumnByColumnLittleEndianWithPadding)
{
    TheEditorConfig() = EditorConfig{};
    Map buffer = MapFromPicture({"r~", ".m", "v."}); // 2 x 3
    ASSERT_TRUE(buffer.SetUnit(0, 2, 520));
    buffer.SetTerrain(1, 0, NoTerrain, false);

    // The block is not zeroed when it is made: leave memory full of ones for
    // it to be given again, so that any byte it does not write shows.
    {
        const std::vector<unsigned char> ones(12u * 6 + 10008, 0xFF);
        ASSERT_EQ(ones.back(), 0xFF);
    }
    const MapPartBlock block = EncodeMapPart(buffer);
    ASSERT_EQ(block.size(), 12u * 6 + 10008);
    const unsigned char header[] = {2, 0, 0, 0, 3, 0, 0, 0};
    EXPECT_EQ(std::memcmp(block.data(), header, 8), 0);
    // Cell k = x * h + y: (0, 2) is k = 2; (1, 0) is k = 3.
    const unsigned char cell2[] = {3, 0, 0, 0, 3, 0, 0, 0, 0x08, 0x02, 0, 0};
    EXPECT_EQ(std::memcmp(block.data() + 8 + 12 * 2, cell2, 12), 0);
    const unsigned char cell3[] = {0xFD, 0xFF, 0, 0, 0xFD, 0xFF, 0, 0, 0xFF, 0xFF, 0, 0};
    EXPECT_EQ(std::memcmp(block.data() + 8 + 12 * 3, cell3, 12), 0);
    for (std::size_t i = 8 + 12 * 6; i < block.size(); ++i)
        ASSERT_EQ(block[i], 0) << i;

    MapPart part;
    ASSERT_TRUE(DecodeMapPart(block.data(), block.size(), part));
    EXPECT_EQ(part.width, 2);
    EXPECT_EQ(part.height, 3);
    ExpectSameCells(part, buffer);
}

// The block as it has always been written, cell by cell: other editors read it.
std::vector<unsigned char> ReferenceBlock(const Map& buffer)
{
    std::vector<unsigned char> block;
    auto put = [&](int value) {
        for (int i = 0; i < 4; ++i)
            block.push_back(static_cast<unsigned char>(static_cast<uint32_t>(value) >> (8 * i)));
    };
    put(buffer.GetWidth());
    put(buffer.GetHeight());
    for (int x = 0; x < buffer.GetWidth(); ++x) {
        for (int y = 0; y < buffer.GetHeight(); ++y) {
            put(buffer.GetTerrain(x, y).GetValue());
            put(buffer.GetDisplay(x, y).GetValue());
            put(buffer.GetUnit(x, y).GetValue());
        }
    }
    block.resize(block.size() + MapPartPadding, 0);
    return block;
}

TEST(MapPartBlock, LargePartsKeepTheBytesAndReadBackCellForCell)
{
    TheEditorConfig() = EditorConfig{};
    // Large enough for the halves to go to two threads, with an odd width so
    // that they differ, and cells that vary in every layer and both halves.
    const int w = 601, h = 523;
    Map buffer(w, h);
    for (int x = 0; x < w; ++x) {
        for (int y = 0; y < h; ++y) {
            const int k = x * 31 + y * 17;
            buffer.StoreTerrain(x, y,
                                k % 7 == 0   ? Tiles::Road
                                : k % 5 == 0 ? Tiles::Sea
                                             : Tiles::Plain);
            if (k % 11 == 0)
                buffer.SetUnit(x, y, 500 + k % 300);
        }
    }
    buffer.ConnectAll();
    buffer.SetDisplay(w - 1, h - 1, -70000); // any 32-bit value travels

    const MapPartBlock block = EncodeMapPart(buffer);
    const std::vector<unsigned char> reference = ReferenceBlock(buffer);
    ASSERT_TRUE(std::equal(block.begin(), block.end(), reference.begin(), reference.end()));

    MapPart part;
    ASSERT_TRUE(DecodeMapPart(block.data(), block.size(), part));
    ASSERT_EQ(part.width, w);
    ASSERT_EQ(part.height, h);
    ExpectSameCells(part, buffer);
}

// Plains with a few cells that break runs of equal columns: one layer at a
// time, in a column's first or last cell, and in the part's last column.
Map RunsBrokenHereAndThere(int w, int h)
{
    Map map(w, h);
    for (int x = 0; x < w; ++x) {
        if (x == 3)
            map.StoredTerrainLayer().Set(x, h - 1, Tiles::Sea);
        if (x > 0 && x % 29 == 0)
            map.StoredUnitLayer().Set(x, h - 1, 500);
        if (x > 0 && x % 44 == 0)
            map.SetDisplay(x, 0, 8888);
        if (x == w - 1)
            map.StoredTerrainLayer().Set(x, h / 2, Tiles::Road);
    }
    return map;
}

TEST(MapPartBlock, ReadsBackCellForCellWhereverTheColumnsSplit)
{
    TheEditorConfig() = EditorConfig{};
    // Two threads split the columns where a block of them ends, and each
    // shares the storage of columns that repeat within its own half: one
    // column; a part taller than wide whose right half ends in a block of
    // one column; a wide, short one; one too small to split.
    const struct
    {
        int w, h;
    } sizes[] = {{1, 10000}, {57, 5000}, {10000, 27}, {9, 7}};
    for (const auto& size : sizes) {
        SCOPED_TRACE(std::to_string(size.w) + " x " + std::to_string(size.h));
        const Map map = RunsBrokenHereAndThere(size.w, size.h);
        const MapPartBlock block = EncodeMapPart(map);
        MapPart part;
        ASSERT_TRUE(DecodeMapPart(block.data(), block.size(), part));
        ExpectSameCells(part, map);
    }
}

TEST(MapPartBlock, ColumnsThatRepeatShareStorage)
{
    TheEditorConfig() = EditorConfig{};
    // A part of one tile, large enough for two threads: a whole map's block
    // must not become a whole map's layers.
    const Map map(57, 5000);
    const MapPartBlock block = EncodeMapPart(map);
    MapPart part;
    ASSERT_TRUE(DecodeMapPart(block.data(), block.size(), part));
    ExpectSameCells(part, map);
    std::set<const void*> blocks;
    part.kept->ForEachBlock([&](const void* id, std::size_t) { blocks.insert(id); });
    EXPECT_LE(blocks.size(), 9u); // of 24
}

TEST(MapPartBlock, RefusesBlocksThatDoNotHoldWhatTheyPromise)
{
    auto block = [](int w, int h, std::size_t cellBytes) {
        std::vector<unsigned char> b(8 + cellBytes, 0);
        std::memcpy(b.data(), &w, 4); // the tests run on little-endian machines
        std::memcpy(b.data() + 4, &h, 4);
        return b;
    };
    struct Case
    {
        const char* what;
        std::vector<unsigned char> bytes;
        bool ok;
    };
    const Case cases[] = {
        {"exact, no padding", block(2, 2, 48), true},
        {"one byte short", block(2, 2, 47), false},
        {"zero width", block(0, 5, 100), false},
        {"negative height", block(3, -1, 100), false},
        {"larger than a map", block(10001, 1, 12 * 10001), false},
        {"size that overflows", block(0x7FFFFFFF, 0x7FFFFFFF, 64), false},
        {"header only", block(1, 1, 0), false},
        {"shorter than the header", std::vector<unsigned char>{1, 0, 0, 0, 1}, false},
        // Large enough to be read by two threads: the right half is cut short.
        {"two halves, exact", block(57, 5000, 12 * 57 * 5000), true},
        {"two halves, one byte short", block(57, 5000, 12 * 57 * 5000 - 1), false},
    };
    for (const Case& c : cases) {
        MapPart part;
        EXPECT_EQ(DecodeMapPart(c.bytes.data(), c.bytes.size(), part), c.ok) << c.what;
    }
    MapPart part;
    EXPECT_FALSE(DecodeMapPart(nullptr, 100, part));
}

} // namespace
