#include "QtNative.h"
#include "TComboBox.h"

#include <QComboBox>

namespace {

class QtComboBox : public QtControl<TNativeComboBox> {
public:
    QtComboBox(TForm& owner, TComboBox& box) : QtControl(new QComboBox(ClientOf(owner))) {
        auto* view = static_cast<QComboBox*>(Widget());
        view->setEditable(false);
        view->setFocusPolicy(Qt::StrongFocus);
        QObject::connect(view, &QComboBox::currentIndexChanged,
                         [&box](int index) { box.Select(index); });
    }

    void AddItem(const std::string& item) override {
        static_cast<QComboBox*>(Widget())->addItem(QString::fromStdString(item));
    }

    void SetItemIndex(int index) override {
        static_cast<QComboBox*>(Widget())->setCurrentIndex(index);
    }
};

} // namespace

std::unique_ptr<TNativeComboBox> NewNativeComboBox(TForm& owner, TComboBox& box) {
    return std::make_unique<QtComboBox>(owner, box);
}
