/*
 * Tests Layer, a grid of tile ids whose copies share storage until one of them is written. Most
 * tests fill a layer with x*100+y, so any misplaced cell shows its own coordinates. They check
 * that a write, resize or column repeat on one copy leaves the other copy untouched. They also
 * check that resizing keeps the top-left corner and fills new cells with the given id.
 */
#include "model/layer.h"

#include <gtest/gtest.h>

namespace {

// Each cell encodes its position; for example, (17, 4) holds 1704, the value the copy check
// expects.
Layer Numbered(int width, int height)
{
    Layer layer(width, height, 0);
    for (int x = 0; x < width; ++x)
        for (int y = 0; y < height; ++y)
            layer.Set(x, y, x * 100 + y);
    return layer;
}

// An ASSERT inside a void helper returns only from this helper, so the calling test keeps running
// after a failure here.
void ExpectNumbered(const Layer& layer, int width, int height)
{
    for (int x = 0; x < width; ++x)
        for (int y = 0; y < height; ++y)
            ASSERT_EQ(layer.Get(x, y).GetValue(), x * 100 + y) << x << "," << y;
}

TEST(Layer, CopiesShareStorageUntilWritten)
{
    const Layer original = Numbered(19, 5); // three column blocks, the last one partial
    Layer copy = original;
    // The writes at both corners and in the middle reach different parts of the shared storage,
    // and none may show in the original.
    copy.Set(0, 0, 7);
    copy.Set(18, 4, 7);
    copy.Set(9, 2, 7);
    ExpectNumbered(original, 19, 5);
    EXPECT_EQ(copy.Get(18, 4), 7);
    EXPECT_EQ(copy.Get(17, 4).GetValue(), 1704);

    Layer resized = original;
    // Resize on a copy must also leave the original alone. Going to 25 wide while shrinking to 3
    // high resizes in both directions at once.
    resized.Resize(25, 3, 60);
    ExpectNumbered(original, 19, 5);
}

TEST(Layer, ResizeKeepsTheTopLeftAndFillsTheRest)
{
    struct Case
    {
        int width, height;
    };
    // Starting from the numbered 19x5 layer, the sizes cover shrinking both ways, 1x1, and growing
    // past the old width or height.
    const Case cases[] = {{19, 5}, {1, 1}, {8, 5}, {9, 5}, {30, 2}, {3, 12}, {16, 16}};
    for (const Case& c : cases) {
        Layer layer = Numbered(19, 5);
        layer.Resize(c.width, c.height, 60);
        ASSERT_EQ(layer.GetWidth(), c.width);
        ASSERT_EQ(layer.GetHeight(), c.height);
        for (int x = 0; x < c.width; ++x)
            for (int y = 0; y < c.height; ++y)
                ASSERT_EQ(layer.Get(x, y).GetValue(), x < 19 && y < 5 ? x * 100 + y : 60)
                    << c.width << "x" << c.height << " at " << x << "," << y;
    }
}

// Growing keeps the old blocks and shares them with copies, so the columns
// past a narrower width in the last kept block must be filled anew.
TEST(Layer, ShrinkingThenGrowingFillsTheFreedColumns)
{
    const int widths[][2] = {{11, 30}, {8, 17}, {3, 9}, {19, 40}};
    for (const auto& w : widths) {
        const Layer original = Numbered(19, 5);
        Layer layer = original;
        // Example {11, 30}: after shrinking to 11 columns and growing to 30, columns 11 to 29 must
        // read 61, not the old 1100+y values.
        layer.Resize(w[0], 5, 60);
        layer.Resize(w[1], 5, 61);
        for (int x = 0; x < w[1]; ++x)
            for (int y = 0; y < 5; ++y)
                ASSERT_EQ(layer.Get(x, y).GetValue(), x < w[0] ? x * 100 + y : 61)
                    << w[0] << " then " << w[1] << " at " << x << "," << y;
        // A write made after both resizes must still not reach the original.
        layer.Set(0, 0, 7);
        ExpectNumbered(original, 19, 5);
    }
}

TEST(Layer, OneTileLayersAndRepeatedColumns)
{
    Layer layer(21, 4, 60);
    TileId only;
    // HoldsOneTile passes back, through its out-parameter, the single id held by every cell.
    ASSERT_TRUE(layer.HoldsOneTile(only));
    EXPECT_EQ(only, 60);
    const Layer snapshot = layer;
    // One differing cell in the last column and row is enough to end the uniform answer, while the
    // snapshot copy keeps its own.
    layer.Set(20, 3, 1);
    EXPECT_FALSE(layer.HoldsOneTile(only));
    ASSERT_TRUE(snapshot.HoldsOneTile(only));

    // Column 1 repeated over 2..19: whole blocks share, the partial ones are written.
    Layer numbered = Numbered(21, 4);
    const Layer before = numbered;
    // RepeatColumn(1, 2, 19) copies column 1 over columns 2 through 19 inclusive; columns 0 and 20
    // keep their own values.
    numbered.RepeatColumn(1, 2, 19);
    for (int x = 0; x < 21; ++x)
        for (int y = 0; y < 4; ++y)
            ASSERT_EQ(numbered.Get(x, y).GetValue(), (x >= 2 && x <= 19 ? 1 : x) * 100 + y)
                << x << "," << y;
    // A write to column 9 must not leak into column 10, even though both now hold the repeated
    // column.
    numbered.Set(9, 0, 7);
    EXPECT_EQ(numbered.Get(10, 0).GetValue(), 100);
    ExpectNumbered(before, 21, 4);
}

} // namespace
