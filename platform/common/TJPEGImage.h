// A JPEG picture, decoded by libjpeg and never by a toolkit's image plugins, so what a card looks
// like does not depend on the plugins an installation happens to ship. A stretched picture is
// decoded at the size it is shown at, and taken from the pictures decoded before when its bytes
// are the same as theirs.
#pragma once

#include "JpegDecoder.h"
#include "TGraphic.h"

#include <memory>
#include <string>
#include <vector>

class TJPEGImage : public TGraphic {
public:
    using ColorSpace = TJpegColors;

    TJPEGImage() = default;

    // Throws EFOpenError, or EJPEG when the header is rejected or the picture is over one of the
    // decoder's bounds (JpegBounds). A zero-byte file loads; its error comes from the first bitmap.
    void LoadFromFile(const std::string& path) override;
    void LoadFromBytes(std::vector<unsigned char> bytes) override;

    int Width() const override { return header.Width; }
    int Height() const override { return header.Height; }
    ColorSpace Colors() const { return header.Colors; }
    bool MultiScan() const { return header.MultiScan; }

    // Rgb32 for colour and CMYK pictures, Gray8 for grey ones. Throws EJPEG from the first call
    // of either only; see TGraphic.
    const TBitmap& Bitmap() override;
    const TBitmap& StretchedBitmap(int deviceWidth, int deviceHeight) override;

private:
    const TBitmap& Shown(int width, int height, bool stretched);

    // The file's bytes, shared with the pictures decoded before, which are known by them; kept
    // only while they may find one (cached).
    std::shared_ptr<const std::vector<unsigned char>> bytes =
        std::make_shared<const std::vector<unsigned char>>();
    bool cached = false;
    TJpegHeader header;
    bool decoded = false;
    int shownWidth = 0;
    int shownHeight = 0;
    // May be shared with other pictures of the same bytes: never written once made.
    std::shared_ptr<const TBitmap> shown;
};
