// Exporting a whole map as an image: drawn in software a band at a time and
// streamed through an encoder into the file. Needs no display and no toolkit.
#include "formats/safe_file_writer.h"
#include "formats/user_prompt.h"
#include "model/editor_config.h"
#include "render/half_size_target.h"
#include "render/image_encoder.h"
#include "render/screenshot_writer.h"
#include "render/sprite_pixels.h"

#include "demo_map.h"

#include <benchmark/benchmark.h>

#include <png.h>

#include <algorithm>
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

// Counts what an encoder produces and throws it away.
class CountingSink : public ByteSink
{
public:
    bool Put(const void*, std::size_t size) override
    {
        bytes += size;
        return true;
    }
    std::size_t bytes = 0;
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

// The PNG settings on the full picture of a 255 x 255 map: zlib level
// (range 0), libpng filter set (range 1), the demo map (range 2 = 0) or its
// cells shuffled (1). Drawing is in every figure; the file size is the
// "bytes" counter. The adaptive choice of all five filters at level 6 is
// what the toolkit wrote.
void BM_PngSettings(benchmark::State& state)
{
    TheEditorConfig() = EditorConfig{};
    static const Map demo = MakeDemoMap(255, 255);
    static const Map shuffled = MakeShuffledDemoMap(255);
    const Map& map = state.range(2) ? shuffled : demo;
    CountingSink sink;
    for (auto _ : state) {
        sink.bytes = 0;
        const auto encoder =
            MakePngEncoder(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
        if (!EncodeScreenshot(map, Sprites(), 1, *encoder, sink)) {
            state.SkipWithError("not encoded");
            break;
        }
    }
    state.counters["bytes"] = static_cast<double>(sink.bytes);
}
BENCHMARK(BM_PngSettings)
    ->ArgsProduct({{1, 3, 4, 5, 6}, {PNG_FILTER_NONE, PNG_FILTER_SUB, PNG_FILTER_UP}, {0, 1}})
    ->ArgsProduct({{6}, {PNG_ALL_FILTERS}, {0, 1}})
    ->Unit(benchmark::kMillisecond);

// The half-size picture of a 255 x 255 shuffled map composed without encoding,
// a band of 128 rows at a time: drawn at full size and averaged (range 0 =
// 0), or composed straight at half size (1).
void BM_ComposeHalf(benchmark::State& state)
{
    TheEditorConfig() = EditorConfig{};
    static const Map map = MakeShuffledDemoMap(255);
    static const HalfSizeSprites halfSprites(Sprites());
    const bool straight = state.range(0) != 0;
    const int width = map.GetWidth() * 8, height = map.GetHeight() * 8, bandRows = 128;
    PixelBuffer full, half;
    HalfSizeTileTarget target(halfSprites, HalfSizeRounding::Truncated);
    uint32_t check = 0;
    for (auto _ : state) {
        for (int top = 0; top < height; top += bandRows) {
            const int rows = std::min(bandRows, height - top);
            half.Reset(0, top, width, rows);
            if (straight) {
                target.Begin(half);
                DrawMapCells(target, map);
            } else {
                full.Reset(0, 2 * top, 2 * width, 2 * rows, OutsideMapColour);
                PixelTileTarget fullTarget(full, Sprites());
                DrawMapCells(fullTarget, map);
                for (int y = 0; y < rows; ++y)
                    for (int x = 0; x < width; ++x) {
                        const uint32_t* upper = &full.rgb[(2 * y) * full.width + 2 * x];
                        const uint32_t* lower = upper + full.width;
                        uint32_t mean = 0;
                        for (const int shift : {0, 8, 16})
                            mean |= (((upper[0] >> shift & 0xFF) + (upper[1] >> shift & 0xFF) +
                                      (lower[0] >> shift & 0xFF) + (lower[1] >> shift & 0xFF)) /
                                     4)
                                    << shift;
                        half.rgb[y * width + x] = mean;
                    }
            }
            check ^= half.rgb[half.rgb.size() / 2];
        }
    }
    benchmark::DoNotOptimize(check);
    state.counters["pixels"] = 1.0 * width * height;
}
BENCHMARK(BM_ComposeHalf)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// A 2000 x 2000-cell map (32000 x 32000 pixels), once: memory stays one band
// whatever the size. Run it alone and read the peak with /usr/bin/time -v.
BENCHMARK(BM_ExportPng)->Arg(2000)->Unit(benchmark::kSecond)->Iterations(1);

} // namespace

BENCHMARK_MAIN();
