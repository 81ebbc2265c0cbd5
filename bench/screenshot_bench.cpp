// Exporting a whole map as an image: drawn in software, encoded in memory,
// saved whole. Needs no display.
#include "formats/user_prompt.h"
#include "model/editor_config.h"
#include "ui/image_handlers.h"
#include "render/screenshot_writer.h"
#include "render/sprite_pixels.h"

#include "demo_map.h"

#include <benchmark/benchmark.h>

#include <wx/init.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <unistd.h>

namespace {

class CountingPrompt : public UserPrompt
{
public:
    void ShowError(const std::string&) override { ++errors; }
    bool AskOkCancel(const std::string&) override { return false; }
    int errors = 0;
};

const SpritePixels& Sprites()
{
    static const SpritePixels sprites;
    return sprites;
}

std::string TargetFile(const char* name)
{
    return (std::filesystem::temp_directory_path() /
            ("screenshot-bench-" + std::to_string(getpid()) + "-" + name))
        .string();
}

// A square map of state.range(0) cells a side, written as a full-size PNG.
void BM_ExportPng(benchmark::State& state)
{
    TheEditorConfig() = EditorConfig{};
    const int side = static_cast<int>(state.range(0));
    const Map map = MakeDemoMap(side, side);
    const std::string file = TargetFile("map.png");
    CountingPrompt prompt;
    for (auto _ : state) {
        if (!WriteScreenshot(file, map, Sprites(), 1, prompt)) {
            state.SkipWithError("the screenshot was not written");
            break;
        }
    }
    if (std::filesystem::exists(file)) {
        state.counters["bytes"] = static_cast<double>(std::filesystem::file_size(file));
        std::filesystem::remove(file);
    }
    state.counters["pixels"] = 16.0 * side * 16.0 * side;
}
BENCHMARK(BM_ExportPng)->Arg(255)->Unit(benchmark::kMillisecond)->Repetitions(3);
// The largest square map whose picture the toolkit's images can hold (26752 x
// 26752 pixels, just under 2 GiB of image bytes); one more cell a side is
// refused. About a minute and 2 GiB of memory.
BENCHMARK(BM_ExportPng)->Arg(1672)->Unit(benchmark::kSecond)->Iterations(1);

} // namespace

int main(int argc, char** argv)
{
    wxInitializer toolkit(argc, argv);
    if (!toolkit.IsOk())
        return 1;
    RegisterImageHandlers();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
