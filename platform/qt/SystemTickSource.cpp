/*
 * Supplies the process-wide tick source for the Qt build, which counts milliseconds on the steady
 * clock and waits for events through the running application's idle waiter.
 */
#include "Native.h"
#include "QtIdleWaiter.h"
#include "QtNative.h"
#include "TickCounter.h"

#include <chrono>

namespace {

class QtTickSource : public TTickSource {
public:
    std::uint32_t Now() override {
        const auto now = std::chrono::steady_clock::now().time_since_epoch();
        // The millisecond count is cut to 32 bits, so it wraps after 2^32 ms, about 49.7 days.
        return std::uint32_t(std::chrono::duration_cast<std::chrono::milliseconds>(now).count());
    }
    void WaitForEvents(std::uint32_t tick) override {
        // With no application object there is no idle waiter, so the call returns at once.
        if (Application)
            static_cast<QtApplication&>(Application->Native()).IdleWaiter().WaitForEvents(tick);
    }
};

} // namespace

TTickSource& SystemTickSource() {
    static QtTickSource source;
    return source;
}
