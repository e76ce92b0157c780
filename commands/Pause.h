// The pause between a command's steps, awaited as co_await Pause(ms).
#pragma once

#include "Coroutine.h"

#include <cstdint>

// Lasts more than ms milliseconds. The window repaints, answers input and may run another command
// to its end meanwhile.
class TPause {
public:
    explicit TPause(std::int32_t ms) : ms(ms) {}

    // On the desktop the whole pause happens here, in the paced wait, and nothing suspends.
    bool await_ready();
    // In the browser the command suspends here until the pause is over.
    void await_suspend(co::coroutine_handle<> paused);
    void await_resume() const noexcept {}

private:
    std::int32_t ms;
};

inline TPause Pause(std::int32_t ms) {
    return TPause(ms);
}
