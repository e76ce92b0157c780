/*
 * Reads the screen's vertical resolution once and converts with MulDiv, which rounds, between
 * layout pixels at DesignPixelsPerInch and device pixels. At 144 dpi, ToDevice(10) gives 15.
 */
#include "ScreenScale.h"

#include "FormScaling.h"

#include <windows.h>

int ScreenDpi() {
    static const int dpi = [] {
        const HDC screen = GetDC(nullptr);
        const int value = GetDeviceCaps(screen, LOGPIXELSY);
        ReleaseDC(nullptr, screen);
        return value > 0 ? value : DesignPixelsPerInch;
    }();
    return dpi;
}

int ToDevice(int logical) {
    return MulDiv(logical, ScreenDpi(), DesignPixelsPerInch);
}

int ToLogical(int device) {
    return MulDiv(device, DesignPixelsPerInch, ScreenDpi());
}
