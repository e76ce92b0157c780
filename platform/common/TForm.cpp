#include "TForm.h"

#include "Native.h"
#include "TApplication.h"
#include "TPopupMenu.h"
#include "ZoomSteps.h"

#include <algorithm>
#include <climits>

TForm::TForm() {
    if (Application)
        Application->FormCreated(*this);
    native = NewNativeForm(*this);
}

TForm::~TForm() {
    // Forgotten first, so that nothing that runs while its windows go takes it for the main form.
    if (Application)
        Application->FormDestroyed(*this);
    components.clear();
    controls.clear();
    native.reset();
}

void TForm::SetCaption(const std::string& newCaption) {
    caption = newCaption;
    native->SetCaption(caption);
}

void TForm::SetBounds(int left, int top, int width, int height) {
    bounds = {left, top, width, height};
    native->Place(bounds);
}

TControl* TForm::FindControl(const std::string& name) const {
    for (const auto& control : controls)
        if (control->Name == name)
            return control.get();
    return nullptr;
}

void TForm::Loaded() {
    scaling = ComputeFormScaling(native->PixelsPerInch(), font.Height, [this](int height) {
        return TextHeight(TFont{font.Name, height});
    });
    font.Height = loadedFontHeight = scaling.WindowFontHeight;
    native->SetFont(font);
    for (const auto& control : controls)
        control->SetParentFont(font);

    if (scaling.Numerator != scaling.Denominator)
        for (const auto& control : controls)
            control->ChangeScale(scaling.Numerator, scaling.Denominator);
    // The window scrolls once its client area is smaller than what the layout covers as designed,
    // whatever size the labels took for their text.
    int left = controls.empty() ? 0 : INT_MAX, top = left, right = 0, bottom = 0;
    for (const auto& control : controls) {
        control->RecordLoadedLayout();
        const TBoundsRect& designed = control->LoadedLayout().Bounds;
        left = std::min(left, designed.Left);
        top = std::min(top, designed.Top);
        right = std::max(right, designed.Left + designed.Width);
        bottom = std::max(bottom, designed.Top + designed.Height);
    }
    layoutLeft = left;
    layoutTop = top;
    layoutRight = right;
    layoutBottom = bottom;
    zoomedExtentWidth = right;
    native->SetScrollExtent(right, bottom);
    if (AutoSize)
        native->FitClient(right + left, bottom + top);

    std::vector<TControl*> tabStops;
    for (const auto& control : controls)
        if (control->CanFocus() && control->TabOrder() >= 0)
            tabStops.push_back(control.get());
    std::stable_sort(tabStops.begin(), tabStops.end(),
                     [](TControl* a, TControl* b) { return a->TabOrder() < b->TabOrder(); });
    std::vector<TNativeControl*> order;
    for (TControl* control : tabStops)
        order.push_back(&control->Native());
    native->SetTabOrder(order);
}

void TForm::Show() {
    if (!visible && Application)
        opener = Application->ActiveForm();
    visible = true;
    native->Show();
}

// Where no window manager runs, nobody else hands the keyboard on once the window is gone; where
// one runs, the window that comes up again is the one the user came from, not just the one below.
void TForm::Hide() {
    const bool wasActive = native->Active();
    native->Hide();
    visible = false;
    TForm* back = Application ? Application->MainForm() : nullptr;
    if (opener && opener != this && opener->Visible())
        back = opener;
    if (wasActive && back && back != this && back->Visible())
        back->Native().Activate();
}

void TForm::FormGone(const TForm& gone) {
    if (opener == &gone)
        opener = nullptr;
}

void TForm::Close() {
    if (Application && Application->MainForm() == this)
        Application->Terminate();
    else
        Hide();
}

bool TForm::ContextPopup(int screenX, int screenY) {
    if (!PopupMenu)
        return false;
    PopupMenu->Popup(screenX, screenY);
    return true;
}

bool TForm::PreviewKeyDown(TKey key, TShiftState shift) {
    if (ZoomKey(key, shift))
        return true;
    const TKey pressed = key;
    if (KeyPreview && OnKeyDown && key) {
        Application->Dispatch([this, &key, shift] { OnKeyDown(this, key, shift); });
        if (key == 0)
            return true;
    }
    return ShortCutKey(pressed, shift);
}

void TForm::MenuMade(const TPopupMenu& menu) {
    menus.push_back(&menu);
}

void TForm::MenuGone(const TPopupMenu& menu) {
    std::erase(menus, &menu);
}

// Choosing by a shortcut runs the item as choosing it in the open menu does: as an event of its
// own.
bool TForm::ShortCutKey(TKey key, TShiftState shift) {
    for (const TPopupMenu* menu : menus)
        if (TMenuItem* item = menu->ItemOfShortCut(key, shift)) {
            item->Click();
            return true;
        }
    return false;
}

void TForm::DoCreate() {
    if (OnCreate)
        OnCreate(this);
}

bool TForm::ZoomKey(TKey key, TShiftState shift) {
    switch (ZoomCommandOf(key, shift)) {
    case TZoomCommand::In:
        ZoomIn();
        return true;
    case TZoomCommand::Out:
        ZoomOut();
        return true;
    case TZoomCommand::Reset:
        ResetZoom();
        return true;
    case TZoomCommand::FullScreen:
        ToggleFullScreen();
        return true;
    case TZoomCommand::None:
        break;
    }
    return false;
}

bool TForm::MouseWheel(int delta, TShiftState shift) {
    if (!shift.Ctrl || shift.Alt)
        return false;
    // A fine-grained wheel reports parts of a notch; a step is taken for each whole notch.
    wheelTurned += delta;
    for (; wheelTurned >= WheelNotch; wheelTurned -= WheelNotch)
        ZoomIn();
    for (; wheelTurned <= -WheelNotch; wheelTurned += WheelNotch)
        ZoomOut();
    return true;
}

// A zoom key on a full screen first gives the window back, at the zoom it had.
void TForm::ZoomIn() {
    SetZoom(fullScreen ? zoom : NextZoomStep(zoom));
}

void TForm::ZoomOut() {
    SetZoom(fullScreen ? zoom : PreviousZoomStep(zoom));
}

void TForm::ResetZoom() {
    SetZoom(100);
}

void TForm::SetZoom(int percent) {
    if (percent == zoom && !fullScreen)
        return;
    KeepClientSize();
    zoom = percent;
    if (fullScreen) {
        fullScreen = false;
        native->SetFullScreen(false);
    }
    ApplyZoom();
}

void TForm::KeepClientSize() {
    if (!clientSize)
        clientSize = native->ClientSize();
}

void TForm::ToggleFullScreen() {
    KeepClientSize();
    fullScreen = !fullScreen;
    native->SetFullScreen(fullScreen);
    ApplyZoom();
}

void TForm::ApplyZoom() {
    // The window's size at 100 %: what the controls cover, where the window fits them, or else
    // the client area it had.
    const int width = AutoSize ? layoutRight + layoutLeft : clientSize->Width;
    const int height = AutoSize ? layoutBottom + layoutTop : clientSize->Height;
    const TZoomFactor factor = ZoomFactorOf(zoom, {width, height}, fullScreen,
                                            fullScreen ? native->ScreenSize() : TSize{});
    native->LockPainting(true);
    font.Height = factor.Scale(loadedFontHeight);
    font.Outline = factor.Numerator != factor.Denominator;
    native->SetFont(font);
    for (const auto& control : controls) {
        control->SetParentFont(font);
        control->Zoom(factor);
    }
    // A window that grows takes its new size before the layout's new extent, and one that shrinks
    // after it: scroll bars would otherwise come and go in between.
    const int extentWidth = factor.OffsetX + factor.Scale(layoutRight);
    const int extentHeight = factor.OffsetY + factor.Scale(layoutBottom);
    const bool growing = extentWidth >= zoomedExtentWidth;
    if (!growing)
        native->SetScrollExtent(extentWidth, extentHeight);
    if (!fullScreen) {
        if (AutoSize)
            native->FitClient(factor.Scale(width), factor.Scale(height));
        else
            native->ResizeClient(factor.Scale(width), factor.Scale(height));
    }
    if (growing)
        native->SetScrollExtent(extentWidth, extentHeight);
    zoomedExtentWidth = extentWidth;
    native->LockPainting(false);
}
