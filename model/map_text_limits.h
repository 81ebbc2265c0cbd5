#pragma once

#include "model/editor_config.h"

#include <cstddef>

// The longest texts a map holds, in characters (the author's is the
// preferences' MaxAuthorLength).
constexpr std::size_t MaxNameLength = 50;
constexpr std::size_t MaxDescriptionLength = 102400;
