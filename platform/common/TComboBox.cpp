#include "TComboBox.h"

#include "Native.h"
#include "TApplication.h"

TComboBox::TComboBox(TForm& owner) : TControl(NewNativeComboBox(owner, *this)) {}

// Qt picks the first item added to an empty box by itself; the box keeps the item it had, and
// that is no pick of the user's.
void TComboBox::AddItem(const std::string& item) {
    items.push_back(item);
    auto& native = static_cast<TNativeComboBox&>(Native());
    adding = true;
    native.AddItem(item);
    native.SetItemIndex(itemIndex);
    adding = false;
}

void TComboBox::SetItemIndex(int index) {
    itemIndex = index >= 0 && index < ItemCount() ? index : -1;
    static_cast<TNativeComboBox&>(Native()).SetItemIndex(itemIndex);
}

// A toolkit may report the item SetItemIndex put there as picked too; that is no change.
void TComboBox::Select(int index) {
    if (adding)
        return;
    const int picked = index >= 0 && index < ItemCount() ? index : -1;
    if (picked == itemIndex)
        return;
    itemIndex = picked;
    Application->DispatchEvent(OnChange, this);
}
