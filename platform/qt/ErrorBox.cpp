#include "QtFont.h"
#include "QtNative.h"

#include <QAbstractButton>
#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QMessageBox>
#include <QPointer>

namespace {

// Qt centres a message box at the size it has before it lays itself out for showing, so it lands
// off centre. This one centres itself on its owner, frames included, once its size is final and
// before it is on the screen.
class ErrorBox : public QMessageBox {
public:
    using QMessageBox::QMessageBox;

protected:
    // As on Windows, Ctrl+C copies the box's title, text and buttons, and in the same form, so the
    // message can be passed on as it stands.
    void keyPressEvent(QKeyEvent* event) override {
        if (!event->matches(QKeySequence::Copy)) {
            QMessageBox::keyPressEvent(event);
            return;
        }
        const QString rule = "---------------------------\n";
        QString buttonCaptions;
        for (const QAbstractButton* button : buttons())
            buttonCaptions += button->text().remove('&') + "   ";
        QApplication::clipboard()->setText(rule + windowTitle() + "\n" + rule + text() + "\n" +
                                           rule + buttonCaptions + "\n" + rule);
    }

    void showEvent(QShowEvent* event) override {
        QMessageBox::showEvent(event);
        const QWidget* owner = parentWidget();
        if (!owner)
            return;
        // Its frame is not there yet; one like the owner's is the best guess of what a window
        // manager will put around it.
        const QRect outer = owner->frameGeometry();
        const QRect client = owner->geometry();
        const int left = client.left() - outer.left(), top = client.top() - outer.top();
        const QSize frame = outer.size() - client.size();
        const QPoint centre = outer.center();
        setGeometry(centre.x() - (width() + frame.width()) / 2 + left,
                    centre.y() - (height() + frame.height()) / 2 + top, width(), height());
    }
};

} // namespace

void ShowErrorBox(const TForm* owner, const TFont& font, const std::string& title,
                  const std::string& text) {
    ErrorBox box(QMessageBox::Critical, QString::fromStdString(title), QString::fromStdString(text),
                 QMessageBox::Ok, owner ? WindowOf(*owner) : nullptr);
    if (owner)
        box.setFont(ToQFont(font));
    box.setTextFormat(Qt::PlainText);
    box.setWindowModality(Qt::ApplicationModal);
    box.exec();
}
