/*
 * Draws on a control's widget through the QPainter that the native canvas holds only during a
 * paint. Without one, drawing calls do nothing, while text measurement still uses the widget's
 * font.
 */
#include "TCanvas.h"

#include "QtColor.h"
#include "QtNative.h"

#include <QFontMetrics>
#include <QPainter>

namespace {

// TRect's Right and Bottom are exclusive and QRect's corner points are inclusive, so {Left 0, Top
// 0, Right 10, Bottom 5} becomes (0,0) to (9,4), 10 by 5 pixels.
QRect ToQRect(const TRect& rect) {
    return QRect(QPoint(rect.Left, rect.Top), QPoint(rect.Right - 1, rect.Bottom - 1));
}

} // namespace

void TCanvas::FillRect(const TRect& rect) {
    if (QPainter* painter = native.Painter)
        painter->fillRect(ToQRect(rect), ToQColor(Brush.Color, *native.Widget));
}

void TCanvas::LineTo(int x, int y) {
    if (QPainter* painter = native.Painter) {
        // A pen width of 0 is Qt's cosmetic pen, one device pixel wide whatever the transform.
        painter->setPen(QPen(ToQColor(Pen.Color, *native.Widget), 0));
        painter->drawLine(penX, penY, x, y);
    }
    // The pen position moves even when there is no painter, so later LineTo calls start from here.
    MoveTo(x, y);
}

void TCanvas::TextRect(const TRect& rect, int x, int y, const std::string& text) {
    QPainter* painter = native.Painter;
    if (!painter)
        return;
    painter->save();
    painter->setClipRect(ToQRect(rect));
    painter->setPen(ToQColor(Colors::WindowText, *native.Widget));
    const QString line = QString::fromStdString(text);
    // drawText places the baseline at the given point, so y is lowered by the ascent to make it
    // the top of the text.
    painter->drawText(QPoint(x, y + QFontMetrics(painter->font()).ascent()), line);
    // Restoring drops the clip rectangle and the pen set above, so later drawing is not clipped to
    // this cell.
    painter->restore();
}

int TCanvas::TextWidth(const std::string& text) const {
    return QFontMetrics(native.Widget->font()).horizontalAdvance(QString::fromStdString(text));
}

int TCanvas::TextHeight(const std::string&) const {
    return QFontMetrics(native.Widget->font()).height();
}
