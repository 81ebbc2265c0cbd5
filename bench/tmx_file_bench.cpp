// Opening and saving a TMX map as the window does: Save As TMX looks for the
// tiles a round trip would change, then writes the map and its tilesets as one
// set through the safe writer; Open reads the file and its tilesets from disk
// and connects the map. `bench_tmx_file` runs both at 1000 and 10000 cells a
// side (the larger needs some 3 GB: run it under flock /tmp/bigrun.lock).
// `bench_tmx_file save SIDE FILE` and `bench_tmx_file open FILE` do one step
// alone, for /usr/bin/time -v.
#include "formats/safe_file_writer.h"
#include "formats/user_prompt.h"
#include "model/map.h"
#include "render/sprite_pixels.h"
#include "tmx/tmx_reader.h"
#include "tmx/tmx_writer.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <map>
#include <stdexcept>
#include <string>
#include <unistd.h>

namespace {

class Silent : public UserPrompt
{
public:
    void ShowError(const std::string& text) override { std::fprintf(stderr, "%s\n", text.c_str()); }
    bool AskOkCancel(const std::string&) override { return true; }
};

// A square map of connecting terrain, coasts, properties of every army, units
// and texts; built without connecting cell by cell so that 10000 a side is quick.
Map VariedMap(int side)
{
    Map map = Map::Unconnected(side, side);
    static const int ids[] = {60, 60, 0, 1, 3, 16, 39, 90, 150, 301, 312};
    for (int x = 0; x < side; ++x)
        for (int y = 0; y < side; ++y)
            map.StoreTerrain(x, y, ids[(x * 7 + y * 13 + (x / 5) * (y / 3)) % 11]);
    map.ConnectAll();
    for (int x = 0; x < side; x += 3)
        for (int y = 0; y < side; y += 2)
            map.SetUnit(x, y, 500 + (x + y) % 7);
    map.SetName("Bench Isle");
    map.SetAuthor("Bench");
    map.SetDescription("A varied map for timing TMX files.");
    return map;
}

std::string Folder()
{
    static const std::string folder = [] {
        char name[] = "/tmp/tmx_file_bench.XXXXXX";
        if (!mkdtemp(name))
            throw std::runtime_error("no temporary folder");
        return std::string(name);
    }();
    return folder;
}

std::string FileName(int side)
{
    return Folder() + "/map" + std::to_string(side) + ".tmx";
}

// The window's sprites, decoded once when it starts.
const SpritePixels& Sprites()
{
    static const SpritePixels sprites;
    return sprites;
}

bool Save(const Map& map, const std::string& fileName)
{
    Silent prompt;
    const std::vector<TmxChangedCell> changed = TerrainTmxChanges(map);
    benchmark::DoNotOptimize(changed);
    SafeFileWriter writer;
    return WriteTmxFiles(fileName, map, Sprites(), prompt, writer);
}

void BM_SaveTmx(benchmark::State& state)
{
    const int side = static_cast<int>(state.range(0));
    const Map map = VariedMap(side);
    Sprites();
    for (auto _ : state)
        if (!Save(map, FileName(side)))
            state.SkipWithError("not saved");
}

void BM_OpenTmx(benchmark::State& state)
{
    const int side = static_cast<int>(state.range(0));
    const std::string fileName = FileName(side);
    if (access(fileName.c_str(), R_OK) != 0 && !Save(VariedMap(side), fileName))
        state.SkipWithError("not saved");
    for (auto _ : state) {
        Map map(1, 1);
        std::string error;
        if (!ReadTmxFile(fileName, map, error))
            state.SkipWithError(error.c_str());
        benchmark::DoNotOptimize(map);
    }
}

BENCHMARK(BM_SaveTmx)
    ->Arg(1000)
    ->Unit(benchmark::kMillisecond)
    ->MeasureProcessCPUTime()
    ->UseRealTime();
BENCHMARK(BM_OpenTmx)
    ->Arg(1000)
    ->Unit(benchmark::kMillisecond)
    ->MeasureProcessCPUTime()
    ->UseRealTime();
BENCHMARK(BM_SaveTmx)
    ->Arg(10000)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond)
    ->MeasureProcessCPUTime()
    ->UseRealTime();
BENCHMARK(BM_OpenTmx)
    ->Arg(10000)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond)
    ->MeasureProcessCPUTime()
    ->UseRealTime();

void RemoveFolder()
{
    const std::string command = "rm -rf '" + Folder() + "'";
    if (std::system(command.c_str()) != 0)
        std::fprintf(stderr, "could not remove %s\n", Folder().c_str());
}

} // namespace

int main(int argc, char** argv)
{
    // One step alone, for its peak memory: `save SIDE FILE` builds the map
    // and saves it to FILE (its tilesets beside it); `open FILE` reads it.
    const std::string step = argc > 1 ? argv[1] : "";
    if ((step == "save" && argc == 4) || (step == "open" && argc == 3)) {
        bool ok = false;
        std::string error = "not saved";
        if (step == "save") {
            ok = Save(VariedMap(std::atoi(argv[2])), argv[3]);
        } else {
            Map map(1, 1);
            ok = ReadTmxFile(argv[2], map, error);
        }
        if (!ok)
            std::fprintf(stderr, "%s\n", error.c_str());
        return ok ? 0 : 1;
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    RemoveFolder();
    return 0;
}
