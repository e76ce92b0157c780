/*
 * Wraps a plain-text, single-line, top-left aligned QLabel as a TLabel. When AutoSize is on,
 * setting a caption resizes the label to fit the text.
 */
#include "TLabel.h"

#include "QtNative.h"

#include <QLabel>

namespace {

QLabel* Label(const TLabel& label) {
    return static_cast<QLabel*>(WidgetOf(label));
}

} // namespace

TLabel::TLabel(TForm& owner) : TControl(MakeNativeControl(new QLabel(ClientOf(owner)))) {
    QLabel* label = Label(*this);
    // PlainText shows captions that look like markup exactly as written.
    label->setTextFormat(Qt::PlainText);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    label->setWordWrap(false);
}

std::string TLabel::Caption() const {
    return Label(*this)->text().toStdString();
}

void TLabel::SetCaption(const std::string& caption) {
    Label(*this)->setText(QString::fromStdString(caption));
    AdjustBounds();
}

void TLabel::AdjustBounds() {
    if (!AutoSize)
        return;
    QLabel* label = Label(*this);
    const QFontMetrics metrics(label->font());
    // The width is the horizontal advance of the text and the height is one line of the label's
    // font. The position is left unchanged.
    label->resize(metrics.horizontalAdvance(label->text()), metrics.height());
}
