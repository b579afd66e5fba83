#pragma once

#include <cstdint>

// Heap allocations made by the whole process (every thread, the GL driver's included) since it
// started. The benchmark programs replace operator new and malloc to count them.
struct AllocationCount {
    std::uint64_t news = 0;    // operator new, in any form: our code, SFML, the C++ library
    std::uint64_t mallocs = 0; // malloc, calloc and realloc, which operator new calls too

    static AllocationCount now();
    AllocationCount operator-(const AllocationCount& before) const {
        return AllocationCount{news - before.news, mallocs - before.mallocs};
    }
    AllocationCount operator+(const AllocationCount& more) const {
        return AllocationCount{news + more.news, mallocs + more.mallocs};
    }
};
