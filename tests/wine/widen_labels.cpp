// Widens every label (static control) of the window titled TITLE by PIXELS device pixels, its
// left edge kept, and has it painted at once; prints each label's rectangle on the screen before
// the change, one a line: left, top, width and height. A negative PIXELS narrows them back.
//   widen_labels.exe TITLE PIXELS   (in the program's Wine prefix, while its wineserver runs)
// A label that is too narrow for its text cuts its last letter; widened, it shows the rest.
#include <windows.h>

#include <cstdio>
#include <cwchar>

namespace {

BOOL CALLBACK Widen(HWND window, LPARAM pixels) {
    wchar_t name[64] = L"";
    GetClassNameW(window, name, 64);
    if (_wcsicmp(name, L"Static") != 0)
        return TRUE;
    RECT bounds;
    GetWindowRect(window, &bounds);
    std::printf("%ld %ld %ld %ld\n", bounds.left, bounds.top, bounds.right - bounds.left,
                bounds.bottom - bounds.top);
    SetWindowPos(window, nullptr, 0, 0, int(bounds.right - bounds.left + pixels),
                 int(bounds.bottom - bounds.top), SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    RedrawWindow(window, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
    return TRUE;
}

} // namespace

int wmain(int argc, wchar_t** argv) {
    if (argc != 3)
        return 2;
    HWND window = FindWindowW(nullptr, argv[1]);
    if (!window)
        return 1;
    EnumChildWindows(window, Widen, LPARAM(_wtoi(argv[2])));
    // Once the program has handled every message sent to it meanwhile, it has painted.
    DWORD_PTR answer = 0;
    SendMessageTimeoutW(window, WM_NULL, 0, 0, SMTO_BLOCK, 5000, &answer);
    return 0;
}
