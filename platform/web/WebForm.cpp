// A form's window on the page: a frame of the designed outer size with its caption, and the client
// area its controls sit on.
#include "TApplication.h"
#include "WebNative.h"

namespace {

TSize Unpack(int packed) {
    return {packed >> 16, packed & 0xFFFF};
}

class WebFormWindow : public WebForm, public TWebTarget {
public:
    explicit WebFormWindow(TForm& form)
        : form(form),
          element(PageNewForm(Target(), Application && Application->MainForm() == &form)) {}
    ~WebFormWindow() override { PageRemove(element); }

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

    void SetFont(const TFont& font) override {
        PageSetFont(element, font.Name.c_str(), font.Height);
    }

    void SetScrollExtent(int width, int height) override { PageSetExtent(element, width, height); }

    void SetTabOrder(const std::vector<TNativeControl*>& tabStops) override {
        std::vector<int> elements;
        for (TNativeControl* control : tabStops)
            elements.push_back(dynamic_cast<TWebElementOwner&>(*control).Element());
        PageSetTabOrder(element, elements.data(), int(elements.size()));
    }

    int Handle(TWebEvent event, int a, int b) override {
        switch (event) {
        case TWebEvent::Close:
            form.Close();
            return 0;
        case TWebEvent::Key:
            return form.PreviewKeyDown(
                TKey(a), {.Shift = (b & 1) != 0, .Alt = (b & 2) != 0, .Ctrl = (b & 4) != 0});
        case TWebEvent::Popup:
            return form.ContextPopup(a, b);
        case TWebEvent::Wheel:
            return form.MouseWheel(
                a, {.Shift = (b & 1) != 0, .Alt = (b & 2) != 0, .Ctrl = (b & 4) != 0});
        // The page's own way out of full screen, for screens without F11.
        case TWebEvent::LeaveFullScreen:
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
