// A form's window that keeps what it was told: where it is, what it shows, and which has the
// keyboard.
#include "FakeNative.h"
#include "FakeRecord.h"

#include "TForm.h"
#include "WorkArea.h"

namespace Fake {

namespace {

std::string Size(int width, int height) {
    return std::to_string(width) + ", " + std::to_string(height);
}

class FakeForm : public TNativeForm {
public:
    explicit FakeForm(TForm& form) : form(form) {}
    ~FakeForm() override {
        if (ActiveForm() == &form)
            SetActiveForm(nullptr);
    }

    const TFormWindow& Window() const { return window; }

    void SetCaption(const std::string& newCaption) override {
        caption = newCaption;
        Log("SetCaption(" + Quoted(caption) + ")");
    }
    void Place(const TBoundsRect& outer) override {
        Log("Place(" + std::to_string(outer.Left) + ", " + std::to_string(outer.Top) + ", " +
            Size(outer.Width, outer.Height) + ")");
        window.Outer = outer;
    }
    void Show() override {
        Log("Show()");
        window.Shown = true;
        SetActiveForm(&form);
    }
    void Hide() override {
        Log("Hide()");
        window.Shown = false;
        if (ActiveForm() == &form)
            SetActiveForm(nullptr);
    }
    bool Active() const override {
        Log("Active()");
        return ActiveForm() == &form;
    }
    void Activate() override {
        Log("Activate()");
        SetActiveForm(&form);
    }
    int PixelsPerInch() const override {
        Log("PixelsPerInch()");
        return Screen().PixelsPerInch;
    }
    void SetFont(const TFont& font) override {
        Log("SetFont(" + Quoted(font.Name) + ", " + std::to_string(font.Height) +
            (font.Outline ? ", outline)" : ")"));
        window.Font = font;
    }
    void SetScrollExtent(int width, int height) override {
        Log("SetScrollExtent(" + Size(width, height) + ")");
        window.ScrollExtent = {width, height};
    }
    void FitClient(int width, int height) override {
        Log("FitClient(" + Size(width, height) + ")");
        KeepOnScreen(width, height);
    }
    TSize ClientSize() const override {
        Log("ClientSize()");
        return {window.Outer.Width, window.Outer.Height};
    }
    void ResizeClient(int width, int height) override {
        Log("ResizeClient(" + Size(width, height) + ")");
        KeepOnScreen(width, height);
    }
    void SetFullScreen(bool on) override {
        Log(on ? "SetFullScreen(on)" : "SetFullScreen(off)");
        if (on == window.FullScreen)
            return;
        window.FullScreen = on;
        if (on) {
            normal = window.Outer;
            window.Outer = {0, 0, Screen().Size.Width, Screen().Size.Height};
        } else {
            window.Outer = normal;
        }
    }
    TSize ScreenSize() const override {
        Log("ScreenSize()");
        return Screen().Size;
    }
    void LockPainting(bool locked) override {
        Log(locked ? "LockPainting(on)" : "LockPainting(off)");
        window.PaintingLocks += locked ? 1 : -1;
    }
    void SetTabOrder(const std::vector<TNativeControl*>& tabStops) override {
        window.TabOrder.clear();
        std::string names;
        for (const TNativeControl* control : tabStops) {
            window.TabOrder.push_back(NameOf(*control));
            names += (names.empty() ? "" : ", ") + window.TabOrder.back();
        }
        Log("SetTabOrder(" + names + ")");
    }

private:
    void Log(const std::string& call) const { Record(caption.empty() ? "Form" : caption, call); }

    void KeepOnScreen(int clientWidth, int clientHeight) {
        window.Outer = KeptOnWorkArea(
            {window.Outer.Left, window.Outer.Top, clientWidth, clientHeight}, Screen().WorkArea);
    }

    TForm& form;
    std::string caption;
    TFormWindow window;
    TBoundsRect normal; // the window a full screen gives back
};

} // namespace

std::string NameOf(const TForm* form) {
    if (!form)
        return "nobody";
    return form->Caption().empty() ? "Form" : form->Caption();
}

const TFormWindow& WindowOf(const TForm& form) {
    return dynamic_cast<const FakeForm&>(form.Native()).Window();
}

} // namespace Fake

std::unique_ptr<TNativeForm> NewNativeForm(TForm& form) {
    Fake::Record("System", "NewNativeForm()");
    return std::make_unique<Fake::FakeForm>(form);
}
