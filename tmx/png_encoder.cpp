/*
 * Turns a buffer of 0xAARRGGBB pixels into the bytes of an 8-bit RGBA PNG held in a std::string,
 * using libpng. EncodePng checks the size, sets up a one-row scratch buffer and libpng's write and
 * info structures, and points libpng's output at the string through AppendToString. Encode then
 * does every libpng call under setjmp. The structures are destroyed whether or not encoding
 * succeeds, and any failure is thrown as std::runtime_error.
 */
#include "tmx/png_encoder.h"

#include <png.h>

#include <stdexcept>

namespace {

void AppendToString(png_structp png, png_bytep data, png_size_t length)
{
    // The I/O pointer is the output string that EncodePng registered with png_set_write_fn.
    auto* out = static_cast<std::string*>(png_get_io_ptr(png));
    out->append(reinterpret_cast<const char*>(data), length);
}

// Bytes go straight into the string, so there is nothing buffered to flush.
void FlushNothing(png_structp) {}

// The encoder reports errors by longjmp back here; every C++ object lives in
// the caller, so the jump skips no destructor.
bool Encode(png_structp png, png_infop info, int width, int height, const uint32_t* argb,
            png_byte* row)
{
    // Non-zero only when libpng jumps back here on an error.
    if (setjmp(png_jmpbuf(png)))
        return false;
    png_set_IHDR(png, info, width, height, 8, PNG_COLOR_TYPE_RGBA, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    for (int y = 0; y < height; ++y) {
        const uint32_t* from = argb + static_cast<std::size_t>(y) * width;
        for (int x = 0; x < width; ++x) {
            const uint32_t pixel = from[x];
            // Reorders ARGB into RGBA: 0x80FF2010 becomes the bytes FF 20 10 80.
            row[4 * x] = static_cast<png_byte>(pixel >> 16);
            row[4 * x + 1] = static_cast<png_byte>(pixel >> 8);
            row[4 * x + 2] = static_cast<png_byte>(pixel);
            row[4 * x + 3] = static_cast<png_byte>(pixel >> 24);
        }
        png_write_row(png, row);
    }
    png_write_end(png, nullptr);
    return true;
}

} // namespace

std::string EncodePng(int width, int height, const std::vector<uint32_t>& argb)
{
    // The buffer must hold exactly width * height pixels: width 3 and height 2 need 6.
    if (width <= 0 || height <= 0 ||
        argb.size() != static_cast<std::size_t>(width) * static_cast<std::size_t>(height))
        throw std::runtime_error("no pixels to encode");
    std::string out;
    // One row at 4 bytes a pixel, refilled for each row.
    std::vector<png_byte> row(static_cast<std::size_t>(width) * 4);
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    // If either structure cannot be made, encoding is skipped and encoded stays false.
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    bool encoded = false;
    if (info) {
        png_set_write_fn(png, &out, AppendToString, FlushNothing);
        encoded = Encode(png, info, width, height, argb.data(), row.data());
    }
    // Runs on success and on failure alike, before any exception is thrown.
    png_destroy_write_struct(&png, &info);
    if (!encoded)
        throw std::runtime_error("the PNG encoder failed");
    return out;
}
