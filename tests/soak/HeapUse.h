#pragma once

#include <cstddef>

namespace Fenwold {

// What the process holds in memory now: the bytes its live allocations take (the
// sanitizer's allocator under AddressSanitizer, else the C library's) and its resident set.
struct HeapUse {
    std::size_t allocated = 0;
    std::size_t resident = 0;

    static HeapUse Now();
};

} // namespace Fenwold
