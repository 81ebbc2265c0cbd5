#include "model/layer.h"

#include <algorithm>

Layer::Layer(int width, int height, TileId fill) : width(width), height(height)
{
    const std::size_t count = (static_cast<std::size_t>(width) + BlockColumns - 1) / BlockColumns;
    blocks.reserve(count);
    for (std::size_t i = 0; i < count; ++i)
        blocks.push_back(NewBlock(fill));
}

std::shared_ptr<TileId> Layer::NewBlock(TileId fill) const
{
    const std::size_t cells = BlockCells();
    std::shared_ptr<TileId> block(new TileId[cells], std::default_delete<TileId[]>());
    std::fill(block.get(), block.get() + cells, fill);
    return block;
}

std::shared_ptr<TileId> Layer::CopyBlock(const TileId* from) const
{
    const std::size_t cells = BlockCells();
    std::shared_ptr<TileId> block(new TileId[cells], std::default_delete<TileId[]>());
    std::copy(from, from + cells, block.get());
    return block;
}

void Layer::Resize(int newWidth, int newHeight, TileId fill)
{
    if (newWidth == width && newHeight == height)
        return;
    Layer resized(newWidth, newHeight, fill);
    const int keepWidth = std::min(width, newWidth);
    const int keepHeight = std::min(height, newHeight);
    for (int x = 0; x < keepWidth; ++x) {
        const TileId* from = blocks[Block(x)].get() + Offset(x, 0);
        TileId* to = resized.blocks[Block(x)].get() + resized.Offset(x, 0);
        std::copy(from, from + keepHeight, to);
    }
    *this = std::move(resized);
}
