// A form's top-level window, and the scrolling client area its controls sit on.
#include "QtKeys.h"
#include "QtNative.h"
#include "WorkArea.h"

#include <QCloseEvent>
#include <QContextMenuEvent>
#include <QEvent>
#include <QKeyEvent>
#include <QScreen>
#include <QScrollArea>
#include <QWheelEvent>

namespace {

// Closing only asks the form to close: what follows is the form's to decide.
class QtTopWindow : public QWidget {
public:
    explicit QtTopWindow(TForm& form) : form(form) {}

    // The outer size the form was designed with, frame included.
    QSize Outer;

    // A window manager frames the window only after it is shown, and tells its frame's size in
    // its own time; the client area shrinks by the frame once, when it is first known, so that
    // the outer size is the designed one. Without a manager there is no frame.
    void FitFrame() {
        if (framed || !Outer.isValid() || !isVisible())
            return;
        const QSize frame = frameGeometry().size() - size();
        if (frame != QSize(0, 0)) {
            framed = true;
            resize(Outer - frame);
        }
    }

protected:
    void closeEvent(QCloseEvent* event) override {
        event->ignore();
        form.Close();
    }

    bool event(QEvent* event) override {
        const bool handled = QWidget::event(event);
        if (event->type() == QEvent::Move || event->type() == QEvent::Resize)
            FitFrame();
        return handled;
    }

    // Controls that have no menu of their own pass the request on to here.
    void contextMenuEvent(QContextMenuEvent* event) override {
        if (!form.ContextPopup(event->globalPos().x(), event->globalPos().y()))
            event->ignore();
    }

private:
    TForm& form;
    bool framed = false;
};

// The controls' parent. It always covers its children, so that the scroll area shows scroll bars
// exactly when the client area is smaller than the controls' extent. It also offers the form the
// keys meant for its controls first.
class QtClientArea : public QWidget {
public:
    QtClientArea(QWidget* parent, TForm& form) : QWidget(parent), form(form) {}

    // The least extent, whatever the children's geometry.
    void SetDesignedExtent(QSize extent) {
        designed = extent;
        UpdateExtent();
    }

protected:
    bool event(QEvent* event) override {
        if (event->type() == QEvent::ChildAdded)
            static_cast<QChildEvent*>(event)->child()->installEventFilter(this);
        return QWidget::event(event);
    }
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Move || event->type() == QEvent::Resize)
            UpdateExtent();
        if (event->type() == QEvent::Wheel && Wheel(*static_cast<QWheelEvent*>(event)))
            return true;
        if (event->type() == QEvent::KeyPress) {
            const auto& key = *static_cast<QKeyEvent*>(event);
            if (form.PreviewKeyDown(VirtualKeyOf(key.key()), ShiftStateOf(key.modifiers())))
                return true;
        }
        return QWidget::eventFilter(watched, event);
    }

    void wheelEvent(QWheelEvent* event) override {
        if (!Wheel(*event))
            QWidget::wheelEvent(event);
    }

private:
    // Over a control as over the empty client area, Ctrl with the wheel zooms the form rather than
    // moving the control or scrolling.
    bool Wheel(const QWheelEvent& wheel) {
        return form.MouseWheel(wheel.angleDelta().y(), ShiftStateOf(wheel.modifiers()));
    }

    void UpdateExtent() {
        QSize extent = designed.expandedTo(QSize(1, 1));
        for (const QWidget* child : findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
            extent = extent.expandedTo(
                QSize(child->geometry().right() + 1, child->geometry().bottom() + 1));
        if (extent != size())
            resize(extent);
    }

    QSize designed;
    TForm& form;
};

// The scroll area fills the window's client area, however the window is resized.
class QtFillWindow : public QObject {
public:
    explicit QtFillWindow(QScrollArea* area) : QObject(area), area(area) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Resize)
            area->setGeometry(static_cast<QWidget*>(watched)->rect());
        return false;
    }

private:
    QScrollArea* area;
};

class QtFormWindow : public QtForm {
public:
    explicit QtFormWindow(TForm& form) : window(std::make_unique<QtTopWindow>(form)) {
        auto* scrollArea = new QScrollArea(window.get());
        scrollArea->setFrameShape(QFrame::NoFrame);
        scrollArea->setFocusPolicy(Qt::NoFocus); // only the controls take part in the tab order
        scrollArea->setWidgetResizable(false);
        scrollArea->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        client = new QtClientArea(scrollArea, form);
        scrollArea->setWidget(client);
        // The client area may not cover the whole window.
        scrollArea->viewport()->installEventFilter(client);

        QPalette palette = window->palette();
        palette.setColor(QPalette::Window, palette.color(QPalette::Button));
        window->setPalette(palette);
        scrollArea->viewport()->setBackgroundRole(QPalette::Window);
        scrollArea->viewport()->setAutoFillBackground(true);
        client->setAutoFillBackground(true);
        window->installEventFilter(new QtFillWindow(scrollArea));
    }

    QWidget* Window() const override { return window.get(); }
    QWidget* Client() const override { return client; }

    void SetCaption(const std::string& caption) override {
        window->setWindowTitle(QString::fromStdString(caption));
    }

    void Place(const TBoundsRect& outer) override {
        window->Outer = QSize(outer.Width, outer.Height);
        window->move(outer.Left, outer.Top);
        window->resize(outer.Width, outer.Height);
    }

    void Show() override {
        window->show();
        window->FitFrame();
        // A plain window is not activated where no window manager runs, and focus would land
        // nowhere.
        window->activateWindow();
        window->raise();
    }

    void Hide() override { window->hide(); }
    bool Active() const override { return window->isActiveWindow(); }
    void Activate() override { window->activateWindow(); }

    int PixelsPerInch() const override {
        const QScreen* screen = window->screen();
        return screen ? int(screen->logicalDotsPerInchY()) : DesignPixelsPerInch;
    }

    void SetFont(const TFont& font) override { client->setFont(ToQFont(font)); }

    void SetScrollExtent(int width, int height) override {
        client->SetDesignedExtent(QSize(width, height));
    }

    void FitClient(int width, int height) override {
        window->Outer = QSize();
        window->setFixedSize(OnScreen(QSize(width, height)));
    }

    TSize ClientSize() const override { return {window->width(), window->height()}; }

    void ResizeClient(int width, int height) override {
        window->Outer = QSize();
        window->resize(OnScreen(QSize(width, height)));
    }

    void SetFullScreen(bool on) override {
        if (on) {
            normalPosition = window->pos();
            window->setMinimumSize(0, 0);
            window->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
            // Where no window manager runs, nobody else gives the window the screen's size.
            if (const QScreen* screen = window->screen())
                window->setGeometry(screen->geometry());
            window->showFullScreen();
        } else {
            window->showNormal();
            window->move(normalPosition);
        }
    }

    void LockPainting(bool locked) override { window->setUpdatesEnabled(!locked); }

    TSize ScreenSize() const override {
        const QScreen* screen = window->screen();
        return screen ? TSize{screen->geometry().width(), screen->geometry().height()}
                      : ClientSize();
    }

    void SetTabOrder(const std::vector<TNativeControl*>& tabStops) override {
        const auto widget = [](TNativeControl* control) {
            return dynamic_cast<QtWidgetOwner&>(*control).Widget();
        };
        for (std::size_t i = 1; i < tabStops.size(); ++i)
            QWidget::setTabOrder(widget(tabStops[i - 1]), widget(tabStops[i]));
        if (!tabStops.empty())
            widget(tabStops.front())->setFocus();
    }

private:
    // The client size cut to the screen's work area, with the window moved onto that area as far
    // as it needs to be, its frame included.
    QSize OnScreen(QSize client) {
        const QScreen* screen = window->screen();
        if (!screen)
            return client;
        const QRect area = screen->availableGeometry();
        const QSize frame = window->frameGeometry().size() - window->size();
        const QSize wanted = client + frame;
        const TBoundsRect outer =
            KeptOnWorkArea({window->x(), window->y(), wanted.width(), wanted.height()},
                           {area.x(), area.y(), area.width(), area.height()});
        window->move(outer.Left, outer.Top);
        return QSize(outer.Width, outer.Height) - frame;
    }

    std::unique_ptr<QtTopWindow> window;
    QtClientArea* client;
    QPoint normalPosition;
};

} // namespace

std::unique_ptr<TNativeForm> NewNativeForm(TForm& form) {
    return std::make_unique<QtFormWindow>(form);
}
