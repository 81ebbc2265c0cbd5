#include "edit/undo_history.h"

#include "model/editor_config.h"

#include <gtest/gtest.h>

namespace {

class UndoHistoryTest : public ::testing::Test
{
protected:
    void SetUp() override { TheEditorConfig() = EditorConfig{}; }
    void TearDown() override { TheEditorConfig() = EditorConfig{}; }
};

TEST_F(UndoHistoryTest, TheLimitDropsOnlyTheOldestSnapshot)
{
    TheEditorConfig().undoLimit = 10;
    UndoHistory history;
    Map map(5, 5);
    for (int step = 0; step < 11; ++step) {
        history.PushUndo(map);
        map.SetName(std::to_string(step));
    }
    ASSERT_EQ(history.GetUndoStack().size(), 10u);
    EXPECT_EQ(history.GetUndoStack().front().GetName(), "0"); // the untitled one is gone
    EXPECT_EQ(history.GetUndoStack().back().GetName(), "9");

    // A lowered limit keeps the length: one in, one out.
    TheEditorConfig().undoLimit = 5;
    history.PushUndo(map);
    EXPECT_EQ(history.GetUndoStack().size(), 10u);
}

TEST_F(UndoHistoryTest, UndoAndRedoSwapWholeMaps)
{
    UndoHistory history;
    Map map(5, 5);
    EXPECT_FALSE(history.TakeUndo(map));
    EXPECT_FALSE(history.TakeRedo(map));

    history.PushUndo(map);
    map.Resize(8, 3);
    map.SetTileset(4);
    map.SetTerrain(7, 2, Tiles::Road, true);

    ASSERT_TRUE(history.TakeUndo(map));
    EXPECT_EQ(map.GetWidth(), 5);
    EXPECT_EQ(map.GetHeight(), 5);
    EXPECT_EQ(map.GetTileset(), 0);
    EXPECT_FALSE(map.IsModified());
    EXPECT_FALSE(history.CanUndo());
    EXPECT_TRUE(history.CanRedo());

    ASSERT_TRUE(history.TakeRedo(map));
    EXPECT_EQ(map.GetWidth(), 8);
    EXPECT_EQ(map.GetTerrain(7, 2), Tiles::Road);
    EXPECT_TRUE(history.CanUndo());

    // A new change after an undo forgets what could be redone.
    history.TakeUndo(map);
    history.PushUndo(map);
    EXPECT_FALSE(history.CanRedo());
}

TEST_F(UndoHistoryTest, SnapshotsFromBeforeASaveCountAsModified)
{
    UndoHistory history;
    Map map(4, 4);
    history.PushUndo(map);
    map.SetTerrain(1, 1, Tiles::Wood, true);
    // Saved: the live map is clean, its history is not.
    history.MarkAllModified();
    map.SetModified(false);

    ASSERT_TRUE(history.TakeUndo(map));
    EXPECT_TRUE(map.IsModified());
    EXPECT_EQ(map.GetTerrain(1, 1), Tiles::Sea);
    ASSERT_TRUE(history.TakeRedo(map));
    EXPECT_FALSE(map.IsModified());
    EXPECT_EQ(map.GetTerrain(1, 1), Tiles::Wood);

    history.ClearHistory();
    EXPECT_FALSE(history.CanUndo());
    EXPECT_FALSE(history.CanRedo());
}

TEST_F(UndoHistoryTest, SnapshotsStayIndependentOfTheLiveMap)
{
    UndoHistory history;
    Map map(20, 20);
    history.PushUndo(map);
    for (int x = 0; x < 20; ++x)
        map.SetTerrain(x, x, Tiles::Plain, true);
    const Map& snapshot = history.GetUndoStack().back();
    for (int x = 0; x < 20; ++x)
        EXPECT_EQ(snapshot.GetTerrain(x, x), Tiles::Sea);
}

} // namespace
