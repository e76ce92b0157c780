/*
 * Answers WM_GETOBJECT for a control's client area with a COM object that wraps the system's
 * standard accessible object. Role, name, description, value, default action and value changes
 * come from the control, which ControlOfWindow looks up again on each call; every other question
 * goes to the standard object. AccessibleObjectResult creates the standard object, wraps it, and
 * hands the wrapper to LresultFromObject, which takes a reference of its own. The wrapper holds
 * one reference to the standard object and drops it with its own last reference.
 * AnswerAccessibility is the subclass procedure that puts this answer in front of a system class's
 * own.
 */
#include "AccessibleObject.h"

#include "AccessibilityLibraries.h"
#include "Win32Native.h"

#include <oleacc.h>

#include <new>

namespace {

// The text as a BSTR for the caller to free, or S_FALSE for an empty text, which is none. The
// caller is another process's COM call: no exception may reach it.
template <class Text> HRESULT TextAnswer(Text text, BSTR* answer) noexcept {
    *answer = nullptr;
    try {
        // The control is asked inside the try, through the lambda, so a throw while building or
        // widening its string becomes an HRESULT instead of crossing into the caller.
        const std::wstring wide = Wide(text());
        // The out pointer was set to null above, so a control with an empty description answers
        // S_FALSE with a null BSTR.
        if (wide.empty())
            return S_FALSE;
        *answer = AccessibilityLibraries()->SysAllocStringLen(wide.data(), UINT(wide.size()));
        // A null BSTR here can only mean the allocation failed.
        return *answer ? S_OK : E_OUTOFMEMORY;
    } catch (...) {
        return E_OUTOFMEMORY;
    }
}

// Only the object itself, a VT_I4 holding CHILDID_SELF, is the control's to answer; a child id or
// any other variant type goes to the standard object.
bool IsSelf(const VARIANT& child) {
    return child.vt == VT_I4 && child.lVal == CHILDID_SELF;
}

// Asks the control each time, so that a name follows the card shown; the control may be gone
// while a screen reader still holds the object, and the standard object then answers alone.
// The object counts its own references, as COM objects do, and goes with the last.
class Win32AccessibleControl final : public IAccessible {
public:
    // Takes over the reference to standard that the caller got from CreateStdAccessibleObject;
    // Release gives it back.
    Win32AccessibleControl(HWND window, IAccessible* standard)
        : window(window), standard(standard) {}

    // IUnknown
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID id, void** object) override {
        // A null out pointer is refused before anything else is looked at.
        if (!object)
            return E_POINTER;
        // IAccessible derives from IDispatch, which derives from IUnknown, so one pointer serves
        // all three.
        if (id == IID_IUnknown || id == IID_IDispatch || id == __uuidof(IAccessible)) {
            *object = static_cast<IAccessible*>(this);
            AddRef();
            return S_OK;
        }
        // The window behind the object (IOleWindow) is the standard object's to tell.
        return standard->QueryInterface(id, object);
    }
    // Interlocked, so the count stays exact if references are taken and dropped on more than one
    // thread.
    ULONG STDMETHODCALLTYPE AddRef() override { return ULONG(InterlockedIncrement(&references)); }
    ULONG STDMETHODCALLTYPE Release() override {
        // The decremented value is kept in a local because the members may not be read once the
        // object is deleted.
        const LONG left = InterlockedDecrement(&references);
        if (left == 0) {
            standard->Release();
            delete this;
        }
        return ULONG(left);
    }

    // IDispatch
    HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT* count) override {
        // The wrapper has no type information of its own; every IDispatch call is the standard
        // object's.
        return standard->GetTypeInfoCount(count);
    }
    HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT index, LCID locale, ITypeInfo** info) override {
        return standard->GetTypeInfo(index, locale, info);
    }
    HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID id, LPOLESTR* names, UINT count, LCID locale,
                                            DISPID* ids) override {
        return standard->GetIDsOfNames(id, names, count, locale, ids);
    }
    HRESULT STDMETHODCALLTYPE Invoke(DISPID member, REFIID id, LCID locale, WORD flags,
                                     DISPPARAMS* parameters, VARIANT* result, EXCEPINFO* exception,
                                     UINT* wrong) override {
        return standard->Invoke(member, id, locale, flags, parameters, result, exception, wrong);
    }

    // IAccessible: what the control says of itself, the rest is the standard object's.
    HRESULT STDMETHODCALLTYPE get_accRole(VARIANT child, VARIANT* role) override {
        // Once the control is gone, this lookup yields null and the standard object answers from
        // then on.
        const Win32Window* control = ControlOfWindow(window);
        if (!control || !IsSelf(child) || !role)
            return standard->get_accRole(child, role);
        role->vt = VT_I4;
        role->lVal = control->AccessibleRole();
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE get_accName(VARIANT child, BSTR* name) override {
        const Win32Window* control = ControlOfWindow(window);
        if (!control || !IsSelf(child) || !name)
            return standard->get_accName(child, name);
        // The lambda defers the call into TextAnswer's try block.
        return TextAnswer([control] { return control->AccessibleName(); }, name);
    }
    HRESULT STDMETHODCALLTYPE get_accDescription(VARIANT child, BSTR* description) override {
        const Win32Window* control = ControlOfWindow(window);
        if (!control || !IsSelf(child) || !description)
            return standard->get_accDescription(child, description);
        return TextAnswer([control] { return control->AccessibleDescription(); }, description);
    }

    HRESULT STDMETHODCALLTYPE get_accParent(IDispatch** parent) override {
        return standard->get_accParent(parent);
    }
    HRESULT STDMETHODCALLTYPE get_accChildCount(long* count) override {
        return standard->get_accChildCount(count);
    }
    HRESULT STDMETHODCALLTYPE get_accChild(VARIANT child, IDispatch** object) override {
        return standard->get_accChild(child, object);
    }
    HRESULT STDMETHODCALLTYPE get_accValue(VARIANT child, BSTR* value) override {
        const Win32Window* control = ControlOfWindow(window);
        // An empty value means the control has none, so the standard object answers instead of
        // TextAnswer's S_FALSE.
        if (!control || !IsSelf(child) || !value || control->AccessibleValue().empty())
            return standard->get_accValue(child, value);
        return TextAnswer([control] { return control->AccessibleValue(); }, value);
    }
    HRESULT STDMETHODCALLTYPE get_accState(VARIANT child, VARIANT* state) override {
        return standard->get_accState(child, state);
    }
    HRESULT STDMETHODCALLTYPE get_accHelp(VARIANT child, BSTR* help) override {
        return standard->get_accHelp(child, help);
    }
    HRESULT STDMETHODCALLTYPE get_accHelpTopic(BSTR* file, VARIANT child, long* topic) override {
        return standard->get_accHelpTopic(file, child, topic);
    }
    HRESULT STDMETHODCALLTYPE get_accKeyboardShortcut(VARIANT child, BSTR* shortcut) override {
        return standard->get_accKeyboardShortcut(child, shortcut);
    }
    HRESULT STDMETHODCALLTYPE get_accFocus(VARIANT* child) override {
        return standard->get_accFocus(child);
    }
    HRESULT STDMETHODCALLTYPE get_accSelection(VARIANT* children) override {
        return standard->get_accSelection(children);
    }
    HRESULT STDMETHODCALLTYPE get_accDefaultAction(VARIANT child, BSTR* action) override {
        return standard->get_accDefaultAction(child, action);
    }
    HRESULT STDMETHODCALLTYPE accSelect(long flags, VARIANT child) override {
        return standard->accSelect(flags, child);
    }
    HRESULT STDMETHODCALLTYPE accLocation(long* left, long* top, long* width, long* height,
                                          VARIANT child) override {
        return standard->accLocation(left, top, width, height, child);
    }
    HRESULT STDMETHODCALLTYPE accNavigate(long direction, VARIANT start, VARIANT* end) override {
        return standard->accNavigate(direction, start, end);
    }
    HRESULT STDMETHODCALLTYPE accHitTest(long left, long top, VARIANT* child) override {
        return standard->accHitTest(left, top, child);
    }
    HRESULT STDMETHODCALLTYPE accDoDefaultAction(VARIANT child) override {
        Win32Window* control = ControlOfWindow(window);
        // A false return from DoAccessibleAction hands the action to the standard object, as a
        // child id or a vanished control does.
        if (control && IsSelf(child) && control->DoAccessibleAction())
            return S_OK;
        return standard->accDoDefaultAction(child);
    }
    HRESULT STDMETHODCALLTYPE put_accName(VARIANT child, BSTR name) override {
        return standard->put_accName(child, name);
    }
    HRESULT STDMETHODCALLTYPE put_accValue(VARIANT child, BSTR value) override {
        Win32Window* control = ControlOfWindow(window);
        // A control with no value of its own takes no value through this path; the standard object
        // decides.
        if (!control || !IsSelf(child) || control->AccessibleValue().empty())
            return standard->put_accValue(child, value);
        // The control's request runs its handler as any input does, which shows its errors;
        // only the text's copy may fail here.
        try {
            // A null BSTR counts as an empty text; the wstring copy and Utf8 may throw, hence the
            // try.
            const std::string text = Utf8(value ? std::wstring(value) : std::wstring());
            // A value the control refuses is reported as E_INVALIDARG.
            return control->SetAccessibleValue(text) ? S_OK : E_INVALIDARG;
        } catch (...) {
            return E_OUTOFMEMORY;
        }
    }

private:
    // Private, so that the object goes only through Release.
    ~Win32AccessibleControl() = default;

    // Starts at 1, the reference held by whoever called new.
    LONG references = 1;
    HWND window;
    IAccessible* standard;
};

} // namespace

// Only the client area is wrapped, and only for a control with a nonzero role; 0 lets the window's
// own procedure answer. The lParam is compared as a DWORD because OBJID_CLIENT is negative and may
// arrive sign- or zero-extended.
LRESULT AccessibleObjectResult(HWND window, WPARAM wParam, LPARAM lParam) {
    const Win32Window* control = ControlOfWindow(window);
    if (DWORD(lParam) != DWORD(OBJID_CLIENT) || !control || !control->AccessibleRole())
        return 0;
    const Win32AccessibilityLibraries* libraries = AccessibilityLibraries();
    IAccessible* standard = nullptr;
    if (!libraries ||
        libraries->CreateStdAccessibleObject(window, OBJID_CLIENT, __uuidof(IAccessible),
                                             reinterpret_cast<void**>(&standard)) != S_OK)
        return 0;
    // nothrow, because no exception may leave a window procedure. On failure the standard object's
    // reference is given back and the window answers for itself.
    auto* object = new (std::nothrow) Win32AccessibleControl(window, standard);
    if (!object) {
        standard->Release();
        return 0;
    }
    // On success the result is positive. A failure HRESULT is negative and becomes 0 below.
    const LRESULT result = libraries->LresultFromObject(__uuidof(IAccessible), wParam, object);
    // The result holds a reference of its own.
    object->Release();
    return result > 0 ? result : 0;
}

LRESULT CALLBACK AnswerAccessibility(HWND window, UINT message, WPARAM wParam, LPARAM lParam,
                                     UINT_PTR, DWORD_PTR) noexcept {
    if (message == WM_GETOBJECT)
        if (const LRESULT result = AccessibleObjectResult(window, wParam, lParam))
            return result;
    // Other messages, and a 0 answer, go on down the subclass chain to the system class.
    return CallNextProc(window, message, wParam, lParam);
}
