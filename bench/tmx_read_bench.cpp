// Reading back a TMX map as the editor exports it (CSV layer data), at a few
// sizes: the time should follow the number of cells.
#include "model/map.h"
#include "tmx/tmx_reader.h"
#include "tmx/tmx_writer.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

// A square map with connecting terrain, properties and units.
Map MixedMap(int side)
{
    Map map(side, side);
    static const int ids[] = {60, 60, 0, 1, 3, 16, 39, 90, 150, 301, 312};
    for (int x = 0; x < side; ++x)
        for (int y = 0; y < side; ++y)
            map.SetTerrain(x, y, ids[(x * 7 + y * 13 + (x / 5) * (y / 3)) % 11], false);
    for (int x = 0; x < side; x += 3)
        for (int y = 0; y < side; y += 2)
            map.SetUnit(x, y, 500 + (x + y) % 7);
    return map;
}

bool LoadTileset(const std::string& source, std::string& text)
{
    for (int k = 0; k < static_cast<int>(TmxTilesetKind::Count); ++k) {
        const auto kind = static_cast<TmxTilesetKind>(k);
        if (source == TmxTilesetFileName(kind, "bench", "tsx")) {
            text = EncodeTmxTileset(kind, "bench");
            return true;
        }
    }
    return false;
}

void BM_ReadTmx(benchmark::State& state)
{
    const int side = static_cast<int>(state.range(0));
    const std::string xml = EncodeTmxMap(MixedMap(side), "bench");
    for (auto _ : state) {
        Map map(1, 1);
        std::string error;
        if (!ReadTmx(xml, LoadTileset, map, error))
            state.SkipWithError(error.c_str());
        benchmark::DoNotOptimize(map);
    }
    state.SetItemsProcessed(state.iterations() * side * side);
    state.counters["bytes"] = static_cast<double>(xml.size());
}
BENCHMARK(BM_ReadTmx)->Arg(250)->Arg(500)->Arg(1000)->Unit(benchmark::kMillisecond);

} // namespace
