#include "TScrollBar.h"
#include "WebNative.h"

namespace {

// A slider drawn as a scroll bar. The page reports each key, arrow, trough press and thumb drag,
// and moves the thumb only to the position the bar settles on.
class WebScrollBar : public WebControl<TNativeScrollBar> {
public:
    WebScrollBar(TForm& owner, TScrollBar& bar) : bar(bar) {
        element = PageNewScrollBar(ElementOf(owner), Target());
    }

    void Show(const TScrollBarState& state) override {
        PageShowScrollBar(element, state.Vertical, state.Min, state.Max, state.Position);
    }

    int Handle(TWebEvent event, int code, int track) override {
        if (event == TWebEvent::Scroll)
            bar.Scroll(TScrollCode(code), track);
        return 0;
    }

private:
    TScrollBar& bar;
};

} // namespace

std::unique_ptr<TNativeScrollBar> NewNativeScrollBar(TForm& owner, TScrollBar& bar) {
    return std::make_unique<WebScrollBar>(owner, bar);
}
