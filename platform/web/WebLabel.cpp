#include "WebNative.h"

#include <emscripten.h>

// clang-format off
// A label's text, and beside it an empty polite live region for the news it announces.
EM_JS(int, PageNewLabel, (int form), {
    var id = WebPage.NewControl(form, 'div', 'label');
    var label = WebPage.get(id);
    var text = document.createElement('span');
    var news = document.createElement('span');
    news.className = 'news';
    news.setAttribute('aria-live', 'polite');
    label.appendChild(text);
    label.appendChild(news);
    label.q = {text: text, news: news};
    return id;
});
EM_JS(void, PageAnnounce, (int label, const char* text), {
    var news = WebPage.get(label).q.news;
    var words = UTF8ToString(text);
    // The same words again are news again: the region must change for a screen reader to speak.
    news.textContent = "";
    setTimeout(function () { news.textContent = words; }, 50);
});
// clang-format on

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
