#pragma once

#include "model/tile_id.h"

#include <algorithm>
#include <memory>
#include <vector>

// One layer of a map: width columns of height tiles. Callers check bounds.
// Columns are kept in blocks of eight that copies of the layer share until
// one of them writes to a block (copy on write), so the undo history's
// snapshots of a large map cost little more than the cells they change. A
// layer of one tile holds a single block that all its columns share.
class Layer
{
public:
    Layer() = default;
    Layer(int width, int height, TileId fill);

    int GetWidth() const { return width; }
    int GetHeight() const { return height; }

    TileId Get(int x, int y) const { return blocks[Block(x)].get()[Offset(x, y)]; }
    // A cell that already holds the tile is left alone: its block stays
    // shared with the copies.
    void Set(int x, int y, TileId id)
    {
        if (Get(x, y) != id)
            WritableColumn(x)[y] = id;
    }

    // Column x's cells from the north.
    const TileId* Column(int x) const { return blocks[Block(x)].get() + Offset(x, 0); }
    // Column x's cells from the north, to be written many at once: the column's
    // block is made this layer's own first.
    TileId* WritableColumn(int x)
    {
        std::shared_ptr<TileId>& block = blocks[Block(x)];
        if (block.use_count() != 1)
            OwnBlock(block);
        return block.get() + Offset(x, 0);
    }

    // Whether the two layers are copies that neither has written to since:
    // then they hold the same cells. Cheap (one pointer per eight columns).
    bool SharesCellsWith(const Layer& other) const
    {
        return width == other.width && height == other.height && blocks == other.blocks;
    }

    // Keeps the top-left part; new cells get fill.
    void Resize(int newWidth, int newHeight, TileId fill);

    // Whether every cell holds the same tile, and which. Columns that share
    // a block are read once, so a layer made of one tile answers at once.
    bool HoldsOneTile(TileId& tile) const;
    // Columns first..last become copies of column `from` (outside that
    // range); the blocks they fill wholly share one block.
    void RepeatColumn(int from, int first, int last);
    // Whether column x's block is this layer's alone: no copy of the layer
    // and no other block of it shares the storage.
    bool OwnsBlock(int x) const { return blocks[Block(x)].use_count() == 1; }
    // Rewrites the block that starts at column x: write(cells) fills the
    // block's columns that lie in the layer, column by column from the
    // north, in fresh storage that the block takes only where it differs
    // from what the block holds, so that a block that comes out the same
    // stays shared. Different blocks may be rewritten from different threads.
    template <typename Write> void RewriteBlock(int x, Write write)
    {
        std::shared_ptr<TileId> fresh = UnfilledBlock();
        write(fresh.get());
        std::shared_ptr<TileId>& block = blocks[Block(x)];
        const int columns = std::min(BlockColumns, width - x);
        if (!SameCells(fresh.get(), block.get(), static_cast<std::size_t>(columns) * height))
            block = std::move(fresh);
    }
    // Gives every block that other layers share a fresh block of its own,
    // without copying: for a caller that then writes every cell. Afterwards
    // different columns' blocks may be written from different threads.
    void ReplaceSharedBlocks();
    // Column x's block takes the storage of column from's block (each the
    // first column of its block): both hold the same until one is written.
    void ShareBlock(int from, int x) { blocks[Block(x)] = blocks[Block(from)]; }
    // Column x's block (x its first column) takes `storage`, room for the
    // block's columns that the caller writes before anything reads them, and
    // that this layer owns alone: for blocks carved from one allocation.
    void AdoptBlock(int x, std::shared_ptr<TileId> storage)
    {
        blocks[Block(x)] = std::move(storage);
    }
    // The first column of the block after column x's: a boundary where two
    // threads may split the columns.
    static int NextBlockStart(int x) { return ((x >> BlockShift) + 1) << BlockShift; }

    // Calls visit(id, bytes) for each block, one call per slot: the id tells
    // which slots (in this or other layers) share storage.
    template <typename Visit> void ForEachBlock(Visit visit) const
    {
        for (const std::shared_ptr<TileId>& block : blocks)
            visit(static_cast<const void*>(block.get()), BlockCells() * sizeof(TileId));
    }

private:
    static constexpr int BlockShift = 3;
    static constexpr int BlockColumns = 1 << BlockShift;

    static std::size_t Block(int x) { return static_cast<std::size_t>(x) >> BlockShift; }
    std::size_t Offset(int x, int y) const
    {
        return static_cast<std::size_t>(x & (BlockColumns - 1)) * static_cast<std::size_t>(height) +
               static_cast<std::size_t>(y);
    }
    std::size_t BlockCells() const { return static_cast<std::size_t>(height) * BlockColumns; }
    std::shared_ptr<TileId> NewBlock(TileId fill) const;
    std::shared_ptr<TileId> CopyBlock(const TileId* from) const;
    // A block whose cells the caller writes before reading any.
    std::shared_ptr<TileId> UnfilledBlock() const;
    static bool SameCells(const TileId* a, const TileId* b, std::size_t count);
    // Out of line, so that a write to a block this layer owns stays a few instructions.
    void OwnBlock(std::shared_ptr<TileId>& block) const;

    int width = 0;
    int height = 0;
    std::vector<std::shared_ptr<TileId>> blocks;
};
