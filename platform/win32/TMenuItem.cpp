#include "TMenuItem.h"

#include "TPopupMenu.h"
#include "WideText.h"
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

} // namespace

TMenuItem::TMenuItem(TPopupMenu& menu) : native(std::make_unique<TNativeMenuItem>()) {
    native->Id = NextMenuId();
    native->Menu = &menu;
    AppendMenuW(menu.Native().Menu, MF_STRING, native->Id, L"");
    menu.Owner().Native().MenuItems[native->Id] = this;
}

TMenuItem::~TMenuItem() {
    TForm& form = native->Menu->Owner();
    form.Native().MenuItems.erase(native->Id);
    UpdateShortCuts(form);
}

std::string TMenuItem::Caption() const {
    return native->Caption;
}

void TMenuItem::SetCaption(const std::string& caption) {
    native->Caption = caption;
    const std::wstring text = MenuText(caption, shortCut);
    ModifyMenuW(native->Menu->Native().Menu, native->Id, MF_BYCOMMAND | MF_STRING, native->Id,
                text.c_str());
}

void TMenuItem::SetShortCut(TShortCut key) {
    shortCut = key;
    SetCaption(native->Caption);
    UpdateShortCuts(native->Menu->Owner());
}
