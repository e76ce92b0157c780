/*
 * Backs a paint box with a widget that, on each paint, hands its TPaintBox a canvas wrapping a
 * QPainter on that widget. The owner draws through FillRect, Line and Text, which take the box's
 * rectangles and colors. Invalidate schedules such a paint, and MeasureText uses the widget's
 * font. An accessibility factory, installed on the first construction, makes screen readers treat
 * the view as a graphic.
 */
#include "QtColor.h"
#include "QtNative.h"
#include "TPaintBox.h"

#include <QAccessibleWidget>
#include <QFontMetrics>
#include <QPainter>

namespace {

// TRect's Right and Bottom are exclusive, while QRect's corners are inclusive: {0,0,10,5} becomes
// (0,0)–(9,4), which is 10 wide and 5 high.
QRect ToQRect(const TRect& rect) {
    return QRect(QPoint(rect.Left, rect.Top), QPoint(rect.Right - 1, rect.Bottom - 1));
}

// A painter on the paint box's widget, for one paint.
class QtCanvas : public TNativeCanvas {
public:
    explicit QtCanvas(QWidget& widget) : widget(widget), painter(&widget) {}

    void FillRect(const TRect& rect, TColor color) override {
        painter.fillRect(ToQRect(rect), ToQColor(color, widget));
    }

    void Line(int fromX, int fromY, int toX, int toY, TColor color) override {
        // Width 0 is Qt's cosmetic pen, one device pixel wide whatever the painter's transform.
        painter.setPen(QPen(ToQColor(color, widget), 0));
        painter.drawLine(fromX, fromY, toX, toY);
    }

    void Text(const TRect& clip, int x, int y, const std::string& text, TColor color) override {
        // save and restore keep this clip and pen from reaching later calls on the same painter.
        painter.save();
        painter.setClipRect(ToQRect(clip));
        painter.setPen(ToQColor(color, widget));
        // drawText puts the baseline at the given point, so adding the ascent makes y the top of
        // the text.
        painter.drawText(QPoint(x, y + QFontMetrics(painter.font()).ascent()),
                         QString::fromStdString(text));
        painter.restore();
    }

private:
    QWidget& widget;
    QPainter painter;
};

class QtPaintView : public QWidget {
public:
    QtPaintView(QWidget* parent, TPaintBox& owner) : QWidget(parent), owner(owner) {
        setFocusPolicy(Qt::NoFocus);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        // The painter ends its painting when the canvas leaves scope at the end of this event.
        QtCanvas canvas(*this);
        owner.Paint(canvas);
    }

private:
    TPaintBox& owner;
};

// Screen readers announce a paint box as a graphic, as they do a picture box.
QAccessibleInterface* PaintBoxAccessibility(const QString&, QObject* object) {
    if (auto* view = dynamic_cast<QtPaintView*>(object))
        return new QAccessibleWidget(view, QAccessible::Graphic);
    return nullptr;
}

class QtPaintBox : public QtControl<TNativePaintBox> {
public:
    QtPaintBox(TForm& owner, TPaintBox& box) : QtControl(new QtPaintView(ClientOf(owner), box)) {
        // Being a function-local static, the factory is installed once, on the first construction.
        static const bool accessibilityInstalled = [] {
            QAccessible::installFactory(PaintBoxAccessibility);
            return true;
        }();
        Q_UNUSED(accessibilityInstalled);
    }

    void Invalidate() override { Widget()->update(); }

    TSize MeasureText(const std::string& text) const override {
        const QFontMetrics metrics(Widget()->font());
        return {metrics.horizontalAdvance(QString::fromStdString(text)), metrics.height()};
    }
};

} // namespace

std::unique_ptr<TNativePaintBox> NewNativePaintBox(TForm& owner, TPaintBox& box) {
    return std::make_unique<QtPaintBox>(owner, box);
}
