/*
 * A push button whose clicks reach OnClick through the application's guarded dispatch.
 */
#include "TButton.h"

#include "Native.h"
#include "TApplication.h"

TButton::TButton(TForm& owner) : TControl(NewNativeButton(owner, *this)) {}

void TButton::SetCaption(const std::string& newCaption) {
    caption = newCaption;
    static_cast<TNativeButton&>(Native()).SetCaption(caption);
}

// An empty OnClick does nothing; a throwing one shows an error box.
void TButton::Click() {
    Application->DispatchEvent(OnClick, this);
}
