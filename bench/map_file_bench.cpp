/*
 * Times reading and writing a full-size TSS file of a mixed map with units and a name, and, for
 * comparison, building the same map cell by cell through SetTerrain. The file lives in a fresh
 * temporary folder that is removed when its benchmark ends; reads go into a new 1 x 1 map each
 * turn, and the silent prompt hides errors and confirms every question.
 */
#include "formats/map_file.h"
#include "formats/user_prompt.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

class SilentPrompt : public UserPrompt
{
public:
    void ShowError(const std::string&) override {}
    bool AskOkCancel(const std::string&) override { return true; }
};

// A full-size TSS map with some of everything that connects, and units.
Map MixedMap(int side)
{
    Map map(side, side);
    static const int ids[] = {60, 60, 0, 1, 3, 16, 39, 90, 150};
    for (int x = 0; x < side; ++x)
        for (int y = 0; y < side; ++y)
            map.SetTerrain(x, y, ids[(x * 7 + y * 13 + (x / 5) * (y / 3)) % 9], false);
    // Units go on every third column and every second row: (3,2) gets 500 + 5 % 9 = 505.
    for (int x = 0; x < side; x += 3)
        for (int y = 0; y < side; y += 2)
            map.SetUnit(x, y, 500 + (x + y) % 9);
    map.SetName("Bench");
    return map;
}

std::string BenchFolder()
{
    std::string pattern = (std::filesystem::temp_directory_path() / "tss-bench-XXXXXX").string();
    // mkdtemp rewrites the XXXXXX in the string itself; without a folder nothing can run, so it
    // aborts.
    if (!mkdtemp(pattern.data()))
        std::abort();
    return pattern;
}

void BM_ReadTss255(benchmark::State& state)
{
    const std::string folder = BenchFolder();
    const std::string file = folder + "/bench.tss";
    SilentPrompt prompt;
    // A failed write marks the benchmark skipped, and Google Benchmark then runs no timed turns.
    if (!WriteMapFile(file, MixedMap(MaxTssSide), prompt))
        state.SkipWithError("cannot write the map");
    for (auto _ : state) {
        Map map(1, 1);
        benchmark::DoNotOptimize(ReadMapFile(file, map, prompt));
    }
    std::filesystem::remove_all(folder);
}
BENCHMARK(BM_ReadTss255)->Unit(benchmark::kMillisecond);

// Saving flushes the file to disk, so this measures the disk as well.
void BM_WriteTss255(benchmark::State& state)
{
    const std::string folder = BenchFolder();
    const std::string file = folder + "/bench.tss";
    const Map map = MixedMap(MaxTssSide);
    SilentPrompt prompt;
    for (auto _ : state)
        benchmark::DoNotOptimize(WriteMapFile(file, map, prompt));
    std::filesystem::remove_all(folder);
}
BENCHMARK(BM_WriteTss255)->Unit(benchmark::kMillisecond);

// What loading would cost through SetTerrain, which reconnects 25 cells a cell.
void BM_StoreCellByCell255(benchmark::State& state)
{
    const Map source = MixedMap(MaxTssSide);
    for (auto _ : state) {
        // A new map each turn, so every turn starts from the same state.
        Map map(MaxTssSide, MaxTssSide);
        for (int x = 0; x < MaxTssSide; ++x)
            for (int y = 0; y < MaxTssSide; ++y)
                map.SetTerrain(x, y, source.GetTerrain(x, y), false);
        benchmark::DoNotOptimize(map.GetDisplay(1, 1));
    }
}
BENCHMARK(BM_StoreCellByCell255)->Unit(benchmark::kMillisecond);

} // namespace
