/*
 * Picks the bitmap a picture box paints, stretched to the device size or at its own size, and
 * queues decode errors instead of throwing them.
 */
#include "PaintedPicture.h"

#include "TApplication.h"
#include "TImage.h"

const TBitmap* PaintedPicture(const TImage& image, int deviceWidth, int deviceHeight) {
    TGraphic* graphic = image.Picture->Graphic();
    // With no graphic, or a stretching box without area, nothing is decoded and nothing is drawn.
    if (!graphic || (image.Stretch() && (deviceWidth <= 0 || deviceHeight <= 0)))
        return nullptr;
    // The same choice of decode serves both the first try and the call after a failure.
    const auto decoded = [&]() -> const TBitmap& {
        return image.Stretch() ? graphic->StretchedBitmap(deviceWidth, deviceHeight)
                               : graphic->Bitmap();
    };
    const TBitmap* bitmap = nullptr;
    try {
        bitmap = &decoded();
    } catch (const Exception& error) {
        Application->QueueException(error);
    } catch (const std::exception& error) {
        Application->QueueException(Exception(error.what()));
    }
    // After a failure the graphic returns what the failed decode kept.
    if (!bitmap)
        bitmap = &decoded();
    // An empty bitmap gives null, so the caller paints nothing.
    return bitmap->Empty() ? nullptr : bitmap;
}
