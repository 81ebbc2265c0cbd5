#pragma once

#include "model/map.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <new>
#include <optional>
#include <utility>
#include <vector>

// One cell of a map part as the clipboard carries it.
struct MapPartCell
{
    int terrain;
    int display;
    int unit;
};

// Leaves the cells that resize() adds uninitialised: a block being read
// writes every one of them, and zeroing a whole map's cells first doubles
// the work.
template <typename T> struct UninitialisedCells : std::allocator<T>
{
    template <typename U> struct rebind
    {
        using other = UninitialisedCells<U>;
    };
    UninitialisedCells() = default;
    template <typename U> UninitialisedCells(const UninitialisedCells<U>&) {}
    template <typename U> void construct(U* at) { ::new (static_cast<void*>(at)) U; }
    template <typename U, typename... Args> void construct(U* at, Args&&... args)
    {
        ::new (static_cast<void*>(at)) U(std::forward<Args>(args)...);
    }
};

// A map part to paste: width x height cells.
struct MapPart
{
    int width = 0;
    int height = 0;
    // The cells given one by one, column by column: cell (x, y) at
    // x * height + y.
    std::vector<MapPartCell, UninitialisedCells<MapPartCell>> cells;
    // Or, in place of cells, a map whose terrain, display and unit layers
    // hold them (its texts and tileset are not the part's): a block read
    // back, or the map this editor copied, its layers shared, which reads as
    // its block would without a whole map's block in between.
    std::optional<Map> kept;
};

// The part that reads as the block of buffer would (see MapPart::kept).
MapPart KeptMapPart(const Map& buffer);

// The bytes of a clipboard block; the encoder writes every one, so they are
// not zeroed first.
using MapPartBlock = std::vector<unsigned char, UninitialisedCells<unsigned char>>;

// The clipboard block of a map part: width and height, then for each cell
// (columns first) its terrain, display and unit ids, all little-endian 32-bit,
// then 10000 bytes of zeros.
MapPartBlock EncodeMapPart(const Map& buffer);
// The size of buffer's block, and the block written into `to`, which holds
// that many bytes.
std::size_t MapPartBlockSize(const Map& buffer);
void EncodeMapPartInto(const Map& buffer, unsigned char* to);

// Reads a block into part.kept (whole blocks of layer columns that repeat
// share storage). Refuses (false), leaving part as it was, one whose width or
// height is not positive or larger than a map can be, or that is shorter than
// its size promises; nothing beyond `size` is read.
bool DecodeMapPart(const unsigned char* data, std::size_t size, MapPart& part);

constexpr std::size_t MapPartPadding = 10000;
