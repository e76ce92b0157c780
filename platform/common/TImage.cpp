/*
 * An image control that owns its picture; a new picture or a stretch setting only marks the native
 * side for repainting.
 */
#include "TImage.h"

#include "Native.h"

TImage::TImage(TForm& owner)
    : TControl(NewNativeImage(owner, *this)), picture(std::make_unique<TPicture>()),
      Picture(picture.get()) {
    // The picture calls back into this control, which owns it.
    picture->OnChange = [this] { PictureChanged(); };
}

TImage::~TImage() = default;

void TImage::SetStretch(bool on) {
    stretch = on;
    static_cast<TNativeImage&>(Native()).Invalidate();
}

void TImage::PictureChanged() {
    static_cast<TNativeImage&>(Native()).Invalidate();
}
