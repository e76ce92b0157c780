#include "TComboBox.h"
#include "Win32Native.h"

namespace {

// A drop-down list. Its closed box is as high as its bounds say; its window reaches on below it,
// over the list when it is open, with room for seven more rows of the box's height.
class Win32ComboBox : public Win32Control<TNativeComboBox> {
public:
    Win32ComboBox(TForm& owner, TComboBox& box)
        : Win32Control(
              CreateControlWindow(owner, WC_COMBOBOXW, WS_TABSTOP | WS_VSCROLL | CBS_DROPDOWNLIST)),
          box(box) {}

    void Place(const TBoundsRect& bounds) override {
        const int height = ToDevice(bounds.Height);
        // The closed box's frame takes three pixels above and below its text.
        SendMessageW(Handle(), CB_SETITEMHEIGHT, WPARAM(-1), LPARAM(height - 6));
        SetWindowPos(Handle(), nullptr, ToDevice(bounds.Left), ToDevice(bounds.Top),
                     ToDevice(bounds.Width), height * 8,
                     SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOCOPYBITS);
    }

    LRESULT Notify(UINT message, WPARAM wParam, LPARAM) override {
        if (message == WM_COMMAND && HIWORD(wParam) == CBN_SELCHANGE)
            box.Select(int(SendMessageW(Handle(), CB_GETCURSEL, 0, 0)));
        return 0;
    }

    void AddItem(const std::string& item) override {
        SendMessageW(Handle(), CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(Wide(item).c_str()));
    }

    void SetItemIndex(int index) override {
        SendMessageW(Handle(), CB_SETCURSEL, WPARAM(index), 0);
    }

private:
    TComboBox& box;
};

} // namespace

std::unique_ptr<TNativeComboBox> NewNativeComboBox(TForm& owner, TComboBox& box) {
    return std::make_unique<Win32ComboBox>(owner, box);
}
