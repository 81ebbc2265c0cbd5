#pragma once

#include <cstddef>
#include <cstdint>
#include <sys/mman.h>

// Asks for large pages under a buffer of a large map's cells, bytes or text before
// it is first written: with small pages, its faults cost more than the
// reading or writing done in it.
inline void PreferLargePages(void* start, std::size_t bytes)
{
#ifdef MADV_HUGEPAGE
    constexpr std::uintptr_t page = std::uintptr_t(1) << 21;
    const std::uintptr_t first = (reinterpret_cast<std::uintptr_t>(start) + page - 1) & ~(page - 1);
    const std::uintptr_t end = (reinterpret_cast<std::uintptr_t>(start) + bytes) & ~(page - 1);
    if (end > first)
        madvise(reinterpret_cast<void*>(first), end - first, MADV_HUGEPAGE);
#else
    (void)start;
    (void)bytes;
#endif
}
