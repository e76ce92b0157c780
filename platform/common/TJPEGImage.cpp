#include "TJPEGImage.h"

#include "Exception.h"
#include "PictureCache.h"
#include "PictureFile.h"
#include "SmoothScaler.h"

#include <cstdint>
#include <cstring>
#include <new>
#include <utility>

namespace {

// Rows decoded at the bitmap's own size, copied in as they come.
class RowCopier final : public TJpegRowSink {
public:
    explicit RowCopier(TBitmap& target)
        : target(target), rowBytes(std::size_t(target.Width()) * BytesPerPixel(target.Format())) {}
    void TakeRow(const unsigned char* row) noexcept override {
        std::memcpy(target.ScanLine(y++), row, rowBytes);
    }

private:
    TBitmap& target;
    std::size_t rowBytes;
    int y = 0;
};

class RowScaler final : public TJpegRowSink {
public:
    explicit RowScaler(TSmoothScaler& scaler) : scaler(scaler) {}
    void TakeRow(const unsigned char* row) noexcept override { scaler.AddRow(row); }

private:
    TSmoothScaler& scaler;
};

struct Decoded {
    std::shared_ptr<const TBitmap> Picture; // null when not a row was decoded
    int Code = JpegOk;
};

// The picture at width x height, decoded at the smallest scale that covers it and scaled to it
// while the rows come out, so that nothing larger than the result is made. Rows the decoder
// never reached are black.
Decoded Decode(std::span<const unsigned char> bytes, const TJpegHeader& header, int width,
               int height) {
    Decoded result;
    if (header.Colors == TJpegColors::None) { // zero bytes: no header to go by
        TJpegHeader none;
        result.Code = ReadJpegHeader(bytes, none);
        return result;
    }
    const TPixelFormat format =
        header.Colors == TJpegColors::Grayscale ? TPixelFormat::Gray8 : TPixelFormat::Rgb32;
    const int eighths = JpegScaleFor(header.Width, header.Height, width, height);
    const int decodedWidth = JpegScaledSide(header.Width, eighths);
    const int decodedHeight = JpegScaledSide(header.Height, eighths);
    try {
        auto picture = std::make_shared<TBitmap>(width, height, format);
        TJpegDecoding decoding;
        if (decodedWidth == width && decodedHeight == height) {
            RowCopier copier(*picture);
            decoding = DecodeJpeg(bytes, header, eighths, copier);
        } else {
            // A side that is no multiple of 8 / N ends in a pixel that is only partly picture.
            TSmoothScaler scaler(decodedWidth, decodedHeight, header.Width * eighths / 8.0,
                                 header.Height * eighths / 8.0, *picture);
            RowScaler rows(scaler);
            decoding = DecodeJpeg(bytes, header, eighths, rows);
            if (decoding.Rows > 0 && scaler.RowsAdded() < decodedHeight) {
                std::vector<std::uint32_t> black(std::size_t(decodedWidth),
                                                 format == TPixelFormat::Rgb32 ? 0xFF000000u : 0);
                const auto* row = reinterpret_cast<const unsigned char*>(black.data());
                while (scaler.RowsAdded() < decodedHeight)
                    scaler.AddRow(row);
            }
        }
        result.Code = decoding.Code;
        if (decoding.Rows > 0)
            result.Picture = std::move(picture);
    } catch (const std::bad_alloc&) {
        result.Code = JpegError::TooMuchMemory;
    }
    return result;
}

const TBitmap& NoPicture() {
    static const TBitmap none;
    return none;
}

} // namespace

void TJPEGImage::LoadFromFile(const std::string& path) {
    std::vector<unsigned char> data;
    try {
        data = ReadPictureFile(path, JpegBounds::MaxFileBytes);
    } catch (const EPictureFileTooLarge&) {
        throw EJPEG(JpegError::TooMuchMemory);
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
    bytes = std::make_shared<const std::vector<unsigned char>>(std::move(data));
    cached = false;
    header = read;
    decoded = false;
    shownWidth = shownHeight = 0;
    shown.reset();
}

const TBitmap& TJPEGImage::Bitmap() {
    return Shown(header.Width, header.Height, false);
}

const TBitmap& TJPEGImage::StretchedBitmap(int deviceWidth, int deviceHeight) {
    return Shown(deviceWidth, deviceHeight, true);
}

const TBitmap& TJPEGImage::Shown(int width, int height, bool stretched) {
    if (decoded && width == shownWidth && height == shownHeight)
        return shown ? *shown : NoPicture();
    TPictureCache& cache = SharedPictureCache();

    if (decoded) {
        // Decoded once only: another size comes from the pictures decoded before, or is scaled
        // from the one this picture made.
        std::shared_ptr<const TBitmap> other = cached ? cache.Find(bytes, width, height) : nullptr;
        if (!other && shown) {
            try {
                other = std::make_shared<const TBitmap>(SmoothScaled(*shown, width, height));
            } catch (const std::bad_alloc&) {
            }
        }
        shown = std::move(other);
        shownWidth = width;
        shownHeight = height;
        return shown ? *shown : NoPicture();
    }

    // From here on, whatever happens, this was the one call that may report it.
    decoded = true;
    shownWidth = width;
    shownHeight = height;
    int code = JpegOk;
    if (stretched && !bytes->empty()) {
        cached = true;
        shown = cache.Find(bytes, width, height);
    }
    if (!shown) {
        Decoded made = Decode(*bytes, header, width, height);
        code = made.Code;
        shown = std::move(made.Picture);
        // Bytes the cache does not keep are of no more use here, and may be many megabytes.
        if (!cached || code != JpegOk || !cache.Insert(bytes, shown)) {
            bytes = std::make_shared<const std::vector<unsigned char>>();
            cached = false;
        }
    }
    if (code != JpegOk)
        throw EJPEG(code);
    return shown ? *shown : NoPicture();
}
