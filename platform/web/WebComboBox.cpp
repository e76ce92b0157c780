#include "TComboBox.h"
#include "WebNative.h"

namespace {

// A <select>: the browser's own list, which a finger can open too.
class WebComboBox : public WebControl<TNativeComboBox> {
public:
    WebComboBox(TForm& owner, TComboBox& box) : box(box) {
        element = PageNewComboBox(ElementOf(owner), Target());
    }

    void AddItem(const std::string& item) override { PageAddItem(element, item.c_str()); }
    void SetItemIndex(int index) override { PageSetItemIndex(element, index); }

    int Handle(TWebEvent event, int index, int) override {
        if (event == TWebEvent::Select)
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
