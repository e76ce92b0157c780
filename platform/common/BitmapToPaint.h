#pragma once

class TBitmap;
class TGraphic;

// The decoded picture a picture box paints, decoded on its first paint. A picture that fails to
// decode is painted as far as it was decoded. Its error must not open a modal box inside a paint,
// so it is queued, and the application shows it right after this dispatch round.
const TBitmap& BitmapToPaint(TGraphic& graphic);
