/*
 * Encodes a Pixmap as PNG bytes in memory. The pixels are first copied into a packed RGBA buffer,
 * with opaque pixels given alpha 255 and all others left as zero. A table of row pointers into
 * that buffer is then handed to libpng's high-level writer, whose write callback appends each
 * chunk to a std::string. libpng reports errors by jumping back to the setjmp point, where the
 * encoder is freed and an exception is thrown.
 */
#include "png_file.h"

#include <png.h>

#include <stdexcept>
#include <vector>

namespace {

// libpng write callback: the io pointer is the std::string given to png_set_write_fn, so chunks
// are appended in the order libpng emits them.
void Append(png_structp png, png_bytep data, png_size_t length)
{
    static_cast<std::string*>(png_get_io_ptr(png))->append(reinterpret_cast<char*>(data), length);
}

// Output goes to memory, so there is nothing to flush.
void Flush(png_structp) {}

} // namespace

std::string PngFile(const Pixmap& p)
{
    // Four zeroed bytes per pixel, sized with size_t arithmetic; a 480x224 picture needs 430080
    // bytes.
    std::vector<png_byte> rgba(static_cast<std::size_t>(p.Width()) * p.Height() * 4);
    for (int y = 0; y < p.Height(); ++y)
        for (int x = 0; x < p.Width(); ++x) {
            png_byte* to = &rgba[(static_cast<std::size_t>(y) * p.Width() + x) * 4];
            if (!p.IsOpaque(x, y))
                continue; // left as zero: transparent black
            const Rgb c = p.Get(x, y);
            to[0] = c.r;
            to[1] = c.g;
            to[2] = c.b;
            to[3] = 255;
        }
    // The row pointers point into rgba, so rgba must stay alive until png_write_png has finished.
    std::vector<png_bytep> rows(p.Height());
    for (int y = 0; y < p.Height(); ++y)
        rows[y] = &rgba[static_cast<std::size_t>(y) * p.Width() * 4];

    std::string bytes;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    if (!info) {
        png_destroy_write_struct(&png, nullptr);
        throw std::runtime_error("the PNG encoder could not be started");
    }
    // libpng jumps back here on any error after this point; the encoder is destroyed before the
    // exception is thrown.
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        throw std::runtime_error("the PNG encoder failed");
    }
    png_set_write_fn(png, &bytes, Append, Flush);
    // Maximum compression with every row filter tried, fixed for every picture.
    png_set_compression_level(png, 9);
    png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_ALL_FILTERS);
    png_set_IHDR(png, info, p.Width(), p.Height(), 8, PNG_COLOR_TYPE_RGB_ALPHA, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_set_rows(png, info, rows.data());
    // The identity transform writes the RGBA rows exactly as they are laid out.
    png_write_png(png, info, PNG_TRANSFORM_IDENTITY, nullptr);
    png_destroy_write_struct(&png, &info);
    return bytes;
}
