// Creates a form's controls and menu from its definition, applies their stored properties, loads
// the initial pictures and binds the handlers.
#pragma once

#include "FormDefinition.h"
#include "InitialPictures.h"
#include "TButton.h"
#include "TComboBox.h"
#include "TImage.h"
#include "TLabel.h"
#include "TMenuItem.h"
#include "TPaintBox.h"
#include "TPopupMenu.h"
#include "TScrollBar.h"
#include "TStringGrid.h"

#include <type_traits>

namespace FormBuilder {

template <class F> TNotifyEvent Bind(F& form, THandler<F> handler) {
    if (!handler)
        return {};
    return [&form, handler](TObject* sender) { (form.*handler)(sender); };
}

template <class F> TNotifyEvent Bind(F& form, const TControlHandler<F>& handler) {
    if (!handler.Command)
        return Bind(form, handler.Plain);
    return [&form, command = handler.Command](TObject* sender) {
        RunCommand((form.*command)(sender));
    };
}

// Control-specific stored properties, chosen by the kind of the receiving field.
template <class F>
void Apply(F&, TImage& image, const TControlDefinition<F>& row, const TFormDefinition<F>&) {
    image.SetStretch(row.Stretch);
    if (row.Picture)
        image.Picture->LoadFromMemory(row.Picture->Name, row.Picture->Bytes);
}

template <class F>
void Apply(F&, TLabel& label, const TControlDefinition<F>& row, const TFormDefinition<F>&) {
    label.SetCaption(row.Caption);
}

template <class F>
void Apply(F& form, TButton& button, const TControlDefinition<F>& row, const TFormDefinition<F>&) {
    button.SetCaption(row.Caption);
    button.OnClick = Bind(form, row.Handler);
}

template <class F>
void Apply(F& form, TScrollBar& bar, const TControlDefinition<F>& row, const TFormDefinition<F>&) {
    const TScrollBarState& s = *row.Scrolling;
    bar.SetKind(s.Vertical ? TScrollBarKind::Vertical : TScrollBarKind::Horizontal);
    bar.SetRange(s.Min, s.Max);
    bar.SetSmallChange(s.SmallChange);
    bar.SetLargeChange(s.LargeChange);
    bar.SetPageSize(s.PageSize);
    bar.SetPosition(s.Position);
    // Bound last: storing the position is not a change the program reacts to.
    bar.OnChange = Bind(form, row.Handler);
}

template <class F>
void Apply(F&, TStringGrid& grid, const TControlDefinition<F>& row, const TFormDefinition<F>&) {
    grid.SetShape(*row.Grid);
}

template <class F>
void Apply(F& form, TPaintBox& box, const TControlDefinition<F>& row, const TFormDefinition<F>&) {
    box.OnPaint = Bind(form, row.Handler);
}

template <class F>
void Apply(F& form, TComboBox& box, const TControlDefinition<F>& row, const TFormDefinition<F>&) {
    box.OnChange = Bind(form, row.Handler);
}

template <class F> void BuildPopupMenu(F& form, const TPopupMenuDefinition<F>& definition) {
    TPopupMenu* menu = form.template AddComponent<TPopupMenu>();
    form.*definition.Field = menu;
    menu->Name = definition.Name;
    const auto add = [&](const TMenuItemDefinition<F>& row) {
        TMenuItem* item = menu->AddItem();
        if (row.Field)
            form.*row.Field = item;
        item->Name = row.Name;
        item->SetCaption(row.Caption);
        item->SetShortCut(row.ShortCut);
        item->OnClick = Bind(form, row.OnClick);
        if (row.Command)
            item->OnClick = [&form, command = row.Command](TObject*) {
                (static_cast<TForm&>(form).*command)();
            };
    };
    for (const TMenuItemDefinition<F>& row : definition.Items)
        add(row);
    for (const TMenuItemDefinition<F>& row : definition.ZoomItems)
        add(row);
    form.PopupMenu = menu;
}

} // namespace FormBuilder

template <class F> void BuildForm(F& form, const TFormDefinition<F>& definition) {
    form.SetCaption(definition.Caption);
    const TBoundsRect& outer = definition.Bounds;
    form.SetBounds(outer.Left, outer.Top, outer.Width, outer.Height);
    form.SetFont(definition.Font);
    for (const TControlDefinition<F>& row : definition.Controls) {
        std::visit(
            [&](auto field) {
                using Control =
                    std::remove_pointer_t<std::remove_reference_t<decltype(form.*field)>>;
                Control* control = form.template AddControl<Control>();
                form.*field = control;
                control->Name = row.Name;
                control->SetBounds(row.Bounds.Left, row.Bounds.Top, row.Bounds.Width,
                                   row.Bounds.Height);
                if (row.BigFont)
                    control->SetFont(definition.BigFont);
                control->SetTabOrder(row.TabOrder);
                if (!row.AccessibleName.empty())
                    control->SetAccessibleName(std::string(row.AccessibleName));
                FormBuilder::Apply(form, *control, row, definition);
            },
            row.Field);
    }
    if (definition.PopupMenu)
        FormBuilder::BuildPopupMenu(form, *definition.PopupMenu);
    form.AutoSize = definition.AutoSize;
    form.KeyPreview = definition.KeyPreview;
    if (definition.OnKeyDown)
        form.OnKeyDown = [&form, handler = definition.OnKeyDown](TObject* sender, TKey& key,
                                                                 TShiftState shift) {
            (form.*handler)(sender, key, shift);
        };
    form.OnCreate = FormBuilder::Bind(form, definition.OnCreate);
    form.Loaded();
}
