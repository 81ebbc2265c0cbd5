// Feeds raw bytes to the clipboard block reader, then pastes, flips, turns and
// drops what decodes.
#include "core/edit/map_part_paste_check.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string problem =
        CheckMapPartPaste(std::string(reinterpret_cast<const char*>(data), size));
    if (!problem.empty()) {
        std::fprintf(stderr, "map part paste: %s\n", problem.c_str());
        std::abort();
    }
    return 0;
}
