// A form's popup menu and its items. The form matches the items' shortcuts among the keys it
// previews; an action shows its shortcut in the menu and to screen readers, and takes no key
// itself, as it belongs to no window but its menu.
#include "QtKeys.h"
#include "QtNative.h"
#include "TMenuItem.h"

#include <QAction>
#include <QMenu>

namespace {

// Menus and their actions belong to the form's window, which may have destroyed them first.
class QtMenu : public QtPopupMenu {
public:
    explicit QtMenu(TForm& owner) : menu(new QMenu(WindowOf(owner))) {}
    ~QtMenu() override { delete menu.data(); }

    QMenu* Menu() const override { return menu; }

    void Popup(int screenX, int screenY) override {
        // Not exec(): the menu opens without a loop of its own.
        menu->popup(QPoint(screenX, screenY));
    }

private:
    QPointer<QMenu> menu;
};

class QtMenuItem : public TNativeMenuItem {
public:
    QtMenuItem(TPopupMenu& menu, TMenuItem& item) : action(MenuOf(menu)->addAction(QString())) {
        QObject::connect(action, &QAction::triggered, [&item] { item.Click(); });
    }
    ~QtMenuItem() override { delete action.data(); }

    void SetCaption(const std::string& caption) override {
        action->setText(QString::fromStdString(caption));
    }
    void SetShortCut(TShortCut key) override { action->setShortcut(KeySequenceOf(key)); }

private:
    QPointer<QAction> action;
};

} // namespace

std::unique_ptr<TNativePopupMenu> NewNativePopupMenu(TPopupMenu& menu) {
    return std::make_unique<QtMenu>(menu.Owner());
}

std::unique_ptr<TNativeMenuItem> NewNativeMenuItem(TPopupMenu& menu, TMenuItem& item) {
    return std::make_unique<QtMenuItem>(menu, item);
}
