#include "TImage.h"

#include "QtNative.h"
#include "TApplication.h"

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
        TGraphic* graphic = owner.Picture->Graphic();
        if (!graphic)
            return;
        const qreal ratio = devicePixelRatioF();
        const QSize deviceSize = (QSizeF(size()) * ratio).toSize();
        if (owner.Stretch() && deviceSize.isEmpty())
            return;
        const TBitmap& bitmap = Decoded([&]() -> const TBitmap& {
            return owner.Stretch()
                       ? graphic->StretchedBitmap(deviceSize.width(), deviceSize.height())
                       : graphic->Bitmap();
        });
        if (bitmap.Empty())
            return;
        QPainter painter(this);
        if (!owner.Stretch()) {
            painter.drawImage(0, 0, ImageOf(bitmap));
            return;
        }
        // One pixel of the bitmap to one device pixel.
        painter.drawImage(QRectF(QPointF(0, 0), QSizeF(deviceSize) / ratio), ImageOf(bitmap));
    }

private:
    // A picture that fails to decode is drawn as far as it was decoded. Its error must not open
    // a modal box inside a paint, so it is queued and shown right after this dispatch round.
    template <typename Get> static const TBitmap& Decoded(const Get& get) {
        try {
            return get();
        } catch (const Exception& error) {
            Application->QueueException(error);
        } catch (const std::exception& error) {
            Application->QueueException(Exception(error.what()));
        }
        return get();
    }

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
