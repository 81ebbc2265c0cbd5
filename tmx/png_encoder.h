#pragma once

#include <cstdint>
#include <string>
#include <vector>

// Encodes 0xAARRGGBB pixels, row by row, as an 8-bit RGBA PNG file's bytes.
// Throws std::runtime_error when the encoder fails.
std::string EncodePng(int width, int height, const std::vector<uint32_t>& argb);
