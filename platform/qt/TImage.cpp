#include "TImage.h"

#include "BitmapToPaint.h"
#include "QtNative.h"

#include <QAccessibleWidget>
#include <QImage>
#include <QPainter>
#include <QPixmap>
#include <QWidget>

namespace {

// The decoded pixels as a QImage, without a copy; valid while the bitmap lives.
QImage ImageOf(const TBitmap& bitmap) {
    return QImage(
        bitmap.ScanLine(0), bitmap.Width(), bitmap.Height(), qsizetype(bitmap.BytesPerLine()),
        bitmap.Format() == TPixelFormat::Gray8 ? QImage::Format_Grayscale8 : QImage::Format_RGB32);
}

// Paints a TImage's picture. The picture is decoded on the first paint and kept by the graphic;
// the box keeps one copy scaled to its size in device pixels, so repaints only blit.
class ImageView : public QWidget {
public:
    ImageView(QWidget* parent, const TImage& owner) : QWidget(parent), owner(owner) {
        setFocusPolicy(Qt::NoFocus);
    }

    void PictureChanged() {
        scaled = QPixmap();
        if (owner.Describe)
            setAccessibleName(QString::fromStdString(owner.Describe(owner.Picture->Source())));
        update();
    }

protected:
    void paintEvent(QPaintEvent*) override {
        TGraphic* graphic = owner.Picture->Graphic();
        if (!graphic)
            return;
        const TBitmap& bitmap = BitmapToPaint(*graphic);
        if (bitmap.Empty())
            return;
        QPainter painter(this);
        if (!owner.Stretch()) {
            painter.drawImage(0, 0, ImageOf(bitmap));
            return;
        }
        const qreal ratio = devicePixelRatioF();
        const QSize deviceSize = (QSizeF(size()) * ratio).toSize();
        if (scaled.isNull() || scaled.size() != deviceSize) {
            scaled = QPixmap::fromImage(ImageOf(bitmap).scaled(deviceSize, Qt::IgnoreAspectRatio,
                                                               Qt::SmoothTransformation));
            scaled.setDevicePixelRatio(ratio);
        }
        painter.drawPixmap(0, 0, scaled);
    }

private:
    const TImage& owner;
    QPixmap scaled;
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
