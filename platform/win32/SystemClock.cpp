/*
 * Thin wrappers over GetTickCount, and over MsgWaitForMultipleObjectsEx waiting on no handles,
 * only on the thread's queue.
 */
#include "SystemClock.h"

#include <windows.h>

std::uint32_t SystemTickCount() {
    return ::GetTickCount();
}

void WaitForMessage(std::uint32_t timeoutMs) {
    MsgWaitForMultipleObjectsEx(0, nullptr, timeoutMs, QS_ALLINPUT, MWMO_INPUTAVAILABLE);
}
