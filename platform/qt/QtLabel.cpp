#include "QtNative.h"

#include <QApplication>
#include <QFontMetrics>
#include <QLabel>
#include <QPointer>

namespace {

class QtLabel : public QtControl<TNativeLabel> {
public:
    explicit QtLabel(TForm& owner) : QtControl(new QLabel(ClientOf(owner))) {
        auto* view = static_cast<QLabel*>(Widget());
        view->setTextFormat(Qt::PlainText);
        view->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        view->setWordWrap(false);
    }

    void SetCaption(const std::string& caption) override {
        static_cast<QLabel*>(Widget())->setText(QString::fromStdString(caption));
    }

    TSize MeasureText(const std::string& text) const override {
        const QFontMetrics metrics(Widget()->font());
        return {metrics.horizontalAdvance(QString::fromStdString(text)), metrics.height()};
    }

    // Qt 6.4 has no announcement of its own, and Orca speaks a change of the focused object only:
    // the news goes into the focused control's description. Orca reads the description back when
    // the change reaches it, so it stays there until the focus moves or the next news comes.
    void Announce(const std::string& text) override {
        Withdraw();
        QWidget* focus = QApplication::focusWidget();
        if (!focus)
            focus = Widget();
        told_ = focus;
        kept_ = focus->accessibleDescription();
        focus->setAccessibleDescription(QString::fromStdString(text));
        if (!watching_) {
            watching_ = QObject::connect(qApp, &QApplication::focusChanged, Widget(),
                                         [this] { Withdraw(); });
        }
    }

private:
    void Withdraw() {
        if (told_)
            told_->setAccessibleDescription(kept_);
        told_.clear();
    }

    QPointer<QWidget> told_;
    QString kept_;
    QMetaObject::Connection watching_;
};

} // namespace

std::unique_ptr<TNativeLabel> NewNativeLabel(TForm& owner, TLabel&) {
    return std::make_unique<QtLabel>(owner);
}
