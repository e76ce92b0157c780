/*
 * Puts a select element on the form and keeps it in step with the TComboBox. Items and the chosen
 * index go to the page by the element's id. A change the user makes comes back as a Select event
 * carrying the select's selectedIndex, which Handle passes to the box.
 */
#include "TComboBox.h"
#include "WebNative.h"

#include <emscripten.h>

// clang-format off
EM_JS(int, PageNewComboBox, (int form, void* target), {
    var id = WebPage.NewControl(form, 'select', 'combobox');
    var select = WebPage.get(id);
    select.tabIndex = -1;
    select.addEventListener('change', function () {
        WebPage.send(target, WebPage.Kind.Select, select.selectedIndex);
    });
    return id;
});
EM_JS(void, PageAddItem, (int box, const char* text), {
    var option = document.createElement('option');
    option.textContent = UTF8ToString(text);
    WebPage.get(box).appendChild(option);
});
// A change made by setting selectedIndex from script fires no change event, so a choice the
// program makes here is never reported back to the box as if the user had made it.
EM_JS(void, PageSetItemIndex, (int box, int index), { WebPage.get(box).selectedIndex = index; });
// clang-format on

namespace {

// A <select>: the browser's own list, which a finger can open too.
class WebComboBox : public WebControl<TNativeComboBox> {
public:
    WebComboBox(TForm& owner, TComboBox& box) : box(box) {
        element = PageNewComboBox(ElementOf(owner), Target());
    }

    void AddItem(const std::string& item) override { PageAddItem(element, item.c_str()); }
    void SetItemIndex(int index) override { PageSetItemIndex(element, index); }

    int Handle(WebEventKind event, int index, int) override {
        if (event == WebEventKind::Select)
            box.Select(index);
        return 0;
    }

private:
    TComboBox& box;
};

} // namespace

std::unique_ptr<TNativeComboBox> NewNativeComboBox(TForm& owner, TComboBox& box) {
    return std::make_unique<WebComboBox>(owner, box);
}
