// A control on a form: a position and size in client pixels, an optional own font, a place in the
// tab order. The form's window owns the toolkit's control behind it.
#pragma once

#include "TFont.h"
#include "TObject.h"

#include <memory>
#include <string>

// The toolkit's side of a control; each window backend implements it.
class TNativeControl;

struct TBoundsRect {
    int Left = 0;
    int Top = 0;
    int Width = 0;
    int Height = 0;
};

struct TSize {
    int Width = 0;
    int Height = 0;
};

// A zoom of a form's layout: every length scales by Numerator / Denominator from what it was at
// 100 %, and the whole moves by the offset, which centres it on a full screen.
struct TZoomFactor {
    int Numerator = 1;
    int Denominator = 1;
    int OffsetX = 0;
    int OffsetY = 0;
    int Scale(int length) const;
};

// Where a line of text sits across the space it is given.
enum class TAlignment { LeftJustify, RightJustify };

class TControl : public TObject {
public:
    ~TControl() override;

    int Left() const { return bounds.Left; }
    int Top() const { return bounds.Top; }
    int Width() const { return bounds.Width; }
    int Height() const { return bounds.Height; }
    virtual void SetBounds(int left, int top, int width, int height);
    // The bounds last set, before a control that sizes itself to its content adjusted them.
    const TBoundsRect& RequestedBounds() const { return requestedBounds; }

    // The control's layout at 100 %, as its form's loading left it (TForm::Loaded): its designed
    // bounds and own font, adapted to this screen. Every zoom scales from it.
    struct TLoadedLayout {
        TBoundsRect Bounds; // as requested, before the control sized itself to its content
        int FontHeight = 0;
    };
    const TLoadedLayout& LoadedLayout() const { return loadedLayout; }

    // An own font turns ParentFont off: the control no longer follows the form's font.
    void SetFont(const TFont& font);
    const TFont& Font() const { return font; }
    bool ParentFont() const { return parentFont; }

    // Only controls that can take the focus have a place in the tab order.
    virtual bool CanFocus() const { return false; }
    int TabOrder() const { return tabOrder; }
    void SetTabOrder(int order) { tabOrder = order; }

    std::string Name;

    // What a screen reader calls the control; by default its caption, if it has one.
    void SetAccessibleName(const std::string& name);
    // What a screen reader says of the control after its name, such as what a chart shows.
    void SetAccessibleDescription(const std::string& description);
    const std::string& AccessibleName() const { return accessibleName; }
    const std::string& AccessibleDescription() const { return accessibleDescription; }

    // Adapts the control to a screen other than the one its form was laid out for: its bounds and
    // its own font, if it has one, scale by numerator / denominator.
    virtual void ChangeScale(int numerator, int denominator);
    // Scales the control from its loaded layout, whatever zoom came before, so that coming back to
    // 100 % restores that layout exactly.
    virtual void Zoom(const TZoomFactor& zoom);

    TNativeControl& Native() const { return *native; }

protected:
    explicit TControl(std::unique_ptr<TNativeControl> native);
    virtual void FontChanged() {}
    // Where a control that sizes itself to its content puts itself; its requested bounds stay.
    void SetActualBounds(const TBoundsRect& actual);
    // Keeps the layout the control now has as its loaded layout; what else scales with a zoom is
    // kept by the control that has it.
    virtual void RecordLoadedLayout();

private:
    // Hands the window font to the controls that follow it, and records their loaded layout.
    friend class TForm;
    void SetParentFont(const TFont& windowFont);

    std::unique_ptr<TNativeControl> native;
    TLoadedLayout loadedLayout;
    TBoundsRect bounds;
    TBoundsRect requestedBounds;
    TFont font;
    bool parentFont = true;
    int tabOrder = -1;
    std::string accessibleName;
    std::string accessibleDescription;
};
