// Zoom steps in the real main window, the same source for the Linux and the Windows build: each
// step lays out the window again at the new size, decodes the four pictures for their new boxes
// and paints, and is timed until the window has handled every event it caused. Run where
// Tamselspiel/ is; bench/run-windows runs both builds of it side by side.
//
//   bench_zoom [rounds]      (default 5: each round zooms in from 100 % to 300 % and out again)
#include "TApplication.h"
#include "TForm1.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

} // namespace

int main(int argc, char** argv) {
    const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 5;
    TApplication application;
    Application->CreateForm(Form1);
    Form1->Show();
    for (int i = 0; i < 50; ++i)
        Application->ProcessMessages();

    std::vector<double> steps;
    const auto timed = [&steps](void (TForm::*step)()) {
        const auto started = Clock::now();
        (Form1->*step)();
        Application->ProcessMessages();
        steps.push_back(std::chrono::duration<double, std::milli>(Clock::now() - started).count());
    };
    for (int round = 0; round < rounds; ++round) {
        while (Form1->Zoom() < 300)
            timed(&TForm::ZoomIn);
        while (Form1->Zoom() > 100)
            timed(&TForm::ZoomOut);
    }
    std::vector<double> fullScreen;
    for (int round = 0; round < rounds; ++round) {
        const auto started = Clock::now();
        Form1->ToggleFullScreen();
        Application->ProcessMessages();
        fullScreen.push_back(
            std::chrono::duration<double, std::milli>(Clock::now() - started).count());
        Form1->ToggleFullScreen();
        Application->ProcessMessages();
    }
    std::printf("%zu zoom steps: median %.1f ms, max %.1f ms; full screen: median %.1f ms, "
                "max %.1f ms\n",
                steps.size(), Median(steps), *std::max_element(steps.begin(), steps.end()),
                Median(fullScreen), *std::max_element(fullScreen.begin(), fullScreen.end()));
    return 0;
}
