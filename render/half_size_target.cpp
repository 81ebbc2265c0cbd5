/*
 * Draws maps at half size by averaging each 2 by 2 block of full-size pixels. HalfSizeSprites cuts
 * every sheet into blocks once and keeps their raw pixels in one shared array, along with
 * precomputed means, a transparency kind and a run length for each block. HalfSizeTileTarget
 * writes into a half-size PixelBuffer and remembers, for each pixel in its clip, what lies beneath
 * at full resolution: either a sprite block or a quad of its own. That lets a partly opaque block
 * be laid over those four pixels before averaging. Begin must come first; DrawTile and SetMapPixel
 * do nothing without a buffer.
 */
#include "render/half_size_target.h"

#include "render/art_catalog.h"
#include "render/sprite_pixels.h"
#include "render/sprite_source.h"

#include <algorithm>

namespace {

// Red and blue summed side by side in one word, green in another: four
// bytes cannot carry into a neighbour.
inline uint32_t QuadMean(const uint32_t* quad, bool rounded)
{
    // Each channel's sum is at most 4 * 255 = 1020, which fits in ten bits, so red (bits 16..25)
    // and blue (0..9) share a word, and green (8..17) has its own. Rounding adds 2 to each sum
    // first: red values 1, 1, 1 and 0 sum to 3, which gives 0 truncated and 1 rounded.
    const uint32_t redBlue =
        (quad[0] & 0xFF00FF) + (quad[1] & 0xFF00FF) + (quad[2] & 0xFF00FF) + (quad[3] & 0xFF00FF);
    const uint32_t green =
        (quad[0] & 0xFF00) + (quad[1] & 0xFF00) + (quad[2] & 0xFF00) + (quad[3] & 0xFF00);
    if (rounded)
        return ((redBlue + 0x20002) >> 2 & 0xFF00FF) | ((green + 0x200) >> 2 & 0xFF00);
    return (redBlue >> 2 & 0xFF00FF) | (green >> 2 & 0xFF00);
}

int FloorHalf(int v)
{
    // This rounds toward minus infinity: -3 gives -2 and -1 gives -1, where plain division would
    // give -1 and 0.
    return v >= 0 ? v / 2 : -((1 - v) / 2);
}

HalfSizeSprites::Sheet CutIntoBlocks(const SheetPixels& pixels, std::vector<uint32_t>& quads)
{
    HalfSizeSprites::Sheet sheet;
    sheet.pixelWidth = pixels.width;
    sheet.pixelHeight = pixels.height;
    sheet.blocksWide = (pixels.width + 1) / 2;
    sheet.blocksHigh = (pixels.height + 1) / 2;
    const std::size_t blocks = static_cast<std::size_t>(sheet.blocksWide) * sheet.blocksHigh;
    // The blocks of all sheets share quads; firstBlock is this sheet's start in it, counted in
    // blocks of four pixels.
    sheet.firstBlock = static_cast<uint32_t>(quads.size() / 4);
    quads.resize(quads.size() + blocks * 4);
    sheet.truncated.resize(blocks);
    sheet.rounded.resize(blocks);
    sheet.kinds.resize(blocks);
    sheet.runs.resize(blocks);
    // Pixels beyond an odd edge are transparent: nothing is drawn there.
    auto at = [&](int x, int y) {
        return x < pixels.width && y < pixels.height
                   ? pixels.argb[static_cast<std::size_t>(y) * pixels.width + x]
                   : 0u;
    };
    for (int by = 0; by < sheet.blocksHigh; ++by) {
        for (int bx = 0; bx < sheet.blocksWide; ++bx) {
            const std::size_t block = static_cast<std::size_t>(by) * sheet.blocksWide + bx;
            uint32_t* quad = quads.data() + (sheet.firstBlock + block) * 4;
            quad[0] = at(2 * bx, 2 * by);
            quad[1] = at(2 * bx + 1, 2 * by);
            quad[2] = at(2 * bx, 2 * by + 1);
            quad[3] = at(2 * bx + 1, 2 * by + 1);
            int opaque = 0;
            for (int i = 0; i < 4; ++i)
                opaque += (quad[i] >> 24) != 0;
            // Any nonzero alpha counts as opaque. The kind later decides whether a block is
            // skipped, copied as its mean, or laid over what lies beneath.
            sheet.kinds[block] = opaque == 0   ? HalfSizeSprites::Transparent
                                 : opaque == 4 ? HalfSizeSprites::Opaque
                                               : HalfSizeSprites::Mixed;
            sheet.truncated[block] = QuadMean(quad, false);
            sheet.rounded[block] = QuadMean(quad, true);
        }
        const std::size_t rowStart = static_cast<std::size_t>(by) * sheet.blocksWide;
        // Walking right to left lets each run extend its right neighbour's run: kinds Transparent,
        // Transparent, Opaque give runs 2, 1, 1. Runs stop at 255 to fit a byte, and the next
        // block then starts a new run.
        for (int bx = sheet.blocksWide - 1; bx >= 0; --bx) {
            const std::size_t block = rowStart + bx;
            const bool same = bx + 1 < sheet.blocksWide &&
                              sheet.kinds[block + 1] == sheet.kinds[block] &&
                              sheet.runs[block + 1] < 255;
            sheet.runs[block] = static_cast<uint8_t>(same ? sheet.runs[block + 1] + 1 : 1);
        }
    }
    return sheet;
}

} // namespace

HalfSizeSprites::HalfSizeSprites(const SpritePixels& sprites)
{
    sheets.reserve(SheetFamilies * Tilesets);
    // Family-major order, the layout that GetSheet indexes as family * Tilesets.
    for (int family = 0; family < SheetFamilies; ++family)
        for (int tileset = 0; tileset < Tilesets; ++tileset)
            sheets.push_back(CutIntoBlocks(sprites.GetSheet(family, tileset), quads));
}

const HalfSizeSprites::Sheet& HalfSizeSprites::GetSheet(int family, int tileset) const
{
    return sheets.at(static_cast<std::size_t>(family) * Tilesets + ArtTileset(tileset));
}

HalfSizeTileTarget::HalfSizeTileTarget(const HalfSizeSprites& sprites, HalfSizeRounding rounding)
    : sprites(sprites), rounding(rounding)
{}

void HalfSizeTileTarget::Begin(PixelBuffer& to, uint32_t background)
{
    Begin(to, 0, 0, 0, 0, background);
}

void HalfSizeTileTarget::Begin(PixelBuffer& to, int clipX, int clipY, int clipWidth, int clipHeight,
                               uint32_t background)
{
    buffer = &to;
    if (clipWidth <= 0 || clipHeight <= 0) {
        left = 0;
        top = 0;
        right = to.width;
        bottom = to.height;
    } else {
        // The clip is given in map pixels and the origin in half-size pixels. The start rounds
        // down and the end, through the + 1, rounds up, so clip x 3 with width 2 covers half-size
        // columns 1 and 2. Clamping keeps the box inside the buffer and never inverted.
        left = std::max(0, FloorHalf(clipX) - to.originX);
        top = std::max(0, FloorHalf(clipY) - to.originY);
        right = std::min(to.width, FloorHalf(clipX + clipWidth + 1) - to.originX);
        bottom = std::min(to.height, FloorHalf(clipY + clipHeight + 1) - to.originY);
        right = std::max(right, left);
        bottom = std::max(bottom, top);
    }
    // Own quad 0 is the background, without alpha. Every pixel whose beneath entry is OwnFlag
    // alone shares it until something is drawn there.
    ownQuads.assign(4, background & 0xFFFFFFu);
    beneath.assign(static_cast<std::size_t>(right - left) * (bottom - top), OwnFlag);
    for (int y = top; y < bottom; ++y) {
        uint32_t* row = to.rgb.data() + static_cast<std::size_t>(y) * to.width;
        std::fill(row + left, row + right, background & 0xFFFFFFu);
    }
}

uint32_t HalfSizeTileTarget::Mean(const uint32_t* quad) const
{
    return QuadMean(quad, rounding == HalfSizeRounding::Rounded);
}

uint32_t* HalfSizeTileTarget::OwnQuad(uint32_t& source)
{
    // A quad of the pixel's own is written in place. The shared background or a sprite block is
    // first copied into a new own quad, and source is repointed at that copy.
    if (source & OwnFlag && source != OwnFlag)
        return ownQuads.data() + static_cast<std::size_t>(source & ~OwnFlag) * 4;
    const uint32_t* from = source & OwnFlag ? ownQuads.data() : sprites.GetQuads() + source * 4;
    // The quad is copied out before inserting, because the background lies in ownQuads and insert
    // may reallocate it. For the same reason, the returned pointer holds only until the next call
    // that adds a quad.
    const uint32_t quad[4] = {from[0], from[1], from[2], from[3]};
    const std::size_t at = ownQuads.size();
    ownQuads.insert(ownQuads.end(), quad, quad + 4);
    source = OwnFlag | static_cast<uint32_t>(at / 4);
    return ownQuads.data() + at;
}

void HalfSizeTileTarget::DrawTile(int x, int y, int tileset, TileId tile)
{
    SpriteSource source;
    if (!buffer || !GetSpriteSource(tile, source))
        return;
    const HalfSizeSprites::Sheet& sheet = sprites.GetSheet(source.family, tileset);
    // x and y are map pixels; the origin is in half-size pixels, so it is doubled to match.
    int destX = x - 2 * buffer->originX;
    int destY = y + source.offsetY - 2 * buffer->originY;
    if (!ClipToSheet(source, sheet.pixelWidth, sheet.pixelHeight, destX, destY))
        return;
    // In blocks from here on: sprites and cells lie on even map pixels.
    const int blockX = source.x / 2, blockY = source.y / 2;
    const int halfX = destX / 2, halfY = destY / 2;
    const int blocksWide = (source.width + 1) / 2, blocksHigh = (source.height + 1) / 2;
    const int firstColumn = std::max(0, left - halfX);
    const int firstRow = std::max(0, top - halfY);
    const int endColumn = std::min(blocksWide, right - halfX);
    const int endRow = std::min(blocksHigh, bottom - halfY);
    if (firstColumn >= endColumn || firstRow >= endRow)
        return;
    const bool rounded = rounding == HalfSizeRounding::Rounded;
    const uint32_t* means = rounded ? sheet.rounded.data() : sheet.truncated.data();
    // Everything as local pointers stepped row by row: the pixels written
    // could otherwise alias the buffer's own fields.
    const std::size_t sheetStride = static_cast<std::size_t>(sheet.blocksWide);
    const std::size_t first = static_cast<std::size_t>(blockY + firstRow) * sheetStride + blockX;
    const uint8_t* kinds = sheet.kinds.data() + first;
    const uint8_t* runs = sheet.runs.data() + first;
    const uint32_t* rowMeans = means + first;
    const uint32_t* quads = sprites.GetQuads() + (sheet.firstBlock + first) * 4;
    const uint32_t firstBlock = sheet.firstBlock + static_cast<uint32_t>(first);
    const std::size_t bufferStride = static_cast<std::size_t>(buffer->width);
    uint32_t* to =
        buffer->rgb.data() + static_cast<std::size_t>(halfY + firstRow) * bufferStride + halfX;
    const std::size_t clipStride = static_cast<std::size_t>(right - left);
    const std::size_t at = static_cast<std::size_t>(halfY + firstRow - top) * clipStride +
                           static_cast<std::size_t>(halfX - left);
    uint32_t* below = beneath.data() + at;
    for (int row = firstRow; row < endRow; ++row, kinds += sheetStride, runs += sheetStride,
             rowMeans += sheetStride, quads += sheetStride * 4, to += bufferStride,
             below += clipStride) {
        const uint32_t rowBlock =
            firstBlock + static_cast<uint32_t>((row - firstRow) * sheetStride);
        for (int col = firstColumn; col < endColumn;) {
            // runs counts from this block rightward over the whole sheet row, which may extend
            // past the sprite, so the end is also bounded by endColumn.
            const int end = std::min(endColumn, col + runs[col]);
            switch (kinds[col]) {
            case HalfSizeSprites::Transparent:
                col = end;
                break;
            case HalfSizeSprites::Opaque:
                std::copy(rowMeans + col, rowMeans + end, to + col);
                // The block's index is recorded beneath, so that a later part-transparent block is
                // laid over these pixels and not the older ones.
                for (; col < end; ++col)
                    below[col] = rowBlock + static_cast<uint32_t>(col);
                break;
            case HalfSizeSprites::Mixed:
                for (; col < end; ++col) {
                    const uint32_t* quad = quads + col * 4;
                    // Pixels with any alpha replace what is beneath, the others keep it, and the
                    // mean is then taken again from the merged four.
                    uint32_t* mine = OwnQuad(below[col]);
                    for (int i = 0; i < 4; ++i)
                        if (quad[i] >> 24)
                            mine[i] = quad[i];
                    to[col] = QuadMean(mine, rounded);
                }
                break;
            }
        }
    }
}

void HalfSizeTileTarget::GetClipBox(int& x, int& y, int& width, int& height) const
{
    const int originX = buffer ? buffer->originX : 0;
    const int originY = buffer ? buffer->originY : 0;
    // The half-size box is doubled back to map pixels: left 1 and right 3 at origin 0 give x 2 and
    // width 4.
    x = 2 * (originX + left);
    y = 2 * (originY + top);
    width = 2 * (right - left);
    height = 2 * (bottom - top);
}

void HalfSizeTileTarget::SetMapPixel(int x, int y, uint32_t rgb)
{
    if (!buffer)
        return;
    // This finds the 2 by 2 block holding the map pixel; together with & 1 below, it works for
    // negative coordinates as well.
    const int halfX = FloorHalf(x) - buffer->originX;
    const int halfY = FloorHalf(y) - buffer->originY;
    if (halfX < left || halfX >= right || halfY < top || halfY >= bottom)
        return;
    uint32_t& source =
        beneath[static_cast<std::size_t>(halfY - top) * (right - left) + (halfX - left)];
    uint32_t* own = OwnQuad(source);
    // Quads run top-left, top-right, bottom-left, bottom-right, the order CutIntoBlocks fills them
    // in, so map pixel (5, 2) sets entry 1.
    own[(y & 1) * 2 + (x & 1)] = rgb & 0xFFFFFFu;
    // Only the output pixel's mean is recomputed; the quad stays, so a part-transparent sprite
    // drawn later still shows this pixel through its gaps.
    buffer->rgb[static_cast<std::size_t>(halfY) * buffer->width + halfX] = Mean(own);
}
