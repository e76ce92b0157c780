// Prints the position of each scroll bar in the window titled TITLE, one a line, as the program
// last set it. While a thumb is dragged, Windows draws it under the mouse whatever the program
// does; the position moves only when the program moves it.
//   read_scroll_bar.exe TITLE      (in the program's Wine prefix, while its wineserver runs)
#include <windows.h>

#include <cstdio>
#include <cwchar>

namespace {

BOOL CALLBACK PrintPosition(HWND window, LPARAM) {
    wchar_t name[64] = L"";
    GetClassNameW(window, name, 64);
    if (_wcsicmp(name, L"ScrollBar") != 0)
        return TRUE;
    // A message, not GetScrollInfo: it asks the control in the program's own process.
    DWORD_PTR position = 0;
    if (SendMessageTimeoutW(window, SBM_GETPOS, 0, 0, SMTO_BLOCK, 5000, &position))
        std::printf("%d\n", int(position));
    return TRUE;
}

} // namespace

int wmain(int argc, wchar_t** argv) {
    if (argc != 2)
        return 2;
    HWND window = FindWindowW(nullptr, argv[1]);
    if (!window)
        return 1;
    EnumChildWindows(window, PrintPosition, 0);
    return 0;
}
