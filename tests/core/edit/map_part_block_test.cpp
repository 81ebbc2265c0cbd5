#include "edit/map_part_block.h"

#include "map_picture.h"
#include "model/editor_config.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>

namespace {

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
    for (int x = 0; x < 2; ++x) {
        for (int y = 0; y < 3; ++y) {
            const MapPartCell& cell = part.cells[x * 3 + y];
            EXPECT_EQ(cell.terrain, buffer.GetTerrain(x, y).GetValue());
            EXPECT_EQ(cell.display, buffer.GetDisplay(x, y).GetValue());
            EXPECT_EQ(cell.unit, buffer.GetUnit(x, y).GetValue());
        }
    }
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
    ASSERT_EQ(part.cells.size(), static_cast<std::size_t>(w) * h);
    for (int x = 0; x < w; ++x) {
        for (int y = 0; y < h; ++y) {
            const MapPartCell& cell = part.cells[static_cast<std::size_t>(x) * h + y];
            ASSERT_EQ(cell.terrain, buffer.GetTerrain(x, y).GetValue()) << x << "," << y;
            ASSERT_EQ(cell.display, buffer.GetDisplay(x, y).GetValue()) << x << "," << y;
            ASSERT_EQ(cell.unit, buffer.GetUnit(x, y).GetValue()) << x << "," << y;
        }
    }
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
    };
    for (const Case& c : cases) {
        MapPart part;
        EXPECT_EQ(DecodeMapPart(c.bytes.data(), c.bytes.size(), part), c.ok) << c.what;
    }
    MapPart part;
    EXPECT_FALSE(DecodeMapPart(nullptr, 100, part));
}

} // namespace
