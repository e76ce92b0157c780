// The Qt side of the platform's classes. Only the Qt backend and the tests that drive the real
// widgets include this; nothing above the platform layer can, since it has no Qt include path.
#pragma once

#include "Native.h"
#include "QtFont.h"
#include "TApplication.h"
#include "TControl.h"
#include "TForm.h"
#include "TPopupMenu.h"

#include <QPointer>
#include <QWidget>

#include <memory>

class QApplication;
class QMenu;
class QtIdleWaiter;

// Every native side that stands for a widget; the tests reach the widget through it.
class QtWidgetOwner {
public:
    virtual ~QtWidgetOwner() = default;
    virtual QWidget* Widget() const = 0;
};

// A control's widget on its form's client area. The native side owns the widget, though the form's
// window may have destroyed it first.
template <class Interface> class QtControl : public Interface, public QtWidgetOwner {
public:
    explicit QtControl(QWidget* widget) : widget(widget) {}
    ~QtControl() override { delete widget.data(); }

    QWidget* Widget() const override { return widget; }

    void Place(const TBoundsRect& bounds) override {
        widget->setGeometry(bounds.Left, bounds.Top, bounds.Width, bounds.Height);
    }
    void SetFont(const TFont& font) override { widget->setFont(ToQFont(font)); }
    void SetAccessibleText(const std::string& name, const std::string& description) override {
        widget->setAccessibleName(QString::fromStdString(name));
        widget->setAccessibleDescription(QString::fromStdString(description));
    }

private:
    QPointer<QWidget> widget;
};

// The toolkit, and the wait between events that costs no processor time.
class QtApplication : public TNativeApplication {
public:
    QtApplication();
    ~QtApplication() override;
    void ProcessEvents(bool wait) override;
    std::string ExecutablePath() const override;

    QtIdleWaiter& IdleWaiter() const { return *idleWaiter; }

private:
    std::unique_ptr<QApplication> qt;
    std::unique_ptr<QtIdleWaiter> idleWaiter;
};

class QtForm : public TNativeForm {
public:
    virtual QWidget* Window() const = 0;
    // The controls' parent.
    virtual QWidget* Client() const = 0;
};

class QtPopupMenu : public TNativePopupMenu {
public:
    virtual QMenu* Menu() const = 0;
};

inline QWidget* WidgetOf(const TControl& control) {
    return dynamic_cast<const QtWidgetOwner&>(control.Native()).Widget();
}
inline QWidget* WindowOf(const TForm& form) {
    return static_cast<const QtForm&>(form.Native()).Window();
}
inline QWidget* ClientOf(const TForm& form) {
    return static_cast<const QtForm&>(form.Native()).Client();
}
inline QMenu* MenuOf(const TPopupMenu& menu) {
    return static_cast<const QtPopupMenu&>(menu.Native()).Menu();
}
