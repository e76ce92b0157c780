#include "Native.h"
#include "TickCounter.h"

#include <emscripten.h>

#include <cmath>

EM_JS(double, PageNow, (), { return performance.now(); });

namespace {

// The page's monotonic clock. Nothing waits on it in a loop: a pause hands control back to the
// browser instead.
class WebTickSource : public TTickSource {
public:
    std::uint32_t Now() override { return std::uint32_t(std::uint64_t(std::floor(PageNow()))); }
    void WaitForEvents(std::uint32_t) override {}
};

} // namespace

TTickSource& SystemTickSource() {
    static WebTickSource source;
    return source;
}
