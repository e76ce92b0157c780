/*
 * Drawing calls that hand the pen, brush and position to a native surface; without a surface they
 * draw nothing, but measuring text still works through the control.
 */
#include "TCanvas.h"

#include "Native.h"

void TCanvas::FillRect(const TRect& rect) {
    if (surface)
        surface->FillRect(rect, Brush.Color);
}

void TCanvas::LineTo(int x, int y) {
    if (surface)
        surface->Line(penX, penY, x, y, Pen.Color);
    MoveTo(x, y);
}

void TCanvas::TextRect(const TRect& rect, int x, int y, const std::string& text) {
    if (surface)
        surface->Text(rect, x, y, text, Colors::WindowText);
}

int TCanvas::TextWidth(const std::string& text) const {
    return control.MeasureText(text).Width;
}

int TCanvas::TextHeight(const std::string& text) const {
    return control.MeasureText(text).Height;
}
