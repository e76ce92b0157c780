// Prints what a screen reader on Windows reads through Microsoft Active Accessibility, as Wine's
// implementation of it serves it.
//   read_accessibility.exe TITLE
//     every object below the client area of the window with that title, one line each: role,
//     name, description and place on the screen (left, top, width, height), separated by tabs
//   read_accessibility.exe --live SECONDS
//     "ready" once it listens, then for SECONDS a line "live", a tab and the object's name for
//     each live region that says it has changed, in any program of the desktop
//   read_accessibility.exe --act TITLE NAME press|value|set VALUE
//     acts on the object of that name below the window's client area as a screen reader, switch
//     access or voice control does: its default action, or sets its value; prints the answer
//     (an HRESULT in hex), then the object's value and whether its state says read-only
// Both run in the program's Wine prefix, while its wineserver runs.
#include <windows.h>

#include <oleacc.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

std::string Utf8(const wchar_t* text, int length) {
    std::string utf8(
        std::size_t(WideCharToMultiByte(CP_UTF8, 0, text, length, nullptr, 0, nullptr, nullptr)),
        '\0');
    WideCharToMultiByte(CP_UTF8, 0, text, length, utf8.data(), int(utf8.size()), nullptr, nullptr);
    return utf8;
}

// A string property; a missing one is empty.
std::string Text(IAccessible* object, const VARIANT& child,
                 HRESULT (STDMETHODCALLTYPE IAccessible::*get)(VARIANT, BSTR*)) {
    BSTR text = nullptr;
    if ((object->*get)(child, &text) != S_OK || !text)
        return {};
    std::string result = Utf8(text, int(SysStringLen(text)));
    SysFreeString(text);
    // One line per object, whatever the text holds.
    for (char& c : result)
        if (c == '\t' || c == '\n')
            c = ' ';
    return result;
}

void Print(IAccessible* object, const VARIANT& child) {
    VARIANT role;
    VariantInit(&role);
    object->get_accRole(child, &role);
    long left = 0, top = 0, width = 0, height = 0;
    object->accLocation(&left, &top, &width, &height, child);
    std::printf("%ld\t%s\t%s\t%ld,%ld,%ld,%ld\n", role.vt == VT_I4 ? role.lVal : 0L,
                Text(object, child, &IAccessible::get_accName).c_str(),
                Text(object, child, &IAccessible::get_accDescription).c_str(), left, top, width,
                height);
    VariantClear(&role);
}

// The client object of the window an accessible object stands for. The children of a window's
// client are the windows inside it, as window objects; what a control says is its client's.
IAccessible* ClientOf(IDispatch* child) {
    IAccessible* window = nullptr;
    if (child->QueryInterface(__uuidof(IAccessible), reinterpret_cast<void**>(&window)) != S_OK)
        return nullptr;
    HWND handle = nullptr;
    WindowFromAccessibleObject(window, &handle);
    window->Release();
    IAccessible* client = nullptr;
    if (!handle || AccessibleObjectFromWindow(handle, DWORD(OBJID_CLIENT), __uuidof(IAccessible),
                                              reinterpret_cast<void**>(&client)) != S_OK)
        return nullptr;
    return client;
}

// The object's children, and theirs, depth first.
void Walk(IAccessible* object, int depth) {
    long count = 0;
    if (depth > 8 || object->get_accChildCount(&count) != S_OK || count <= 0)
        return;
    std::vector<VARIANT> children(static_cast<std::size_t>(count));
    long obtained = 0;
    if (AccessibleChildren(object, 0, count, children.data(), &obtained) != S_OK)
        return;
    for (long i = 0; i < obtained; ++i) {
        VARIANT& child = children[std::size_t(i)];
        if (child.vt == VT_DISPATCH && child.pdispVal) {
            if (IAccessible* client = ClientOf(child.pdispVal)) {
                VARIANT self;
                self.vt = VT_I4;
                self.lVal = CHILDID_SELF;
                Print(client, self);
                Walk(client, depth + 1);
                client->Release();
            }
        } else if (child.vt == VT_I4) {
            Print(object, child);
        }
        VariantClear(&child);
    }
}

// The first object named name, depth first, as (object, child) with a reference for the caller.
bool Find(IAccessible* object, int depth, const std::string& name, IAccessible** found,
          VARIANT* which) {
    long count = 0;
    if (depth > 8 || object->get_accChildCount(&count) != S_OK || count <= 0)
        return false;
    std::vector<VARIANT> children(static_cast<std::size_t>(count));
    long obtained = 0;
    if (AccessibleChildren(object, 0, count, children.data(), &obtained) != S_OK)
        return false;
    bool done = false;
    for (long i = 0; i < obtained; ++i) {
        VARIANT& child = children[std::size_t(i)];
        if (!done && child.vt == VT_DISPATCH && child.pdispVal) {
            if (IAccessible* client = ClientOf(child.pdispVal)) {
                VARIANT self;
                self.vt = VT_I4;
                self.lVal = CHILDID_SELF;
                if (Text(client, self, &IAccessible::get_accName) == name) {
                    *found = client;
                    *which = self;
                    done = true;
                } else {
                    done = Find(client, depth + 1, name, found, which);
                    client->Release();
                }
            }
        } else if (!done && child.vt == VT_I4 &&
                   Text(object, child, &IAccessible::get_accName) == name) {
            object->AddRef();
            *found = object;
            *which = child;
            done = true;
        }
        VariantClear(&child);
    }
    return done;
}

// An argument as UTF-8: the C runtime hands it over in the system's code page.
std::string Argument(const char* text) {
    std::wstring wide(std::size_t(MultiByteToWideChar(CP_ACP, 0, text, -1, nullptr, 0)), L'\0');
    MultiByteToWideChar(CP_ACP, 0, text, -1, wide.data(), int(wide.size()));
    return Utf8(wide.c_str(), -1).c_str();
}

int Act(IAccessible* client, const std::string& name, const std::string& action,
        const char* value) {
    IAccessible* object = nullptr;
    VARIANT which;
    VariantInit(&which);
    if (!Find(client, 0, name, &object, &which)) {
        std::fprintf(stderr, "no object named %s\n", name.c_str());
        return 1;
    }
    HRESULT result = S_OK;
    if (action == "press") {
        result = object->accDoDefaultAction(which);
    } else if (action == "set" && value) {
        const std::string text = value;
        std::wstring wide(text.begin(), text.end());
        BSTR asked = SysAllocString(wide.c_str());
        result = object->put_accValue(which, asked);
        SysFreeString(asked);
    }
    VARIANT state;
    VariantInit(&state);
    object->get_accState(which, &state);
    const bool readOnly = state.vt == VT_I4 && (state.lVal & STATE_SYSTEM_READONLY);
    std::printf("%08lx\t%s\t%s\n", static_cast<unsigned long>(result),
                Text(object, which, &IAccessible::get_accValue).c_str(),
                readOnly ? "read-only" : "");
    object->Release();
    return 0;
}

void CALLBACK LiveRegionChanged(HWINEVENTHOOK, DWORD, HWND window, LONG object, LONG child, DWORD,
                                DWORD) {
    IAccessible* accessible = nullptr;
    VARIANT which;
    VariantInit(&which);
    if (AccessibleObjectFromEvent(window, DWORD(object), DWORD(child), &accessible, &which) != S_OK)
        return;
    std::printf("live\t%s\n", Text(accessible, which, &IAccessible::get_accName).c_str());
    std::fflush(stdout);
    accessible->Release();
    VariantClear(&which);
}

int Listen(int seconds) {
    const HWINEVENTHOOK hook =
        SetWinEventHook(EVENT_OBJECT_LIVEREGIONCHANGED, EVENT_OBJECT_LIVEREGIONCHANGED, nullptr,
                        LiveRegionChanged, 0, 0, WINEVENT_OUTOFCONTEXT);
    if (!hook) {
        std::fprintf(stderr, "cannot listen\n");
        return 1;
    }
    std::printf("ready\n");
    std::fflush(stdout);
    // Events come as messages to this thread.
    const DWORD end = GetTickCount() + DWORD(seconds) * 1000;
    for (DWORD now = GetTickCount(); LONG(end - now) > 0; now = GetTickCount()) {
        MsgWaitForMultipleObjects(0, nullptr, FALSE, end - now, QS_ALLINPUT);
        MSG message;
        while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE))
            DispatchMessageW(&message);
    }
    UnhookWinEvent(hook);
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    if (argc == 3 && std::string(argv[1]) == "--live") {
        CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
        const int result = Listen(std::atoi(argv[2]));
        CoUninitialize();
        return result;
    }
    const bool act = argc >= 5 && std::string(argv[1]) == "--act";
    if (argc != 2 && !act) {
        std::fprintf(stderr, "usage: read_accessibility TITLE | --live SECONDS |"
                             " --act TITLE NAME press|value|set VALUE\n");
        return 2;
    }
    const std::string title = argv[act ? 2 : 1];
    std::wstring wide(
        std::size_t(MultiByteToWideChar(CP_UTF8, 0, title.data(), int(title.size()), nullptr, 0)),
        L'\0');
    MultiByteToWideChar(CP_UTF8, 0, title.data(), int(title.size()), wide.data(), int(wide.size()));
    const HWND window = FindWindowW(nullptr, wide.c_str());
    if (!window) {
        std::fprintf(stderr, "no window of that title\n");
        return 1;
    }
    CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    IAccessible* client = nullptr;
    if (const HRESULT result = AccessibleObjectFromWindow(
            window, DWORD(OBJID_CLIENT), __uuidof(IAccessible), reinterpret_cast<void**>(&client));
        result != S_OK) {
        std::fprintf(stderr, "no accessible object: %08lx\n", long(result));
        return 1;
    }
    int status = 0;
    if (act)
        status = Act(client, Argument(argv[3]), argv[4], argc > 5 ? argv[5] : nullptr);
    else
        Walk(client, 0);
    client->Release();
    CoUninitialize();
    return status;
}
