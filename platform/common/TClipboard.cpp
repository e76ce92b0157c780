/*
 * One process-wide clipboard whose text goes to the native clipboard.
 */
#include "TClipboard.h"

#include "Native.h"

TClipboard* Clipboard() {
    static TClipboard clipboard;
    return &clipboard;
}

void TClipboard::SetAsText(const std::string& text) {
    SetClipboardText(text);
}
