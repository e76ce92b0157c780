#include "WebNative.h"

namespace {

// The caption as text, and a polite live region beside it for what the label announces: a screen
// reader reads the news once, when it is free, and not every change of the caption.
class WebLabel : public WebControl<TNativeLabel> {
public:
    explicit WebLabel(TForm& owner) { element = PageNewLabel(ElementOf(owner)); }

    void SetCaption(const std::string& caption) override { PageSetText(element, caption.c_str()); }

    TSize MeasureText(const std::string& text) const override {
        int size[2] = {0, 0};
        PageMeasureText(element, text.c_str(), size);
        return {size[0], size[1]};
    }

    void Announce(const std::string& text) override { PageAnnounce(element, text.c_str()); }
};

} // namespace

std::unique_ptr<TNativeLabel> NewNativeLabel(TForm& owner, TLabel&) {
    return std::make_unique<WebLabel>(owner);
}
