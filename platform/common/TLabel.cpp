#include "TLabel.h"

#include "Native.h"

TLabel::TLabel(TForm& owner) : TControl(NewNativeLabel(owner, *this)) {}

void TLabel::SetCaption(const std::string& newCaption) {
    caption = newCaption;
    static_cast<TNativeLabel&>(Native()).SetCaption(caption);
    AdjustBounds();
}

void TLabel::SetBounds(int left, int top, int width, int height) {
    TControl::SetBounds(left, top, width, height);
    AdjustBounds();
}

void TLabel::Announce(const std::string& text) {
    static_cast<TNativeLabel&>(Native()).Announce(text);
}

// Grows to the right and down from its top left corner, to fit one line of its caption.
void TLabel::AdjustBounds() {
    if (!AutoSize)
        return;
    const TSize text = static_cast<const TNativeLabel&>(Native()).MeasureText(caption);
    SetActualBounds({Left(), Top(), text.Width, text.Height});
}
