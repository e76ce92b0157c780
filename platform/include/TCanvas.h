// Drawing on a control while it paints: lines with the pen, areas with the brush, and text in the
// control's font and the system's window-text colour.
#pragma once

#include "TColor.h"

#include <string>

// In client pixels of the control; Right and Bottom lie just outside the rectangle.
struct TRect {
    int Left, Top, Right, Bottom;
};

struct TPen {
    TColor Color = Colors::WindowText;
};

struct TBrush {
    TColor Color = Colors::Window;
};

// The toolkit's side of a canvas and of the control it draws on; each window backend implements
// them.
class TNativeCanvas;
class TNativePaintBox;

class TCanvas {
public:
    explicit TCanvas(const TNativePaintBox& control) : control(control) {}
    TCanvas(const TCanvas&) = delete;
    TCanvas& operator=(const TCanvas&) = delete;

    TPen Pen;
    TBrush Brush;

    // Drawing has an effect only while the control paints, that is, in its OnPaint handler.
    void FillRect(const TRect& rect);
    void MoveTo(int x, int y) {
        penX = x;
        penY = y;
    }
    // A line with the pen from the pen's position to x, y, which becomes the pen's position.
    void LineTo(int x, int y);
    // Text with its top left corner at x, y, cut off at the edges of rect; the background stays.
    void TextRect(const TRect& rect, int x, int y, const std::string& text);

    // Measured in the control's font, at any time.
    int TextWidth(const std::string& text) const;
    int TextHeight(const std::string& text) const;

    // Where the drawing goes while the control paints; null otherwise.
    void SetSurface(TNativeCanvas* drawing) { surface = drawing; }

private:
    const TNativePaintBox& control;
    TNativeCanvas* surface = nullptr;
    int penX = 0;
    int penY = 0;
};
