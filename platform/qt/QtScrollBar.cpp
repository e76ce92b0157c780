#include "QtNative.h"
#include "TScrollBar.h"

#include <QScopedValueRollback>
#include <QScrollBar>

namespace {

// Qt's scroll bar moves itself by its own steps; here it only tells the bar what the user asked
// for, and shows the position the bar settles on.
class QtScrollBar : public QtControl<TNativeScrollBar> {
public:
    QtScrollBar(TForm& owner, TScrollBar& bar) : QtControl(new QScrollBar(ClientOf(owner))) {
        auto* view = static_cast<QScrollBar*>(Widget());
        // A plain scroll bar takes no focus in Qt; ours is in the tab order and answers its keys.
        view->setFocusPolicy(Qt::StrongFocus);
        // Qt's own menu here (in English, in a German window) offers nothing the keys don't.
        view->setContextMenuPolicy(Qt::PreventContextMenu);
        // Qt has moved the slider when it reports the action, and sets its value right after.
        // The bar decides instead; what it shows is then what the slider keeps.
        QObject::connect(view, &QAbstractSlider::actionTriggered, [view, &bar](int action) {
            const int track = view->sliderPosition();
            view->setSliderPosition(bar.Position());
            switch (action) {
            case QAbstractSlider::SliderSingleStepSub:
                return bar.Scroll(TScrollCode::LineUp);
            case QAbstractSlider::SliderSingleStepAdd:
                return bar.Scroll(TScrollCode::LineDown);
            case QAbstractSlider::SliderPageStepSub:
                return bar.Scroll(TScrollCode::PageUp);
            case QAbstractSlider::SliderPageStepAdd:
                return bar.Scroll(TScrollCode::PageDown);
            case QAbstractSlider::SliderToMinimum:
                return bar.Scroll(TScrollCode::Top);
            case QAbstractSlider::SliderToMaximum:
                return bar.Scroll(TScrollCode::Bottom);
            case QAbstractSlider::SliderMove:
                return bar.Scroll(TScrollCode::Track, track);
            }
        });
        // A value set from outside, as a screen reader, switch access or voice control sets it
        // through the accessibility interface, comes as no action: the user asked for it all the
        // same. The value the bar shows is its own, so any other one is such a request.
        QObject::connect(view, &QAbstractSlider::valueChanged, [this, view, &bar](int value) {
            if (showing || value == bar.Position())
                return;
            view->setValue(bar.Position());
            bar.Scroll(TScrollCode::Track, value);
        });
    }

    void Show(const TScrollBarState& state) override {
        auto* view = static_cast<QScrollBar*>(Widget());
        // A new range moves the value into it on its own: that is no one's request.
        const QScopedValueRollback<bool> shown(showing, true);
        view->setOrientation(state.Vertical ? Qt::Vertical : Qt::Horizontal);
        view->setRange(state.Min, state.Max);
        view->setSingleStep(state.SmallChange);
        // Qt sizes the thumb by the page step: a proportional thumb shows the page, a fixed one the
        // large change, as the style draws it for any scroll bar.
        view->setPageStep(state.PageSize ? state.PageSize : state.LargeChange);
        view->setValue(state.Position);
    }

private:
    bool showing = false;
};

} // namespace

std::unique_ptr<TNativeScrollBar> NewNativeScrollBar(TForm& owner, TScrollBar& bar) {
    return std::make_unique<QtScrollBar>(owner, bar);
}
