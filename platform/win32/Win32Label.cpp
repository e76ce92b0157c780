#include "AccessibilityLibraries.h"
#include "AccessibleObject.h"
#include "TLabel.h"
#include "Win32Native.h"

#include <oleacc.h>

namespace {

// The layout pixels that cover at least the device pixels: a label one pixel narrower than its
// text would break the text onto a second line.
int CoveringLogical(int device) {
    return (device * DesignPixelsPerInch + ScreenDpi() - 1) / ScreenDpi();
}

// The property of UI Automation that makes an element a live region, and its polite value: news
// waits until the screen reader has finished what it is saying.
constexpr GUID LiveSettingProperty = {
    0xc12bcd8e, 0x2a8e, 0x4950, {0x8a, 0xe7, 0x36, 0x25, 0x11, 0x1d, 0x58, 0xeb}};
constexpr GUID AccPropServicesClass = {
    0xb5f8350b, 0x0548, 0x48b1, {0xa6, 0xee, 0x88, 0xbd, 0x00, 0xb4, 0xa5, 0xe7}};
constexpr LONG Polite = 1;

// The system's annotation of a window's accessible object, taken back with the window.
class Win32LiveRegion {
public:
    explicit Win32LiveRegion(HWND window) : window(window) {
        const Win32AccessibilityLibraries* libraries = AccessibilityLibraries();
        if (!libraries || libraries->CoCreateInstance(
                              AccPropServicesClass, nullptr, CLSCTX_INPROC_SERVER,
                              IID_IAccPropServices, reinterpret_cast<void**>(&services)) != S_OK) {
            services = nullptr;
            return;
        }
        VARIANT setting;
        setting.vt = VT_I4;
        setting.lVal = Polite;
        // Systems without the annotation service (Wine's returns E_NOTIMPL) still raise the
        // event; screen readers that do not know the region then read the name on their own.
        if (services->SetHwndProp(window, DWORD(OBJID_CLIENT), CHILDID_SELF, LiveSettingProperty,
                                  setting) != S_OK) {
            services->Release();
            services = nullptr;
        }
    }
    Win32LiveRegion(const Win32LiveRegion&) = delete;
    Win32LiveRegion& operator=(const Win32LiveRegion&) = delete;
    ~Win32LiveRegion() {
        if (!services)
            return;
        MSAAPROPID property = LiveSettingProperty;
        services->ClearHwndProps(window, DWORD(OBJID_CLIENT), CHILDID_SELF, &property, 1);
        services->Release();
    }

private:
    HWND window;
    IAccPropServices* services = nullptr;
};

// Screen readers read a label as static text whose name is its caption, or the news it was last
// given to tell until the caption changes.
class Win32Label : public Win32Control<TNativeLabel> {
public:
    Win32Label(TForm& owner, const TLabel& label)
        // Plain text: an "&" is shown, not taken as the mark of a shortcut key.
        : Win32Control(CreateControlWindow(owner, WC_STATICW, SS_LEFT | SS_NOPREFIX, 0,
                                           AnswerAccessibility)),
          label(label) {}

    void SetCaption(const std::string& caption) override {
        news.clear();
        SetWindowTextUtf8(Handle(), caption);
    }

    TSize MeasureText(const std::string& text) const override {
        const auto font = reinterpret_cast<HFONT>(SendMessageW(Handle(), WM_GETFONT, 0, 0));
        const SIZE extent =
            TextExtent(font ? font : static_cast<HFONT>(GetStockObject(SYSTEM_FONT)), Wide(text));
        return {CoveringLogical(extent.cx), CoveringLogical(extent.cy)};
    }

    // The caption is the name.
    void SetAccessibleText(const std::string&, const std::string&) override {}

    // A polite live region whose name is the news: screen readers on Windows read such a region
    // out when it says it has changed.
    void Announce(const std::string& text) override {
        if (!liveRegion)
            liveRegion = std::make_unique<Win32LiveRegion>(Handle());
        news = text;
        NotifyWinEvent(EVENT_OBJECT_NAMECHANGE, Handle(), OBJID_CLIENT, CHILDID_SELF);
        NotifyWinEvent(EVENT_OBJECT_LIVEREGIONCHANGED, Handle(), OBJID_CLIENT, CHILDID_SELF);
    }

    LONG AccessibleRole() const override { return ROLE_SYSTEM_STATICTEXT; }
    std::string AccessibleName() const override { return news.empty() ? label.Caption() : news; }

private:
    const TLabel& label;
    std::string news;
    std::unique_ptr<Win32LiveRegion> liveRegion;
};

} // namespace

std::unique_ptr<TNativeLabel> NewNativeLabel(TForm& owner, TLabel& label) {
    return std::make_unique<Win32Label>(owner, label);
}
