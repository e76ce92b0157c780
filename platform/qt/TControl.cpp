/*
 * Holds the Qt widget behind each control and answers position, size, font and accessibility from
 * that widget. The native part deletes the widget when it is destroyed.
 */
#include "QtFont.h"
#include "QtNative.h"

#include <QWidget>

std::unique_ptr<TNativeControl> MakeNativeControl(QWidget* widget) {
    auto native = std::make_unique<TNativeControl>();
    native->Widget = widget;
    return native;
}

TNativeControl::~TNativeControl() {
    // data() gives the raw widget pointer to delete, and deleting a null pointer does nothing.
    delete Widget.data();
}

TControl::TControl(std::unique_ptr<TNativeControl> n) : native(std::move(n)) {}

TControl::~TControl() = default;

int TControl::Left() const {
    return native->Widget->x();
}
int TControl::Top() const {
    return native->Widget->y();
}
int TControl::Width() const {
    return native->Widget->width();
}
int TControl::Height() const {
    return native->Widget->height();
}

void TControl::SetBounds(int left, int top, int width, int height) {
    // The requested bounds are kept apart from the widget's geometry, which may later change.
    designBounds = {left, top, width, height};
    native->Widget->setGeometry(left, top, width, height);
}

void TControl::SetFont(const TFont& newFont) {
    font = newFont;
    // An explicitly set font stops the control from following its parent's font.
    parentFont = false;
    native->Widget->setFont(ToQFont(font));
    // FontChanged runs only after the widget has the new font, so anything it measures uses that
    // font.
    FontChanged();
}

void TControl::SetAccessibleName(const std::string& name) {
    native->Widget->setAccessibleName(QString::fromStdString(name));
}

void TControl::SetAccessibleDescription(const std::string& description) {
    native->Widget->setAccessibleDescription(QString::fromStdString(description));
}
