// The territory overlay's reach, worked out off the window thread, without a window.
#include "view/territory_reach.h"

#include "model/editor_config.h"

#include <gtest/gtest.h>

#include <condition_variable>
#include <mutex>

namespace {

// A row of plains with an HQ of the given army at each given column.
Map Row(int width, std::initializer_list<std::pair<int, int>> hqs)
{
    Map map(width, 1);
    map.Fill(Tiles::Plain);
    for (const auto& [x, army] : hqs)
        map.SetTerrain(x, 0, Tiles::Property(army, PropertyColumn::HQ), false);
    return map;
}

TEST(TerritoryReach, ChangedCellsAreTheBoundsOfTheCellsThatChangedHands)
{
    TheEditorConfig() = EditorConfig{};
    const FootReach before = ReachOnFoot(Row(9, {{0, 0}, {8, 1}}));
    const struct
    {
        Map after;
        CellRect changed;
    } cases[] = {
        {Row(9, {{0, 0}, {8, 1}}), {}},
        // Nerith's HQ one cell nearer: the middle cell, tied before, is Nerith's now.
        {Row(9, {{0, 0}, {7, 1}}), {4, 0, 1, 1}},
        // Corvala's HQ from the west end to column 6: the west stays Corvala's, cells 4 to 7
        // (the tie, two of Nerith's and one now tied) change.
        {Row(9, {{8, 1}, {6, 0}}), {4, 0, 4, 1}},
        // Another size: all of the larger map.
        {Row(11, {{0, 0}, {8, 1}}), {0, 0, 11, 1}},
    };
    for (const auto& c : cases) {
        const CellRect changed = ChangedTerritory(&before, ReachOnFoot(c.after));
        EXPECT_EQ(changed, c.changed) << changed.x << " " << changed.width;
    }
    EXPECT_EQ(ChangedTerritory(nullptr, before), (CellRect{0, 0, 9, 1}));
}

// Maps asked for while a search runs wait; only the newest is searched next, and nothing more.
TEST(TerritoryReach, OnlyTheNewestWaitingMapIsSearchedNext)
{
    TheEditorConfig() = EditorConfig{};
    std::mutex lock;
    std::condition_variable told;
    int ready = 0;
    TerritoryReach reach([&] {
        const std::lock_guard<std::mutex> hold(lock);
        ++ready;
        told.notify_one();
    });
    auto wait = [&](int count) {
        std::unique_lock<std::mutex> hold(lock);
        told.wait(hold, [&] { return ready >= count; });
    };
    const Map first = Row(9, {{0, 0}});
    const Map newest = Row(9, {{8, 1}});
    reach.Start(first);
    reach.Start(Row(9, {{4, 2}}));
    reach.Start(newest);
    EXPECT_TRUE(reach.IsBusy());
    wait(1);
    reach.Take();
    EXPECT_EQ(reach.Get()->armies, ReachOnFoot(first).armies);
    EXPECT_TRUE(reach.IsBusy());
    wait(2);
    EXPECT_EQ(reach.Take(), (CellRect{0, 0, 9, 1}));
    EXPECT_EQ(reach.Get()->armies, ReachOnFoot(newest).armies);
    EXPECT_FALSE(reach.IsBusy());
    EXPECT_EQ(reach.Take(), CellRect{});
}

} // namespace
