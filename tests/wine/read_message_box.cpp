// Prints every message box on this Windows desktop the way Ctrl+C in a message box copies it on
// Windows: its title, its text and its buttons, each after a rule. Wine's message box copies
// nothing, so the end-to-end tests read the box's own windows with this, as an accessibility
// tool would.
//   read_message_box.exe      (in the program's Wine prefix, while its wineserver runs)
#include <windows.h>

#include <cstdio>
#include <cwchar>
#include <string>

namespace {

constexpr wchar_t Rule[] = L"---------------------------\n";

std::wstring TextOf(HWND window) {
    // WM_GETTEXT itself: GetWindowText does not ask a control of another process.
    wchar_t text[1024] = L"";
    DWORD_PTR length = 0;
    SendMessageTimeoutW(window, WM_GETTEXT, 1024, reinterpret_cast<LPARAM>(text), SMTO_BLOCK, 5000,
                        &length);
    return std::wstring(text, length);
}

bool IsClass(HWND window, const wchar_t* name) {
    wchar_t found[64] = L"";
    GetClassNameW(window, found, 64);
    return _wcsicmp(found, name) == 0;
}

BOOL CALLBACK PrintMessageBox(HWND window, LPARAM) {
    if (!IsClass(window, L"#32770") || !IsWindowVisible(window))
        return TRUE;
    std::wstring text, buttons;
    for (HWND child = GetWindow(window, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
        if (IsClass(child, L"Static") && !TextOf(child).empty())
            text = TextOf(child);
        else if (IsClass(child, L"Button") && IsWindowVisible(child))
            buttons += TextOf(child) + L"   ";
    }
    const std::wstring copy =
        Rule + TextOf(window) + L"\n" + Rule + text + L"\n" + Rule + buttons + L"\n" + Rule;
    std::string utf8(std::size_t(WideCharToMultiByte(CP_UTF8, 0, copy.data(), int(copy.size()),
                                                     nullptr, 0, nullptr, nullptr)),
                     '\0');
    WideCharToMultiByte(CP_UTF8, 0, copy.data(), int(copy.size()), utf8.data(), int(utf8.size()),
                        nullptr, nullptr);
    std::fwrite(utf8.data(), 1, utf8.size(), stdout);
    return TRUE;
}

} // namespace

int main() {
    EnumWindows(PrintMessageBox, 0);
    return 0;
}
