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

// Beyond the memory budget the oldest snapshots go, the newest stays; what
// the snapshots share with each other and with the map costs nothing.
TEST_F(UndoHistoryTest, TheMemoryBudgetDropsTheOldestSnapshots)
{
    const std::size_t layerBytes = 16 * 16 * sizeof(TileId);
    UndoHistory history(4 * layerBytes);
    Map map(16, 16);
    // Text changes share every cell: none is ever dropped.
    for (int step = 0; step < 20; ++step) {
        EXPECT_FALSE(history.PushUndo(map));
        map.SetName(std::to_string(step));
    }
    EXPECT_EQ(history.GetUndoStack().size(), 20u);
    EXPECT_EQ(history.SnapshotBytes(map), 0u);

    // A fill leaves layers of one tile, whose columns share a block: steps of
    // them cost a few blocks each, however wide the map.
    UndoHistory wide(3 * 64 * 16 * sizeof(TileId));
    Map filled(64, 16);
    for (const int fill : {Tiles::Sea, Tiles::Wood, Tiles::Road, Tiles::Plain, Tiles::Sea}) {
        EXPECT_FALSE(wide.PushUndo(filled));
        filled.Fill(fill);
    }
    EXPECT_EQ(wide.GetUndoStack().size(), 5u);

    // Each step leaves the snapshot before it a terrain and a display layer
    // apart: two steps fit, the third drops the oldest.
    history.ClearHistory();
    const int fills[] = {Tiles::Sea, Tiles::Wood, Tiles::Road, Tiles::Plain};
    bool dropped = false;
    for (const int fill : fills) {
        dropped = history.PushUndo(map);
        map.Fill(fill);
        for (int x = 0; x < 16; ++x)
            map.SetTerrain(x, x, fill == Tiles::Road ? Tiles::Sea : Tiles::Road, false);
    }
    EXPECT_TRUE(dropped);
    ASSERT_EQ(history.GetUndoStack().size(), 3u);
    EXPECT_EQ(history.GetUndoStack().front().GetTerrain(3, 4), Tiles::Sea);
    // Checked when a step is pushed: the step after it may add its own.
    EXPECT_EQ(history.SnapshotBytes(map), 6 * layerBytes);

    // A budget smaller than one step still keeps the newest.
    UndoHistory tight(1);
    tight.PushUndo(map);
    map.Fill(Tiles::Sea);
    tight.PushUndo(map);
    map.Fill(Tiles::Wood);
    EXPECT_TRUE(tight.PushUndo(map));
    EXPECT_EQ(tight.GetUndoStack().size(), 1u);
    EXPECT_TRUE(tight.TakeUndo(map));
}

TEST_F(UndoHistoryTest, TheDefaultBudgetIsAQuarterOfTheMemoryAtMostHalfAGigabyte)
{
    const std::size_t budget = UndoHistory::DefaultMemoryBudget();
    EXPECT_GT(budget, std::size_t(1) << 20);
    EXPECT_LE(budget, std::size_t(512) << 20);
    EXPECT_EQ(UndoHistory().GetMemoryBudget(), budget);
}

} // namespace
