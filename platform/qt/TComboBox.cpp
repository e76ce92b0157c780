/*
 * Wraps a QComboBox on the owner form's client area as a TComboBox. Items, count and selected
 * index pass straight to it, and Qt reports -1 when no item is selected.
 */
#include "TComboBox.h"

#include "QtNative.h"

#include <QComboBox>

namespace {

QComboBox* Box(const TComboBox& box) {
    return static_cast<QComboBox*>(WidgetOf(box));
}

} // namespace

TComboBox::TComboBox(TForm& owner) : TControl(MakeNativeControl(new QComboBox(ClientOf(owner)))) {
    QComboBox* box = Box(*this);
    // Not editable, so the text shown is always one of the added items.
    box->setEditable(false);
    box->setFocusPolicy(Qt::StrongFocus);
}

void TComboBox::AddItem(const std::string& item) {
    Box(*this)->addItem(QString::fromStdString(item));
}

int TComboBox::ItemCount() const {
    return Box(*this)->count();
}

int TComboBox::ItemIndex() const {
    return Box(*this)->currentIndex();
}

void TComboBox::SetItemIndex(int index) {
    Box(*this)->setCurrentIndex(index);
}
