// Feeds raw bytes to the recovery decoder. Whatever decodes must round-trip;
// whatever is refused must have been refused without memory out of
// proportion to its size (a few bytes may declare a map of 10000 x 10000).
#include "core/formats/recovery_round_trip.h"

#include <sanitizer/allocator_interface.h>

#include <atomic>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace {

std::atomic<bool> counting{false};
std::atomic<long long> live{0};
std::atomic<long long> peak{0};

void CountMalloc(const volatile void*, std::size_t size)
{
    if (!counting)
        return;
    const long long now = live += static_cast<long long>(size);
    long long seen = peak;
    while (now > seen && !peak.compare_exchange_weak(seen, now)) {
    }
}

void CountFree(const volatile void* pointer)
{
    if (counting && pointer)
        live -= static_cast<long long>(
            __sanitizer_get_allocated_size(const_cast<const void*>(pointer)));
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    __sanitizer_install_malloc_and_free_hooks(CountMalloc, CountFree);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    {
        RecoveryCopy copy;
        live = 0;
        peak = 0;
        counting = true;
        const bool decoded = DecodeRecovery(bytes, copy);
        counting = false;
        // The input's own copy and the texts are in proportion; a map is not.
        const long long allowed = 8 * static_cast<long long>(size) + (1 << 16);
        if (!decoded && peak > allowed) {
            std::fprintf(stderr, "a refused copy of %zu bytes took %lld bytes\n", size,
                         peak.load());
            std::abort();
        }
    }
    const std::string problem = CheckRecoveryRoundTrip(bytes);
    if (!problem.empty()) {
        std::fprintf(stderr, "recovery round trip: %s\n", problem.c_str());
        std::abort();
    }
    return 0;
}
