// A drop-down list to pick one of its items from; the user cannot type a text of their own. Up
// and Down pick the item before or after without opening the list.
#pragma once

#include "TControl.h"

#include <string>

class TForm;

class TComboBox : public TControl {
public:
    explicit TComboBox(TForm& owner);

    void AddItem(const std::string& item);
    int ItemCount() const;
    // The picked item, from 0; -1 when none is.
    int ItemIndex() const;
    void SetItemIndex(int index);

    bool CanFocus() const override { return true; }
};
