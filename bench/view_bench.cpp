// Drawing a window's worth of map: composed in software versus one masked
// blit per tile, building the sprite bank, and the big edits through the
// editor's window end to end. Run under a display (xvfb-run -a
// -s "-screen 0 1280x1024x24" bench/bench_view).
#include "formats/recovery_file.h"
#include "model/app_identity.h"
#include "model/cell_size.h"
#include "model/editor_config.h"
#include "model/map.h"
#include "ui/autosave.h"
#include "ui/command_table.h"
#include "ui/main_frame.h"
#include "view/dc_tile_target.h"
#include "view/draw_panel.h"
#include "view/overview_window.h"
#include "view/sprite_bank.h"
#include "view/tile_palette.h"
#include "view/view_host.h"
#include "view/view_zoom.h"

#include "demo_map.h"
#include "wx_benchmark_main.h"

#include <benchmark/benchmark.h>

#include <wx/app.h>
#include <wx/dcclient.h>
#include <wx/dcmemory.h>
#include <wx/filename.h>
#include <wx/frame.h>
#include <wx/init.h>
#include <wx/timer.h>

#include <X11/Xlib.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <map>
#include <string>

namespace {

// 255 x 255 cells of mixed terrain, coasts, properties and units.
Map BusyMap()
{
    TheEditorConfig() = EditorConfig{};
    Map map(255, 255);
    static const int ground[] = {60, 60, 60, 0, 0, 1, 3, 16, 39, 90, 150, 301, 323, 350, 900};
    for (int x = 0; x < 255; ++x) {
        for (int y = 0; y < 255; ++y) {
            const int pick = (x * 7 + y * 13 + (x / 5) * (y / 3)) % 15;
            map.SetTerrain(x, y, ground[pick], false);
        }
    }
    for (int x = 0; x < 255; x += 2)
        for (int y = 0; y < 255; y += 3)
            map.SetUnit(x, y, 500 + (x + y) % 7);
    map.SetTileset(0);
    return map;
}

const SpriteBank& Bank()
{
    static const SpriteBank bank;
    return bank;
}

void BM_ComposeWindowIntoPixels(benchmark::State& state)
{
    const Map map = BusyMap();
    PixelBuffer buffer;
    for (auto _ : state) {
        buffer.Reset(800, 640, 1280, 960);
        PixelTileTarget target(buffer, Bank().GetPixels());
        DrawMapCells(target, map);
        benchmark::DoNotOptimize(buffer.rgb.data());
    }
}
BENCHMARK(BM_ComposeWindowIntoPixels)->Unit(benchmark::kMillisecond);

void BM_BlitEachTileOntoMemoryDc(benchmark::State& state)
{
    const Map map = BusyMap();
    wxBitmap bitmap(1280, 960, 24);
    wxMemoryDC dc(bitmap);
    dc.SetDeviceOrigin(-800, -640);
    for (auto _ : state) {
        dc.DestroyClippingRegion();
        dc.SetClippingRegion(800, 640, 1280, 960);
        DcTileTarget target(dc, Bank());
        DrawMapCells(target, map);
    }
}
BENCHMARK(BM_BlitEachTileOntoMemoryDc)->Unit(benchmark::kMillisecond);

void BM_BuildSpriteBank(benchmark::State& state)
{
    for (auto _ : state) {
        SpriteBank bank;
        benchmark::DoNotOptimize(&bank);
    }
}
BENCHMARK(BM_BuildSpriteBank)->Unit(benchmark::kMillisecond);

void BM_DecodeSheets(benchmark::State& state)
{
    for (auto _ : state) {
        std::vector<SheetPixels> sheets = DecodeMaskedSheets();
        benchmark::DoNotOptimize(sheets.data());
    }
}
BENCHMARK(BM_DecodeSheets)->Unit(benchmark::kMillisecond);

// The demo map at side x side, made once for each side (at 10000 a side that
// takes seconds); copies share its cells.
const Map& DemoMapOfSide(int side)
{
    static std::map<int, Map> made;
    auto found = made.find(side);
    if (found == made.end())
        found = made.emplace(side, MakeDemoMap(side, side)).first;
    return found->second;
}

// A window with nothing but the map view, by default 1280 x 960 pixels of a
// 1000 x 1000 map.
class ViewWindow : public ViewHost
{
public:
    explicit ViewWindow(int side = 1000, wxSize size = wxSize(1280, 960))
        : document(DemoMapOfSide(side)), map(document.GetMap())
    {
        frame = new wxFrame(nullptr, wxID_ANY, "bench");
        view = new DrawPanel(frame, this, document, bank, wxID_ANY, wxPoint(0, 0), size, 0, "view");
        view->SetScrollbars(1, 1, side * CellSize, side * CellSize, 0, 0);
        frame->SetClientSize(size);
        frame->Show();
        Settle();
        // The view fills the frame; grow the frame by what the scroll bars take.
        const wxSize missing = size - view->GetClientSize();
        frame->SetClientSize(frame->GetClientSize() + missing);
        Settle();
        view->Scroll(3200, 4800);
        Settle();
    }
    ~ViewWindow() override
    {
        frame->Destroy();
        Settle();
    }
    static void Settle()
    {
        for (int i = 0; i < 10; ++i) {
            wxTheApp->Yield(true);
            wxMilliSleep(5);
        }
    }

    TileId GetCurrentTile() const override { return Tiles::Plain; }
    void ShowPointerPosition(int, int) override {}
    void ClearPointerPosition() override {}
    void ShowNextPalettePage() override {}
    void ChooseTile(PalettePage, TileId, bool) override {}

    SpriteBank bank;
    MapDocument document;
    Map& map;
    wxFrame* frame = nullptr;
    DrawPanel* view = nullptr;
};

void BM_RepaintView(benchmark::State& state)
{
    ViewWindow window;
    for (auto _ : state) {
        window.view->ResetPaintCounts();
        window.view->Refresh(false);
        window.view->Update();
    }
    state.counters["width"] = window.view->GetClientSize().x;
    state.counters["height"] = window.view->GetClientSize().y;
    state.counters["painted"] = static_cast<double>(window.view->GetPaintedArea());
}
BENCHMARK(BM_RepaintView)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly();

// The same repaint zoomed: the picture composed at full size for the map pixels
// in view, then scaled in whole pixels (averaged at 50 %).
void BM_RepaintZoomedView(benchmark::State& state)
{
    ViewWindow window;
    const int zoom = static_cast<int>(state.range(0));
    window.view->SetZoom(zoom);
    window.view->SetScrollbars(1, 1, 16000 * zoom / 100, 16000 * zoom / 100, 3200, 4800);
    ViewWindow::Settle();
    for (auto _ : state) {
        window.view->ResetPaintCounts();
        window.view->Refresh(false);
        window.view->Update();
    }
    state.counters["zoom"] = zoom;
    state.counters["width"] = window.view->GetClientSize().x;
    state.counters["height"] = window.view->GetClientSize().y;
    state.counters["painted"] = static_cast<double>(window.view->GetPaintedArea());
    state.counters["composed"] = static_cast<double>(window.view->GetComposedArea());
}
BENCHMARK(BM_RepaintZoomedView)
    ->Arg(50)
    ->Arg(200)
    ->Arg(400)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly();

// The CPU time the display server has spent so far, in seconds (0 where it
// cannot be read): the process at the other end of the display connection.
double DisplayServerSeconds()
{
    Display* display = wxGetX11Display();
    ucred peer{};
    socklen_t size = sizeof peer;
    if (!display ||
        getsockopt(ConnectionNumber(display), SOL_SOCKET, SO_PEERCRED, &peer, &size) != 0)
        return 0;
    std::ifstream stat("/proc/" + std::to_string(peer.pid) + "/stat");
    std::string field;
    // utime and stime are fields 14 and 15; the name (field 2) holds no space here.
    double ticks = 0;
    for (int i = 1; i <= 15 && stat >> field; ++i)
        if (i >= 14)
            ticks += std::stod(field);
    return ticks / static_cast<double>(sysconf(_SC_CLK_TCK));
}

// A full repaint of a 1280 x 1024 view in the middle of a side x side map at a
// zoom: each step scrolls by a screen, to the right and back, so that nothing
// kept of the last picture is in view and the whole window is composed anew
// ("composed" counts the map pixels composed per step, at 50 % the half-size
// pixels). The CPU time is the whole process's, the helper that composes at
// 50 % included; what the display server spends putting the picture on the
// screen is not in it but in "serverCpuMs", per step.
void BM_FullRepaint(benchmark::State& state)
{
    const int side = static_cast<int>(state.range(0));
    const int zoom = static_cast<int>(state.range(1));
    const wxSize size(1280, 1024);
    ViewWindow window(side, size);
    window.view->SetZoom(zoom);
    const int extent = ViewOfMap(side * CellSize, zoom);
    const int x = std::max(0, extent / 2 - size.x), y = std::max(0, extent / 2 - size.y / 2);
    window.view->SetScrollbars(1, 1, extent, extent, x, y);
    ViewWindow::Settle();
    window.view->ResetPaintCounts();
    const double serverBefore = DisplayServerSeconds();
    int step = 0;
    for (auto _ : state) {
        window.view->Scroll(x + (step++ % 2 ? 0 : size.x), y);
        window.view->Update();
    }
    // Updates are drawn once the display server has done what it was sent.
    XSync(wxGetX11Display(), False);
    state.counters["serverCpuMs"] =
        1000 * (DisplayServerSeconds() - serverBefore) / static_cast<double>(step);
    state.counters["width"] = window.view->GetClientSize().x;
    state.counters["height"] = window.view->GetClientSize().y;
    state.counters["composed"] = benchmark::Counter(
        static_cast<double>(window.view->GetComposedArea()), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_FullRepaint)
    ->ArgsProduct({{1000, 10000}, {50, 100, 200, 400}})
    ->Unit(benchmark::kMillisecond)
    ->MeasureProcessCPUTime()
    ->UseRealTime()
    ->Repetitions(3);

// The grid drawn over a zoomed repaint.
void BM_RepaintZoomedViewWithGrid(benchmark::State& state)
{
    ViewWindow window;
    window.view->SetZoom(200);
    window.view->ShowGrid(true);
    window.view->SetScrollbars(1, 1, 32000, 32000, 3200, 4800);
    ViewWindow::Settle();
    for (auto _ : state) {
        window.view->Refresh(false);
        window.view->Update();
    }
}
BENCHMARK(BM_RepaintZoomedViewWithGrid)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly();

// Scrolling moves what is on the window and composes only the strip that
// comes into view.
void BM_ScrollOneCell(benchmark::State& state)
{
    ViewWindow window;
    int step = 0;
    for (auto _ : state) {
        window.view->ResetPaintCounts();
        window.view->Scroll(3200, 4800 + (step++ % 2 ? 0 : 16));
        window.view->Update();
    }
    state.counters["painted"] = static_cast<double>(window.view->GetPaintedArea());
    state.counters["composed"] = static_cast<double>(window.view->GetComposedArea());
}
BENCHMARK(BM_ScrollOneCell)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly();

// The pointer moving over a still map, a cell a step: hovering with the
// drawn cursor (0) and dragging a Line's preview (1). Neither changes the
// map, so neither should have map cells composed anew ("composedCells",
// per move).
void BM_PointerMove(benchmark::State& state)
{
    ViewWindow window;
    const bool drag = state.range(0) != 0;
    window.view->SetTool(drag ? EditTool::Line : EditTool::Pencil);
    auto send = [&](wxEventType type, int x, int y) {
        wxMouseEvent event(type);
        event.SetEventObject(window.view);
        event.SetPosition(wxPoint(x, y));
        event.m_leftDown = drag;
        window.view->GetEventHandler()->ProcessEvent(event);
        window.view->Update();
    };
    send(wxEVT_MOTION, 200, 200);
    if (drag)
        send(wxEVT_LEFT_DOWN, 200, 200);
    window.view->ResetPaintCounts();
    int step = 0;
    for (auto _ : state) {
        const int offset = CellSize * (step++ % 8);
        send(wxEVT_MOTION, 400 + offset, 300 + offset / 2);
    }
    const double cellArea = CellSize * CellSize;
    state.counters["painted"] = benchmark::Counter(
        static_cast<double>(window.view->GetPaintedArea()), benchmark::Counter::kAvgIterations);
    state.counters["composedCells"] =
        benchmark::Counter(static_cast<double>(window.view->GetComposedArea()) / cellArea,
                           benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_PointerMove)
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly();

void BM_RepaintViewBlitPerTile(benchmark::State& state)
{
    ViewWindow window;
    for (auto _ : state) {
        wxClientDC dc(window.view);
        window.view->DoPrepareDC(dc);
        int x = 0, y = 0;
        window.view->CalcUnscrolledPosition(0, 0, &x, &y);
        dc.SetClippingRegion(x, y, 1280, 960);
        DcTileTarget target(dc, window.view->GetBank());
        DrawMapCells(target, window.map);
    }
}
BENCHMARK(BM_RepaintViewBlitPerTile)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly();

// The editor's window end to end, on the real main frame under a display:
// the command or the mouse gesture, the edit, the view's refresh notices and
// the repaint they cause. Each figure holds all of that.
class EditorWindow
{
public:
    // The map put in the frame as a map is opened (maps over 255 cells a
    // side have no file format, so it is handed over directly).
    explicit EditorWindow(const Map& map)
    {
        InitAppIdentity();
        TheEditorConfig() = EditorConfig{};
        frame = new MainFrame(nullptr, wxID_ANY, wxDefaultPosition);
        frame->Show();
        ViewWindow::Settle();
        frame->GetMap() = map;
        frame->GetMap().SetModified(false);
        frame->FitToMap();
        view = frame->GetView();
        view->Refresh(false);
        ViewWindow::Settle();
    }
    ~EditorWindow()
    {
        frame->GetMap().SetModified(false);
        frame->Destroy();
        ViewWindow::Settle();
    }

    void Command(int id)
    {
        wxCommandEvent event(wxEVT_MENU, id);
        frame->GetEventHandler()->ProcessEvent(event);
    }
    // A click of the left button at a window position of the view.
    void Click(int x, int y)
    {
        for (const wxEventType type : {wxEVT_LEFT_DOWN, wxEVT_LEFT_UP}) {
            wxMouseEvent event(type);
            event.SetEventObject(view);
            event.SetPosition(wxPoint(x, y));
            event.m_leftDown = type == wxEVT_LEFT_DOWN;
            view->GetEventHandler()->ProcessEvent(event);
        }
    }
    // The repaint the edit asked for, done now.
    void Repaint() { view->Update(); }

    MainFrame* frame = nullptr;
    DrawPanel* view = nullptr;
};

Map SeaMap(int side)
{
    TheEditorConfig() = EditorConfig{};
    Map map(side, side);
    map.Fill(Tiles::Sea);
    return map;
}

// 255 x 255 cells with a unit on every cell.
Map MapFullOfUnits()
{
    Map map = MakeDemoMap(255, 255);
    for (int x = 0; x < 255; ++x)
        for (int y = 0; y < 255; ++y)
            map.SetUnit(x, y, 500 + (x + y) % 7);
    return map;
}

// One Paint Bucket click over the whole of the window's 1000 x 1000 map, the
// turn-th: sea to plain and back. The tile it fills with.
TileId BucketTurn(EditorWindow& window, int turn)
{
    const TileId tile = turn % 2 ? Tiles::Sea : Tiles::Plain;
    window.frame->GetPalette(0)->SelectTile(tile);
    window.frame->SelectTool(EditTool::PaintBucket);
    window.Click(40, 40);
    window.Repaint();
    return tile;
}

// The Paint Bucket over the whole of a 1000 x 1000 map, as bench_edit's
// BM_PaintBucket does in the core.
void BM_WindowPaintBucket(benchmark::State& state)
{
    EditorWindow window(SeaMap(1000));
    int turn = 0;
    for (auto _ : state) {
        const TileId tile = BucketTurn(window, turn++);
        if (window.frame->GetMap().GetTerrain(999, 999) != tile) {
            state.SkipWithError("the bucket did not fill the map");
            break;
        }
    }
    state.SetItemsProcessed(state.iterations() * 1000 * 1000);
}
BENCHMARK(BM_WindowPaintBucket)->Unit(benchmark::kMillisecond)->Iterations(6);

// The same with the overview open: the fill reaches all of its miniature
// (range 0: the overview's next paint, which composes a part of it; 1: all of
// the miniature composed anew).
void BM_WindowPaintBucketWithOverview(benchmark::State& state)
{
    EditorWindow window(SeaMap(1000));
    window.frame->ShowOverview(true);
    OverviewWindow* overview = window.frame->GetOverview();
    wxWindow* canvas = overview->GetChildren().front();
    PixelBuffer shown;
    overview->Compose(shown);
    ViewWindow::Settle();
    int turn = 0;
    for (auto _ : state) {
        const TileId tile = BucketTurn(window, turn++);
        if (state.range(0) == 0)
            canvas->Update();
        else
            overview->Compose(shown);
        state.PauseTiming();
        overview->Compose(shown);
        state.ResumeTiming();
        if (window.frame->GetMap().GetTerrain(999, 999) != tile) {
            state.SkipWithError("the bucket did not fill the map");
            break;
        }
    }
    state.SetItemsProcessed(state.iterations() * 1000 * 1000);
}
BENCHMARK(BM_WindowPaintBucketWithOverview)
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(6);

// A zoom change through the window's zoom command, on the demo map at side x
// side: from 100 % to the zoom (range 1), the view resized and scrolled about
// its centre and repainted whole; the way back is not timed.
void BM_WindowZoomChange(benchmark::State& state)
{
    const int side = static_cast<int>(state.range(0));
    const int zoom = static_cast<int>(state.range(1));
    EditorWindow window(DemoMapOfSide(side));
    window.frame->ZoomToLevel(100);
    window.view->Scroll(side * CellSize / 2, side * CellSize / 2);
    window.Repaint();
    for (auto _ : state) {
        window.frame->ZoomToLevel(zoom);
        window.Repaint();
        state.PauseTiming();
        window.frame->ZoomToLevel(100);
        window.Repaint();
        state.ResumeTiming();
    }
    state.counters["width"] = window.view->GetClientSize().x;
    state.counters["height"] = window.view->GetClientSize().y;
}
BENCHMARK(BM_WindowZoomChange)
    ->ArgsProduct({{1000, 10000}, {50, 200, 400}})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(10);

// The overview's miniature of the demo map at side x side after the whole map
// changed: one paint of the overview (range 1 = 0), which composes a part
// within its budget, and the paints until the miniature is whole (1), with
// their count.
void BM_OverviewAfterWholeMapChange(benchmark::State& state)
{
    const int side = static_cast<int>(state.range(0));
    const bool whole = state.range(1) != 0;
    EditorWindow window(DemoMapOfSide(side));
    window.frame->ShowOverview(true);
    OverviewWindow* overview = window.frame->GetOverview();
    wxWindow* canvas = overview->GetChildren().front();
    ViewWindow::Settle();
    long paints = 0;
    for (auto _ : state) {
        state.PauseTiming();
        overview->MapReplaced();
        state.ResumeTiming();
        do {
            canvas->Refresh(false);
            canvas->Update();
            ++paints;
        } while (whole && !overview->IsUpToDate());
    }
    state.counters["paints"] =
        benchmark::Counter(static_cast<double>(paints), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_OverviewAfterWholeMapChange)
    ->ArgsProduct({{1000, 10000}, {0, 1}})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);

// The window thread's share of a recovery copy: what the autosave timer's
// handler does when a copy is due (the check that the map changed, the
// snapshot handed to the writer), on the demo map at side x side with a cell
// changed since the last copy. The writer's work, encoding and writing on its
// own thread, is waited for outside the timing; "writerMs" is its wall time
// per copy and "bytes" the copy's size.
void BM_RecoveryCopyTick(benchmark::State& state)
{
    const int side = static_cast<int>(state.range(0));
    Map map = DemoMapOfSide(side);
    map.SetModified(true);
    char pattern[] = "/tmp/tss-bench-XXXXXX";
    const std::string folder = mkdtemp(pattern);
    {
        Autosave autosave([&]() -> const Map& { return map; }, [] { return std::string(); }, 0,
                          folder);
        wxTimer timer;
        wxTimerEvent tick(timer);
        int turn = 0;
        double writerSeconds = 0;
        for (auto _ : state) {
            state.PauseTiming();
            map.SetTerrain(turn % side, side / 2, turn % 2 ? Tiles::Plain : Tiles::Wood, true);
            ++turn;
            state.ResumeTiming();
            autosave.ProcessEvent(tick);
            state.PauseTiming();
            const auto start = std::chrono::steady_clock::now();
            autosave.Flush();
            writerSeconds +=
                std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
            state.ResumeTiming();
        }
        RecoveryCopy copy;
        if (!ReadRecoveryFile(autosave.GetCopyPath(), copy) || copy.map.GetWidth() != side)
            state.SkipWithError("no whole copy was written");
        state.counters["writerMs"] = 1000 * writerSeconds / static_cast<double>(turn);
        state.counters["bytes"] =
            static_cast<double>(wxFileName::GetSize(autosave.GetCopyPath()).GetValue());
        map.SetModified(false);
        autosave.Discard();
    }
    wxFileName::Rmdir(folder, wxPATH_RMDIR_RECURSIVE);
}
BENCHMARK(BM_RecoveryCopyTick)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond)->Iterations(5);

// Undo, then Redo, of that Paint Bucket (range 0: 0 Undo, 1 Redo).
void BM_WindowUndoRedoBucket(benchmark::State& state)
{
    EditorWindow window(SeaMap(1000));
    window.frame->GetPalette(0)->SelectTile(Tiles::Plain);
    window.frame->SelectTool(EditTool::PaintBucket);
    window.Click(40, 40);
    window.Repaint();
    const bool redo = state.range(0) == 1;
    if (redo) {
        window.Command(wxID_UNDO);
        window.Repaint();
    }
    for (auto _ : state) {
        window.Command(redo ? wxID_REDO : wxID_UNDO);
        window.Repaint();
        state.PauseTiming();
        if (window.frame->GetMap().GetTerrain(999, 999) != (redo ? Tiles::Plain : Tiles::Sea)) {
            state.SkipWithError("the step did not change the map");
            break;
        }
        window.Command(redo ? wxID_UNDO : wxID_REDO);
        window.Repaint();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_WindowUndoRedoBucket)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// Fill (the Fill menu's Sea and Plains in turn) on a 1000 x 1000 map.
void BM_WindowFill(benchmark::State& state)
{
    EditorWindow window(SeaMap(1000));
    int turn = 0;
    for (auto _ : state) {
        window.Command(turn++ % 2 ? CommandId::FillSea : CommandId::FillPlains);
        window.Repaint();
    }
}
BENCHMARK(BM_WindowFill)->Unit(benchmark::kMillisecond)->Iterations(6);

// Select All and Copy of a 255 x 255 map full of units.
void BM_WindowSelectAllCopy(benchmark::State& state)
{
    EditorWindow window(MapFullOfUnits());
    for (auto _ : state) {
        window.Command(wxID_SELECTALL);
        window.Command(wxID_COPY);
        window.Repaint();
        state.PauseTiming();
        if (!window.frame->GetDocument().GetSelection().IsActive()) {
            state.SkipWithError("nothing selected");
            break;
        }
        window.Command(CommandId::CancelSelection);
        window.Repaint();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_WindowSelectAllCopy)->Unit(benchmark::kMillisecond);

// Paste of that copied part, dropped back (Cancel Selection) outside the timing.
void BM_WindowPaste(benchmark::State& state)
{
    EditorWindow window(MapFullOfUnits());
    window.Command(wxID_SELECTALL);
    window.Command(wxID_COPY);
    window.Command(CommandId::CancelSelection);
    window.Repaint();
    for (auto _ : state) {
        window.Command(wxID_PASTE);
        window.Repaint();
        state.PauseTiming();
        if (!window.frame->GetDocument().GetSelection().IsActive()) {
            state.SkipWithError("nothing pasted");
            break;
        }
        window.Command(CommandId::CancelSelection);
        window.Repaint();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_WindowPaste)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    return RunBenchmarksWithToolkit(argc, argv);
}
