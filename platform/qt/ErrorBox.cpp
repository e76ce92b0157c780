#include "ErrorBoxText.h"
#include "QtFont.h"
#include "QtNative.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QKeyEvent>
#include <QLayout>
#include <QMessageBox>
#include <QPointer>

namespace {

// Qt centres a message box at the size it has before it lays itself out for showing, so it lands
// off centre. This one centres itself on its owner, frames included, once its size is final and
// before it is on the screen.
class QtErrorBox : public QMessageBox {
public:
    using QMessageBox::QMessageBox;

    // A window manager draws the title in a face of its own, often bold and larger than the box's,
    // beside an icon and up to three buttons; a box sized to a short message would cut its title
    // short. The desktop's own font, in bold, and room for the rest is a generous guess. The box
    // works its width out anew from its contents whenever it lays itself out, so the row of its
    // buttons is what is widened.
    void FitTitle() {
        QFont bold = QApplication::font();
        bold.setBold(true);
        const QFontMetrics metrics(bold);
        const QMargins margins = layout()->contentsMargins();
        if (auto* buttons = findChild<QDialogButtonBox*>())
            buttons->setMinimumWidth(metrics.horizontalAdvance(windowTitle()) +
                                     12 * metrics.height() - margins.left() - margins.right());
    }

protected:
    // Qt's own box copies only its text.
    void keyPressEvent(QKeyEvent* event) override {
        if (event->matches(QKeySequence::Copy))
            SetClipboardText(ErrorBoxCopy(windowTitle().toStdString(), text().toStdString()));
        else
            QMessageBox::keyPressEvent(event);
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
    QtErrorBox box(QMessageBox::Critical, QString::fromStdString(title),
                   QString::fromStdString(text), QMessageBox::Ok,
                   owner ? WindowOf(*owner) : nullptr);
    if (owner)
        box.setFont(ToQFont(font));
    box.setTextFormat(Qt::PlainText);
    box.FitTitle();
    box.setWindowModality(Qt::ApplicationModal);
    box.exec();
}
