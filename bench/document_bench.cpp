// Whole-map operations through MapDocument, as the window runs them, at
// 1000 x 1000 and at the largest size Map Settings accepts. At 10000 x 10000
// each runs once: the machine is shared.
#include "edit/drawing_tools.h"
#include "edit/gesture.h"
#include "edit/map_document.h"
#include "edit/map_part_block.h"
#include "model/editor_config.h"

#include "coast_map.h"
#include "pencil_presses.h"
#include "sketched_map.h"

#include <benchmark/benchmark.h>

#include <utility>

namespace {

int Side(const benchmark::State& state)
{
    TheEditorConfig() = EditorConfig{};
    return static_cast<int>(state.range(0));
}

// Map Settings turning the new map into a side x side one.
void BM_DocumentResize(benchmark::State& state)
{
    const int side = Side(state);
    MapDocument document;
    for (auto _ : state) {
        state.PauseTiming();
        document.Reset();
        state.ResumeTiming();
        document.Resize(side, side);
    }
}

void BM_DocumentFill(benchmark::State& state)
{
    const int side = Side(state);
    MapDocument document(SketchedMap(side));
    int turn = 0;
    for (auto _ : state)
        document.Fill(turn++ % 2 ? Tiles::Plain : Tiles::Sea);
}

// The Paint Bucket pressed on a new map (all sea): plains, then sea again.
void BM_DocumentPaintBucket(benchmark::State& state)
{
    const int side = Side(state);
    MapDocument document{Map(side, side)};
    Gesture gesture;
    PaintBucketTool paintBucket;
    int turn = 0;
    for (auto _ : state) {
        PointerEvent event;
        event.x = event.y = 8;
        event.leftDown = true;
        event.tile = turn++ % 2 ? Tiles::Sea : Tiles::Plain;
        gesture.dragging = true;
        paintBucket.Press(document, gesture, event);
    }
}

void BM_DocumentSelectAll(benchmark::State& state)
{
    const int side = Side(state);
    MapDocument document(SketchedMap(side));
    for (auto _ : state) {
        document.SelectAll();
        state.PauseTiming();
        document.EndSelection(SelectionEnd::Forget, false);
        state.ResumeTiming();
    }
}

// Copy's block of the selected whole map, as another program or editor
// reading the clipboard has it written.
void BM_DocumentCopy(benchmark::State& state)
{
    const int side = Side(state);
    MapDocument document(SketchedMap(side));
    document.SelectAll();
    for (auto _ : state) {
        const MapPartBlock block = EncodeMapPart(document.GetSelection().GetBuffer());
        benchmark::DoNotOptimize(block.data());
    }
}

// Paste of a block that another editor wrote: read back and floated as the
// selection.
void BM_DocumentPaste(benchmark::State& state)
{
    const int side = Side(state);
    MapDocument document(SketchedMap(side));
    document.SelectAll();
    const MapPartBlock block = EncodeMapPart(document.GetSelection().GetBuffer());
    document.EndSelection(SelectionEnd::Forget, false);
    for (auto _ : state) {
        MapPart part;
        DecodeMapPart(block.data(), block.size(), part);
        document.PasteSelection(part, PasteKind::Everything, 0, 0);
        state.PauseTiming();
        document.EndSelection(SelectionEnd::Forget, false);
        part = MapPart();
        state.ResumeTiming();
    }
}

// Paste in the editor that copied: the kept map floated as the selection;
// timed is the paste or, with drop, the drop that ends it where it was
// pasted (what a click beside it or another tool does: the paste's one undo
// step). The part is the map itself or, with other, a map of plains that
// differs from it in nearly every cell; the map is the sketched one unless
// another is made.
void RunKeptPaste(benchmark::State& state, bool drop, bool other = false,
                  Map (*make)(int) = SketchedMap)
{
    const int side = Side(state);
    MapDocument document(make(side));
    Map plains(side, side);
    plains.Fill(Tiles::Plain);
    MapDocument otherDocument(std::move(plains));
    MapDocument& copied = other ? otherDocument : document;
    copied.SelectAll();
    const MapPart part = KeptMapPart(copied.GetSelection().GetBuffer());
    copied.EndSelection(SelectionEnd::Forget, false);
    for (auto _ : state) {
        if (drop)
            state.PauseTiming();
        document.PasteSelection(part, PasteKind::Everything, 0, 0);
        if (drop)
            state.ResumeTiming();
        else
            state.PauseTiming();
        document.EndSelection(drop ? SelectionEnd::Commit : SelectionEnd::Forget, false);
        if (!drop)
            state.ResumeTiming();
    }
}

void BM_DocumentPasteKept(benchmark::State& state)
{
    RunKeptPaste(state, false);
}

void BM_DocumentPasteCommit(benchmark::State& state)
{
    RunKeptPaste(state, true);
}

// The drop of another map of the same size: each cell placed anew.
void BM_DocumentPasteCommitOther(benchmark::State& state)
{
    RunKeptPaste(state, true, true);
}

// The drop of a sea of islands with shoal rims onto itself: ground goes
// under every shoal and reef, and comes out again.
void BM_DocumentPasteCommitCoast(benchmark::State& state)
{
    RunKeptPaste(state, true, false, CoastMap);
}

// Undo and Redo of a whole-map step (Fill over the sketched map).
void BM_DocumentUndoRedo(benchmark::State& state)
{
    const int side = Side(state);
    const bool redo = state.range(1) != 0;
    MapDocument document(SketchedMap(side));
    document.Fill(Tiles::Wood);
    for (auto _ : state) {
        if (redo) {
            state.PauseTiming();
            document.Undo();
            state.ResumeTiming();
            document.Redo();
        } else {
            document.Undo();
            state.PauseTiming();
            document.Redo();
            state.ResumeTiming();
        }
    }
}

// A Pencil press: the undo snapshot and the first cell.
void BM_DocumentPencilPress(benchmark::State& state)
{
    const int side = Side(state);
    MapDocument document(SketchedMap(side));
    RunPencilPresses(state, document, side);
}

void Sizes(benchmark::internal::Benchmark* b)
{
    b->Unit(benchmark::kMillisecond);
}

} // namespace

#define DOCUMENT_BENCHMARK(name)                                                                   \
    BENCHMARK(name)->Apply(Sizes)->Arg(1000)->Iterations(4);                                       \
    BENCHMARK(name)->Apply(Sizes)->Arg(10000)->Iterations(1)

DOCUMENT_BENCHMARK(BM_DocumentResize);
DOCUMENT_BENCHMARK(BM_DocumentFill);
DOCUMENT_BENCHMARK(BM_DocumentPaintBucket);
DOCUMENT_BENCHMARK(BM_DocumentSelectAll);
DOCUMENT_BENCHMARK(BM_DocumentCopy);
DOCUMENT_BENCHMARK(BM_DocumentPaste);
DOCUMENT_BENCHMARK(BM_DocumentPasteKept);
DOCUMENT_BENCHMARK(BM_DocumentPasteCommit);
DOCUMENT_BENCHMARK(BM_DocumentPasteCommitOther);
DOCUMENT_BENCHMARK(BM_DocumentPasteCommitCoast);
BENCHMARK(BM_DocumentUndoRedo)->Apply(Sizes)->Args({1000, 0})->Args({1000, 1})->Iterations(4);
BENCHMARK(BM_DocumentUndoRedo)->Apply(Sizes)->Args({10000, 0})->Args({10000, 1})->Iterations(1);
BENCHMARK(BM_DocumentPencilPress)->Apply(Sizes)->Arg(1000)->Iterations(20);
BENCHMARK(BM_DocumentPencilPress)->Apply(Sizes)->Arg(10000)->Iterations(5);
