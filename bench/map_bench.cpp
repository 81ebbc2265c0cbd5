/*
 * Times the Map's whole-map work with Google Benchmark: reconnecting every cell, filling, setting
 * one cell and copying. Each benchmark builds its mixed map once, outside the timed loop, and
 * counts cells as items so figures for different sides compare.
 */
#include "model/map.h"

#include <benchmark/benchmark.h>

namespace {

// A map with some of everything that connects: roads, rivers, coasts, pipes.
Map MixedMap(int side)
{
    Map map(side, side);
    for (int x = 0; x < side; ++x) {
        for (int y = 0; y < side; ++y) {
            // (1,0) gives pick 7 and so id 90; 60 appears twice in the table, so it takes two
            // picks in nine.
            const int pick = (x * 7 + y * 13 + (x / 5) * (y / 3)) % 9;
            static const int ids[] = {60, 60, 0, 1, 3, 16, 39, 90, 150};
            map.SetTerrain(x, y, ids[pick], false);
        }
    }
    return map;
}

void BM_ConnectAll(benchmark::State& state)
{
    const int side = static_cast<int>(state.range(0));
    Map map = MixedMap(side);
    for (auto _ : state) {
        map.ConnectAll();
        // Reading a cell back keeps the compiler from dropping the reconnection.
        benchmark::DoNotOptimize(map.GetDisplay(1, 1));
    }
    state.SetItemsProcessed(state.iterations() * side * side);
}
BENCHMARK(BM_ConnectAll)->Arg(255)->Arg(1000)->Unit(benchmark::kMillisecond);

void BM_Fill(benchmark::State& state)
{
    const int side = static_cast<int>(state.range(0));
    Map map = MixedMap(side);
    int turn = 0;
    for (auto _ : state) {
        // Alternating Sea and Plain means every fill after the first changes all cells.
        map.Fill(turn++ % 2 ? Tiles::Plain : Tiles::Sea);
        benchmark::DoNotOptimize(map.GetDisplay(1, 1));
    }
    state.SetItemsProcessed(state.iterations() * side * side);
}
BENCHMARK(BM_Fill)->Arg(255)->Arg(1000)->Unit(benchmark::kMillisecond);

void BM_SetTerrain(benchmark::State& state)
{
    Map map = MixedMap(255);
    int turn = 0;
    for (auto _ : state) {
        // Steps of 31 and 17 modulo 255 spread the cells: turn 1 sets (31,17) to Road, turn 2 sets
        // (62,34) to River.
        const int x = (turn * 31) % 255, y = (turn * 17) % 255;
        map.SetTerrain(x, y, turn++ % 2 ? Tiles::Road : Tiles::River, false);
    }
}
BENCHMARK(BM_SetTerrain);

void BM_CopyMap(benchmark::State& state)
{
    const Map map = MixedMap(1000);
    for (auto _ : state) {
        Map copy = map;
        benchmark::DoNotOptimize(copy.GetTerrain(999, 999));
    }
}
BENCHMARK(BM_CopyMap)->Unit(benchmark::kMillisecond);

} // namespace
