#include "TForm.h"

#include "Backend.h"
#include "QtFont.h"
#include "QtKeys.h"
#include "QtNative.h"
#include "TApplication.h"
#include "TPopupMenu.h"

#include <QCloseEvent>
#include <QContextMenuEvent>
#include <QEvent>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QScreen>
#include <QScrollArea>

#include <algorithm>

namespace {

// Closing the main form asks the application to terminate: the window stays until the running
// handler, if any, has returned and the event loop ends. Closing another form hides it.
class FormWindow : public QWidget {
public:
    explicit FormWindow(TForm& form) : form(form) {}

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
        if (!form.PopupMenu) {
            event->ignore();
            return;
        }
        form.PopupMenu->Popup(event->globalPos().x(), event->globalPos().y());
    }

private:
    TForm& form;
    bool framed = false;
};

// The controls' parent. It always covers its children, so that the scroll area shows scroll bars
// exactly when the client area is smaller than the controls' extent. It also shows the form the
// keys meant for its controls first, when the form asks for them.
class ClientArea : public QWidget {
public:
    ClientArea(QWidget* parent, TForm& form) : QWidget(parent), form(form) {}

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
        if (event->type() == QEvent::KeyPress) {
            const auto& key = *static_cast<QKeyEvent*>(event);
            if (form.PreviewKeyDown(VirtualKeyOf(key.key()), ShiftStateOf(key.modifiers())))
                return true;
        }
        return QWidget::eventFilter(watched, event);
    }

private:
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

QColor ButtonFace(const QWidget& widget) {
    return widget.palette().color(QPalette::Button);
}

} // namespace

TForm::TForm() : native(std::make_unique<TNativeForm>()) {
    if (Application)
        Application->FormCreated(*this);
    native->Window = std::make_unique<FormWindow>(*this);
    QWidget* window = native->Window.get();
    auto* scrollArea = new QScrollArea(window);
    scrollArea->setFrameShape(QFrame::NoFrame);
    scrollArea->setFocusPolicy(Qt::NoFocus); // only the controls take part in the tab order
    scrollArea->setWidgetResizable(false);
    scrollArea->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    auto* client = new ClientArea(scrollArea, *this);
    native->Client = client;
    scrollArea->setWidget(client);

    QPalette palette = window->palette();
    palette.setColor(QPalette::Window, ButtonFace(*window));
    window->setPalette(palette);
    scrollArea->viewport()->setBackgroundRole(QPalette::Window);
    scrollArea->viewport()->setAutoFillBackground(true);
    client->setAutoFillBackground(true);

    // The scroll area fills the client area, however the window is resized.
    struct Fill : QObject {
        QScrollArea* area;
        explicit Fill(QScrollArea* a) : QObject(a), area(a) {}
        bool eventFilter(QObject* watched, QEvent* event) override {
            if (event->type() == QEvent::Resize)
                area->setGeometry(static_cast<QWidget*>(watched)->rect());
            return false;
        }
    };
    window->installEventFilter(new Fill(scrollArea));
}

TForm::~TForm() {
    components.clear();
    controls.clear();
    native.reset();
    if (Application)
        Application->FormDestroyed(*this);
}

std::string TForm::Caption() const {
    return native->Window->windowTitle().toStdString();
}

void TForm::SetCaption(const std::string& caption) {
    native->Window->setWindowTitle(QString::fromStdString(caption));
}

void TForm::SetBounds(int left, int top, int width, int height) {
    static_cast<FormWindow*>(native->Window.get())->Outer = QSize(width, height);
    native->Window->move(left, top);
    native->Window->resize(width, height);
}

void TForm::Show() {
    QWidget* window = native->Window.get();
    window->show();
    static_cast<FormWindow*>(window)->FitFrame();
    // A plain window is not activated where no window manager runs, and focus would land nowhere.
    window->activateWindow();
    window->raise();
}

void TForm::Hide() {
    QWidget* window = native->Window.get();
    const bool wasActive = window->isActiveWindow();
    window->hide();
    // Where no window manager runs, nobody else hands the keyboard on once the window is gone.
    TForm* main = Application ? Application->MainForm() : nullptr;
    if (wasActive && main && main != this && main->Visible())
        WindowOf(*main)->activateWindow();
}

bool TForm::Visible() const {
    return native->Window->isVisible();
}

int ScreenPixelsPerInch(const TForm& form) {
    const QScreen* screen = WindowOf(form)->screen();
    return screen ? int(screen->logicalDotsPerInchY()) : DesignPixelsPerInch;
}

int TextHeight(const TFont& font) {
    return QFontMetrics(ToQFont(font)).height();
}

void ApplyClientFont(TForm& form, const TFont& font) {
    ClientOf(form)->setFont(ToQFont(font));
}

void ChainTabOrder(const std::vector<TControl*>& tabStops) {
    for (std::size_t i = 1; i < tabStops.size(); ++i)
        QWidget::setTabOrder(WidgetOf(*tabStops[i - 1]), WidgetOf(*tabStops[i]));
    if (!tabStops.empty())
        WidgetOf(*tabStops.front())->setFocus();
}

void SetScrollExtent(TForm& form, int width, int height) {
    static_cast<ClientArea*>(ClientOf(form))->SetDesignedExtent(QSize(width, height));
}
