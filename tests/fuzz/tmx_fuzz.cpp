// Feeds raw bytes to the TMX map reader: a map and the tileset files it names.
#include "tests/tmx/tmx_fuzz_check.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    const std::string problem = CheckTmxReader(bytes);
    if (!problem.empty()) {
        std::fprintf(stderr, "TMX reader: %s\n", problem.c_str());
        std::abort();
    }
    return 0;
}
