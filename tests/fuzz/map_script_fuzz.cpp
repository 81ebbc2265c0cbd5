// Feeds raw bytes to the editing script parser.
#include "cli/map_script_check.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    // An empty text means the parse check passed; anything else describes the failure.
    const std::string problem =
        CheckMapScriptParse(std::string(reinterpret_cast<const char*>(data), size));
    if (!problem.empty()) {
        std::fprintf(stderr, "map script: %s\n", problem.c_str());
        // Aborting makes the fuzzer keep this input as a crash.
        std::abort();
    }
    return 0;
}
