#include "TPopupMenu.h"

TMenuItem* TPopupMenu::AddItem() {
    items.push_back(std::make_unique<TMenuItem>(*this));
    return items.back().get();
}
