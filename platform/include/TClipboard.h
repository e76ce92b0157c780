// The system's clipboard, from which other programs paste.
#pragma once

#include <string>

class TClipboard {
public:
    // Replaces what the clipboard holds with text (UTF-8; lines ended by "\n").
    void SetAsText(const std::string& text);
};

TClipboard* Clipboard();
