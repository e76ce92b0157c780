#include "TClipboard.h"

TClipboard* Clipboard() {
    static TClipboard clipboard;
    return &clipboard;
}
