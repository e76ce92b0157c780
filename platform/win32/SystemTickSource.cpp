#include "Native.h"
#include "SystemClock.h"
#include "TickCounter.h"

namespace {

// The system's tick counter itself, and a sleep in the message wait that ends at the tick or
// with the next message, whichever comes first.
class Win32TickSource : public TTickSource {
public:
    std::uint32_t Now() override { return SystemTickCount(); }
    void WaitForEvents(std::uint32_t tick) override {
        const auto ahead = std::int32_t(tick - SystemTickCount());
        if (ahead > 0)
            WaitForMessage(std::uint32_t(ahead));
    }
};

} // namespace

TTickSource& SystemTickSource() {
    static Win32TickSource source;
    return source;
}
