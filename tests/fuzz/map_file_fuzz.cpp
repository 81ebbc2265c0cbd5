// Feeds raw bytes to the map file reader; whatever loads must save as TSS and
// read back as the same map.
#include "core/formats/map_round_trip.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <unistd.h>

namespace {

// A private folder for the files of one run, on a memory file system where
// there is one (saving flushes to disk), removed when the process ends.
const std::string& RunFolder()
{
    // Never destroyed: the exit handler below still needs it.
    static const std::string& folder = *new std::string([] {
        const std::string base = std::filesystem::is_directory("/dev/shm") ? "/dev/shm" : "/tmp";
        std::string pattern = base + "/tss-fuzz-XXXXXX";
        if (!mkdtemp(pattern.data())) {
            std::perror("mkdtemp");
            std::abort();
        }
        std::atexit([] {
            std::error_code error;
            std::filesystem::remove_all(RunFolder(), error);
        });
        return pattern;
    }());
    return folder;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    const std::string problem = CheckMapFileRoundTrip(bytes, RunFolder());
    if (!problem.empty()) {
        std::fprintf(stderr, "map file round trip: %s\n", problem.c_str());
        std::abort();
    }
    return 0;
}
