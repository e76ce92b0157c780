// The factor a form's layout is drawn at: the zoom's step in a window, and the largest that fits,
// centred, on a full screen.
#include "LayoutValues.h"
#include "PlainTest.h"
#include "ZoomSteps.h"

namespace {

void windowTakesTheStep() {
    for (const int percent : {100, 125, 175, 300}) {
        const PlainTest::TRow row(std::to_string(percent) + " %");
        COMPARE(ZoomFactorOf(percent, {640, 480}, false, {1280, 1024}),
                (TZoomFactor{percent, 100, 0, 0}));
    }
}

void fullScreenFitsTheLayoutAndCentresIt() {
    struct {
        const char* name;
        int percent;
        TSize layout, screen;
        TZoomFactor factor;
    } const rows[] = {
        {"narrower screen: width fits, centred down",
         100,
         {640, 480},
         {1280, 1024},
         {1280, 640, 0, 32}},
        {"wider screen: height fits, centred across",
         100,
         {640, 480},
         {1920, 1080},
         {1080, 480, 240, 0}},
        {"same shape: fills it", 100, {640, 480}, {1280, 960}, {1280, 640, 0, 0}},
        {"the window's zoom plays no part", 250, {640, 480}, {1920, 1080}, {1080, 480, 240, 0}},
        {"odd margin rounds down", 100, {800, 600}, {1366, 768}, {768, 600, 171, 0}},
        {"screen smaller than the layout", 100, {1000, 700}, {800, 600}, {800, 1000, 0, 20}},
    };
    for (const auto& row : rows) {
        const PlainTest::TRow name(row.name);
        const TZoomFactor factor = ZoomFactorOf(row.percent, row.layout, true, row.screen);
        COMPARE(factor, row.factor);
        // Whole on the screen, and as large as fits: one of its sides meets the screen's edges.
        const TSize scaled{factor.Scale(row.layout.Width), factor.Scale(row.layout.Height)};
        CHECK(scaled.Width <= row.screen.Width && scaled.Height <= row.screen.Height);
        CHECK(scaled.Width == row.screen.Width || scaled.Height == row.screen.Height);
    }
}

} // namespace

int main(int argc, char** argv) {
    return PlainTest::Run(
        argc, argv,
        {{"windowTakesTheStep", windowTakesTheStep},
         {"fullScreenFitsTheLayoutAndCentresIt", fullScreenFitsTheLayoutAndCentresIt}});
}
