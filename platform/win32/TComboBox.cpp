#include "TComboBox.h"

#include "WideText.h"
#include "Win32Native.h"

#include <commctrl.h>

namespace {

// A drop-down list. Its closed box is as high as its bounds say; its window reaches on below it,
// over the list when it is open, with room for seven more rows of the box's height.
class TComboBoxView : public TNativeControl {
public:
    explicit TComboBoxView(const TForm& owner)
        : TNativeControl(CreateControlWindow(owner, WC_COMBOBOXW,
                                             WS_TABSTOP | WS_VSCROLL | CBS_DROPDOWNLIST)) {}

    void Place(int left, int top, int width, int height) override {
        // The closed box's frame takes three pixels above and below its text.
        SendMessageW(Handle, CB_SETITEMHEIGHT, WPARAM(-1), LPARAM(height - 6));
        TNativeControl::Place(left, top, width, height * 8);
    }
};

} // namespace

TComboBox::TComboBox(TForm& owner) : TControl(std::make_unique<TComboBoxView>(owner)) {}

void TComboBox::AddItem(const std::string& item) {
    SendMessageW(HandleOf(*this), CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(Wide(item).c_str()));
}

int TComboBox::ItemCount() const {
    return int(SendMessageW(HandleOf(*this), CB_GETCOUNT, 0, 0));
}

int TComboBox::ItemIndex() const {
    return int(SendMessageW(HandleOf(*this), CB_GETCURSEL, 0, 0));
}

void TComboBox::SetItemIndex(int index) {
    SendMessageW(HandleOf(*this), CB_SETCURSEL, WPARAM(index), 0);
}
