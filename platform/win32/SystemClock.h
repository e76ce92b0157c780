// The system's millisecond tick counter and the wait for the thread's next message. They live in
// a file of their own because <windows.h> declares a GetTickCount of its own: no file may see
// both that one and ours (TickCounter.h).
#pragma once

#include <cstdint>

std::uint32_t SystemTickCount();

constexpr std::uint32_t WaitForever = 0xFFFFFFFF;
// Sleeps until a message arrives for the thread, or for timeoutMs; returns at once while one is
// waiting in the queue.
void WaitForMessage(std::uint32_t timeoutMs);
