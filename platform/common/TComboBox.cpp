#include "TComboBox.h"

#include "Native.h"

TComboBox::TComboBox(TForm& owner) : TControl(NewNativeComboBox(owner, *this)) {}

void TComboBox::AddItem(const std::string& item) {
    items.push_back(item);
    static_cast<TNativeComboBox&>(Native()).AddItem(item);
}

void TComboBox::SetItemIndex(int index) {
    itemIndex = index >= 0 && index < ItemCount() ? index : -1;
    static_cast<TNativeComboBox&>(Native()).SetItemIndex(itemIndex);
}

void TComboBox::Select(int index) {
    itemIndex = index >= 0 && index < ItemCount() ? index : -1;
}
