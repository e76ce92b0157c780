/*
 * Turns a TColor into a QColor, taking the two system colours from the widget's palette.
 */
#include "QtColor.h"

#include <QWidget>

QColor ToQColor(TColor color, const QWidget& widget) {
    if (color == Colors::Window)
        return widget.palette().color(QPalette::Base);
    if (color == Colors::WindowText)
        return widget.palette().color(QPalette::Text);
    // The low byte is red, the next green, the third blue: 0x0080FF gives (255, 128, 0).
    return QColor(int(color & 0xff), int(color >> 8 & 0xff), int(color >> 16 & 0xff));
}
