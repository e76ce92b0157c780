#include "TJPEGImage.h"

#include "Exception.h"
#include "PictureFile.h"

#include <new>
#include <utility>

#include <cstdio>
#include <jpeglib.h>
// After jpeglib.h, this first inclusion defines the J_MESSAGE_CODE enum.
#include <jerror.h>

void TJPEGImage::LoadFromFile(const std::string& path) {
    std::vector<unsigned char> data;
    try {
        data = ReadPictureFile(path, JpegBounds::MaxFileBytes);
    } catch (const EPictureFileTooLarge&) {
        throw EJPEG(JERR_OUT_OF_MEMORY);
    }
    LoadFromBytes(std::move(data));
}

void TJPEGImage::LoadFromBytes(std::vector<unsigned char> data) {
    TJpegHeader read;
    if (!data.empty()) {
        const int code = ReadJpegHeader(data, read);
        if (code != JpegOk)
            throw EJPEG(code);
    }
    bytes = std::move(data);
    header = read;
    decoded = false;
    bitmap = TBitmap();
}

const TBitmap& TJPEGImage::Bitmap() {
    if (decoded)
        return bitmap;
    // From here on, whatever happens, this was the one call that may report it.
    decoded = true;

    TBitmap image;
    try {
        image = TBitmap(header.Width, header.Height,
                        header.Colors == TJpegColors::Grayscale ? TPixelFormat::Gray8
                                                                : TPixelFormat::Rgb32);
    } catch (const std::bad_alloc&) {
        throw EJPEG(JERR_OUT_OF_MEMORY);
    }
    TJpegTarget target;
    target.Bits = image.Empty() ? nullptr : image.ScanLine(0);
    target.BytesPerLine = image.BytesPerLine();
    const int code = DecodeJpeg(bytes, header, target);
    // The rows the decoder never reached stay black.
    if (code == JpegOk || target.RowsDone > 0)
        bitmap = std::move(image);
    if (code != JpegOk)
        throw EJPEG(code);
    return bitmap;
}
