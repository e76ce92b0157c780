#include "QtFocusRing.h"

#include <QApplication>
#include <QFocusFrame>
#include <QPainter>
#include <QPen>

namespace {

// A focus frame lies outside its control by the style's focus margin, over the window's
// background, so the control itself looks as it always does; the ring fills that margin in the
// window's text colour, which every palette sets far apart from the window's.
class QtFocusRing : public QFocusFrame {
public:
    explicit QtFocusRing(QWidget* control) : QFocusFrame(control->parentWidget()) {
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setWidget(control);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        if (!widget())
            return;
        const int thickness = (width() - widget()->width()) / 2;
        if (thickness <= 0)
            return;
        QPainter painter(this);
        QPen pen(palette().color(QPalette::WindowText), thickness);
        pen.setJoinStyle(Qt::MiterJoin);
        painter.setPen(pen);
        painter.drawRect(QRectF(rect()).adjusted(thickness / 2.0, thickness / 2.0, -thickness / 2.0,
                                                 -thickness / 2.0));
    }
};

void Follow(QWidget* old, QWidget* now) {
    if (old && old->parentWidget())
        for (auto* ring :
             old->parentWidget()->findChildren<QtFocusRing*>(Qt::FindDirectChildrenOnly))
            ring->setWidget(nullptr);
    // As the toolkit's own focus marks: only once the window's focus has moved by the keyboard,
    // so that a click leaves the window as it looked.
    if (!now || !now->parentWidget() || !now->window()->testAttribute(Qt::WA_KeyboardFocusChange))
        return;
    auto* ring =
        now->parentWidget()->findChild<QtFocusRing*>(QString(), Qt::FindDirectChildrenOnly);
    if (ring)
        ring->setWidget(now);
    else
        new QtFocusRing(now); // owned by the control's parent, as the control is
}

} // namespace

void ShowKeyboardFocus(QApplication& application) {
    QObject::connect(&application, &QApplication::focusChanged, &application, &Follow);
}
