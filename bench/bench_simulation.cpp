// What "Simulieren" costs for its largest size: 10 000 simulated runs, each shuffling two stacks
// from the simulation's own generator and comparing them, and then the tables and the charts'
// descriptions the statistics window shows for them, for every number of cards the window offers.
// No window is involved.
//
//   bench_simulation [repetitions]      (default 21)
//
// Each repetition starts a fresh simulation, so every one does the same work. CPU time is the
// calling thread's (CLOCK_THREAD_CPUTIME_ID); wall time is given beside it only to show how far
// the machine's load moved it.
#include "CardStack.h"
#include "ChartDescription.h"
#include "RunStatistics.h"
#include "StatisticsTables.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include <time.h>

namespace {

constexpr int SimulatedRuns = 10000;

double CpuMs() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return double(now.tv_sec) * 1e3 + double(now.tv_nsec) / 1e6;
}

double WallMs() {
    return std::chrono::duration<double, std::milli>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

struct TTimes {
    std::vector<double> Cpu, Wall;
};

// The median CPU time.
double Report(const std::string& what, TTimes times) {
    std::sort(times.Cpu.begin(), times.Cpu.end());
    std::sort(times.Wall.begin(), times.Wall.end());
    const std::size_t middle = times.Cpu.size() / 2;
    std::printf("%-48s CPU min %7.3f  median %7.3f  max %7.3f ms   wall median %7.3f ms\n",
                what.c_str(), times.Cpu.front(), times.Cpu[middle], times.Cpu.back(),
                times.Wall[middle]);
    return times.Cpu[middle];
}

std::size_t TextBytes(const TRunStatistics& statistics) {
    return TabSeparatedText(DistributionTable(statistics)).size() +
           TabSeparatedText(SummaryTable(statistics)).size() +
           TabSeparatedText(RunningShareTable(statistics)).size() +
           ChartDescription(statistics).size() + RunningShareDescription(statistics).size();
}

} // namespace

int main(int argc, char** argv) {
    const int repetitions = argc > 1 ? std::atoi(argv[1]) : 21;
    if (repetitions < 1) {
        std::fprintf(stderr, "usage: bench_simulation [repetitions]\n");
        return 2;
    }
    std::printf("%d repetitions of %d simulated runs\n", repetitions, SimulatedRuns);
    double slowest = 0;
    int slowestCards = 0;
    for (int cards = 1; cards <= StackSize; ++cards) {
        TTimes simulation, withText;
        std::size_t textBytes = 0;
        TRunStatistics last;
        for (int repetition = 0; repetition < repetitions; ++repetition) {
            TRunStatistics statistics;
            statistics.SetCards(cards);
            const double cpu = CpuMs(), wall = WallMs();
            statistics.Simulate(SimulatedRuns);
            const double cpuSimulated = CpuMs(), wallSimulated = WallMs();
            textBytes += TextBytes(statistics);
            const double cpuDone = CpuMs(), wallDone = WallMs();
            simulation.Cpu.push_back(cpuSimulated - cpu);
            simulation.Wall.push_back(wallSimulated - wall);
            withText.Cpu.push_back(cpuDone - cpu);
            withText.Wall.push_back(wallDone - wall);
            last = statistics;
        }
        const std::string size = std::to_string(cards) + (cards == 1 ? " card" : " cards");
        Report(size + ": simulation", simulation);
        const double median = Report(size + ": simulation, tables and descriptions", withText);
        if (median > slowest) {
            slowest = median;
            slowestCards = cards;
        }
        // What was simulated, so that none of it can be left out, and to see it is what it should
        // be.
        std::printf("  runs without a match: %lld of %lld; mean matches %.4Lf; %zu bytes of text\n",
                    (long long)last.Simulated().RunsWith(0), (long long)last.Simulated().Runs(),
                    last.Simulated().MeanMatches(), textBytes / std::size_t(repetitions));
    }
    std::printf("slowest: %d cards, %.3f ms of CPU (median) with tables and descriptions\n",
                slowestCards, slowest);
    return 0;
}
