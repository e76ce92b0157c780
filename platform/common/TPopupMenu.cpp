/*
 * A popup menu that tells its form when it is made and when it goes, owns its items, and finds an
 * item by its shortcut.
 */
#include "TPopupMenu.h"

#include "Native.h"
#include "TForm.h"

TPopupMenu::TPopupMenu(TForm& form) : owner(form), native(NewNativePopupMenu(*this)) {
    owner.MenuMade(*this);
}

// The items go before the menu whose toolkit side they belong to.
TPopupMenu::~TPopupMenu() {
    owner.MenuGone(*this);
    // Cleared here by hand, so the items' native sides go while the menu's native side still
    // exists.
    items.clear();
}

TMenuItem* TPopupMenu::AddItem() {
    items.push_back(std::make_unique<TMenuItem>(*this));
    return items.back().get();
}

void TPopupMenu::Popup(int screenX, int screenY) {
    native->Popup(screenX, screenY);
}

TMenuItem* TPopupMenu::ItemOfShortCut(TKey key, TShiftState shift) const {
    // A zero key matches nothing, so items without a shortcut are never found.
    if (!key)
        return nullptr;
    for (const auto& item : items) {
        const TShortCut shortCut = item->ShortCut();
        // Shift, Alt and Ctrl must each match exactly; any other field of the shift state is not
        // compared.
        if (shortCut.Key == key && shortCut.Shift.Shift == shift.Shift &&
            shortCut.Shift.Alt == shift.Alt && shortCut.Shift.Ctrl == shift.Ctrl)
            return item.get();
    }
    return nullptr;
}
