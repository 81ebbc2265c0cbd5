#pragma once

#include "model/translatable_text.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

class ByteSink;

// Turns a picture handed over one row at a time into the bytes of an image
// file, writing them out as it goes: memory stays one row plus the encoder's
// own state whatever the picture's size. Rows are 0x00RRGGBB pixels.
class ImageEncoder
{
public:
    virtual ~ImageEncoder() = default;

    // The message for a picture this kind cannot hold, or an empty text.
    virtual std::string Refusal(int width, int height) const = 0;
    // Whether the rows come bottom first (the Windows kinds).
    virtual bool BottomUp() const { return false; }
    // Whether the encoder must see every pixel before it starts (a colour
    // table at the head of the file); the rows then come twice.
    virtual bool NeedsSurvey() const { return false; }
    virtual void Survey(const uint32_t* /*row*/, int /*width*/) {}

    virtual bool Start(ByteSink& sink, int width, int height) = 0;
    virtual bool WriteRow(const uint32_t* row) = 0;
    virtual bool Finish() = 0;

    // An encoder that turns each row into bytes of its own before encoding
    // it may let that part run elsewhere (beside the encoding of the rows
    // before): after Start, StoredRowBytes is the size of a stored row (0
    // when it does not), StoreRow makes one and may run on another thread,
    // and WriteStoredRow then takes the place of WriteRow.
    virtual std::size_t StoredRowBytes() const { return 0; }
    virtual void StoreRow(const uint32_t* /*row*/, unsigned char* /*bytes*/) const {}
    virtual bool WriteStoredRow(const unsigned char* /*bytes*/) { return false; }
};

enum class ImageKind
{
    Png,
    Bmp,
    Jpeg,
    Xpm,
    Ico
};

// The kind a file name asks for by its extension, case ignored: bmp, jpg,
// xpm, ico; PNG for anything else.
ImageKind ImageKindOfFileName(const std::string& fileName);

// The settings the screenshots use for each kind.
std::unique_ptr<ImageEncoder> MakeImageEncoder(ImageKind kind);

// PNG with a chosen zlib level (0..9) and libpng filter set (PNG_FILTER_*),
// for measuring the choice.
std::unique_ptr<ImageEncoder> MakePngEncoder(int level, int filters);
// PNG with an alpha channel at libpng's default settings: the rows are
// 0xAARRGGBB pixels.
std::unique_ptr<ImageEncoder> MakeRgbaPngEncoder();
std::unique_ptr<ImageEncoder> MakeJpegEncoder();
std::unique_ptr<ImageEncoder> MakeBmpEncoder();
std::unique_ptr<ImageEncoder> MakeXpmEncoder();
std::unique_ptr<ImageEncoder> MakeIcoEncoder();

// What the writers say about a picture too large for their kind.
constexpr const char* IconTooLargeText =
    N_("The picture is too large for an icon: an icon holds at most 256 by 256 pixels.");
