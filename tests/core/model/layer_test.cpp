#include "model/layer.h"

#include <gtest/gtest.h>

namespace {

Layer Numbered(int width, int height)
{
    Layer layer(width, height, 0);
    for (int x = 0; x < width; ++x)
        for (int y = 0; y < height; ++y)
            layer.Set(x, y, x * 100 + y);
    return layer;
}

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
    copy.Set(0, 0, 7);
    copy.Set(18, 4, 7);
    copy.Set(9, 2, 7);
    ExpectNumbered(original, 19, 5);
    EXPECT_EQ(copy.Get(18, 4), 7);
    EXPECT_EQ(copy.Get(17, 4).GetValue(), 1704);

    Layer resized = original;
    resized.Resize(25, 3, 60);
    ExpectNumbered(original, 19, 5);
}

TEST(Layer, ResizeKeepsTheTopLeftAndFillsTheRest)
{
    struct Case
    {
        int width, height;
    };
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

} // namespace
