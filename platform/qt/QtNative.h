// The Qt side of the platform's classes. Only the Qt backend and the tests that drive the real
// widgets include this; nothing above the platform layer can, since it has no Qt include path.
#pragma once

#include "TApplication.h"
#include "TControl.h"
#include "TForm.h"
#include "TMenuItem.h"
#include "TPopupMenu.h"

#include <QPointer>
#include <QWidget>

#include <memory>

class QAction;
class QApplication;
class QMenu;
class QPainter;
class TIdleWaiter;

struct TNativeApplication {
    std::unique_ptr<QApplication> Qt;
    std::unique_ptr<TIdleWaiter> IdleWaiter;
    ~TNativeApplication();
};

struct TNativeControl {
    // The control owns its widget; the form's window may have destroyed it first.
    QPointer<QWidget> Widget;
    ~TNativeControl();
};

struct TNativeForm {
    std::unique_ptr<QWidget> Window;
    QWidget* Client = nullptr; // the controls' parent
};

struct TNativeCanvas {
    QWidget* Widget;
    QPainter* Painter = nullptr; // while the widget paints
};

// Menus and their actions belong to the form's window, which may have destroyed them first.
struct TNativePopupMenu {
    QPointer<QMenu> Menu;
    ~TNativePopupMenu();
};

struct TNativeMenuItem {
    QPointer<QAction> Action;
    ~TNativeMenuItem();
};

std::unique_ptr<TNativeControl> MakeNativeControl(QWidget* widget);

inline QWidget* WidgetOf(const TControl& control) {
    return control.Native().Widget;
}
inline QWidget* WindowOf(const TForm& form) {
    return form.Native().Window.get();
}
inline QWidget* ClientOf(const TForm& form) {
    return form.Native().Client;
}
QMenu* MenuOf(const TPopupMenu& menu);
