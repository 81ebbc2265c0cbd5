#include "edit/map_part_block.h"

#include "model/editor_config.h"

namespace {

void PutInt(std::vector<unsigned char>& out, std::size_t at, int value)
{
    const uint32_t bits = static_cast<uint32_t>(value);
    out[at] = static_cast<unsigned char>(bits);
    out[at + 1] = static_cast<unsigned char>(bits >> 8);
    out[at + 2] = static_cast<unsigned char>(bits >> 16);
    out[at + 3] = static_cast<unsigned char>(bits >> 24);
}

int GetInt(const unsigned char* data)
{
    const uint32_t bits = uint32_t(data[0]) | uint32_t(data[1]) << 8 | uint32_t(data[2]) << 16 |
                          uint32_t(data[3]) << 24;
    return static_cast<int>(bits);
}

} // namespace

std::vector<unsigned char> EncodeMapPart(const Map& buffer)
{
    const int w = buffer.GetWidth(), h = buffer.GetHeight();
    const std::size_t cells = static_cast<std::size_t>(w) * static_cast<std::size_t>(h);
    std::vector<unsigned char> block(8 + 12 * cells + MapPartPadding, 0);
    PutInt(block, 0, w);
    PutInt(block, 4, h);
    std::size_t at = 8;
    for (int x = 0; x < w; ++x) {
        for (int y = 0; y < h; ++y) {
            PutInt(block, at, buffer.GetTerrain(x, y).GetValue());
            PutInt(block, at + 4, buffer.GetDisplay(x, y).GetValue());
            PutInt(block, at + 8, buffer.GetUnit(x, y).GetValue());
            at += 12;
        }
    }
    return block;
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
    part.cells.resize(cells);
    const unsigned char* at = data + 8;
    for (MapPartCell& cell : part.cells) {
        cell.terrain = GetInt(at);
        cell.display = GetInt(at + 4);
        cell.unit = GetInt(at + 8);
        at += 12;
    }
    return true;
}
