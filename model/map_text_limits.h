#pragma once

#include <cstddef>

// The longest texts a map keeps, in characters.
constexpr std::size_t MaxNameLength = 50;
constexpr std::size_t MaxAuthorLength = 50;
constexpr std::size_t MaxDescriptionLength = 102400;
