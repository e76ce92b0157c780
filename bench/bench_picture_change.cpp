// One picture change in the real main window, the same source for the Linux and the Windows
// build: a card file loaded into a face-up box and the box repainted, which decodes the card and
// scales it to the box. bench/run-windows runs both builds of it side by side, on a private Xvfb,
// the Windows one under Wine.
//
//   bench_picture_change [changes]      (default 320; run where Tamselspiel/ is)
//
// The changes go through the 32 cards in turn, so every change reads, decodes and scales a new
// picture. Wall time is per change; CPU is the process's own over all changes, divided by their
// number, since the Windows clock of process time counts in steps of 10 ms under Wine.
#include "CardImages.h"
#include "TApplication.h"
#include "TForm1.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <vector>

#if defined(_WIN32)
#include <windows.h>
#else
#include <time.h>
#endif

namespace {

double ProcessCpuSeconds() {
#if defined(_WIN32)
    FILETIME created, exited, kernel, user;
    GetProcessTimes(GetCurrentProcess(), &created, &exited, &kernel, &user);
    const auto seconds = [](FILETIME time) {
        return double((ULONGLONG(time.dwHighDateTime) << 32) | time.dwLowDateTime) / 1e7;
    };
    return seconds(kernel) + seconds(user);
#else
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return double(now.tv_sec) + double(now.tv_nsec) / 1e9;
#endif
}

} // namespace

int main(int argc, char** argv) {
    const int changes = argc > 1 ? std::max(1, std::atoi(argv[1])) : 320;
    TApplication application;
    Application->CreateForm(Form1);
    Form1->Show();
    // Until the window is on the screen and painted once.
    for (int i = 0; i < 50; ++i)
        Application->ProcessMessages();

    using Clock = std::chrono::steady_clock;
    std::vector<double> wallMs;
    const double cpuBefore = ProcessCpuSeconds();
    for (int i = 0; i < changes; ++i) {
        const auto started = Clock::now();
        Form1->Image1->Picture->LoadFromFile(CardImagePath(CardCode(i % StackSize + 1)));
        Application->ProcessMessages();
        wallMs.push_back(std::chrono::duration<double, std::milli>(Clock::now() - started).count());
    }
    const double cpuMs = (ProcessCpuSeconds() - cpuBefore) * 1000.0 / changes;
    std::sort(wallMs.begin(), wallMs.end());
    std::printf("%d picture changes: wall median %.2f ms (min %.2f, max %.2f), CPU %.2f ms each\n",
                changes, wallMs[wallMs.size() / 2], wallMs.front(), wallMs.back(), cpuMs);
    return 0;
}
