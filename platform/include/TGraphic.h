// A picture that a TPicture holds: loaded from a file (or bytes) cheaply, decoded when first drawn,
// at the size it is drawn at.
#pragma once

#include "TBitmap.h"

#include <string>
#include <vector>

class TGraphic {
public:
    virtual ~TGraphic() = default;

    // Reads the whole file and checks what can be checked without decoding. Throws EFOpenError or
    // EJPEG; on a throw the graphic is left as it was.
    virtual void LoadFromFile(const std::string& path) = 0;
    // The same for data already in memory.
    virtual void LoadFromBytes(std::vector<unsigned char> bytes) = 0;

    virtual int Width() const = 0;
    virtual int Height() const = 0;

    // The decoded picture at its own size, made on the first call and kept. When decoding fails
    // part-way, what was decoded is kept (an empty bitmap when nothing was) and the error is thrown
    // from that first call only; later calls return the kept image without an error.
    virtual const TBitmap& Bitmap() = 0;

    // The picture scaled smoothly to deviceWidth x deviceHeight, for a box that stretches it over
    // that many device pixels: a backend draws it 1:1, without scaling of its own. Made on the
    // first call and kept, and reported as Bitmap() reports; the first call of either is the one
    // that decodes, and the one that may throw. A later call for another size scales what that
    // decode made.
    virtual const TBitmap& StretchedBitmap(int deviceWidth, int deviceHeight) = 0;
};
