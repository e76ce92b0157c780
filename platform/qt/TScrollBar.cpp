#include "TScrollBar.h"

#include "QtNative.h"
#include "TApplication.h"

#include <QScrollBar>
#include <QStyleOptionFocusRect>
#include <QStylePainter>

namespace {

// Qt's styles mark a focused button but draw a scroll bar the same with or without the focus, so
// a keyboard user would lose their place on it. This one shows its focus as the style shows it
// on buttons.
class ScrollBarView : public QScrollBar {
public:
    explicit ScrollBarView(QWidget* parent) : QScrollBar(parent) {}

protected:
    void paintEvent(QPaintEvent* event) override {
        QScrollBar::paintEvent(event);
        if (!hasFocus())
            return;
        QStylePainter painter(this);
        QStyleOptionFocusRect option;
        option.initFrom(this);
        option.backgroundColor = palette().color(QPalette::Window);
        painter.drawPrimitive(QStyle::PE_FrameFocusRect, option);
    }
};

QScrollBar* Bar(const TScrollBar& bar) {
    return static_cast<QScrollBar*>(WidgetOf(bar));
}

} // namespace

TScrollBar::TScrollBar(TForm& owner)
    : TControl(MakeNativeControl(new ScrollBarView(ClientOf(owner)))) {
    QScrollBar* bar = Bar(*this);
    // A plain scroll bar takes no focus in Qt; ours is in the tab order and answers its keys.
    bar->setFocusPolicy(Qt::StrongFocus);
    // Qt's own menu here (in English, in a German window) offers nothing the keys don't.
    bar->setContextMenuPolicy(Qt::PreventContextMenu);
    QObject::connect(bar, &QScrollBar::valueChanged,
                     [this, bar, previous = bar->value()](int value) mutable {
                         const bool handled = Application->DispatchEvent(OnChange, this);
                         // A change no handler saw must not show: the thumb goes back to where the
                         // handler left it.
                         if (!handled) {
                             const QSignalBlocker quiet(bar);
                             bar->setValue(previous);
                             return;
                         }
                         previous = value;
                     });
}

TScrollBarKind TScrollBar::Kind() const {
    return Bar(*this)->orientation() == Qt::Vertical ? TScrollBarKind::Vertical
                                                     : TScrollBarKind::Horizontal;
}

void TScrollBar::SetKind(TScrollBarKind kind) {
    Bar(*this)->setOrientation(kind == TScrollBarKind::Vertical ? Qt::Vertical : Qt::Horizontal);
}

int TScrollBar::Min() const {
    return Bar(*this)->minimum();
}
int TScrollBar::Max() const {
    return Bar(*this)->maximum();
}
void TScrollBar::SetRange(int min, int max) {
    Bar(*this)->setRange(min, max);
}
int TScrollBar::SmallChange() const {
    return Bar(*this)->singleStep();
}
void TScrollBar::SetSmallChange(int change) {
    Bar(*this)->setSingleStep(change);
}
int TScrollBar::LargeChange() const {
    return Bar(*this)->pageStep();
}
void TScrollBar::SetLargeChange(int change) {
    Bar(*this)->setPageStep(change);
}
int TScrollBar::Position() const {
    return Bar(*this)->value();
}
void TScrollBar::SetPosition(int position) {
    Bar(*this)->setValue(position);
}
