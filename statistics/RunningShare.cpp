#include "RunningShare.h"

// Up to 1 000 every run; then every 10th up to 10 000, every 100th up to 100 000, and so on.
void TRunningShare::Add(bool withoutMatch) {
    TSharePoint next{1, withoutMatch};
    if (!points.empty()) {
        next = {points.back().Runs + 1, points.back().WithoutMatch + withoutMatch};
        // The latest run stood in for the kept ones until this one came.
        if (!latestKept)
            points.pop_back();
    }
    points.push_back(next);
    latestKept = next.Runs == nextKept;
    if (latestKept) {
        if (nextKept == 1000 * step)
            step *= 10;
        nextKept += step;
    }
}
