// One command of a menu: a caption, a shortcut and the handler that choosing it runs.
#pragma once

#include "Keys.h"
#include "TObject.h"

#include <memory>
#include <string>

// The toolkit's side of a menu item; each window backend implements it.
class TNativeMenuItem;

class TPopupMenu;

class TMenuItem : public TObject {
public:
    // Made by its menu: TPopupMenu::AddItem.
    explicit TMenuItem(TPopupMenu& menu);
    ~TMenuItem() override;

    std::string Name;

    const std::string& Caption() const { return caption; }
    void SetCaption(const std::string& caption);
    TShortCut ShortCut() const { return shortCut; }
    void SetShortCut(TShortCut key);

    TNotifyEvent OnClick;
    // Runs OnClick as an event of its own, as choosing the item does.
    void Click();

    TNativeMenuItem& Native() const { return *native; }

private:
    std::unique_ptr<TNativeMenuItem> native;
    std::string caption;
    TShortCut shortCut;
};
