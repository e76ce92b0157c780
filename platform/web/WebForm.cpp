// A form's window on the page: a frame of the designed outer size with its caption, and the client
// area its controls sit on.
#include "TApplication.h"
#include "WebNative.h"

#include <emscripten.h>

// The window's element and its keys are the page's shared script's (WebPage), which every control
// placed on it relies on.
// clang-format off
EM_JS(int, PageNewForm, (void* target, int main), { return WebPage.NewForm(target, main); });
EM_JS(void, PageSetFormCaption, (int form, const char* text), {
    WebPage.SetFormCaption(form, UTF8ToString(text));
});
EM_JS(void, PagePlaceForm, (int form, int left, int top, int width, int height), {
    WebPage.PlaceForm(form, left, top, width, height);
});
EM_JS(void, PageFitClient, (int form, int width, int height), {
    WebPage.FitClient(form, width, height);
});
// The client area's width times 65536, plus its height.
EM_JS(int, PageClientSize, (int form), { return WebPage.ClientSize(form); });
EM_JS(void, PageSetFullScreen, (int form, int on), { WebPage.SetFullScreen(form, !!on); });
// The page's visible area, packed as PageClientSize packs.
EM_JS(int, PageViewportSize, (), {
    return document.documentElement.clientWidth * 65536 + document.documentElement.clientHeight;
});
EM_JS(void, PageShowForm, (int form), { WebPage.ShowForm(form); });
EM_JS(void, PageHideForm, (int form), { WebPage.HideForm(form); });
EM_JS(int, PageFormActive, (int form), { return WebPage.FormActive(form) ? 1 : 0; });
EM_JS(void, PageActivateForm, (int form), { WebPage.ActivateForm(form); });
EM_JS(void, PageSetExtent, (int form, int width, int height), {
    WebPage.SetExtent(form, width, height);
});
EM_JS(void, PageSetTabOrder, (int form, const int* controls, int count), {
    WebPage.SetTabOrder(form, Array.from(HEAP32.subarray(controls >> 2, (controls >> 2) + count)));
});
// clang-format on

namespace {

TSize Unpack(int packed) {
    return {packed >> 16, packed & 0xFFFF};
}

class WebFormWindow : public WebForm, public WebTarget {
public:
    explicit WebFormWindow(TForm& form)
        : form(form),
          element(PageNewForm(Target(), Application && Application->MainForm() == &form)) {}
    ~WebFormWindow() override { RemoveElement(element); }

    int Element() const override { return element; }

    void SetCaption(const std::string& caption) override {
        PageSetFormCaption(element, caption.c_str());
    }

    void Place(const TBoundsRect& outer) override {
        PagePlaceForm(element, outer.Left, outer.Top, outer.Width, outer.Height);
    }

    void FitClient(int width, int height) override { PageFitClient(element, width, height); }
    // The page scrolls to a window larger than the browser's, as the browser scrolls any page.
    void ResizeClient(int width, int height) override { PageFitClient(element, width, height); }
    TSize ClientSize() const override { return Unpack(PageClientSize(element)); }
    // The browser's own full screen is the browser's key; the window fills the page's view.
    void SetFullScreen(bool on) override { PageSetFullScreen(element, on); }
    TSize ScreenSize() const override { return Unpack(PageViewportSize()); }
    // The browser paints once the program hands control back anyway.
    void LockPainting(bool) override {}

    void Show() override { PageShowForm(element); }
    void Hide() override { PageHideForm(element); }
    bool Active() const override { return PageFormActive(element) != 0; }
    void Activate() override { PageActivateForm(element); }

    // A CSS pixel is a 96th of an inch, whatever the device's pixels.
    int PixelsPerInch() const override { return DesignPixelsPerInch; }

    void SetFont(const TFont& font) override { SetElementFont(element, font); }

    void SetScrollExtent(int width, int height) override { PageSetExtent(element, width, height); }

    void SetTabOrder(const std::vector<TNativeControl*>& tabStops) override {
        std::vector<int> elements;
        for (TNativeControl* control : tabStops)
            elements.push_back(dynamic_cast<WebElementOwner&>(*control).Element());
        PageSetTabOrder(element, elements.data(), int(elements.size()));
    }

    int Handle(WebEventKind event, int a, int b) override {
        switch (event) {
        case WebEventKind::Close:
            form.Close();
            return 0;
        case WebEventKind::Key:
            return form.PreviewKeyDown(
                TKey(a), {.Shift = (b & 1) != 0, .Alt = (b & 2) != 0, .Ctrl = (b & 4) != 0});
        case WebEventKind::Popup:
            return form.ContextPopup(a, b);
        case WebEventKind::Wheel:
            return form.MouseWheel(
                a, {.Shift = (b & 1) != 0, .Alt = (b & 2) != 0, .Ctrl = (b & 4) != 0});
        // The page's own way out of full screen, for screens without F11.
        case WebEventKind::LeaveFullScreen:
            if (form.FullScreen())
                form.ToggleFullScreen();
            return 0;
        default:
            return 0;
        }
    }

private:
    TForm& form;
    int element;
};

} // namespace

std::unique_ptr<TNativeForm> NewNativeForm(TForm& form) {
    return std::make_unique<WebFormWindow>(form);
}
