#pragma once

#include "model/tile_id.h"

#include <memory>
#include <vector>

// One layer of a map: width columns of height tiles. Callers check bounds.
// Columns are kept in blocks of eight that copies of the layer share until
// one of them writes to a block (copy on write), so the undo history's
// snapshots of a large map cost little more than the cells they change.
class Layer
{
public:
    Layer() = default;
    Layer(int width, int height, TileId fill);

    int GetWidth() const { return width; }
    int GetHeight() const { return height; }

    TileId Get(int x, int y) const { return blocks[Block(x)].get()[Offset(x, y)]; }
    void Set(int x, int y, TileId id) { WritableColumn(x)[y] = id; }

    // Column x's cells from the north.
    const TileId* Column(int x) const { return blocks[Block(x)].get() + Offset(x, 0); }
    // Column x's cells from the north, to be written many at once: the column's
    // block is made this layer's own first.
    TileId* WritableColumn(int x)
    {
        std::shared_ptr<TileId>& block = blocks[Block(x)];
        if (block.use_count() != 1)
            block = CopyBlock(block.get());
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

    int width = 0;
    int height = 0;
    std::vector<std::shared_ptr<TileId>> blocks;
};
