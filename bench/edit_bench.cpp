#include "edit/cell_operations.h"
#include "edit/drawing_tools.h"
#include "edit/edit_target.h"
#include "edit/flood_fill.h"
#include "edit/selection.h"
#include "edit/symmetry.h"
#include "edit/undo_history.h"
#include "model/editor_config.h"
#include "model/map.h"

#include "pencil_presses.h"

#include <benchmark/benchmark.h>

#include <algorithm>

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
    DrawingSymmetry GetSymmetry() const override { return symmetry; }

    Map map;
    UndoHistory history;
    DrawingSymmetry symmetry;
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
    RunPencilPresses(state, target, side);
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

// The map made the same under every mirror and turn: each cell takes the
// terrain of its image in the top-left eighth. (Drawn over, images then
// meet what the drawn cells meet, so only the symmetry's own cost differs.)
Map SymmetricMap(const Map& from)
{
    const int side = from.GetWidth();
    Map map(side, side);
    for (int x = 0; x < side; ++x) {
        for (int y = 0; y < side; ++y) {
            const int u = std::min(x, side - 1 - x), v = std::min(y, side - 1 - y);
            map.StoreTerrain(x, y, from.GetTerrain(std::min(u, v), std::max(u, v)));
        }
    }
    map.ConnectAll();
    return map;
}

// One gesture of each drawing edit on a 256 x 256 map under each symmetry
// mode (the second argument, in SymmetryMode's order), to set against its
// cost without one (mode 0): a Pencil stroke of 40 cells, a 40 x 40 Filled
// Square, a Paint Bucket over a 100 x 100 basin walled off in the top-left
// corner, a 40 x 40 paste dropped, and a Line of 40 cells (the Pencil
// stroke's course), on maps as symmetric as the modes. Each gesture puts
// the tiles back the next time, so every one changes its cells.
void BM_SymmetricGesture(benchmark::State& state)
{
    TheEditorConfig() = EditorConfig{};
    enum
    {
        Stroke,
        FilledSquare,
        Bucket,
        Paste,
        Line
    };
    const int gesture = static_cast<int>(state.range(0));
    const int side = 256, basin = 100, block = 40;
    Map start = MixedMap(side);
    if (gesture == Bucket) {
        start = SeaMap(side);
        for (int i = 0; i <= basin; ++i) {
            start.StoreTerrain(basin, i, Tiles::Plain);
            start.StoreTerrain(i, basin, Tiles::Plain);
        }
    }
    BenchTarget target(SymmetricMap(start));
    target.symmetry.mode = static_cast<SymmetryMode>(state.range(1));
    MapPart part;
    part.width = part.height = block;
    int turn = 0;
    for (auto _ : state) {
        const TileId tile = turn % 2 ? Tiles::Sea : Tiles::Wood;
        switch (gesture) {
        case Stroke: {
            Gesture pencilGesture;
            PencilTool pencil;
            PointerEvent event;
            event.leftDown = true;
            event.tile = tile;
            pencilGesture.dragging = true;
            pencil.Press(target, pencilGesture, event);
            for (int i = 0; i < block; ++i) {
                event.x = 16 * (10 + i) + 4;
                event.y = 16 * (20 + i / 2) + 4;
                pencil.Drag(target, pencilGesture, event);
            }
            break;
        }
        case Line:
            PlaceShape(target, EditTool::Line, {10, 20}, {10 + block - 1, 20 + block / 2 - 1}, tile,
                       false, false);
            break;
        case FilledSquare:
            PlaceShape(target, EditTool::FilledSquare, {10, 20}, {10 + block - 1, 20 + block - 1},
                       tile, false, false);
            break;
        case Bucket:
            BucketFill(target, 0, 0, turn % 2 ? Tiles::Sea : Tiles::Wood);
            break;
        case Paste: {
            part.cells.assign(static_cast<std::size_t>(block) * block,
                              {tile.GetValue(), tile.GetValue(), NoUnit.GetValue()});
            Selection selection;
            selection.Paste(target, part, PasteKind::Everything, 10, 20);
            selection.End(target, SelectionEnd::Commit, false);
            break;
        }
        }
        ++turn;
    }
}
BENCHMARK(BM_SymmetricGesture)
    ->ArgsProduct({{0, 1, 2, 3, 4}, {0, 1, 2, 3, 4, 5}})
    ->Unit(benchmark::kMicrosecond);

} // namespace
