/*
 * Wraps a QPushButton on the owner form's client area as a TButton. Clicks reach OnClick through
 * the application's dispatcher, and the caption is the push button's own text.
 */
#include "TButton.h"

#include "QtNative.h"
#include "TApplication.h"

#include <QPushButton>

namespace {

QPushButton* Button(const TButton& button) {
    return static_cast<QPushButton*>(WidgetOf(button));
}

} // namespace

TButton::TButton(TForm& owner) : TControl(MakeNativeControl(new QPushButton(ClientOf(owner)))) {
    QPushButton* button = Button(*this);
    // Return and Enter click the focused button, as Space does.
    button->setAutoDefault(true);
    // StrongFocus lets both Tab and a click give the button focus, which is what puts it in the
    // tab order.
    button->setFocusPolicy(Qt::StrongFocus);
    QObject::connect(button, &QPushButton::clicked,
                     [this] { Application->DispatchEvent(OnClick, this); });
}

std::string TButton::Caption() const {
    return Button(*this)->text().toStdString();
}

void TButton::SetCaption(const std::string& caption) {
    Button(*this)->setText(QString::fromStdString(caption));
}
