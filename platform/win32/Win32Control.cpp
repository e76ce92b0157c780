#include "Win32Native.h"

#include "Win32FocusRing.h"

#include <algorithm>
#include <unordered_map>
#include <vector>

namespace {

// Our controls by their windows. Windows' own ways of hanging data on a window (properties,
// SetWindowSubclass, which keeps its chain in a property) ask Wine's server on every look-up, and
// a subclass looks its chain up on every message; this process alone ever asks.
std::unordered_map<HWND, Win32Window*>& Controls() {
    static std::unordered_map<HWND, Win32Window*> controls;
    return controls;
}

struct Win32Subclass {
    SUBCLASSPROC procedure;
    DWORD_PTR data;
};

// The procedures in front of a window's own, the last added first.
struct Win32SubclassChain {
    WNDPROC original = nullptr;
    std::vector<Win32Subclass> procedures;
};

std::unordered_map<HWND, Win32SubclassChain>& Chains() {
    static std::unordered_map<HWND, Win32SubclassChain> chains;
    return chains;
}

// Which procedure of a window's chain a message has reached, for each message being handled, the
// innermost last: a procedure may send its window another message meanwhile. Every window of ours
// runs on the one thread.
struct Win32ChainStep {
    HWND window;
    std::size_t next; // how many procedures of the chain are still ahead of the message
};
std::vector<Win32ChainStep> steps;

LRESULT PassOn(HWND window, UINT message, WPARAM wParam, LPARAM lParam, Win32ChainStep& step) {
    const auto found = Chains().find(window);
    if (found == Chains().end())
        return DefWindowProcW(window, message, wParam, lParam);
    const Win32SubclassChain& chain = found->second;
    if (step.next == 0)
        return CallWindowProcW(chain.original, window, message, wParam, lParam);
    const Win32Subclass subclass = chain.procedures[--step.next];
    return subclass.procedure(window, message, wParam, lParam, 0, subclass.data);
}

LRESULT CALLBACK ChainProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) noexcept {
    const auto found = Chains().find(window);
    if (found == Chains().end())
        return DefWindowProcW(window, message, wParam, lParam);
    steps.push_back({window, found->second.procedures.size()});
    const LRESULT result = PassOn(window, message, wParam, lParam, steps.back());
    steps.pop_back();
    // The window's last message: nothing of the chain may outlive it, as a window's handle is
    // used again.
    if (message == WM_NCDESTROY)
        Chains().erase(window);
    return result;
}

} // namespace

Win32Window::Win32Window(HWND handle) : handle(handle) {
    Controls()[handle] = this;
}

Win32Window::~Win32Window() {
    Controls().erase(handle);
    if (IsWindow(handle))
        DestroyWindow(handle);
}

LRESULT Win32Window::Notify(UINT, WPARAM, LPARAM) {
    return 0;
}

void SetSubclass(HWND window, SUBCLASSPROC procedure, DWORD_PTR data) {
    Win32SubclassChain& chain = Chains()[window];
    if (!chain.original)
        chain.original = reinterpret_cast<WNDPROC>(
            SetWindowLongPtrW(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(ChainProc)));
    const auto same =
        std::find_if(chain.procedures.begin(), chain.procedures.end(),
                     [procedure](const Win32Subclass& s) { return s.procedure == procedure; });
    if (same != chain.procedures.end())
        same->data = data;
    else
        chain.procedures.push_back({procedure, data});
}

LRESULT CallNextProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    for (auto step = steps.rbegin(); step != steps.rend(); ++step)
        if (step->window == window)
            return PassOn(window, message, wParam, lParam, *step);
    return DefWindowProcW(window, message, wParam, lParam);
}

HWND CreateControlWindow(const TForm& owner, const wchar_t* windowClass, DWORD style,
                         DWORD extendedStyle, SUBCLASSPROC subclass) {
    // Ids stay clear of IDOK and IDCANCEL, which the dialog manager sends for Return and Escape
    // when no button takes them, and of the menus' command ids.
    static int nextId = 100;
    const HWND window =
        CreateWindowExW(extendedStyle, windowClass, L"", WS_CHILD | WS_VISIBLE | style, 0, 0, 0, 0,
                        NativeFormOf(owner).Client(), reinterpret_cast<HMENU>(INT_PTR(nextId++)),
                        GetModuleHandleW(nullptr), nullptr);
    if (subclass)
        SetSubclass(window, subclass);
    if (style & WS_TABSTOP)
        ShowFocusAround(window);
    return window;
}

bool FormShown(HWND window) {
    // Not IsWindowVisible: a form whose painting is held (WM_SETREDRAW) has hidden its client area.
    while (window && GetWindowLongPtrW(window, GWL_STYLE) & WS_CHILD)
        window = GetParent(window);
    return window && GetWindowLongPtrW(window, GWL_STYLE) & WS_VISIBLE;
}

Win32Window* ControlOfWindow(HWND window) {
    const auto found = Controls().find(window);
    return found == Controls().end() ? nullptr : found->second;
}

std::vector<Win32Window*> ControlsOn(HWND parent) {
    std::vector<Win32Window*> on;
    for (const auto& [window, control] : Controls())
        if (GetParent(window) == parent)
            on.push_back(control);
    return on;
}
