// A top-level window whose controls sit at fixed client positions. When the client area is
// smaller than the area the controls cover, the window scrolls them.
#pragma once

#include "FormScaling.h"
#include "Keys.h"
#include "TControl.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

class TPopupMenu;
// The toolkit's side of a form; each window backend implements it.
class TNativeForm;

class TForm : public TObject {
public:
    TForm();
    ~TForm() override;

    const std::string& Caption() const { return caption; }
    void SetCaption(const std::string& caption);

    // The window's outer rectangle on the screen, frame included.
    void SetBounds(int left, int top, int width, int height);
    const TBoundsRect& BoundsRect() const { return bounds; }

    void SetFont(const TFont& windowFont) { font = windowFont; }
    const TFont& Font() const { return font; }

    // Creates a control of class C on the form; the form owns it.
    template <class C> C* AddControl() {
        auto control = std::make_unique<C>(*this);
        C* created = control.get();
        controls.push_back(std::move(control));
        return created;
    }
    // The control with that Name, or nullptr.
    TControl* FindControl(const std::string& name) const;
    // Creates a component of class C that is not a control, such as a menu; the form owns it.
    template <class C> C* AddComponent() {
        auto component = std::make_unique<C>(*this);
        C* created = component.get();
        components.push_back(std::move(component));
        return created;
    }

    // With AutoSize on, the client area takes the size the controls cover, with the margin they
    // keep left and above also right and below, whatever frame the window gets; the window then
    // keeps that size.
    bool AutoSize = false;

    // Finishes creation from the stored definition: scales the layout to this screen, applies the
    // window font to controls that follow it, fits the window to its controls where it sizes
    // itself, and chains the tab order.
    void Loaded();
    TFormScaling Scaling() const { return scaling; }

    TNotifyEvent OnCreate;
    void DoCreate();

    // Shows the window, or brings it to the front where it is already shown, and activates it. On
    // the first showing the focus is on the first control in tab order.
    void Show();
    // Hides the window; when it was active, the window it was opened from becomes active again,
    // where that is still shown, and the main form otherwise.
    void Hide();
    bool Visible() const { return visible; }
    // What the close box and Alt+F4 do. Closing the main form asks the application to terminate,
    // and the window stays until the program ends; closing any other form hides it.
    void Close();

    // What the client area opens on a right click or the menu key; none when null.
    TPopupMenu* PopupMenu = nullptr;
    // The user asked for a menu on the client area at a point of the screen: true when one opens.
    bool ContextPopup(int screenX, int screenY);

    // With KeyPreview on, OnKeyDown sees each key pressed in the form before the control with
    // the focus does.
    bool KeyPreview = false;
    TKeyEvent OnKeyDown;
    // The backends offer each key pressed in the form here first, and the form takes it in this
    // order: a zoom key zooms, then OnKeyDown sees it, then the shortcut of an item of one of the
    // form's menus chooses that item. True when one of them used the key up.
    bool PreviewKeyDown(TKey key, TShiftState shift);

    // Zoom for a projector, in steps from 100 % to 300 %: the controls, their fonts and pictures
    // and the window grow together, and the window stays on its screen. At 100 % the layout is
    // the designed one. Ctrl+Plus, Ctrl+Minus, Ctrl+0 and Ctrl with the mouse wheel zoom every
    // form; F11 switches full screen.
    int Zoom() const { return zoom; }
    void ZoomIn();
    void ZoomOut();
    void ResetZoom();
    // Full screen, with the layout scaled to the largest size that fits the screen and centred on
    // it, its shape kept.
    bool FullScreen() const { return fullScreen; }
    void ToggleFullScreen();
    // The backends report each turn of the mouse wheel over the form here first, in the system's
    // units of 120 a notch: true when it zoomed.
    bool MouseWheel(int delta, TShiftState shift);

    TNativeForm& Native() const { return *native; }

private:
    friend class TApplication; // tells of a form that goes
    void FormGone(const TForm& gone);
    friend class TPopupMenu; // whose items' shortcuts the form matches
    void MenuMade(const TPopupMenu& menu);
    void MenuGone(const TPopupMenu& menu);
    bool ShortCutKey(TKey key, TShiftState shift);

    void KeepClientSize();
    void SetZoom(int percent);
    void ApplyZoom();
    bool ZoomKey(TKey key, TShiftState shift);

    std::vector<std::unique_ptr<TControl>> controls;
    std::vector<std::unique_ptr<TObject>> components;
    std::vector<const TPopupMenu*> menus; // every menu made on the form, wherever it is kept
    std::unique_ptr<TNativeForm> native;
    std::string caption;
    TBoundsRect bounds;
    TFont font;
    TFormScaling scaling{10, 1, 1};
    bool visible = false;
    TForm* opener = nullptr; // the form that had the keyboard when this one was shown
    // The layout at 100 %, as Loaded left it: the window font's height, and the layout's extent:
    // the margin left and above, and where it ends.
    int loadedFontHeight = 0;
    int layoutLeft = 0, layoutTop = 0, layoutRight = 0, layoutBottom = 0;
    int zoomedExtentWidth = 0; // how wide the client area's extent is now
    // The client area at 100 % of a window that does not fit itself to its controls, as the first
    // zoom found it: a window manager's frame and the user may have changed it since Loaded.
    std::optional<TSize> clientSize;
    int zoom = 100;
    bool fullScreen = false;
    int wheelTurned = 0;
};
