#include "TImage.h"

#include "PaintedPicture.h"
#include "QtNative.h"

#include <QAccessibleWidget>
#include <QImage>
#include <QPainter>
#include <QWidget>

namespace {

// The decoded pixels as a QImage, without a copy; valid while the bitmap lives.
QImage ImageOf(const TBitmap& bitmap) {
    return QImage(
        bitmap.ScanLine(0), bitmap.Width(), bitmap.Height(), qsizetype(bitmap.BytesPerLine()),
        bitmap.Format() == TPixelFormat::Gray8 ? QImage::Format_Grayscale8 : QImage::Format_RGB32);
}

// Paints a TImage's picture. The graphic decodes it on the first paint, for a stretching box
// already at the box's size in device pixels, and keeps it, so every paint only blits.
class ImageView : public QWidget {
public:
    ImageView(QWidget* parent, const TImage& owner) : QWidget(parent), owner(owner) {
        setFocusPolicy(Qt::NoFocus);
    }

    void PictureChanged() {
        if (owner.Describe)
            setAccessibleName(QString::fromStdString(owner.Describe(owner.Picture->Source())));
        update();
    }

protected:
    void paintEvent(QPaintEvent*) override {
        const qreal ratio = devicePixelRatioF();
        const QSize deviceSize = (QSizeF(size()) * ratio).toSize();
        const TBitmap* bitmap = PaintedPicture(owner, deviceSize.width(), deviceSize.height());
        if (!bitmap)
            return;
        QPainter painter(this);
        if (!owner.Stretch()) {
            painter.drawImage(0, 0, ImageOf(*bitmap));
            return;
        }
        // One pixel of the bitmap to one device pixel.
        painter.drawImage(QRectF(QPointF(0, 0), QSizeF(deviceSize) / ratio), ImageOf(*bitmap));
    }

private:
    const TImage& owner;
};

// Screen readers announce a picture box as a graphic, not as an empty pane.
QAccessibleInterface* ImageAccessibility(const QString&, QObject* object) {
    if (auto* view = dynamic_cast<ImageView*>(object))
        return new QAccessibleWidget(view, QAccessible::Graphic);
    return nullptr;
}

ImageView* View(const TImage& image) {
    return static_cast<ImageView*>(WidgetOf(image));
}

} // namespace

TImage::TImage(TForm& owner)
    : TControl(MakeNativeControl(new ImageView(ClientOf(owner), *this))),
      picture(std::make_unique<TPicture>()), Picture(picture.get()) {
    static const bool accessibilityInstalled = [] {
        QAccessible::installFactory(ImageAccessibility);
        return true;
    }();
    Q_UNUSED(accessibilityInstalled);
    picture->OnChange = [this] { View(*this)->PictureChanged(); };
}

TImage::~TImage() = default;

void TImage::SetStretch(bool on) {
    stretch = on;
    View(*this)->PictureChanged();
}
