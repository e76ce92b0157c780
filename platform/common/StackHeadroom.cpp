#include "StackHeadroom.h"

#include <cstdint>
#include <limits>

#if defined(_WIN32)
#include <windows.h>
#else
#include <pthread.h>
#endif

namespace {

// The lowest address the calling thread's stack may grow down to, or 0 when it cannot be found.
std::uintptr_t StackLimit() {
#if defined(_WIN32)
    ULONG_PTR low = 0, high = 0;
    GetCurrentThreadStackLimits(&low, &high);
    return low;
#else
    // For the main thread glibc derives this from the stack's resource limit at the time of the
    // call, which is the limit the kernel enforces for it.
    static const std::uintptr_t limit = [] {
        pthread_attr_t attributes;
        if (pthread_getattr_np(pthread_self(), &attributes) != 0)
            return std::uintptr_t{0};
        void* address = nullptr;
        std::size_t size = 0;
        const bool found = pthread_attr_getstack(&attributes, &address, &size) == 0;
        pthread_attr_destroy(&attributes);
        return found ? reinterpret_cast<std::uintptr_t>(address) : std::uintptr_t{0};
    }();
    return limit;
#endif
}

} // namespace

std::size_t StackHeadroom() {
    const std::uintptr_t limit = StackLimit();
    const char here = 0;
    const auto frame = reinterpret_cast<std::uintptr_t>(&here);
    if (limit == 0 || frame <= limit)
        return std::numeric_limits<std::size_t>::max();
    return frame - limit;
}
