// The cost of a recovery copy: what the window's thread spends (a snapshot of
// the map handed to the writer, and the check that the map changed since),
// and what the writer's thread spends encoding it.
#include "formats/recovery_file.h"
#include "formats/recovery_store.h"
#include "model/map.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <unistd.h>

namespace {

// Varied terrain and units, so that runs stay short.
Map VariedMap(int side)
{
    Map map(side, side);
    static const int ids[] = {60, 60, 0, 1, 3, 16, 39, 90, 150};
    for (int x = 0; x < side; ++x)
        for (int y = 0; y < side; ++y)
            map.StoreTerrain(x, y, ids[(x * 7 + y * 13 + (x / 5) * (y / 3)) % 9]);
    map.ConnectAll();
    for (int x = 0; x < side; x += 3)
        map.SetUnit(x, x % side, 500);
    return map;
}

// One tick of the window's thread with a change since the last copy: the
// change check, then the snapshot queued for the writer (which a slot that is
// still waiting drops).
void BM_SnapshotOnTheWindowThread(benchmark::State& state)
{
    const int side = static_cast<int>(state.range(0));
    Map map = VariedMap(side);
    Map last = map;
    char pattern[] = "/tmp/tss-bench-XXXXXX";
    const std::string folder = mkdtemp(pattern);
    const std::string path = folder + "/bench.tssrecovery";
    {
        RecoveryWriter writer;
        int turn = 0;
        for (auto _ : state) {
            state.PauseTiming();
            map.SetTerrain(turn % side, 0, turn % 2 ? Tiles::Plain : Tiles::Sea, false);
            ++turn;
            state.ResumeTiming();
            if (!map.SharesContentWith(last)) {
                last = map;
                RecoveryCopy copy;
                copy.map = last;
                writer.Write(path, std::move(copy));
            }
        }
        writer.Wait();
    }
    std::remove(path.c_str());
    rmdir(folder.c_str());
}
BENCHMARK(BM_SnapshotOnTheWindowThread)->Arg(1000)->Unit(benchmark::kMicrosecond);

void BM_EncodeOnTheWriterThread(benchmark::State& state)
{
    const int side = static_cast<int>(state.range(0));
    RecoveryCopy copy;
    copy.map = VariedMap(side);
    std::size_t size = 0;
    for (auto _ : state) {
        const std::string bytes = EncodeRecovery(copy);
        size = bytes.size();
        benchmark::DoNotOptimize(bytes.data());
    }
    state.counters["bytes"] = static_cast<double>(size);
}
BENCHMARK(BM_EncodeOnTheWriterThread)->Arg(1000)->Unit(benchmark::kMillisecond);

} // namespace
