#include "TPopupMenu.h"

#include "QtNative.h"

#include <QMenu>

TNativePopupMenu::~TNativePopupMenu() {
    delete Menu.data();
}

QMenu* MenuOf(const TPopupMenu& menu) {
    return menu.Native().Menu;
}

TPopupMenu::TPopupMenu(TForm& form) : owner(form), native(std::make_unique<TNativePopupMenu>()) {
    native->Menu = new QMenu(WindowOf(form));
}

TPopupMenu::~TPopupMenu() {
    items.clear();
}

void TPopupMenu::Popup(int screenX, int screenY) {
    // Not exec(): the menu opens without a loop of its own, and the item chosen later runs
    // from the event loop like any other handler.
    native->Menu->popup(QPoint(screenX, screenY));
}
