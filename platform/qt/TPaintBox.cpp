/*
 * Lets an OnPaint handler draw on a Qt widget. During each paint event the box's canvas is handed
 * a QPainter, the handler runs through the application's paint dispatcher, and the painter is then
 * taken back. Outside a paint the canvas has no painter, so its drawing calls do nothing.
 */
#include "TPaintBox.h"

#include "QtNative.h"
#include "TApplication.h"

#include <QAccessibleWidget>
#include <QPainter>

namespace {

class PaintView : public QWidget {
public:
    PaintView(QWidget* parent, TPaintBox& owner) : QWidget(parent), owner(owner) {
        setFocusPolicy(Qt::NoFocus);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        TNativeCanvas& canvas = owner.Canvas->Native();
        // The painter lives on this stack frame, so the canvas must drop it before the frame
        // returns, or canvas calls after the paint would use a destroyed painter.
        canvas.Painter = &painter;
        Application->DispatchPaint([this] {
            if (owner.OnPaint)
                owner.OnPaint(&owner);
        });
        canvas.Painter = nullptr;
    }

private:
    TPaintBox& owner;
};

// Screen readers announce a paint box as a graphic, as they do a picture box.
QAccessibleInterface* PaintBoxAccessibility(const QString&, QObject* object) {
    if (auto* view = dynamic_cast<PaintView*>(object))
        return new QAccessibleWidget(view, QAccessible::Graphic);
    return nullptr;
}

} // namespace

TPaintBox::TPaintBox(TForm& owner)
    : TControl(MakeNativeControl(new PaintView(ClientOf(owner), *this))),
      nativeCanvas(std::make_unique<TNativeCanvas>(TNativeCanvas{WidgetOf(*this)})),
      canvas(std::make_unique<TCanvas>(*nativeCanvas)), Canvas(canvas.get()) {
    // The static guard installs the accessibility factory once per process, when the first paint
    // box is made.
    static const bool accessibilityInstalled = [] {
        QAccessible::installFactory(PaintBoxAccessibility);
        return true;
    }();
    Q_UNUSED(accessibilityInstalled);
}

TPaintBox::~TPaintBox() = default;

void TPaintBox::Invalidate() {
    // This only queues a paint event, and OnPaint runs later from the event loop.
    WidgetOf(*this)->update();
}
