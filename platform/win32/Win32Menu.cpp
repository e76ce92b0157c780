// A form's popup menu and its items, which show their shortcuts; the form matches those among the
// keys it previews.
#include "TMenuItem.h"
#include "TPopupMenu.h"
#include "Win32Native.h"

namespace {

// Command ids above every control's, which count up from 100.
WORD NextMenuId() {
    static WORD next = 0x8000;
    return next++;
}

// A key's name as the keyboard's layout calls it, such as "F2" or "Strg".
std::wstring KeyName(UINT key) {
    wchar_t name[64] = L"";
    const UINT scanCode = MapVirtualKeyW(key, MAPVK_VK_TO_VSC);
    GetKeyNameTextW(LONG(scanCode << 16), name, 64);
    return name;
}

// The caption, and after a tab the shortcut, which the menu shows right-aligned.
std::wstring MenuText(const std::string& caption, TShortCut key) {
    std::wstring text = Wide(caption);
    if (!key.Key)
        return text;
    text += L"\t";
    if (key.Shift.Ctrl)
        text += KeyName(VK_CONTROL) + L"+";
    if (key.Shift.Shift)
        text += KeyName(VK_SHIFT) + L"+";
    if (key.Shift.Alt)
        text += KeyName(VK_MENU) + L"+";
    return text + KeyName(key.Key);
}

class Win32PopupMenu : public TNativePopupMenu {
public:
    explicit Win32PopupMenu(const TForm& owner) : owner(owner), menu(CreatePopupMenu()) {}
    ~Win32PopupMenu() override { DestroyMenu(menu); }

    HMENU Menu() const { return menu; }

    // At a point of the screen in its own pixels, where the system reports the mouse.
    void Popup(int screenX, int screenY) override {
        const HWND window = NativeFormOf(owner).Window();
        // A click elsewhere closes the menu only while its owner is the foreground window, and the
        // message after the menu has closed lets Windows notice that it has.
        SetForegroundWindow(window);
        // Without TPM_RETURNCMD the item chosen is posted to the owner as a WM_COMMAND, and its
        // handler runs from the event loop like any other.
        TrackPopupMenuEx(menu, TPM_LEFTALIGN | TPM_TOPALIGN | TPM_RIGHTBUTTON, screenX, screenY,
                         window, nullptr);
        PostMessageW(window, WM_NULL, 0, 0);
    }

private:
    const TForm& owner;
    HMENU menu;
};

class Win32MenuItem : public TNativeMenuItem {
public:
    Win32MenuItem(TPopupMenu& menu, TMenuItem& item)
        : item(item), menu(static_cast<Win32PopupMenu&>(menu.Native()).Menu()),
          form(NativeFormOf(menu.Owner())) {
        AppendMenuW(this->menu, MF_STRING, id, L"");
        form.AddMenuItem(id, item);
    }
    ~Win32MenuItem() override { form.RemoveMenuItem(id); }

    void SetCaption(const std::string&) override { ShowText(); }

    void SetShortCut(TShortCut) override { ShowText(); }

private:
    void ShowText() {
        const std::wstring text = MenuText(item.Caption(), item.ShortCut());
        ModifyMenuW(menu, id, MF_BYCOMMAND | MF_STRING, id, text.c_str());
    }

    const WORD id = NextMenuId();
    const TMenuItem& item;
    HMENU menu;
    Win32Form& form;
};

} // namespace

std::unique_ptr<TNativePopupMenu> NewNativePopupMenu(TPopupMenu& menu) {
    return std::make_unique<Win32PopupMenu>(menu.Owner());
}

std::unique_ptr<TNativeMenuItem> NewNativeMenuItem(TPopupMenu& menu, TMenuItem& item) {
    return std::make_unique<Win32MenuItem>(menu, item);
}
