// A drop-down list to pick one of its items from; the user cannot type a text of their own. Up
// and Down pick the item before or after without opening the list.
#pragma once

#include "TControl.h"

#include <string>
#include <vector>

class TForm;

class TComboBox : public TControl {
public:
    explicit TComboBox(TForm& owner);

    void AddItem(const std::string& item);
    int ItemCount() const { return int(items.size()); }
    // The picked item, from 0; -1 when none is.
    int ItemIndex() const { return itemIndex; }
    void SetItemIndex(int index);
    // The item the user picked, as the native side reports it: OnChange runs as an event of its
    // own when that is another item than before.
    void Select(int index);
    TNotifyEvent OnChange;

    bool CanFocus() const override { return true; }

private:
    std::vector<std::string> items;
    int itemIndex = -1;
};
