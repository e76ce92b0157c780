#include "Pause.h"

#include "WaitPumping.h"

bool TPause::await_ready() {
    WaitPumping(ms);
    return true;
}

void TPause::await_suspend(co::coroutine_handle<>) {}
