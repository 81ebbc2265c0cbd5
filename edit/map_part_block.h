#pragma once

#include "model/map.h"

#include <cstddef>
#include <cstdint>
#include <vector>

// One cell of a map part as the clipboard carries it.
struct MapPartCell
{
    int terrain;
    int display;
    int unit;
};

// A map part read from the clipboard: width x height cells, column by column.
struct MapPart
{
    int width = 0;
    int height = 0;
    std::vector<MapPartCell> cells; // cell (x, y) at x * height + y
};

// The clipboard block of a map part: width and height, then for each cell
// (columns first) its terrain, display and unit ids, all little-endian 32-bit,
// then 10000 bytes of zeros.
std::vector<unsigned char> EncodeMapPart(const Map& buffer);

// Reads a block. Refuses (false) one whose width or height is not positive
// or larger than a map can be, or that is shorter than its size promises;
// nothing beyond `size` is read.
bool DecodeMapPart(const unsigned char* data, std::size_t size, MapPart& part);

constexpr std::size_t MapPartPadding = 10000;
