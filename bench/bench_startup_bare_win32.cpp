// The yardstick for the Windows build's start-up under Wine: a plain Win32 window with the main
// window's fourteen controls at the same places and sizes, with the program's manifest, but no
// pictures and none of our window layer. Started and measured by bench_startup --windows; not
// meant to be run alone.
#include <windows.h>

#include <commctrl.h>

namespace {

struct TPlace {
    const wchar_t* windowClass;
    int left, top, width, height;
    const wchar_t* caption;
    DWORD style;
};

constexpr TPlace Controls[] = {
    {WC_STATICW, 317, 21, 137, 209, L"", SS_WHITERECT},
    {WC_STATICW, 479, 21, 137, 209, L"", SS_WHITERECT},
    {WC_STATICW, 317, 242, 137, 209, L"", SS_WHITERECT},
    {WC_STATICW, 479, 242, 137, 209, L"", SS_WHITERECT},
    {WC_STATICW, 63, 379, 138, 24, L"Geschwindigkeit", SS_LEFT},
    {WC_STATICW, 63, 314, 60, 24, L"schnell", SS_LEFT},
    {WC_STATICW, 63, 450, 71, 24, L"langsam", SS_LEFT},
    {WC_STATICW, 468, 463, 5, 24, L"", SS_LEFT},
    {WC_BUTTONW, 31, 249, 215, 39, L"Beide Stapel aufbl\u00e4ttern", WS_TABSTOP},
    {WC_SCROLLBARW, 41, 320, 16, 150, L"", WS_TABSTOP | SBS_VERT},
    {WC_BUTTONW, 31, 15, 215, 39, L"Stapel 1 mischen", WS_TABSTOP},
    {WC_BUTTONW, 31, 73, 215, 40, L"Stapel 2 mischen", WS_TABSTOP},
    {WC_BUTTONW, 31, 132, 215, 39, L"Stapel 1 aufbl\u00e4ttern", WS_TABSTOP},
    {WC_BUTTONW, 31, 190, 215, 40, L"Stapel 2 aufbl\u00e4ttern", WS_TABSTOP},
};

LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_DESTROY) {
        PostQuitMessage(0);
        return 0;
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

} // namespace

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int show) {
    const INITCOMMONCONTROLSEX classes{sizeof(INITCOMMONCONTROLSEX), ICC_STANDARD_CLASSES};
    InitCommonControlsEx(&classes);
    WNDCLASSW windowClass{};
    windowClass.lpfnWndProc = WindowProc;
    windowClass.hInstance = instance;
    windowClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    windowClass.hbrBackground = GetSysColorBrush(COLOR_BTNFACE);
    windowClass.lpszClassName = L"BareWindow";
    RegisterClassW(&windowClass);
    const HWND window = CreateWindowExW(0, L"BareWindow", L"Bare Window", WS_OVERLAPPEDWINDOW, 241,
                                        119, 653, 530, nullptr, nullptr, instance, nullptr);
    const HFONT font = CreateFontW(-19, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET,
                                   OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY,
                                   VARIABLE_PITCH | FF_SWISS, L"MS Sans Serif");
    for (const TPlace& p : Controls) {
        const HWND control =
            CreateWindowExW(0, p.windowClass, p.caption, WS_CHILD | WS_VISIBLE | p.style, p.left,
                            p.top, p.width, p.height, window, nullptr, instance, nullptr);
        SendMessageW(control, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
    }
    ShowWindow(window, show);
    MSG message;
    while (GetMessageW(&message, nullptr, 0, 0) > 0) {
        if (!IsDialogMessageW(window, &message)) {
            TranslateMessage(&message);
            DispatchMessageW(&message);
        }
    }
    DeleteObject(font);
    return 0;
}
