#include "edit/map_part_block.h"

#include "model/editor_config.h"
#include "model/large_pages.h"

#include <algorithm>
#include <thread>

namespace {

// Written byte by byte so that the block is little-endian on any machine;
// compilers make each a single store where the machine allows.
void PutInt(unsigned char* at, int value)
{
    const uint32_t bits = static_cast<uint32_t>(value);
    at[0] = static_cast<unsigned char>(bits);
    at[1] = static_cast<unsigned char>(bits >> 8);
    at[2] = static_cast<unsigned char>(bits >> 16);
    at[3] = static_cast<unsigned char>(bits >> 24);
}

int GetInt(const unsigned char* data)
{
    const uint32_t bits = uint32_t(data[0]) | uint32_t(data[1]) << 8 | uint32_t(data[2]) << 16 |
                          uint32_t(data[3]) << 24;
    return static_cast<int>(bits);
}

// Below this many cells a second thread costs more than it saves.
constexpr std::size_t ParallelCells = std::size_t(1) << 18;

// Runs work(first, last) over columns 0..width-1, the right half on a second
// thread when the part is large. Each column's bytes are its own, so the
// halves never touch the same memory.
template <typename Work> void ForColumnHalves(int width, int height, Work work)
{
    const std::size_t cells = static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
    const int split = width / 2;
    if (cells < ParallelCells || split == 0) {
        work(0, width);
        return;
    }
    std::thread right([&work, split, width] { work(split, width); });
    work(0, split);
    right.join();
}

} // namespace

std::size_t MapPartBlockSize(const Map& buffer)
{
    const std::size_t cells =
        static_cast<std::size_t>(buffer.GetWidth()) * static_cast<std::size_t>(buffer.GetHeight());
    return 8 + 12 * cells + MapPartPadding;
}

void EncodeMapPartInto(const Map& buffer, unsigned char* to)
{
    const int w = buffer.GetWidth(), h = buffer.GetHeight();
    const std::size_t size = MapPartBlockSize(buffer);
    std::fill(to + size - MapPartPadding, to + size, 0);
    PutInt(to, w);
    PutInt(to + 4, h);
    const Layer& terrain = buffer.GetTerrainLayer();
    const Layer& display = buffer.GetDisplayLayer();
    const Layer& units = buffer.GetUnitLayer();
    unsigned char* const cellBytes = to + 8;
    ForColumnHalves(w, h, [&](int first, int last) {
        for (int x = first; x < last; ++x) {
            const TileId* t = terrain.Column(x);
            const TileId* d = display.Column(x);
            const TileId* u = units.Column(x);
            unsigned char* at = cellBytes + 12 * static_cast<std::size_t>(x) * h;
            for (int y = 0; y < h; ++y, at += 12) {
                PutInt(at, t[y].GetValue());
                PutInt(at + 4, d[y].GetValue());
                PutInt(at + 8, u[y].GetValue());
            }
        }
    });
}

MapPartBlock EncodeMapPart(const Map& buffer)
{
    const std::size_t size = MapPartBlockSize(buffer);
    MapPartBlock block;
    block.reserve(size);
    PreferLargePages(block.data(), block.capacity());
    // The cells are first written by the encoder's threads, which share the
    // faults of a whole map's fresh pages.
    block.resize(size);
    EncodeMapPartInto(buffer, block.data());
    return block;
}

MapPart KeptMapPart(const Map& buffer)
{
    MapPart part;
    part.width = buffer.GetWidth();
    part.height = buffer.GetHeight();
    part.kept = buffer;
    return part;
}

bool DecodeMapPart(const unsigned char* data, std::size_t size, MapPart& part)
{
    if (!data || size < 8)
        return false;
    const int w = GetInt(data), h = GetInt(data + 4);
    if (w <= 0 || h <= 0 || w > MaxMapSide || h > MaxMapSide)
        return false;
    const std::size_t cells = static_cast<std::size_t>(w) * static_cast<std::size_t>(h);
    if ((size - 8) / 12 < cells)
        return false;
    part.width = w;
    part.height = h;
    part.kept.reset();
    part.cells.clear();
    part.cells.reserve(cells);
    PreferLargePages(part.cells.data(), cells * sizeof(MapPartCell));
    part.cells.resize(cells);
    const unsigned char* const cellBytes = data + 8;
    MapPartCell* const out = part.cells.data();
    ForColumnHalves(w, h, [&](int first, int last) {
        const std::size_t begin = static_cast<std::size_t>(first) * h;
        const std::size_t end = static_cast<std::size_t>(last) * h;
        const unsigned char* at = cellBytes + 12 * begin;
        for (std::size_t k = begin; k < end; ++k, at += 12) {
            out[k].terrain = GetInt(at);
            out[k].display = GetInt(at + 4);
            out[k].unit = GetInt(at + 8);
        }
    });
    return true;
}
