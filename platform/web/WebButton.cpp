/*
 * Puts a button element on the form's page and turns its clicks back into TButton::Click. The page
 * sends each click to this object as its target, and Handle passes it on, ignoring every other
 * event kind.
 */
#include "TButton.h"
#include "WebNative.h"

#include <emscripten.h>

// clang-format off
EM_JS(int, PageNewButton, (int form, void* target), {
    var id = WebPage.NewControl(form, 'button', 'button');
    var button = WebPage.get(id);
    button.type = 'button';
    button.tabIndex = -1;
    button.addEventListener('click', function () { WebPage.send(target, WebPage.Kind.Click); });
    return id;
});
// clang-format on

namespace {

// A <button>: the browser clicks it for a tap, a click, Space and Enter alike.
class WebButton : public WebControl<TNativeButton> {
public:
    WebButton(TForm& owner, TButton& button) : button(button) {
        // The id that PageNewButton returns is what PageSetText and each later page call use to
        // find this button.
        element = PageNewButton(ElementOf(owner), Target());
    }

    void SetCaption(const std::string& caption) override { PageSetText(element, caption.c_str()); }

    int Handle(WebEventKind event, int, int) override {
        if (event == WebEventKind::Click)
            button.Click();
        return 0;
    }

private:
    TButton& button;
};

} // namespace

std::unique_ptr<TNativeButton> NewNativeButton(TForm& owner, TButton& button) {
    return std::make_unique<WebButton>(owner, button);
}
