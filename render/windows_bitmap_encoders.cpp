/*
 * Writes pictures as 24-bit Windows bitmaps and single-picture icons through ImageEncoder. Both
 * report BottomUp, so rows arrive last first. Start writes or gathers the headers, and WriteRow
 * adds each row as blue, green, red bytes padded to four bytes. The bitmap puts each piece into
 * the sink as it goes, while the icon keeps the whole file in memory and puts it, with a zeroed
 * mask, in Finish. Start must come first, since the other calls use the sink and width it stores.
 */
#include "render/image_encoder.h"

#include "formats/safe_file_writer.h"

#include <cstdint>
#include <vector>

namespace {

// Low byte first, as both formats store their numbers.
void PutLittle16(std::vector<unsigned char>& to, uint32_t value)
{
    to.push_back(static_cast<unsigned char>(value));
    to.push_back(static_cast<unsigned char>(value >> 8));
}

void PutLittle32(std::vector<unsigned char>& to, uint32_t value)
{
    PutLittle16(to, value & 0xFFFF);
    PutLittle16(to, value >> 16);
}

std::size_t PaddedRowBytes(int width, int bitsPerPixel)
{
    // Rounds a row's bits up to whole 32-bit words: width 5 at 24 bits is 120 bits, four words, 16
    // bytes; at 1 bit it is 4 bytes.
    return (static_cast<std::size_t>(width) * bitsPerPixel + 31) / 32 * 4;
}

// The header of a 24-bit uncompressed device-independent bitmap; an icon's
// counts the AND mask below the pixels in its height.
void PutInfoHeader(std::vector<unsigned char>& to, int width, int height, bool icon)
{
    // 72 dots per inch, in dots per metre as the toolkit rounds them.
    constexpr uint32_t DotsPerMetre = 2800;
    const std::size_t pixelBytes = PaddedRowBytes(width, 24) * height;
    PutLittle32(to, 40);
    PutLittle32(to, static_cast<uint32_t>(width));
    // An icon's height counts the pixel rows and then the mask rows, hence twice the picture's
    // height.
    PutLittle32(to, static_cast<uint32_t>(icon ? 2 * height : height));
    PutLittle16(to, 1);  // planes
    PutLittle16(to, 24); // bits per pixel
    PutLittle32(to, 0);  // no compression
    // An icon's image size takes in the one-bit mask that follows the pixels.
    PutLittle32(to, static_cast<uint32_t>(icon ? pixelBytes + PaddedRowBytes(width, 1) * height
                                               : pixelBytes));
    // Icons leave the resolution at 0.
    PutLittle32(to, icon ? 0 : DotsPerMetre);
    PutLittle32(to, icon ? 0 : DotsPerMetre);
    PutLittle32(to, 0); // colours used
    PutLittle32(to, 0); // important colours
}

void PutRow(std::vector<unsigned char>& to, const uint32_t* row, int width)
{
    const std::size_t start = to.size();
    for (int x = 0; x < width; ++x) {
        // Taking the bytes of 0x00RRGGBB low to high gives the blue, green, red order the format
        // wants.
        to.push_back(static_cast<unsigned char>(row[x]));
        to.push_back(static_cast<unsigned char>(row[x] >> 8));
        to.push_back(static_cast<unsigned char>(row[x] >> 16));
    }
    // Pads the row with zeros up to its four-byte multiple.
    to.resize(start + PaddedRowBytes(width, 24), 0);
}

// A Windows bitmap, 24 bits a pixel, rows bottom first.
class BmpEncoder : public ImageEncoder
{
public:
    std::string Refusal(int width, int height) const override
    {
        // Sizes are 32-bit fields.
        const uint64_t fileBytes = 54 + uint64_t{PaddedRowBytes(width, 24)} * uint64_t(height);
        // 54 is the 14-byte file header plus the 40-byte info header; each size must fit the
        // 32-bit size field.
        return width > 0 && height > 0 && fileBytes <= UINT32_MAX ? std::string()
                                                                  : FileWriteFailedText;
    }
    bool BottomUp() const override { return true; }

    bool Start(ByteSink& to, int w, int height) override
    {
        sink = &to;
        width = w;
        // Fits 32 bits for any size that Refusal accepts.
        const uint32_t fileBytes = static_cast<uint32_t>(54 + PaddedRowBytes(width, 24) *
                                                                  static_cast<std::size_t>(height));
        bytes.clear();
        bytes.push_back('B');
        bytes.push_back('M');
        PutLittle32(bytes, fileBytes);
        // Two reserved zero fields, then the offset of the pixels, straight after the 54 header
        // bytes.
        PutLittle32(bytes, 0);
        PutLittle32(bytes, 54);
        PutInfoHeader(bytes, width, height, false);
        return sink->Put(bytes.data(), bytes.size());
    }

    bool WriteRow(const uint32_t* row) override
    {
        bytes.clear();
        PutRow(bytes, row, width);
        return sink->Put(bytes.data(), bytes.size());
    }

    bool Finish() override { return true; }

private:
    ByteSink* sink = nullptr;
    int width = 0;
    std::vector<unsigned char> bytes;
};

// A one-picture icon, 24 bits a pixel with an all-opaque mask. Icons are
// small, so the whole file is gathered before it is written.
class IcoEncoder : public ImageEncoder
{
public:
    static constexpr int MaxSide = 256;

    std::string Refusal(int width, int height) const override
    {
        if (width <= 0 || height <= 0)
            return FileWriteFailedText;
        // Each side must fit the directory's single size byte.
        return width <= MaxSide && height <= MaxSide ? std::string() : IconTooLargeText;
    }
    bool BottomUp() const override { return true; }

    bool Start(ByteSink& to, int w, int h) override
    {
        sink = &to;
        width = w;
        height = h;
        const std::size_t imageBytes =
            40 + (PaddedRowBytes(width, 24) + PaddedRowBytes(width, 1)) * height;
        bytes.clear();
        PutLittle16(bytes, 0);                                        // reserved
        PutLittle16(bytes, 1);                                        // an icon
        PutLittle16(bytes, 1);                                        // one picture
        // For example, a side of 256 gives 256 % 256 = 0.
        bytes.push_back(static_cast<unsigned char>(width % MaxSide)); // 0 stands for 256
        bytes.push_back(static_cast<unsigned char>(height % MaxSide));
        bytes.push_back(0);    // no palette
        bytes.push_back(0);    // reserved
        PutLittle16(bytes, 1); // planes
        PutLittle16(bytes, 24);
        PutLittle32(bytes, static_cast<uint32_t>(imageBytes));
        // 22 is the 6-byte directory header plus its one 16-byte entry.
        PutLittle32(bytes, 22); // where the picture starts
        PutInfoHeader(bytes, width, height, true);
        // Nothing reaches the sink yet; the header waits in the buffer with the rows.
        return true;
    }

    bool WriteRow(const uint32_t* row) override
    {
        PutRow(bytes, row, width);
        return true;
    }

    bool Finish() override
    {
        // A mask of all zero bits leaves every pixel opaque.
        bytes.resize(bytes.size() + PaddedRowBytes(width, 1) * height, 0);
        return sink->Put(bytes.data(), bytes.size());
    }

private:
    ByteSink* sink = nullptr;
    int width = 0, height = 0;
    std::vector<unsigned char> bytes;
};

} // namespace

std::unique_ptr<ImageEncoder> MakeBmpEncoder()
{
    return std::make_unique<BmpEncoder>();
}

std::unique_ptr<ImageEncoder> MakeIcoEncoder()
{
    return std::make_unique<IcoEncoder>();
}
