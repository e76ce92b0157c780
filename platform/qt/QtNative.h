// The Qt side of the platform's classes. Only the Qt backend and the tests that drive the real
// widgets include this; nothing above the platform layer can, since it has no Qt include path.
#pragma once

#include "TApplication.h"
#include "TControl.h"
#include "TForm.h"

#include <QPointer>
#include <QWidget>

#include <memory>

class QApplication;
class QScrollArea;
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
    QScrollArea* ScrollArea = nullptr;
    QWidget* Client = nullptr; // the controls' parent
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
