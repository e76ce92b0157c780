/*
 * A popup menu's item, which keeps its caption and shortcut, passes each on to its native item,
 * and sends clicks through the application's event dispatch.
 */
#include "TMenuItem.h"

#include "Native.h"
#include "TApplication.h"

TMenuItem::TMenuItem(TPopupMenu& menu) : native(NewNativeMenuItem(menu, *this)) {}

TMenuItem::~TMenuItem() = default;

void TMenuItem::SetCaption(const std::string& newCaption) {
    caption = newCaption;
    native->SetCaption(caption);
}

void TMenuItem::SetShortCut(TShortCut key) {
    shortCut = key;
    native->SetShortCut(key);
}

void TMenuItem::Click() {
    Application->DispatchEvent(OnClick, this);
}
