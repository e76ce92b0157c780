#include "IdleWaiter.h"
#include "Native.h"
#include "QtNative.h"
#include "TickCounter.h"

#include <chrono>

namespace {

class SteadyTickSource : public TTickSource {
public:
    std::uint32_t Now() override {
        const auto now = std::chrono::steady_clock::now().time_since_epoch();
        return std::uint32_t(std::chrono::duration_cast<std::chrono::milliseconds>(now).count());
    }
    void WaitForEvents(std::uint32_t tick) override {
        if (Application)
            static_cast<QtApplication&>(Application->Native()).IdleWaiter().WaitForEvents(tick);
    }
};

} // namespace

TTickSource& SystemTickSource() {
    static SteadyTickSource source;
    return source;
}
