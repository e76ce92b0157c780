// Inside the platform layer only: a colour as Qt's, the system's colours taken from the palette
// of the widget they are drawn on.
#pragma once

#include "TColor.h"

#include <QColor>

class QWidget;

QColor ToQColor(TColor color, const QWidget& widget);
