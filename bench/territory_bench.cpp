// The territory overlay's reach: the search itself (off the window thread) and what the window
// thread pays to ask for one and to take it in. Needs no display.
#include "edit/map_balance.h"
#include "model/editor_config.h"
#include "model/map.h"
#include "view/territory_reach.h"

#include <benchmark/benchmark.h>

#include <condition_variable>
#include <mutex>

namespace {

// Land, woods, mountains, rivers and sea in a pattern, an HQ of each army spread over it.
Map TerritoryMap(int side)
{
    TheEditorConfig() = EditorConfig{};
    Map map(side, side);
    for (int x = 0; x < side; ++x)
        for (int y = 0; y < side; ++y) {
            const int pick = (x * 7 + y * 13 + (x / 5) * (y / 3)) % 9;
            static const int ids[] = {60, 60, 0, 1, 3, 16, 39, 90, 150};
            map.StoreTerrain(x, y, ids[pick]);
        }
    for (int army = 0; army < BalanceArmies; ++army)
        map.StoreTerrain(side * (army + 1) / 7, side * (5 - army) / 7,
                         Tiles::Property(army, PropertyColumn::HQ));
    map.ConnectAll();
    return map;
}

void BM_ReachOnFoot(benchmark::State& state)
{
    const Map map = TerritoryMap(static_cast<int>(state.range(0)));
    for (auto _ : state)
        benchmark::DoNotOptimize(ReachOnFoot(map));
}
BENCHMARK(BM_ReachOnFoot)->Arg(255)->Arg(1000)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_ReachOnFoot)->Arg(10000)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

// The window thread's part of one update after an edit: asking (the map copied, the worker
// started) and taking the finished reach in; the search itself runs between, untimed.
void BM_TerritoryWindowThread(benchmark::State& state)
{
    Map map = TerritoryMap(static_cast<int>(state.range(0)));
    std::mutex lock;
    std::condition_variable ready;
    bool done = false;
    TerritoryReach reach([&] {
        const std::lock_guard<std::mutex> hold(lock);
        done = true;
        ready.notify_one();
    });
    int turn = 0;
    for (auto _ : state) {
        map.SetTerrain(1, 1, turn++ % 2 ? Tiles::Plain : Tiles::Wood, false);
        done = false;
        reach.Start(map);
        state.PauseTiming();
        {
            std::unique_lock<std::mutex> hold(lock);
            ready.wait(hold, [&] { return done; });
        }
        state.ResumeTiming();
        benchmark::DoNotOptimize(reach.Take());
    }
}
// A few turns each: the untimed search would make the usual count of turns take minutes.
BENCHMARK(BM_TerritoryWindowThread)
    ->Arg(255)
    ->Arg(1000)
    ->Iterations(20)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK(BM_TerritoryWindowThread)
    ->Arg(10000)
    ->Iterations(2)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

} // namespace

BENCHMARK_MAIN();
