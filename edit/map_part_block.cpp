#include "edit/map_part_block.h"

#include "model/editor_config.h"
#include "model/large_pages.h"

#include <algorithm>
#include <cstring>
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

// Runs work(first, end) over columns 0..width-1, split where a block of a
// layer's columns ends, the right part on a second thread when the part is
// large: each thread then writes blocks of its own.
template <typename Work> void ForLayerBlockHalves(int width, int height, Work work)
{
    const std::size_t cells = static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
    const int split = Layer::NextBlockStart(width / 2 - 1);
    if (cells < ParallelCells || split <= 0 || split >= width) {
        work(0, width);
        return;
    }
    std::thread right([&work, split, width] { work(split, width); });
    work(0, split);
    right.join();
}

// Room for all the blocks of a layer's columns in one allocation on large
// pages, handed out a block at a time: writing a whole map's cells then costs
// a fault for each 2 MB instead of one for each 4 KB, and the blocks that are
// never handed out cost nothing. Each block is owned alone, so the layer
// writes it in place; the allocation is kept until the last is released.
class BlockArena
{
public:
    explicit BlockArena(const Layer& layer)
        : blockCells(static_cast<std::size_t>(Layer::NextBlockStart(0)) *
                     static_cast<std::size_t>(layer.GetHeight()))
    {
        const std::size_t blocks =
            static_cast<std::size_t>(Layer::NextBlockStart(layer.GetWidth() - 1)) /
            static_cast<std::size_t>(Layer::NextBlockStart(0));
        const std::size_t bytes = blocks * blockCells * sizeof(TileId);
        storage =
            std::shared_ptr<void>(::operator new(bytes), [](void* at) { ::operator delete(at); });
        PreferLargePages(storage.get(), bytes);
    }

    // The storage of the block that column x (its first column) starts.
    std::shared_ptr<TileId> Block(int x) const
    {
        TileId* const at = static_cast<TileId*>(storage.get()) +
                           static_cast<std::size_t>(x / Layer::NextBlockStart(0)) * blockCells;
        const std::shared_ptr<void> keep = storage;
        return std::shared_ptr<TileId>(at, [keep](TileId*) {});
    }

private:
    std::size_t blockCells;
    std::shared_ptr<void> storage;
};

// Reads a block's cells into the terrain, display and unit layers of a map,
// a block of the layers' columns at a time, from the first column of one
// thread's share on. A map part is mostly columns that repeat (a large map
// made at one size and drawn on here and there), so a whole block of columns
// that repeats the column of the block before it takes that block's storage:
// nothing is written for it, and connecting or copying the layer later sees
// the repeat without reading it.
struct BlockReader
{
    const unsigned char* cellBytes; // the block's cells, after its header
    int height;
    const BlockArena* arenas; // one for each layer
    // For each layer, the first column of the latest block of one repeated
    // column, or -1.
    int runs[3];

    const unsigned char* ColumnBytes(int x) const
    {
        return cellBytes + 12 * static_cast<std::size_t>(x) * static_cast<std::size_t>(height);
    }

    // Whether columns x..next-1 hold what the column before x holds in every
    // layer: the bytes of a column hold all three.
    bool RepeatsAllLayers(int x, int next) const
    {
        const std::size_t bytes = 12 * static_cast<std::size_t>(height);
        for (int c = x; c < next; ++c)
            if (std::memcmp(ColumnBytes(c), ColumnBytes(c - 1), bytes) != 0)
                return false;
        return true;
    }

    // Whether layer l of columns x..next-1 holds column's cells.
    bool Repeats(int l, int x, int next, const TileId* column) const
    {
        for (int c = x; c < next; ++c) {
            const unsigned char* at = ColumnBytes(c) + 4 * l;
            for (int y = 0; y < height; ++y, at += 12)
                if (GetInt(at) != column[y].GetValue())
                    return false;
        }
        return true;
    }

    void ReadColumns(Layer& layer, int l, int x, int next) const
    {
        layer.AdoptBlock(x, arenas[l].Block(x));
        for (int c = x; c < next; ++c) {
            const unsigned char* at = ColumnBytes(c) + 4 * l;
            TileId* to = layer.WritableColumn(c);
            for (int y = 0; y < height; ++y, at += 12)
                to[y] = GetInt(at);
        }
    }

    bool HoldsOneColumn(const Layer& layer, int x, int next) const
    {
        const TileId* column = layer.Column(x);
        for (int c = x + 1; c < next; ++c)
            if (!std::equal(column, column + height, layer.Column(c)))
                return false;
        return true;
    }

    // Reads columns x..next-1, one block of the layers (whole, but for the
    // last block of the part).
    void Read(Layer* const (&layers)[3], int x, int next)
    {
        const bool whole = Layer::NextBlockStart(x) == next;
        // A run only starts after a block of this share, so column x - 1 is
        // this share's and holds each run's column.
        const bool repeatsAll =
            whole && (runs[0] >= 0 || runs[1] >= 0 || runs[2] >= 0) && RepeatsAllLayers(x, next);
        for (int l = 0; l < 3; ++l) {
            Layer& layer = *layers[l];
            if (whole && runs[l] >= 0 &&
                (repeatsAll || Repeats(l, x, next, layer.Column(runs[l])))) {
                layer.ShareBlock(runs[l], x);
                continue;
            }
            ReadColumns(layer, l, x, next);
            runs[l] = whole && HoldsOneColumn(layer, x, next) ? x : -1;
        }
    }
};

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
    // Every block of the layers is given storage from its arena or shares
    // that of an earlier block before anything reads it.
    Map held = Map::Unconnected(w, h);
    Layer* const layers[] = {&held.StoredTerrainLayer(), &held.StoredDisplayLayer(),
                             &held.StoredUnitLayer()};
    const BlockArena arenas[] = {BlockArena(*layers[0]), BlockArena(*layers[1]),
                                 BlockArena(*layers[2])};
    ForLayerBlockHalves(w, h, [&](int first, int end) {
        BlockReader reader{data + 8, h, arenas, {-1, -1, -1}};
        for (int x = first; x < end; x = std::min(end, Layer::NextBlockStart(x)))
            reader.Read(layers, x, std::min(end, Layer::NextBlockStart(x)));
    });
    part.width = w;
    part.height = h;
    part.cells.clear();
    part.cells.shrink_to_fit();
    part.kept = std::move(held);
    return true;
}
