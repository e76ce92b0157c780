#include "TPopupMenu.h"

#include "ScreenScale.h"
#include "Win32Native.h"

TNativePopupMenu::~TNativePopupMenu() {
    if (Menu)
        DestroyMenu(Menu);
}

TPopupMenu::TPopupMenu(TForm& form) : owner(form), native(std::make_unique<TNativePopupMenu>()) {
    native->Menu = CreatePopupMenu();
}

TPopupMenu::~TPopupMenu() {
    items.clear();
}

void TPopupMenu::Popup(int screenX, int screenY) {
    OpenPopupMenu(*this, {ToDevice(screenX), ToDevice(screenY)});
}

void OpenPopupMenu(TPopupMenu& menu, POINT screen) {
    const HWND owner = WindowOf(menu.Owner());
    // A click elsewhere closes the menu only while its owner is the foreground window, and the
    // message after the menu has closed lets Windows notice that it has.
    SetForegroundWindow(owner);
    // Without TPM_RETURNCMD the item chosen is posted to the owner as a WM_COMMAND, and its
    // handler runs from the event loop like any other.
    TrackPopupMenuEx(menu.Native().Menu, TPM_LEFTALIGN | TPM_TOPALIGN | TPM_RIGHTBUTTON, screen.x,
                     screen.y, owner, nullptr);
    PostMessageW(owner, WM_NULL, 0, 0);
}
