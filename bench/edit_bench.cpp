#include "edit/drawing_tools.h"
#include "edit/edit_target.h"
#include "edit/flood_fill.h"
#include "edit/undo_history.h"
#include "model/editor_config.h"
#include "model/map.h"

#include <benchmark/benchmark.h>

namespace {

// The editing side of the map view without a window: the map and its undo
// history; the notices of changed cells cost nothing.
class BenchTarget : public EditTarget
{
public:
    explicit BenchTarget(Map start) : map(std::move(start)) {}

    Map& GetMap() override { return map; }
    void PushUndo() override { history.PushUndo(map); }
    void CellsChanged(const CellRect&) override {}

    Map map;
    UndoHistory history;
};

Map MixedMap(int side)
{
    Map map(side, side);
    for (int x = 0; x < side; ++x) {
        for (int y = 0; y < side; ++y) {
            const int pick = (x * 7 + y * 13 + (x / 5) * (y / 3)) % 9;
            static const int ids[] = {60, 60, 0, 1, 3, 16, 39, 90, 150};
            map.StoreTerrain(x, y, ids[pick]);
        }
    }
    map.ConnectAll();
    return map;
}

Map SeaMap(int side)
{
    Map map(side, side);
    map.Fill(Tiles::Sea);
    return map;
}

// A Pencil press on a large map: the undo snapshot and the first placement.
void BM_PencilPress(benchmark::State& state)
{
    TheEditorConfig() = EditorConfig{};
    const int side = static_cast<int>(state.range(0));
    BenchTarget target(MixedMap(side));
    Gesture gesture;
    PencilTool pencil;
    int turn = 0;
    for (auto _ : state) {
        PointerEvent event;
        event.x = 16 * ((turn * 37) % side) + 4;
        event.y = 16 * ((turn * 53) % side) + 4;
        event.leftDown = true;
        event.tile = turn++ % 2 ? Tiles::Wood : Tiles::Road;
        gesture.dragging = true;
        pencil.Press(target, gesture, event);
        pencil.Drag(target, gesture, event);
    }
}
BENCHMARK(BM_PencilPress)->Arg(1000)->Unit(benchmark::kMicrosecond);

// The Paint Bucket over a map that is one sea (or, every other time, one
// plain): a million placements.
void BM_PaintBucket(benchmark::State& state)
{
    TheEditorConfig() = EditorConfig{};
    const int side = static_cast<int>(state.range(0));
    BenchTarget target(SeaMap(side));
    Gesture gesture;
    PaintBucketTool paintBucket;
    int turn = 0;
    for (auto _ : state) {
        PointerEvent event;
        event.x = event.y = 8;
        event.leftDown = true;
        event.tile = turn++ % 2 ? Tiles::Sea : Tiles::Plain;
        gesture.dragging = true;
        paintBucket.Press(target, gesture, event);
    }
    state.SetItemsProcessed(state.iterations() * side * side);
}
BENCHMARK(BM_PaintBucket)->Arg(1000)->Unit(benchmark::kMillisecond);

// The flood search alone on a 4000 x 4000 map: open sea, and one winding
// path through all the columns.
void BM_CollectFloodArea(benchmark::State& state)
{
    TheEditorConfig() = EditorConfig{};
    const int side = 4000;
    const bool winding = state.range(0) != 0;
    Map map(side, side);
    for (int x = 0; x < side; ++x) {
        for (int y = 0; y < side; ++y) {
            const bool wall = winding && x % 2 == 1 && y != (x % 4 == 1 ? 0 : side - 1);
            map.StoreTerrain(x, y, wall ? Tiles::Plain : Tiles::Sea);
        }
    }
    for (auto _ : state) {
        const FloodArea area = CollectFloodArea(map, 0, 0, Tiles::Sea);
        benchmark::DoNotOptimize(area.GetCount());
    }
    state.SetItemsProcessed(state.iterations() * side * side);
}
BENCHMARK(BM_CollectFloodArea)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

} // namespace
