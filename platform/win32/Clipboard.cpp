#include "TApplication.h"
#include "Win32Native.h"

#include <cstring>

void SetClipboardText(const std::string& text) {
    // Windows ends a line of text on the clipboard with "\r\n".
    std::wstring lines;
    for (const wchar_t c : Wide(text)) {
        if (c == L'\n')
            lines += L'\r';
        lines += c;
    }
    // Owned by the main window, which the clipboard then names as the text's source.
    const TForm* main = Application ? Application->MainForm() : nullptr;
    if (!OpenClipboard(main ? NativeFormOf(*main).Window() : nullptr))
        return;
    EmptyClipboard();
    const std::size_t bytes = (lines.size() + 1) * sizeof(wchar_t);
    if (const HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, bytes)) {
        std::memcpy(GlobalLock(memory), lines.c_str(), bytes);
        GlobalUnlock(memory);
        if (!SetClipboardData(CF_UNICODETEXT, memory))
            GlobalFree(memory);
    }
    CloseClipboard();
}
