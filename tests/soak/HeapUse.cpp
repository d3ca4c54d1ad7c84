#include "soak/HeapUse.h"

#include <malloc.h>
#include <unistd.h>

#include <fstream>

#if defined(__SANITIZE_ADDRESS__)
#define FENWOLD_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define FENWOLD_ASAN 1
#endif
#endif

#ifdef FENWOLD_ASAN
// The sanitizer's allocator's count of live bytes (its runtime's own call; the header that
// declares it is not installed with every compiler).
extern "C" std::size_t __sanitizer_get_current_allocated_bytes();
#endif

namespace Fenwold {

HeapUse HeapUse::Now() {
    HeapUse use;
#ifdef FENWOLD_ASAN
    use.allocated = __sanitizer_get_current_allocated_bytes();
#else
    use.allocated = mallinfo2().uordblks;
#endif
    std::ifstream statm("/proc/self/statm");
    std::size_t pages = 0;
    std::size_t residentPages = 0;
    if (statm >> pages >> residentPages) {
        use.resident = residentPages * std::size_t(::sysconf(_SC_PAGESIZE));
    }
    return use;
}

} // namespace Fenwold
