#include "PaintedPicture.h"
#include "QtNative.h"
#include "TImage.h"

#include <QAccessibleWidget>
#include <QImage>
#include <QPainter>

namespace {

// The decoded pixels as a QImage, without a copy; valid while the bitmap lives.
QImage ImageOf(const TBitmap& bitmap) {
    return QImage(
        bitmap.ScanLine(0), bitmap.Width(), bitmap.Height(), qsizetype(bitmap.BytesPerLine()),
        bitmap.Format() == TPixelFormat::Gray8 ? QImage::Format_Grayscale8 : QImage::Format_RGB32);
}

// Draws what the picture box shows at its size in device pixels, one pixel of the bitmap to one
// device pixel.
class QtImageView : public QWidget {
public:
    QtImageView(QWidget* parent, const TImage& owner) : QWidget(parent), owner(owner) {
        setFocusPolicy(Qt::NoFocus);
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
        painter.drawImage(QRectF(QPointF(0, 0), QSizeF(deviceSize) / ratio), ImageOf(*bitmap));
    }

private:
    const TImage& owner;
};

// Screen readers announce a picture box as a graphic, not as an empty pane.
QAccessibleInterface* ImageAccessibility(const QString&, QObject* object) {
    if (auto* view = dynamic_cast<QtImageView*>(object))
        return new QAccessibleWidget(view, QAccessible::Graphic);
    return nullptr;
}

class QtImage : public QtControl<TNativeImage> {
public:
    QtImage(TForm& owner, const TImage& image)
        : QtControl(new QtImageView(ClientOf(owner), image)) {
        static const bool accessibilityInstalled = [] {
            QAccessible::installFactory(ImageAccessibility);
            return true;
        }();
        Q_UNUSED(accessibilityInstalled);
    }

    void Invalidate() override { Widget()->update(); }
};

} // namespace

std::unique_ptr<TNativeImage> NewNativeImage(TForm& owner, TImage& image) {
    return std::make_unique<QtImage>(owner, image);
}
