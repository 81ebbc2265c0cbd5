#pragma once

#include "render/map_painter.h"

#include <cstdint>
#include <vector>

class SpritePixels;

// How a 2 x 2 block of map pixels becomes one pixel: the mean of each
// channel, rounded down (the screenshots) or to the nearest (the view).
enum class HalfSizeRounding
{
    Truncated,
    Rounded
};

// Every sheet of a SpritePixels cut into 2 x 2 blocks: each block's four
// pixels side by side, its means and whether it is transparent, opaque or
// a mix. Sprites start on even sheet pixels, so a sprite is whole blocks.
class HalfSizeSprites
{
public:
    // Reads the sheets once; the SpritePixels need not outlive it.
    explicit HalfSizeSprites(const SpritePixels& sprites);

    enum Kind : uint8_t
    {
        Transparent,
        Opaque,
        Mixed
    };

    struct Sheet
    {
        int blocksWide = 0;
        int blocksHigh = 0;
        int pixelWidth = 0;
        int pixelHeight = 0;
        uint32_t firstBlock = 0; // where its blocks start among all the quads
        std::vector<uint32_t> truncated;
        std::vector<uint32_t> rounded;
        std::vector<uint8_t> kinds;
        // How many blocks from this one on, within its row, are of its kind (at most 255).
        std::vector<uint8_t> runs;
    };

    // A tileset outside 0..5 reads as Normal.
    const Sheet& GetSheet(int family, int tileset) const;
    // Every block of every sheet as four 0xAARRGGBB pixels, upper pair then
    // lower pair; block b of a sheet starts at (firstBlock + b) * 4.
    const uint32_t* GetQuads() const { return quads.data(); }

private:
    std::vector<Sheet> sheets; // family * 6 + tileset
    std::vector<uint32_t> quads;
};

// Composes tiles straight into a buffer at half size: each of its pixels is
// the mean of a 2 x 2 block of map pixels, exactly what composing at full
// size with PixelTileTarget and then averaging the blocks gives. The
// buffer's origin, width and height are in half-size pixels (map pixel
// (2x, 2y) is half-size pixel (x, y)); the clip box is in map pixels, widened
// to whole blocks.
//
// A block of a sprite whose four pixels are opaque covers what lies below
// whole, so its mean is known in advance; one that mixes opaque and
// transparent pixels needs the four map pixels beneath. So every composed
// pixel keeps, beside its mean, where its four map pixels come from: a
// sheet's block, or four pixels of its own (the background, or blocks that
// mixed).
class HalfSizeTileTarget : public TileTarget
{
public:
    HalfSizeTileTarget(const HalfSizeSprites& sprites, HalfSizeRounding rounding);

    // Starts a picture in `buffer`, within the clip box (width and height 0:
    // the whole buffer), and fills that part with the background. Only the
    // clip box is touched from here on. Storage is kept for the next start.
    void Begin(PixelBuffer& buffer, uint32_t background = OutsideMapColour);
    void Begin(PixelBuffer& buffer, int clipX, int clipY, int clipWidth, int clipHeight,
               uint32_t background = OutsideMapColour);

    void DrawTile(int x, int y, int tileset, TileId tile) override;
    void GetClipBox(int& x, int& y, int& width, int& height) const override;

    // Sets one map pixel over what is composed so far (a frame drawn over
    // the map); outside the clip box nothing happens.
    void SetMapPixel(int x, int y, uint32_t rgb);

private:
    uint32_t Mean(const uint32_t* quad) const;
    // The four pixels of its own that a composed pixel has, copied from
    // where they came from the first time.
    uint32_t* OwnQuad(uint32_t& source);

    const HalfSizeSprites& sprites;
    HalfSizeRounding rounding;
    PixelBuffer* buffer = nullptr;
    // The clip box in half-size buffer pixels.
    int left = 0, top = 0, right = 0, bottom = 0;
    // Per pixel of the clip box: a block of the sheets, or with OwnFlag set
    // a quad of ownQuads (quad 0 is the background).
    static constexpr uint32_t OwnFlag = 0x80000000u;
    std::vector<uint32_t> beneath;
    std::vector<uint32_t> ownQuads;
};
