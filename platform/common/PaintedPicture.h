// What a picture box paints, shared by the backends.
#pragma once

class TBitmap;
class TImage;

// The picture of image as a box of the given device pixels draws it: decoded on the first paint
// (for a stretching box at the box's size) and kept, so that later paints only copy it out. Null
// when there is nothing to draw.
//
// A picture that fails to decode is drawn as far as it was decoded. Its error must not open a
// modal box inside a paint, so it is queued and shown right after this dispatch round. Painting
// runs no handler of the program, so the handlers' nesting bound does not hold it back.
const TBitmap* PaintedPicture(const TImage& image, int deviceWidth, int deviceHeight);
