// A form as data: its own properties, every control with its stored properties and handler
// binding in the order in which they are created, and the form's menu. F is the form's class,
// whose fields receive the controls and whose methods are the handlers.
#pragma once

#include "Command.h"
#include "Keys.h"
#include "TControl.h"
#include "TFont.h"
#include "TForm.h"
#include "TScrollBar.h"
#include "TStringGrid.h"

#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <variant>

class TButton;
class TComboBox;
class TImage;
class TLabel;
class TMenuItem;
class TObject;
class TPaintBox;
class TPopupMenu;
struct TStoredPicture;

template <class F> using THandler = void (F::*)(TObject* Sender);
// A handler that runs a command, which may pause (see RunCommand).
template <class F> using TCommandHandler = TCommand<> (F::*)(TObject* Sender);
template <class F> using TKeyHandler = void (F::*)(TObject* Sender, TKey& Key, TShiftState Shift);

// A control's handler: a plain one, or one that runs a command.
template <class F> struct TControlHandler {
    TControlHandler(std::nullptr_t = nullptr) noexcept {}
    TControlHandler(THandler<F> handler) noexcept : Plain(handler) {}
    TControlHandler(TCommandHandler<F> command) noexcept : Command(command) {}
    THandler<F> Plain = nullptr;
    TCommandHandler<F> Command = nullptr;
};

// A row says what differs from these defaults; write it with designated initializers.
template <class F> struct TControlDefinition {
    // The field that receives the control; its type decides the control's kind.
    std::variant<TImage * F::*, TLabel * F::*, TButton * F::*, TScrollBar * F::*,
                 TStringGrid * F::*, TPaintBox * F::*, TComboBox * F::*>
        Field;
    const char* Name;
    TBoundsRect Bounds;
    const char* Caption = nullptr; // UTF-8
    bool BigFont = false;          // the definition's big font instead of the window's
    int TabOrder = -1;             // no place in the tab order
    // OnClick of a button, OnChange of a scroll bar or a combo box, OnPaint of a paint box.
    TControlHandler<F> Handler = nullptr;
    bool Stretch = false;
    const TStoredPicture* Picture = nullptr;
    std::optional<TScrollBarState> Scrolling = std::nullopt;
    std::string_view AccessibleName = {}; // for a control without a caption of its own; UTF-8
    // Its column widths take memory: a table of rows with a grid is a static of a function.
    std::optional<TGridShape> Grid = std::nullopt;
};

template <class F> struct TMenuItemDefinition {
    TMenuItem* F::*Field; // null: the form keeps no field for it
    const char* Name;
    const char* Caption; // UTF-8; a key the form handles itself may follow a tab
    TShortCut ShortCut = {};
    THandler<F> OnClick = nullptr;
    void (TForm::*Command)() = nullptr; // what the item does to its form, instead of a handler
};

// The zoom's entries, the same in every form's menu. The form takes the keys they name itself.
template <class F>
constexpr TMenuItemDefinition<F> ZoomMenuItems[] = {
    {.Field = nullptr,
     .Name = "Vergroessern1",
     .Caption = "Vergrößern\tStrg++",
     .Command = &TForm::ZoomIn},
    {.Field = nullptr,
     .Name = "Verkleinern1",
     .Caption = "Verkleinern\tStrg+-",
     .Command = &TForm::ZoomOut},
    {.Field = nullptr,
     .Name = "Originalgroesse1",
     .Caption = "Originalgröße\tStrg+0",
     .Command = &TForm::ResetZoom},
    {.Field = nullptr,
     .Name = "Vollbild1",
     .Caption = "Vollbild\tF11",
     .Command = &TForm::ToggleFullScreen},
};

template <class F> struct TPopupMenuDefinition {
    TPopupMenu* F::*Field;
    const char* Name;
    std::span<const TMenuItemDefinition<F>> Items;
    // Each form's menu ends with the zoom's entries.
    std::span<const TMenuItemDefinition<F>> ZoomItems = ZoomMenuItems<F>;
};

template <class F> struct TFormDefinition {
    const char* Caption;
    TBoundsRect Bounds; // outer rectangle; with AutoSize, only its position counts
    TFont Font;
    TFont BigFont; // for controls that do not follow the window font
    THandler<F> OnCreate;
    std::span<const TControlDefinition<F>> Controls;
    // The form's PopupMenu, opened on its client area.
    std::optional<TPopupMenuDefinition<F>> PopupMenu = std::nullopt;
    bool KeyPreview = false;
    TKeyHandler<F> OnKeyDown = nullptr;
    // The client area fits the controls (TForm::AutoSize).
    bool AutoSize = false;
};
