// Where a window goes to stay on its screen's work area, as both desktop backends place it.
#include "LayoutValues.h"
#include "PlainTest.h"
#include "WorkArea.h"

namespace {

// Each row expects the window shifted by the least that puts it inside the area, with its size
// kept; rects read left, top, width, height. Past the right edge: 1100 + 400 = 1500 overruns 1280,
// so left becomes 1280 − 400 = 880.
void windowMovesOnlyAsFarAsItMust() {
    const TBoundsRect screen{0, 0, 1280, 984}; // a panel below
    const TBoundsRect panelsLeftAndTop{64, 32, 1216, 992};
    // This area starts at x 1280, so a window at 1200 that overlaps the first screen is pushed
    // right to the area's own left edge.
    const TBoundsRect rightScreen{1280, 0, 1920, 1040};
    // Left of the origin: -100 + 400 = 300 overruns the area's right edge at 0, so left becomes
    // -400.
    const TBoundsRect leftScreen{-1920, 0, 1920, 1080};
    struct {
        const char* name;
        TBoundsRect window, area, kept;
    } const rows[] = {
        {"fits where it is", {100, 100, 400, 300}, screen, {100, 100, 400, 300}},
        {"fills the area exactly", {0, 0, 1280, 984}, screen, {0, 0, 1280, 984}},
        {"past the right edge", {1100, 100, 400, 300}, screen, {880, 100, 400, 300}},
        {"past the bottom, onto the panel", {100, 900, 400, 300}, screen, {100, 684, 400, 300}},
        {"under panels left and above", {0, 0, 400, 300}, panelsLeftAndTop, {64, 32, 400, 300}},
        {"past both far edges", {1200, 1000, 400, 300}, screen, {880, 684, 400, 300}},
        {"on a screen to the right, overlapping the first",
         {1200, 50, 400, 300},
         rightScreen,
         {1280, 50, 400, 300}},
        {"on a screen left of the first", {-100, 0, 400, 300}, leftScreen, {-400, 0, 400, 300}},
    };
    for (const auto& row : rows) {
        const PlainTest::TRow name(row.name);
        COMPARE(KeptOnWorkArea(row.window, row.area), row.kept);
    }
}

// A side longer than the area is cut to the area's length and starts at the area's edge, while a
// side that fits keeps its place. Height 1000 against 984 gives top 0 and height 984.
void largerWindowIsCutToTheArea() {
    const TBoundsRect screen{0, 0, 1280, 984};
    struct {
        const char* name;
        TBoundsRect window, kept;
    } const rows[] = {
        {"wider and taller", {100, 100, 2000, 1200}, {0, 0, 1280, 984}},
        {"wider only", {500, 100, 1600, 300}, {0, 100, 1280, 300}},
        {"taller only, near the bottom", {300, 700, 400, 1000}, {300, 0, 400, 984}},
        {"one pixel too wide", {0, 0, 1281, 300}, {0, 0, 1280, 300}},
    };
    for (const auto& row : rows) {
        const PlainTest::TRow name(row.name);
        COMPARE(KeptOnWorkArea(row.window, screen), row.kept);
    }
}

} // namespace

int main(int argc, char** argv) {
    return PlainTest::Run(argc, argv,
                          {{"windowMovesOnlyAsFarAsItMust", windowMovesOnlyAsFarAsItMust},
                           {"largerWindowIsCutToTheArea", largerWindowIsCutToTheArea}});
}
