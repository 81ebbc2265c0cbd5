/*
 * Keeps a layer's columns in blocks of eight held by shared pointers, so copying a layer copies
 * pointers, and a block is copied only when a holder writes to storage others share. Blocks start
 * as raw storage that their maker fills; Resize reuses blocks when the height stays, and uniform
 * runs of columns share one block.
 */
#include "model/layer.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <new>
#include <type_traits>

// Width 20 gives three blocks, all sharing one filled storage; width 0 gives none.
Layer::Layer(int width, int height, TileId fill) : width(width), height(height)
{
    const std::size_t count = (static_cast<std::size_t>(width) + BlockColumns - 1) / BlockColumns;
    if (count > 0)
        blocks.assign(count, NewBlock(fill));
}

std::shared_ptr<TileId> Layer::NewBlock(TileId fill) const
{
    const std::size_t cells = BlockCells();
    std::shared_ptr<TileId> block = UnfilledBlock();
    std::uninitialized_fill_n(block.get(), cells, fill);
    return block;
}

std::shared_ptr<TileId> Layer::UnfilledBlock() const
{
    // Raw storage: the pages are not touched until the caller writes them, a
    // block given away unwritten costs nothing, and each caller fills every
    // cell at once, so nothing is written twice (a copied block costs one pass).
    static_assert(std::is_trivially_copyable<TileId>::value &&
                      std::is_trivially_destructible<TileId>::value,
                  "a block's cells are copied and released as bytes");
    return std::shared_ptr<TileId>(static_cast<TileId*>(::operator new(BlockCells() * sizeof(TileId))),
                                   [](TileId* cells) { ::operator delete(cells); });
}

std::shared_ptr<TileId> Layer::CopyBlock(const TileId* from) const
{
    const std::size_t cells = BlockCells();
    std::shared_ptr<TileId> block = UnfilledBlock();
    std::memcpy(static_cast<void*>(block.get()), from, cells * sizeof(TileId));
    return block;
}

bool Layer::SameCells(const TileId* a, const TileId* b, std::size_t count)
{
    return a == b || std::memcmp(a, b, count * sizeof(TileId)) == 0;
}

void Layer::OwnBlock(std::shared_ptr<TileId>& block) const
{
    // The other holders keep the old storage; this layer gets a private copy.
    block = CopyBlock(block.get());
}

void Layer::Resize(int newWidth, int newHeight, TileId fill)
{
    if (newWidth == width && newHeight == height)
        return;
    const int keepWidth = std::min(width, newWidth);
    const int keepHeight = std::min(height, newHeight);
    Layer resized(newWidth, newHeight, fill);
    // The same height keeps each column's place in its block, so blocks are reused; otherwise kept
    // columns are copied, cut to the kept height.
    if (newHeight == height) {
        // The kept columns' blocks stay shared; in the block where the old
        // columns end, the columns past them get fill.
        const std::size_t whole = static_cast<std::size_t>(keepWidth) >> BlockShift;
        // Growing 13 columns to 20: block 0 stays shared, block 1 is taken and columns 13 to 15
        // are filled, which copies it, and block 2 keeps the fill.
        std::copy(blocks.begin(), blocks.begin() + whole, resized.blocks.begin());
        if (whole < resized.blocks.size() && keepWidth % BlockColumns != 0) {
            resized.blocks[whole] = blocks[whole];
            for (int x = keepWidth; x < std::min(newWidth, NextBlockStart(keepWidth)); ++x) {
                TileId* to = resized.WritableColumn(x);
                std::fill(to, to + height, fill);
            }
        }
    } else {
        for (int x = 0; x < keepWidth; ++x) {
            const TileId* from = Column(x);
            std::copy(from, from + keepHeight, resized.WritableColumn(x));
        }
    }
    *this = std::move(resized);
}

// Zero width leaves no blocks and no tile.
bool Layer::HoldsOneTile(TileId& tile) const
{
    if (blocks.empty())
        return false;
    tile = Get(0, 0);
    // Only consecutive blocks sharing storage are skipped.
    const TileId* checked = nullptr;
    for (std::size_t b = 0; b < blocks.size(); ++b) {
        const TileId* cells = blocks[b].get();
        if (cells == checked)
            continue;
        // The last block may reach past the width: width 20 checks four columns of block 2.
        const int columns = std::min(BlockColumns, width - static_cast<int>(b << BlockShift));
        const TileId* end = cells + static_cast<std::size_t>(columns) * height;
        if (std::find_if(cells, end, [tile](TileId t) { return t != tile; }) != end)
            return false;
        checked = cells;
    }
    return true;
}

void Layer::RepeatColumn(int from, int first, int last)
{
    if (first > last)
        return;
    const TileId* source = Column(from);
    // Copied first, since writing a column in from's block copies that block.
    const std::vector<TileId> column(source, source + height);
    std::shared_ptr<TileId> shared;
    for (int x = first; x <= last;) {
        const int blockEnd = NextBlockStart(x);
        // Only a block whose first and last columns lie in the range is replaced whole: first 5,
        // last 20 writes columns 5 to 7, shares one block for 8 to 15, and writes 16 to 20.
        if ((x & (BlockColumns - 1)) == 0 && blockEnd - 1 <= last) {
            if (!shared) {
                shared = NewBlock(TileId());
                for (int i = 0; i < BlockColumns; ++i)
                    std::copy(column.begin(), column.end(), shared.get() + Offset(i, 0));
            }
            blocks[Block(x)] = shared;
            x = blockEnd;
            continue;
        }
        std::copy(column.begin(), column.end(), WritableColumn(x));
        ++x;
    }
}

// Unfilled and uncopied, so the caller must write every cell.
void Layer::ReplaceSharedBlocks()
{
    for (std::shared_ptr<TileId>& block : blocks)
        if (block.use_count() != 1)
            block = UnfilledBlock();
}
