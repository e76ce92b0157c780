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
    // News for a control that still holds the last news replaces it in one change, as a screen
    // reader reads the description back when a change reaches it: a withdrawal right before would
    // be read as the new news too, and said twice. The same words again go through the control's
    // own description, or they would be no change at all.
    void Announce(const std::string& text) override {
        QWidget* focus = QApplication::focusWidget();
        if (!focus)
            focus = Widget();
        const QString news = QString::fromStdString(text);
        if (focus != told || focus->accessibleDescription() == news) {
            Withdraw();
            told = focus;
            kept = focus->accessibleDescription();
        }
        focus->setAccessibleDescription(news);
        if (!watching) {
            watching = QObject::connect(qApp, &QApplication::focusChanged, Widget(),
                                        [this] { Withdraw(); });
        }
    }

private:
    void Withdraw() {
        if (told)
            told->setAccessibleDescription(kept);
        told.clear();
    }

    QPointer<QWidget> told;
    QString kept;
    QMetaObject::Connection watching;
};

} // namespace

std::unique_ptr<TNativeLabel> NewNativeLabel(TForm& owner, TLabel&) {
    return std::make_unique<QtLabel>(owner);
}
