#include "model/map.h"
#include "model/editor_config.h"

#include <gtest/gtest.h>

TEST(MapSmoke, NewMapHasDefaults)
{
    TheEditorConfig() = EditorConfig{};
    Map map(-1, -1);
    EXPECT_EQ(map.GetWidth(), 30);
    EXPECT_EQ(map.GetHeight(), 20);
}
