/*
 * Decodes a graphic for painting, and queues a decode error instead of letting it escape the
 * paint.
 */
#include "BitmapToPaint.h"

#include "TApplication.h"
#include "TGraphic.h"

const TBitmap& BitmapToPaint(TGraphic& graphic) {
    try {
        return graphic.Bitmap();
    } catch (const Exception& error) {
        Application->QueueException(error);
    } catch (const std::exception& error) {
        // Standard exceptions are wrapped, so the queue only holds Exception.
        Application->QueueException(Exception(error.what()));
    }
    return graphic.Bitmap();
}
