// The menu a form opens where the user asks for one on its client area, with the right mouse
// button or the menu key, once it is the form's PopupMenu. The shortcuts of its items work while
// its form has the keyboard: the form matches them among the keys it previews
// (TForm::PreviewKeyDown), and the native sides only show them.
#pragma once

#include "TMenuItem.h"
#include "TObject.h"

#include <memory>
#include <string>
#include <vector>

class TForm;
// The toolkit's side of a menu; each window backend implements it.
class TNativePopupMenu;

class TPopupMenu : public TObject {
public:
    explicit TPopupMenu(TForm& owner);
    ~TPopupMenu() override;

    std::string Name;

    // A new item at the end of the menu; the menu owns it.
    TMenuItem* AddItem();

    TForm& Owner() const { return owner; }

    // Opens the menu with its top left corner at a point of the screen.
    void Popup(int screenX, int screenY);

    // The item whose shortcut is exactly this key with these shift keys, or null.
    TMenuItem* ItemOfShortCut(TKey key, TShiftState shift) const;

    TNativePopupMenu& Native() const { return *native; }

private:
    TForm& owner;
    std::unique_ptr<TNativePopupMenu> native;
    std::vector<std::unique_ptr<TMenuItem>> items;
};
