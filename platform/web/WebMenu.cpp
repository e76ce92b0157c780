// A form's popup menu and its items. Each item is also a button in the tool row under its window,
// for screens with no right click, and its shortcut works while its window has the keyboard.
#include "TMenuItem.h"
#include "TPopupMenu.h"
#include "WebNative.h"

namespace {

class WebPopupMenu : public TNativePopupMenu {
public:
    explicit WebPopupMenu(TForm& owner) : element(PageNewMenu(ElementOf(owner))) {}
    ~WebPopupMenu() override { PageRemove(element); }

    int Element() const { return element; }

    void Popup(int pageX, int pageY) override { PagePopup(element, pageX, pageY); }

private:
    int element;
};

// "F2" for F2; the program names no other shortcut.
std::string KeyName(TShortCut key) {
    if (key.Key >= VirtualKey::F1 && key.Key < VirtualKey::F1 + 12)
        return "F" + std::to_string(key.Key - VirtualKey::F1 + 1);
    return "";
}

class WebMenuItem : public TNativeMenuItem, public TWebTarget {
public:
    WebMenuItem(TPopupMenu& menu, TMenuItem& item)
        : form(menu.Owner()), item(item),
          element(PageNewMenuItem(static_cast<WebPopupMenu&>(menu.Native()).Element(), Target())) {}
    ~WebMenuItem() override { PageRemove(element); }

    // A key that the form takes itself follows the caption after a tab.
    void SetCaption(const std::string& newCaption) override {
        caption = newCaption;
        const std::size_t tab = caption.find('\t');
        const std::string key =
            tab == std::string::npos ? KeyName(shortCut) : caption.substr(tab + 1);
        PageSetItemCaption(element, caption.substr(0, tab).c_str(), key.c_str());
    }

    void SetShortCut(TShortCut key) override {
        shortCut = key;
        if (key.Key)
            PageAddShortcut(ElementOf(form), Target(), key.Key, key.Shift.Shift, key.Shift.Alt,
                            key.Shift.Ctrl);
        SetCaption(caption);
    }

    int Handle(TWebEvent event, int, int) override {
        if (event == TWebEvent::Click)
            item.Click();
        return 0;
    }

private:
    TForm& form;
    TMenuItem& item;
    int element;
    std::string caption;
    TShortCut shortCut;
};

} // namespace

std::unique_ptr<TNativePopupMenu> NewNativePopupMenu(TPopupMenu& menu) {
    return std::make_unique<WebPopupMenu>(menu.Owner());
}

std::unique_ptr<TNativeMenuItem> NewNativeMenuItem(TPopupMenu& menu, TMenuItem& item) {
    return std::make_unique<WebMenuItem>(menu, item);
}
