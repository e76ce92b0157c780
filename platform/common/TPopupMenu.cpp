#include "TPopupMenu.h"

#include "Native.h"

TPopupMenu::TPopupMenu(TForm& form) : owner(form), native(NewNativePopupMenu(*this)) {}

// The items go before the menu whose toolkit side they belong to.
TPopupMenu::~TPopupMenu() {
    items.clear();
}

TMenuItem* TPopupMenu::AddItem() {
    items.push_back(std::make_unique<TMenuItem>(*this));
    return items.back().get();
}

void TPopupMenu::Popup(int screenX, int screenY) {
    native->Popup(screenX, screenY);
}
