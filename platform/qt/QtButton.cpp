/*
 * Gives a TButton a QPushButton on its owner form's client area, and passes each click on to
 * TButton::Click.
 */
#include "QtNative.h"
#include "TButton.h"

#include <QPushButton>

namespace {

class QtButton : public QtControl<TNativeButton> {
public:
    QtButton(TForm& owner, TButton& button) : QtControl(new QPushButton(ClientOf(owner))) {
        auto* view = static_cast<QPushButton*>(Widget());
        // Return and Enter click the focused button, as Space does.
        view->setAutoDefault(true);
        // StrongFocus lets the button take the focus both by Tab and by a click.
        view->setFocusPolicy(Qt::StrongFocus);
        // The lambda holds the button by reference, so the TButton must outlive this widget.
        QObject::connect(view, &QPushButton::clicked, [&button] { button.Click(); });
    }

    void SetCaption(const std::string& caption) override {
        static_cast<QPushButton*>(Widget())->setText(QString::fromStdString(caption));
    }
};

} // namespace

std::unique_ptr<TNativeButton> NewNativeButton(TForm& owner, TButton& button) {
    return std::make_unique<QtButton>(owner, button);
}
