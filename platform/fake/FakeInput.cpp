// The user's input, played back the way a backend reports it, and logged first.
#include "FakeNative.h"
#include "FakeRecord.h"

#include "ErrorBoxText.h"
#include "TButton.h"
#include "TComboBox.h"
#include "TForm.h"
#include "TMenuItem.h"

#include <array>

namespace Fake {

namespace {

std::string Shifts(TShiftState shift) {
    return std::string(shift.Ctrl ? "Ctrl+" : "") + (shift.Alt ? "Alt+" : "") +
           (shift.Shift ? "Shift+" : "");
}

std::string ControlName(const TControl& control) {
    return NameOf(control.Native());
}

} // namespace

void Click(TButton& button) {
    RecordInput(ControlName(button) + " clicked");
    button.Click();
}

bool PressKey(TForm& form, TKey key, TShiftState shift) {
    RecordInput(Shifts(shift) + "key " + std::to_string(key) + " in " + NameOf(&form));
    return form.PreviewKeyDown(key, shift);
}

void Scroll(TScrollBar& bar, TScrollCode code, int track) {
    static constexpr std::array<const char*, 7> Codes = {"LineUp", "LineDown", "PageUp", "PageDown",
                                                         "Top",    "Bottom",   "Track"};
    RecordInput(ControlName(bar) + " scrolled " + Codes.at(static_cast<std::size_t>(code)) +
                (code == TScrollCode::Track ? " to " + std::to_string(track) : ""));
    bar.Scroll(code, track);
}

bool TurnWheel(TForm& form, int delta, TShiftState shift) {
    RecordInput(Shifts(shift) + "wheel " + std::to_string(delta) + " over " + NameOf(&form));
    return form.MouseWheel(delta, shift);
}

void Pick(TComboBox& box, int index) {
    RecordInput(ControlName(box) + " picked " + std::to_string(index));
    box.Select(index);
}

void Choose(TMenuItem& item) {
    RecordInput((item.Name.empty() ? "MenuItem" : item.Name) + " chosen");
    item.Click();
}

void CloseBox(TForm& form) {
    RecordInput(NameOf(&form) + " closed");
    form.Close();
}

void CopyErrorBox() {
    RecordInput("Ctrl+C in the error box");
    if (!ErrorBoxOpen())
        return;
    const TErrorBox& box = ErrorBoxes().back();
    SetClipboardText(ErrorBoxCopy(box.Title, box.Text));
}

} // namespace Fake
