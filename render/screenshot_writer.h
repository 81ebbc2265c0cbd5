#pragma once

#include <cstdint>
#include <functional>
#include <string>

class ByteSink;
class ImageEncoder;
class Map;
class SafeFileWriter;
class SpritePixels;
class UserPrompt;
struct PixelBuffer;

// The size of the picture for a scale code: 1 for full size, above 1 to
// divide each side by it (in whole pixels; a side may come to 0), -1 for a
// miniature fitted into 255 by 127 pixels (each side at least one pixel).
void ScreenshotSize(const Map& map, int scale, int& width, int& height);

// Draws the whole map as the map view draws its cells, at the scale code's
// size, and hands the rows to the encoder, which writes into the sink. The
// map is drawn a band at a time and scaled as each band is drawn (the next
// band on a second thread while the rows of the last are encoded), so memory
// stays two bands whatever the map's size; half size is composed straight at
// its own size. Scaled pictures have the pixels the toolkit's normal-quality
// scaling gives: the average of each block where the sides divide evenly, the
// nearest pixel otherwise.
bool EncodeScreenshot(const Map& map, const SpritePixels& sprites, int scale, ImageEncoder& encoder,
                      ByteSink& sink);

// Told after each band of rows how many of the picture's rows are done out of
// how many in all (a picture whose kind needs a survey counts its rows twice);
// returning false cancels the picture.
using PictureProgress = std::function<bool(int64_t done, int64_t total)>;

// Laid over each band of the map's picture as soon as it is drawn, before it
// is scaled: told the band (in the map's pixels at the size it is drawn) and
// the pixels a cell has there (16, or 8 for a picture drawn at half size).
// Called for two bands at once, from two threads.
using PictureOverlay = std::function<void(PixelBuffer& band, int cellPixels)>;

// Writes the picture into an image file through the safe writer, so a
// failure leaves an existing file as it was. The extension picks the kind,
// case ignored: bmp, jpg, xpm, ico, PNG for anything else. Returns false
// after showing the failure.
bool WriteScreenshot(const std::string& fileName, const Map& map, const SpritePixels& sprites,
                     int scale, UserPrompt& prompt);
bool WriteScreenshot(const std::string& fileName, const Map& map, const SpritePixels& sprites,
                     int scale, UserPrompt& prompt, SafeFileWriter& writer);
// The same with an overlay over the map's picture.
bool WriteScreenshot(const std::string& fileName, const Map& map, const SpritePixels& sprites,
                     int scale, UserPrompt& prompt, SafeFileWriter& writer,
                     const PictureOverlay& overlay);
// The same, telling `progress` how far it is. A cancelled picture leaves an
// existing file as it was and no temporary file, shows nothing and returns
// false with `cancelled` set.
bool WriteScreenshot(const std::string& fileName, const Map& map, const SpritePixels& sprites,
                     int scale, UserPrompt& prompt, SafeFileWriter& writer,
                     const PictureProgress& progress, bool& cancelled);

// Writes the whole map as a PNG file whatever the name, scaled down as the miniature is so that
// its longer side is at most maxSide pixels; a smaller map keeps its full size. For file
// managers' thumbnails.
bool WriteThumbnail(const std::string& fileName, const Map& map, const SpritePixels& sprites,
                    int maxSide, UserPrompt& prompt);
bool WriteThumbnail(const std::string& fileName, const Map& map, const SpritePixels& sprites,
                    int maxSide, UserPrompt& prompt, SafeFileWriter& writer);
