/*
 * Encodes rows as PNG through libpng, either 8-bit RGB with a chosen zlib level and filter set or
 * RGBA with the library's defaults. Start creates the libpng structures and writes the header.
 * Each row is then packed into bytes by StoreRow, which reads only width and alpha and writes only
 * its output, so it can run on another thread; WriteStoredRow hands the packed row to libpng, and
 * Finish writes the file's end. libpng writes through OnWrite to the ByteSink; a failing Put or
 * any libpng error long-jumps back to the setjmp in the running call, which returns false.
 */
#include "render/image_encoder.h"

#include "formats/safe_file_writer.h"

#include <png.h>

#include <csetjmp>
#include <cstring>
#include <vector>

namespace {

// libpng reports errors by a long jump to the point each call below sets.
// With alpha the rows are 0xAARRGGBB and the file keeps the alpha channel.
class PngEncoder : public ImageEncoder
{
public:
    // A level or filter set of -1 keeps libpng's default.
    PngEncoder(int level, int filters, bool alpha) : level(level), filters(filters), alpha(alpha) {}
    ~PngEncoder() override
    {
        // png stays null until Start creates it; both structures are freed together.
        if (png)
            png_destroy_write_struct(&png, &info);
    }

    std::string Refusal(int width, int height) const override
    {
        // A side of 0 or one above libpng's user limits gets the generic write-failure text.
        return width > 0 && height > 0 && width <= PNG_USER_WIDTH_MAX &&
                       height <= PNG_USER_HEIGHT_MAX
                   ? std::string()
                   : FileWriteFailedText;
    }

    bool Start(ByteSink& to, int width, int height) override
    {
        sink = &to;
        // OnError is what makes every libpng error a long jump instead of the library's default
        // handling.
        png = png_create_write_struct(PNG_LIBPNG_VER_STRING, this, OnError, OnWarning);
        if (!png)
            return false;
        info = png_create_info_struct(png);
        if (!info)
            return false;
        // Set before the first libpng call that can fail; from here any error returns false.
        if (setjmp(png_jmpbuf(png)))
            return false;
        png_set_write_fn(png, this, OnWrite, OnFlush);
        png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height),
                     8, alpha ? PNG_COLOR_TYPE_RGBA : PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
                     PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
        if (level >= 0)
            png_set_compression_level(png, level);
        if (filters >= 0)
            png_set_filter(png, PNG_FILTER_TYPE_BASE, filters);
        png_write_info(png, info);
        this->width = static_cast<std::size_t>(width);
        // 3 or 4 bytes a pixel; StoredRowBytes reports this size to the caller.
        bytes.resize(this->width * (alpha ? 4 : 3));
        return true;
    }

    bool WriteRow(const uint32_t* row) override
    {
        StoreRow(row, bytes.data());
        return WriteStoredRow(bytes.data());
    }

    std::size_t StoredRowBytes() const override { return bytes.size(); }

    void StoreRow(const uint32_t* row, unsigned char* to) const override
    {
        if (alpha) {
            for (std::size_t x = 0; x < width; ++x) {
                *to++ = static_cast<unsigned char>(row[x] >> 16);
                *to++ = static_cast<unsigned char>(row[x] >> 8);
                *to++ = static_cast<unsigned char>(row[x]);
                *to++ = static_cast<unsigned char>(row[x] >> 24);
            }
            return;
        }
        // Each pixel but the last stored as four bytes, red first, the next
        // pixel overwriting the fourth.
        for (std::size_t x = 0; x + 1 < width; ++x, to += 3) {
            const uint32_t pixel = row[x];
#if __BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__
            const uint32_t rgbx = __builtin_bswap32(pixel << 8);
#else
            const uint32_t rgbx = pixel << 8;
#endif
            std::memcpy(to, &rgbx, 4);
        }
        // A width of 0 writes nothing.
        if (width > 0) {
            to[0] = static_cast<unsigned char>(row[width - 1] >> 16);
            to[1] = static_cast<unsigned char>(row[width - 1] >> 8);
            to[2] = static_cast<unsigned char>(row[width - 1]);
        }
    }

    bool WriteStoredRow(const unsigned char* stored) override
    {
        // Each call sets its own jump, since the frame of an earlier setjmp has returned.
        if (setjmp(png_jmpbuf(png)))
            return false;
        png_write_row(png, stored);
        return true;
    }

    bool Finish() override
    {
        if (setjmp(png_jmpbuf(png)))
            return false;
        png_write_end(png, nullptr);
        return true;
    }

private:
    static void OnWrite(png_structp png, png_bytep data, png_size_t size)
    {
        auto* self = static_cast<PngEncoder*>(png_get_io_ptr(png));
        // A sink failure becomes a libpng error, which jumps out of the write in progress.
        if (!self->sink->Put(data, size))
            png_error(png, "write failed");
    }
    // Nothing is held here to flush.
    static void OnFlush(png_structp) {}
    static void OnError(png_structp png, png_const_charp)
    {
        // Error handlers must not return; this leaves through the jump set by the running call.
        png_longjmp(png, 1);
    }
    // Warnings are ignored.
    static void OnWarning(png_structp, png_const_charp) {}

    int level;
    int filters;
    bool alpha;
    ByteSink* sink = nullptr;
    png_structp png = nullptr;
    png_infop info = nullptr;
    std::size_t width = 0;
    std::vector<unsigned char> bytes;
};

} // namespace

std::unique_ptr<ImageEncoder> MakePngEncoder(int level, int filters)
{
    return std::make_unique<PngEncoder>(level, filters, false);
}

std::unique_ptr<ImageEncoder> MakeRgbaPngEncoder()
{
    // -1 for both keeps libpng's default level and filters.
    return std::make_unique<PngEncoder>(-1, -1, true);
}
