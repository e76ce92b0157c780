// What each scan of a JPEG file costs to decode, beside what the bounds count for it: the
// measurements JpegBounds' costs per block and per byte come from (bench_bounds --scans).
#pragma once

#include <span>
#include <vector>

struct TJpegScanCost {
    // Kinds of scan whose data cost differently per byte.
    enum Kind { Sequential, First, Refining, Arithmetic, Kinds };
    Kind Of = Sequential;
    bool Progressive = false;
    long long Blocks = 0;
    long long Bytes = 0; // of entropy-coded data
    double CpuMs = 0;
};

// Decodes the file at 1/8 with buffered output off, so the last scan's time includes the output
// pass, which at 1/8 is small. nowMs is the clock the scans are timed by; it is read from inside
// the library, so it must not throw. Returns false when the library refuses the file.
bool MeasureJpegScans(std::span<const unsigned char> bytes, double (*nowMs)(),
                      std::vector<TJpegScanCost>& scans);
