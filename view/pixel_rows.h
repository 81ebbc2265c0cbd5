#pragma once

#include "render/map_painter.h"

#include <cstddef>
#include <cstdint>

// The pixel of a buffer at map pixel (x, y), the rest of its row following it.
inline uint32_t* PixelAt(PixelBuffer& buffer, int x, int y)
{
    return buffer.rgb.data() + static_cast<std::size_t>(y - buffer.originY) * buffer.width +
           (x - buffer.originX);
}

inline const uint32_t* PixelAt(const PixelBuffer& buffer, int x, int y)
{
    return buffer.rgb.data() + static_cast<std::size_t>(y - buffer.originY) * buffer.width +
           (x - buffer.originX);
}
