#include "TComboBox.h"

#include "Native.h"
#include "TApplication.h"

TComboBox::TComboBox(TForm& owner) : TControl(NewNativeComboBox(owner, *this)) {}

// The box keeps the item it had. A toolkit's list may show the first item added to it as picked by
// itself, as a page's <select> does, so the pick is shown again.
void TComboBox::AddItem(const std::string& item) {
    items.push_back(item);
    auto& native = static_cast<TNativeComboBox&>(Native());
    native.AddItem(item);
    native.SetItemIndex(itemIndex);
}

void TComboBox::SetItemIndex(int index) {
    itemIndex = index >= 0 && index < ItemCount() ? index : -1;
    static_cast<TNativeComboBox&>(Native()).SetItemIndex(itemIndex);
}

// A toolkit may report the item SetItemIndex put there as picked too; that is no change.
void TComboBox::Select(int index) {
    const int picked = index >= 0 && index < ItemCount() ? index : -1;
    if (picked == itemIndex)
        return;
    itemIndex = picked;
    Application->DispatchEvent(OnChange, this);
}
