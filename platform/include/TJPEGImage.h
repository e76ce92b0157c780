// A JPEG picture, decoded by libjpeg and never by a toolkit's image plugins, so what a card looks
// like does not depend on the plugins an installation happens to ship.
#pragma once

#include "JpegDecoder.h"
#include "TGraphic.h"

#include <string>
#include <vector>

class TJPEGImage : public TGraphic {
public:
    using ColorSpace = TJpegColors;

    TJPEGImage() = default;

    // Throws EFOpenError, or EJPEG when the header is rejected or the picture is over one of the
    // decoder's bounds (JpegBounds). A zero-byte file loads; its error comes from Bitmap().
    void LoadFromFile(const std::string& path) override;
    void LoadFromBytes(std::vector<unsigned char> bytes) override;

    int Width() const override { return header.Width; }
    int Height() const override { return header.Height; }
    ColorSpace Colors() const { return header.Colors; }
    bool MultiScan() const { return header.MultiScan; }

    // Rgb32 for colour and CMYK pictures, Gray8 for grey ones. Throws EJPEG from the first call
    // only; see TGraphic.
    const TBitmap& Bitmap() override;

private:
    std::vector<unsigned char> bytes;
    TJpegHeader header;
    bool decoded = false;
    TBitmap bitmap;
};
