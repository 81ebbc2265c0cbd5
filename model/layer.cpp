#include "model/layer.h"

#include <algorithm>

Layer::Layer(int width, int height, TileId fill)
    : width(width), height(height),
      cells(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), fill)
{
}

void Layer::Resize(int newWidth, int newHeight, TileId fill)
{
    if (newWidth == width && newHeight == height)
        return;
    std::vector<TileId> resized(
        static_cast<std::size_t>(newWidth) * static_cast<std::size_t>(newHeight), fill);
    const int keepWidth = std::min(width, newWidth);
    const int keepHeight = std::min(height, newHeight);
    for (int x = 0; x < keepWidth; ++x) {
        const auto from = cells.begin() + static_cast<std::ptrdiff_t>(Index(x, 0));
        std::copy(from, from + keepHeight,
                  resized.begin() + static_cast<std::ptrdiff_t>(x) * newHeight);
    }
    cells.swap(resized);
    width = newWidth;
    height = newHeight;
}
