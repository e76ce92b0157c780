/*
 * Each menu item is a QAction added both to its popup menu and to the owner form's window, so its
 * shortcut works while the menu is closed. Triggering it dispatches OnClick through the
 * application.
 */
#include "TMenuItem.h"

#include "QtKeys.h"
#include "QtNative.h"
#include "TApplication.h"
#include "TPopupMenu.h"

#include <QAction>
#include <QMenu>

TNativeMenuItem::~TNativeMenuItem() {
    // Qt takes a deleted action out of every widget it was added to, here both the menu and the
    // window.
    delete Action.data();
}

TMenuItem::TMenuItem(TPopupMenu& menu) : native(std::make_unique<TNativeMenuItem>()) {
    QAction* action = MenuOf(menu)->addAction(QString());
    native->Action = action;
    // Also an action of the form's window, so that its shortcut works while the menu is closed.
    WindowOf(menu.Owner())->addAction(action);
    QObject::connect(action, &QAction::triggered,
                     [this] { Application->DispatchEvent(OnClick, this); });
}

TMenuItem::~TMenuItem() = default;

std::string TMenuItem::Caption() const {
    return native->Action->text().toStdString();
}

void TMenuItem::SetCaption(const std::string& caption) {
    native->Action->setText(QString::fromStdString(caption));
}

void TMenuItem::SetShortCut(TShortCut key) {
    // The key is kept as given, and the action receives it converted to a Qt key sequence.
    shortCut = key;
    native->Action->setShortcut(KeySequenceOf(key));
}
