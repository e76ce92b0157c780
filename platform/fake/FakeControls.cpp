// The controls' and menus' native sides: each logs what it is told under its public object's name,
// and measures text as Fake::TextSize does.
#include "FakeNative.h"
#include "FakeRecord.h"

#include "TButton.h"
#include "TComboBox.h"
#include "TImage.h"
#include "TLabel.h"
#include "TMenuItem.h"
#include "TPaintBox.h"
#include "TPopupMenu.h"
#include "TScrollBar.h"
#include "TStringGrid.h"

namespace Fake {

namespace {

// Joins with ", ": {1, 2, 3} gives "1, 2, 3", and an empty list gives an empty string.
std::string Numbers(std::initializer_list<int> numbers) {
    std::string text;
    for (const int number : numbers)
        text += (text.empty() ? "" : ", ") + std::to_string(number);
    return text;
}

// Gives each fake control's native side the name it logs under. It holds a reference to the public
// control, which must outlive it.
class FakeNamed {
public:
    FakeNamed(const TControl& control, std::string kind)
        : control(control), kind(std::move(kind)) {}
    virtual ~FakeNamed() = default;
    // Not copyable, since it holds a reference to its control.
    FakeNamed(const FakeNamed&) = delete;
    FakeNamed& operator=(const FakeNamed&) = delete;

    // Read when the call comes: the public control gets its name after its native side is made.
    std::string Name() const { return control.Name.empty() ? kind : control.Name; }
    // Every call a fake control logs goes through here, paired with that name.
    void Log(const std::string& call) const { Record(Name(), call); }

private:
    const TControl& control;
    std::string kind;
};

// What every control's native side does, over the interface of its kind.
template <class Interface> class FakeControl : public Interface, public FakeNamed {
public:
    // Interface is the native kind's abstract class; FakeNamed supplies the name the calls are
    // logged under.
    FakeControl(const TControl& control, std::string kind) : FakeNamed(control, std::move(kind)) {}

    void Place(const TBoundsRect& bounds) override {
        // For example, bounds at 10, 20 of size 100 by 30 log Place(10, 20, 100, 30).
        this->Log("Place(" + Numbers({bounds.Left, bounds.Top, bounds.Width, bounds.Height}) + ")");
    }
    void SetFont(const TFont& newFont) override {
        // Kept so that Measure sizes text in the last font set; before any SetFont it uses a
        // default-constructed TFont.
        font = newFont;
        // An outline font adds ", outline" before the closing bracket.
        this->Log("SetFont(" + Quoted(font.Name) + ", " + std::to_string(font.Height) +
                  (font.Outline ? ", outline)" : ")"));
    }
    void SetAccessibleText(const std::string& name, const std::string& description) override {
        this->Log("SetAccessibleText(" + Quoted(name) + ", " + Quoted(description) + ")");
    }

protected:
    // Logs each request, though it is a const query, so the record shows every measurement made.
    TSize Measure(const std::string& text) const {
        this->Log("MeasureText(" + Quoted(text) + ")");
        return TextSize(font, text);
    }

private:
    TFont font;
};

class FakeButton : public FakeControl<TNativeButton> {
public:
    using FakeControl::FakeControl;
    void SetCaption(const std::string& caption) override {
        Log("SetCaption(" + Quoted(caption) + ")");
    }
};

class FakeLabel : public FakeControl<TNativeLabel> {
public:
    using FakeControl::FakeControl;
    void SetCaption(const std::string& caption) override {
        Log("SetCaption(" + Quoted(caption) + ")");
    }
    // TLabel::AdjustBounds calls this when AutoSize is on, so an auto-sized label's caption change
    // logs SetCaption and then MeasureText.
    TSize MeasureText(const std::string& text) const override { return Measure(text); }
    void Announce(const std::string& text) override { Log("Announce(" + Quoted(text) + ")"); }
};

class FakeScrollBar : public FakeControl<TNativeScrollBar> {
public:
    using FakeControl::FakeControl;
    void Show(const TScrollBarState& state) override {
        // A vertical bar over 0..100 at 40, with steps 1 and 10 and page 20, logs Show(vertical,
        // 0..100 at 40, steps 1, 10, page 20).
        Log(std::string("Show(") + (state.Vertical ? "vertical" : "horizontal") + ", " +
            std::to_string(state.Min) + ".." + std::to_string(state.Max) + " at " +
            std::to_string(state.Position) + ", steps " +
            Numbers({state.SmallChange, state.LargeChange}) + ", page " +
            std::to_string(state.PageSize) + ")");
    }
};

class FakeImage : public FakeControl<TNativeImage> {
public:
    using FakeControl::FakeControl;
    // TImage calls this both for a new picture and for SetStretch, so both log the same line.
    void Invalidate() override { Log("Invalidate()"); }
};

class FakePaintBox : public FakeControl<TNativePaintBox> {
public:
    using FakeControl::FakeControl;
    void Invalidate() override { Log("Invalidate()"); }
    TSize MeasureText(const std::string& text) const override { return Measure(text); }
};

class FakeComboBox : public FakeControl<TNativeComboBox> {
public:
    using FakeControl::FakeControl;
    void AddItem(const std::string& item) override { Log("AddItem(" + Quoted(item) + ")"); }
    void SetItemIndex(int index) override { Log("SetItemIndex(" + std::to_string(index) + ")"); }
};

class FakeStringGrid : public FakeControl<TNativeStringGrid> {
public:
    using FakeControl::FakeControl;
    void SetShape(const TGridShape& shape) override {
        // Widths are read through ColWidth, so an entry of 0 shows the default: widths {0, 50}
        // with default 64 log " 64 50".
        std::string widths;
        for (int col = 0; col < shape.ColCount; ++col)
            widths += " " + std::to_string(shape.ColWidth(col));
        // Any alignment other than RightJustify is logged as left.
        Log("SetShape(" + std::to_string(shape.ColCount) + " x " + std::to_string(shape.RowCount) +
            ", fixed " + Numbers({shape.FixedCols, shape.FixedRows}) + ", widths" + widths +
            ", rows " + std::to_string(shape.RowHeight) +
            (shape.Alignment == TAlignment::RightJustify ? ", right)" : ", left)"));
    }
    // Logged for each SetCell that falls inside the grid; Resize moves text without logging this.
    void CellChanged(int col, int row) override { Log("CellChanged(" + Numbers({col, row}) + ")"); }
};

// Not a FakeNamed, so NameOf cannot read it. It logs under the menu's Name, read at each call, or
// under "PopupMenu" while that is empty.
class FakePopupMenu : public TNativePopupMenu {
public:
    explicit FakePopupMenu(const TPopupMenu& menu) : menu(menu) {}
    void Popup(int screenX, int screenY) override {
        Record(menu.Name.empty() ? "PopupMenu" : menu.Name,
               "Popup(" + Numbers({screenX, screenY}) + ")");
    }

private:
    const TPopupMenu& menu;
};

// Logs under the item's Name, or "MenuItem" while that is empty, in the same way as the menu.
class FakeMenuItem : public TNativeMenuItem {
public:
    explicit FakeMenuItem(const TMenuItem& item) : item(item) {}
    void SetCaption(const std::string& caption) override {
        Log("SetCaption(" + Quoted(caption) + ")");
    }
    void SetShortCut(TShortCut key) override {
        // The key is logged as its number, followed by the modifiers that are down: key 83 with
        // Ctrl and Shift logs SetShortCut(83 Ctrl Shift).
        Log("SetShortCut(" + std::to_string(key.Key) + (key.Shift.Ctrl ? " Ctrl" : "") +
            (key.Shift.Alt ? " Alt" : "") + (key.Shift.Shift ? " Shift" : "") + ")");
    }

private:
    void Log(const std::string& call) const {
        Record(item.Name.empty() ? "MenuItem" : item.Name, call);
    }
    const TMenuItem& item;
};

template <class Native, class Control>
std::unique_ptr<Native> Made(const Control& control, const std::string& kind) {
    // The creation is logged under "System" before the fake is made.
    Record("System", "NewNative" + kind + "()");
    // The fake gets the kind as its name until its control is named.
    return std::make_unique<Native>(control, kind);
}

} // namespace

std::string NameOf(const TNativeControl& control) {
    // Throws std::bad_cast for a native control that is not derived from FakeNamed.
    return dynamic_cast<const FakeNamed&>(control).Name();
}

} // namespace Fake

// Each factory ignores the form; only the control and its kind name reach the fake.
std::unique_ptr<TNativeButton> NewNativeButton(TForm&, TButton& button) {
    return Fake::Made<Fake::FakeButton>(button, "Button");
}

std::unique_ptr<TNativeLabel> NewNativeLabel(TForm&, TLabel& label) {
    return Fake::Made<Fake::FakeLabel>(label, "Label");
}

std::unique_ptr<TNativeScrollBar> NewNativeScrollBar(TForm&, TScrollBar& bar) {
    return Fake::Made<Fake::FakeScrollBar>(bar, "ScrollBar");
}

std::unique_ptr<TNativeImage> NewNativeImage(TForm&, TImage& image) {
    return Fake::Made<Fake::FakeImage>(image, "Image");
}

std::unique_ptr<TNativePaintBox> NewNativePaintBox(TForm&, TPaintBox& box) {
    return Fake::Made<Fake::FakePaintBox>(box, "PaintBox");
}

std::unique_ptr<TNativeComboBox> NewNativeComboBox(TForm&, TComboBox& box) {
    return Fake::Made<Fake::FakeComboBox>(box, "ComboBox");
}

std::unique_ptr<TNativeStringGrid> NewNativeStringGrid(TForm&, TStringGrid& grid) {
    return Fake::Made<Fake::FakeStringGrid>(grid, "StringGrid");
}

std::unique_ptr<TNativePopupMenu> NewNativePopupMenu(TPopupMenu& menu) {
    // Logged by hand, because Made passes a kind that the menu fakes' constructors do not take.
    Fake::Record("System", "NewNativePopupMenu()");
    return std::make_unique<Fake::FakePopupMenu>(menu);
}

std::unique_ptr<TNativeMenuItem> NewNativeMenuItem(TPopupMenu&, TMenuItem& item) {
    Fake::Record("System", "NewNativeMenuItem()");
    return std::make_unique<Fake::FakeMenuItem>(item);
}
