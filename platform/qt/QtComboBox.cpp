#include "QtNative.h"
#include "TComboBox.h"

#include <QApplication>
#include <QComboBox>
#include <QPointer>
#include <QProxyStyle>
#include <QSignalBlocker>

namespace {

// The list drops down below the box, as on Windows. Qt's own style opens it over the box with the
// chosen item on it, so that the items before it stand above the box, and off a screen whose top
// the window is near.
class QtDropDownStyle : public QProxyStyle {
public:
    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                  QStyleHintReturn* returned) const override {
        if (hint == SH_ComboBox_Popup)
            return 0;
        return QProxyStyle::styleHint(hint, option, widget, returned);
    }
};

// One for every box; the application owns it, and it outlives them.
QStyle* SharedDropDownStyle() {
    static QPointer<QStyle> style;
    if (!style) {
        style = new QtDropDownStyle;
        style->setParent(qApp);
    }
    return style;
}

class QtComboBox : public QtControl<TNativeComboBox> {
public:
    QtComboBox(TForm& owner, TComboBox& box) : QtControl(new QComboBox(ClientOf(owner))) {
        auto* view = static_cast<QComboBox*>(Widget());
        view->setEditable(false);
        view->setFocusPolicy(Qt::StrongFocus);
        view->setStyle(SharedDropDownStyle());
        QObject::connect(view, &QComboBox::currentIndexChanged,
                         [&box](int index) { box.Select(index); });
    }

    // Qt picks the first item added to an empty box by itself and says so; that is no pick of the
    // user's, and the box shows the item it had again right after (TComboBox::AddItem).
    void AddItem(const std::string& item) override {
        auto* view = static_cast<QComboBox*>(Widget());
        const QSignalBlocker quiet(view);
        view->addItem(QString::fromStdString(item));
    }

    void SetItemIndex(int index) override {
        static_cast<QComboBox*>(Widget())->setCurrentIndex(index);
    }
};

} // namespace

std::unique_ptr<TNativeComboBox> NewNativeComboBox(TForm& owner, TComboBox& box) {
    return std::make_unique<QtComboBox>(owner, box);
}
