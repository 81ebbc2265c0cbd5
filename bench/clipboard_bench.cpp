// Copy and Paste of a whole map through the system clipboard, as the window's
// commands run them: the block put on the clipboard, then read back and
// floated as the selection. Run under a display (xvfb-run -a
// bench/bench_clipboard); at 10000 x 10000 each runs once.
#include "edit/map_document.h"
#include "edit/map_part_block.h"
#include "model/editor_config.h"
#include "ui/map_clipboard.h"

#include "sketched_map.h"
#include "wx_benchmark_main.h"

#include <benchmark/benchmark.h>

namespace {

void BM_ClipboardCopy(benchmark::State& state)
{
    TheEditorConfig() = EditorConfig{};
    MapDocument document(SketchedMap(static_cast<int>(state.range(0))));
    document.SelectAll();
    MapClipboard clipboard;
    for (auto _ : state)
        if (!clipboard.Put(document.GetSelection().GetBuffer()))
            state.SkipWithError("no clipboard");
}

void BM_ClipboardPaste(benchmark::State& state)
{
    TheEditorConfig() = EditorConfig{};
    MapDocument document(SketchedMap(static_cast<int>(state.range(0))));
    document.SelectAll();
    MapClipboard clipboard;
    if (!clipboard.Put(document.GetSelection().GetBuffer()))
        state.SkipWithError("no clipboard");
    document.EndSelection(SelectionEnd::Forget, false);
    for (auto _ : state) {
        MapPart part;
        bool offered = false;
        if (!clipboard.Get(part, offered)) {
            state.SkipWithError("nothing to paste");
            break;
        }
        document.PasteSelection(part, PasteKind::Everything, 0, 0);
        state.PauseTiming();
        document.EndSelection(SelectionEnd::Forget, false);
        part = MapPart();
        state.ResumeTiming();
    }
}

void Sizes(benchmark::internal::Benchmark* b)
{
    b->Unit(benchmark::kMillisecond);
}

} // namespace

BENCHMARK(BM_ClipboardCopy)->Apply(Sizes)->Arg(1000)->Iterations(4);
BENCHMARK(BM_ClipboardCopy)->Apply(Sizes)->Arg(10000)->Iterations(1);
BENCHMARK(BM_ClipboardPaste)->Apply(Sizes)->Arg(1000)->Iterations(4);
BENCHMARK(BM_ClipboardPaste)->Apply(Sizes)->Arg(10000)->Iterations(1);

int main(int argc, char** argv)
{
    return RunBenchmarksWithToolkit(argc, argv);
}
