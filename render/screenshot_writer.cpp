#include "render/screenshot_writer.h"

#include "formats/safe_file_writer.h"
#include "formats/user_prompt.h"
#include "model/cell_size.h"
#include "model/map.h"
#include "render/half_size_target.h"
#include "render/image_encoder.h"
#include "render/map_painter.h"

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <future>
#include <memory>
#include <sys/stat.h>
#include <system_error>
#include <utility>
#include <vector>

namespace {

// The map is drawn a band of rows at a time, two bands at once (one being
// drawn, one being encoded): a few MiB of pixels at most.
constexpr int64_t BandBudget = 2 << 20;
constexpr int MaxBandRows = 256;
// A cell's side in a picture at half size.
constexpr int HalfCell = CellSize / 2;

bool FolderExists(const std::string& fileName)
{
    const std::size_t slash = fileName.find_last_of('/');
    const std::string folder =
        slash == std::string::npos ? "." : (slash == 0 ? "/" : fileName.substr(0, slash));
    struct stat info;
    return stat(folder.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

// Rows of the picture at its written size, made on demand from the map
// drawn at full size, or straight at half size.
class PictureRows
{
public:
    PictureRows(const Map& map, const SpritePixels& sprites, const HalfSizeSprites* halfSprites,
                int width, int height, const PictureOverlay& overlay)
        : map(map), sprites(sprites), overlay(overlay), fullWidth(map.GetWidth() * CellSize),
          fullHeight(map.GetHeight() * CellSize), width(width)
    {
        if (width == fullWidth && height == fullHeight)
            mode = Mode::Same;
        else if (fullWidth % width == 0 && fullHeight % height == 0)
            mode = Mode::Average;
        else
            mode = Mode::Nearest;
        xFactor = fullWidth / width;
        yFactor = fullHeight / height;
        xStep = (static_cast<uint64_t>(fullWidth) << 16) / static_cast<uint64_t>(width);
        yStep = (static_cast<uint64_t>(fullHeight) << 16) / static_cast<uint64_t>(height);
        if (mode == Mode::Average && xFactor == 2 && yFactor == 2 && halfSprites) {
            mode = Mode::Half;
            halfTarget =
                std::make_unique<HalfSizeTileTarget>(*halfSprites, HalfSizeRounding::Truncated);
        }
        // Rows per band: as many as the budget allows for the full-size
        // pixels each written row needs.
        const int64_t fullRowsPerRow = mode == Mode::Average ? yFactor : 1;
        int64_t perRow = int64_t{fullWidth} * 4 * fullRowsPerRow;
        // At half size: the pixels and their sources, 8 bytes, and 16 more
        // for each pixel whose blocks mix, counted as every other one.
        if (mode == Mode::Half)
            perRow = int64_t{width} * 16;
        bandRows = static_cast<int>(std::clamp<int64_t>(BandBudget / perRow, 1, MaxBandRows));
        if (mode == Mode::Same)
            bandRows = std::max(CellSize, bandRows / CellSize * CellSize);
        else if (mode == Mode::Half)
            bandRows = std::max(CellSize, bandRows / HalfCell * HalfCell); // whole cells, two at least
    }

    int BandRows() const { return bandRows; }

    // Rows first..first+count-1, width pixels each; valid until the next call.
    const uint32_t* Make(int first, int count)
    {
        if (mode == Mode::Same) {
            Draw(first, count);
            return band.rgb.data();
        }
        if (mode == Mode::Half)
            return DrawHalf(first, count);
        pixels.resize(static_cast<std::size_t>(width) * count);
        if (mode == Mode::Average) {
            Draw(first * yFactor, count * yFactor);
            Average(count);
            return pixels.data();
        }
        for (int row = 0; row < count; ++row) {
            const auto y = static_cast<int>((static_cast<uint64_t>(first + row) * yStep) >> 16);
            Draw(y, 1);
            uint32_t* to = pixels.data() + static_cast<std::size_t>(row) * width;
            uint64_t x = 0;
            for (int i = 0; i < width; ++i, x += xStep)
                to[i] = band.rgb[static_cast<std::size_t>(x >> 16)];
        }
        return pixels.data();
    }

private:
    enum class Mode
    {
        Same,
        Half,
        Average,
        Nearest
    };

    void Draw(int top, int rows)
    {
        band.Reset(0, top, fullWidth, rows, OutsideMapColour);
        PixelTileTarget target(band, sprites);
        DrawMapCells(target, map);
        if (overlay)
            overlay(band, CellSize);
    }

    // Each written pixel is the truncated mean of its block of the band.
    void Average(int count)
    {
        const uint32_t blockSize = static_cast<uint32_t>(xFactor * yFactor);
        for (int row = 0; row < count; ++row) {
            for (int x = 0; x < width; ++x) {
                uint32_t red = 0, green = 0, blue = 0;
                for (int dy = 0; dy < yFactor; ++dy) {
                    const uint32_t* from =
                        band.rgb.data() + static_cast<std::size_t>(row * yFactor + dy) * fullWidth +
                        static_cast<std::size_t>(x) * xFactor;
                    for (int dx = 0; dx < xFactor; ++dx) {
                        red += from[dx] >> 16 & 0xFF;
                        green += from[dx] >> 8 & 0xFF;
                        blue += from[dx] & 0xFF;
                    }
                }
                pixels[static_cast<std::size_t>(row) * width + x] =
                    (red / blockSize) << 16 | (green / blockSize) << 8 | blue / blockSize;
            }
        }
    }

    // Each written pixel is the truncated mean of its 2 x 2 block, composed
    // without drawing the map at full size.
    const uint32_t* DrawHalf(int first, int count)
    {
        // The target fills the band itself.
        band.Resize(0, first, width, count);
        halfTarget->Begin(band);
        DrawMapCells(*halfTarget, map);
        if (overlay)
            overlay(band, HalfCell);
        return band.rgb.data();
    }

    const Map& map;
    const SpritePixels& sprites;
    const PictureOverlay& overlay;
    int fullWidth, fullHeight, width;
    Mode mode = Mode::Same;
    int xFactor = 1, yFactor = 1;
    uint64_t xStep = 0, yStep = 0;
    int bandRows = 1;
    PixelBuffer band;
    std::vector<uint32_t> pixels;
    std::unique_ptr<HalfSizeTileTarget> halfTarget;
};

// Hands every band to `use`, bottom band first when the rows go bottom up.
// The two sets of rows take turns: while `use` has one band, the next is
// drawn on a second thread and handed to `ready` there.
template <typename Ready, typename Use>
bool ForEachBand(PictureRows (&rows)[2], int height, bool bottomUp, Ready ready, Use use)
{
    const int bandRows = rows[0].BandRows();
    const int bands = (height + bandRows - 1) / bandRows;
    auto make = [&rows, &ready, bandRows, height, bottomUp](int band) {
        const int first = bottomUp ? std::max(0, height - (band + 1) * bandRows) : band * bandRows;
        const int count =
            bottomUp ? height - band * bandRows - first : std::min(bandRows, height - first);
        const uint32_t* pixels = rows[band % 2].Make(first, count);
        ready(band % 2, pixels, count);
        return std::make_pair(pixels, count);
    };
    std::pair<const uint32_t*, int> made = make(0);
    for (int band = 0; band < bands; ++band) {
        std::future<std::pair<const uint32_t*, int>> next;
        if (band + 1 < bands) {
            try {
                next = std::async(std::launch::async, make, band + 1);
            } catch (const std::system_error&) {
                // No thread to be had: the band is drawn in turn below.
            }
        }
        if (!use(band % 2, made.first, made.second))
            return false; // once the band being drawn is done
        if (next.valid())
            made = next.get();
        else if (band + 1 < bands)
            made = make(band + 1);
    }
    return true;
}

// Draws the whole map at width by height pixels and hands the rows to the encoder.
bool EncodePicture(const Map& map, const SpritePixels& sprites, int width, int height,
                   ImageEncoder& encoder, ByteSink& sink, const PictureProgress& progress = {},
                   const PictureOverlay& overlay = {})
{
    if (width <= 0 || height <= 0)
        return false;
    // Sheets cut into blocks, for pictures at half size only.
    std::unique_ptr<HalfSizeSprites> halfSprites;
    if (int64_t{width} * 2 == int64_t{map.GetWidth()} * CellSize &&
        int64_t{height} * 2 == int64_t{map.GetHeight()} * CellSize)
        halfSprites = std::make_unique<HalfSizeSprites>(sprites);
    PictureRows rows[2] = {{map, sprites, halfSprites.get(), width, height, overlay},
                           {map, sprites, halfSprites.get(), width, height, overlay}};
    auto nothing = [](int, const uint32_t*, int) {};
    const int64_t total = int64_t{height} * (encoder.NeedsSurvey() ? 2 : 1);
    int64_t done = 0;
    auto advance = [&](int count) {
        done += count;
        return !progress || progress(done, total);
    };
    if (encoder.NeedsSurvey()) {
        const bool surveyed =
            ForEachBand(rows, height, false, nothing, [&](int, const uint32_t* pixels, int count) {
                for (int row = 0; row < count; ++row)
                    encoder.Survey(pixels + static_cast<std::size_t>(row) * width, width);
                return advance(count);
            });
        if (!surveyed)
            return false;
    }
    if (!encoder.Start(sink, width, height))
        return false;
    // Rows the encoder stores as bytes of its own are stored on the drawing
    // thread.
    const std::size_t storedBytes = encoder.StoredRowBytes();
    std::vector<unsigned char> stored[2];
    auto store = [&](int slot, const uint32_t* pixels, int count) {
        if (storedBytes == 0)
            return;
        stored[slot].resize(storedBytes * count);
        for (int row = 0; row < count; ++row)
            encoder.StoreRow(pixels + static_cast<std::size_t>(row) * width,
                             stored[slot].data() + storedBytes * row);
    };
    const bool bottomUp = encoder.BottomUp();
    auto write = [&](int slot, const uint32_t* pixels, int count) {
        for (int i = 0; i < count; ++i) {
            const std::size_t row = static_cast<std::size_t>(bottomUp ? count - 1 - i : i);
            if (storedBytes ? !encoder.WriteStoredRow(stored[slot].data() + storedBytes * row)
                            : !encoder.WriteRow(pixels + row * width))
                return false;
        }
        return advance(count);
    };
    return ForEachBand(rows, height, bottomUp, store, write) && encoder.Finish();
}

// Writes the picture through the safe writer; false after showing the failure.
bool WritePicture(const std::string& fileName, const Map& map, const SpritePixels& sprites,
                  int width, int height, const std::unique_ptr<ImageEncoder>& encoder,
                  UserPrompt& prompt, SafeFileWriter& writer, const PictureProgress& progress = {},
                  bool* cancelled = nullptr, const PictureOverlay& overlay = {})
{
    // A folder that is not there is found before anything is drawn.
    if (fileName.empty() || !FolderExists(fileName)) {
        prompt.ShowFileError(FileOpenFailedText, fileName, std::generic_category().message(ENOENT));
        return false;
    }
    const std::string refusal = encoder->Refusal(width, height);
    if (!refusal.empty()) {
        prompt.ShowError(refusal);
        return false;
    }
    bool stopped = false;
    const PictureProgress told = [&](int64_t done, int64_t total) {
        stopped = progress && !progress(done, total);
        return !stopped;
    };
    const ContentProducer produce = [&](ByteSink& sink) {
        return EncodePicture(map, sprites, width, height, *encoder, sink, told, overlay);
    };
    if (!progress)
        return WriteShowingFailure(writer, fileName, produce, prompt);
    // A cancelled picture fails the save, which removes the temporary file;
    // only a real failure is shown.
    const SafeFileWriter::Result result = writer.Write(fileName, produce);
    if (cancelled)
        *cancelled = stopped;
    if (result == SafeFileWriter::Result::Written)
        return true;
    if (!stopped)
        prompt.ShowError(result == SafeFileWriter::Result::CannotOpen ? FileOpenFailedText
                                                                      : FileWriteFailedText);
    return false;
}

} // namespace

void ScreenshotSize(const Map& map, int scale, int& width, int& height)
{
    const int64_t fullWidth = int64_t{map.GetWidth()} * CellSize;
    const int64_t fullHeight = int64_t{map.GetHeight()} * CellSize;
    int64_t w = fullWidth, h = fullHeight;
    if (scale > 1) {
        w = fullWidth / scale;
        h = fullHeight / scale;
    } else if (scale == -1 && fullWidth > 0 && fullHeight > 0) {
        if (fullHeight * 255 < fullWidth * 127) {
            w = 255;
            h = std::max<int64_t>(fullHeight * 255 / fullWidth, 1);
        } else {
            w = std::max<int64_t>(fullWidth * 127 / fullHeight, 1);
            h = 127;
        }
    }
    width = static_cast<int>(std::clamp<int64_t>(w, 0, INT32_MAX));
    height = static_cast<int>(std::clamp<int64_t>(h, 0, INT32_MAX));
}

bool EncodeScreenshot(const Map& map, const SpritePixels& sprites, int scale, ImageEncoder& encoder,
                      ByteSink& sink)
{
    int width = 0, height = 0;
    ScreenshotSize(map, scale, width, height);
    return EncodePicture(map, sprites, width, height, encoder, sink);
}

bool WriteScreenshot(const std::string& fileName, const Map& map, const SpritePixels& sprites,
                     int scale, UserPrompt& prompt)
{
    SafeFileWriter writer;
    return WriteScreenshot(fileName, map, sprites, scale, prompt, writer);
}

bool WriteScreenshot(const std::string& fileName, const Map& map, const SpritePixels& sprites,
                     int scale, UserPrompt& prompt, SafeFileWriter& writer)
{
    int width = 0, height = 0;
    ScreenshotSize(map, scale, width, height);
    return WritePicture(fileName, map, sprites, width, height,
                        MakeImageEncoder(ImageKindOfFileName(fileName)), prompt, writer);
}

bool WriteScreenshot(const std::string& fileName, const Map& map, const SpritePixels& sprites,
                     int scale, UserPrompt& prompt, SafeFileWriter& writer,
                     const PictureOverlay& overlay)
{
    int width = 0, height = 0;
    ScreenshotSize(map, scale, width, height);
    return WritePicture(fileName, map, sprites, width, height,
                        MakeImageEncoder(ImageKindOfFileName(fileName)), prompt, writer, {},
                        nullptr, overlay);
}

bool WriteScreenshot(const std::string& fileName, const Map& map, const SpritePixels& sprites,
                     int scale, UserPrompt& prompt, SafeFileWriter& writer,
                     const PictureProgress& progress, bool& cancelled)
{
    cancelled = false;
    int width = 0, height = 0;
    ScreenshotSize(map, scale, width, height);
    return WritePicture(fileName, map, sprites, width, height,
                        MakeImageEncoder(ImageKindOfFileName(fileName)), prompt, writer, progress,
                        &cancelled);
}

bool WriteThumbnail(const std::string& fileName, const Map& map, const SpritePixels& sprites,
                    int maxSide, UserPrompt& prompt)
{
    SafeFileWriter writer;
    return WriteThumbnail(fileName, map, sprites, maxSide, prompt, writer);
}

bool WriteThumbnail(const std::string& fileName, const Map& map, const SpritePixels& sprites,
                    int maxSide, UserPrompt& prompt, SafeFileWriter& writer)
{
    const int64_t fullWidth = int64_t{map.GetWidth()} * CellSize;
    const int64_t fullHeight = int64_t{map.GetHeight()} * CellSize;
    const int64_t longer = std::max(fullWidth, fullHeight);
    int64_t width = fullWidth, height = fullHeight;
    if (maxSide > 0 && longer > maxSide) {
        width = std::max<int64_t>(1, fullWidth * maxSide / longer);
        height = std::max<int64_t>(1, fullHeight * maxSide / longer);
    }
    return WritePicture(fileName, map, sprites, static_cast<int>(width), static_cast<int>(height),
                        MakeImageEncoder(ImageKind::Png), prompt, writer);
}
