// The share of runs without a match after each run so far, for the chart that shows it settle.
// Every run is kept up to the thousandth; beyond it, runs at even steps, some 900 a power of ten,
// which is more than a chart has pixels, so that a long tally keeps its memory small. The latest
// run is always there.
#pragma once

#include <cstdint>
#include <vector>

struct TSharePoint {
    std::int64_t Runs;         // after this many runs
    std::int64_t WithoutMatch; // so many of them found no match
    double Share() const { return double(WithoutMatch) / double(Runs); }
};

class TRunningShare {
public:
    void Add(bool withoutMatch);
    // In the order of the runs; empty without runs.
    const std::vector<TSharePoint>& Points() const { return points; }

private:
    std::vector<TSharePoint> points;
    bool latestKept = false; // whether the last point stays when the next run comes
    std::int64_t nextKept = 1;
    std::int64_t step = 1;
};
