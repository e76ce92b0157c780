#include "JpegDecoder.h"

#include <algorithm>
#include <bit>
#include <csetjmp>
#include <cstdint>
#include <cstdio>
#include <initializer_list>
#include <vector>

#include <jpeglib.h>
// After jpeglib.h, this first inclusion defines the J_MESSAGE_CODE enum.
#include <jerror.h>

// The names must keep the library's numbers, which the error box shows.
static_assert(JpegError::TooManyPixels == int(JERR_IMAGE_TOO_BIG));
static_assert(JpegError::TooMuchMemory == int(JERR_OUT_OF_MEMORY));
static_assert(JpegError::TooMuchWork == int(JERR_BAD_PROGRESSION));
static_assert(JpegError::UnshownColors == int(JERR_CONVERSION_NOTIMPL));
static_assert(JpegError::DecoderMisused == int(JERR_BAD_STATE));
static_assert(JpegError::EmptyInput == int(JERR_INPUT_EMPTY));
static_assert(JpegError::NotJpeg == int(JERR_NO_SOI));
static_assert(JpegError::NoScan == int(JERR_SOF_NO_SOS));
static_assert(JpegError::DataAfterTheEnd == int(JERR_EOI_EXPECTED));
static_assert(JpegError::BadComponentId == int(JERR_BAD_COMPONENT_ID));
static_assert(JpegError::BadTableNumber == int(JERR_DQT_INDEX));

// libjpeg reports a fatal error by calling error_exit, which must not return; ours longjmps back
// to the function that started the library call. Everything between that function and the
// longjmp is C (libjpeg, and the callbacks below), and the function itself holds no object with a
// destructor, so the jump skips no cleanup. The caller destroys the decompressor and builds its
// result only after the library returned.

namespace {

struct ErrorManager {
    jpeg_error_mgr pub; // first, so a j_common_ptr's err converts back to us
    std::jmp_buf jump;
};

// The running estimate of the decoding work (see JpegBounds). A scan's blocks are counted when
// the scan begins, its data as the decoder consumes it.
struct Progress {
    jpeg_progress_mgr pub; // first, so cinfo->progress converts back to us
    const unsigned char* data;
    std::size_t size;
    int countedScans;
    double workNs;         // everything up to the current scan's data
    std::size_t scanStart; // where the current scan's data began
    double byteNs;         // what a byte of the current scan costs
};

// Everything the library touches lives here, in the frame of the C++ caller, and not as locals of
// the function that calls setjmp: locals changed after setjmp are indeterminate after a longjmp.
struct Decompressor {
    jpeg_decompress_struct cinfo;
    ErrorManager error;
    Progress progress;
    bool created;
};

// Where the rows go: raw pointers into storage the C++ caller owns.
struct RowBatch {
    TJpegRowSink* sink;
    unsigned char* rows; // rows of the library's output, stride apart
    std::size_t stride;
    int count;
    unsigned char* rgbRow; // a CMYK row converted, for CMYK pictures only
    bool cmykInverted;
    int delivered;
};

void ExitByJump(j_common_ptr cinfo) {
    auto* error = reinterpret_cast<ErrorManager*>(cinfo->err);
    std::longjmp(error->jump, 1);
}

// Warnings (corrupt data that the decoder works around, a file that ends early) are not errors
// for us: the picture shows what the decoder made of it.
void IgnoreMessage(j_common_ptr, int) {}
void IgnoreOutput(j_common_ptr) {}

std::size_t Consumed(const jpeg_decompress_struct& cinfo, const Progress& progress) {
    const unsigned char* at = cinfo.src->next_input_byte;
    // At the end of the data the source hands over a marker of its own, from elsewhere.
    if (at < progress.data || at > progress.data + progress.size)
        return progress.size;
    return static_cast<std::size_t>(at - progress.data);
}

double WorkSoFar(const jpeg_decompress_struct& cinfo, const Progress& progress) {
    return progress.workNs +
           double(Consumed(cinfo, progress) - progress.scanStart) * progress.byteNs;
}

// The library calls this before each row of input it decodes and each call that makes output
// rows; a new scan's header has been read and its geometry set up by then, its data not touched.
void MeterWork(j_common_ptr cinfo) {
    if (!cinfo->is_decompressor)
        return;
    auto* dinfo = reinterpret_cast<j_decompress_ptr>(cinfo);
    auto* progress = reinterpret_cast<Progress*>(cinfo->progress);
    if (dinfo->input_scan_number != progress->countedScans) {
        const std::size_t consumed = Consumed(*dinfo, *progress);
        progress->workNs += double(consumed - progress->scanStart) * progress->byteNs;
        progress->scanStart = consumed;
        progress->countedScans = dinfo->input_scan_number;
        if (progress->countedScans > JpegBounds::MaxScans)
            ERREXIT(cinfo, JpegError::TooMuchWork);
        double blockNs = JpegBounds::SequentialBlockNs;
        progress->byteNs = JpegBounds::SequentialByteNs;
        if (dinfo->arith_code) {
            blockNs = dinfo->progressive_mode ? JpegBounds::ArithmeticProgressiveBlockNs
                                              : JpegBounds::ArithmeticBlockNs;
            progress->byteNs = JpegBounds::ArithmeticByteNs;
        } else if (dinfo->progressive_mode && dinfo->Ah > 0) {
            blockNs = JpegBounds::RefiningScanBlockNs;
            progress->byteNs = JpegBounds::RefiningScanByteNs;
        } else if (dinfo->progressive_mode) {
            blockNs = JpegBounds::FirstScanBlockNs;
            progress->byteNs = JpegBounds::FirstScanByteNs;
        }
        // For a scan of one component its MCU is one block.
        progress->workNs += blockNs * double(dinfo->MCUs_per_row) *
                            double(dinfo->MCU_rows_in_scan) * double(dinfo->blocks_in_MCU);
    }
    if (WorkSoFar(*dinfo, *progress) > JpegBounds::WorkBudgetNs)
        ERREXIT(cinfo, JpegError::TooMuchWork);
}

// What the coefficient store of a multi-scan picture takes, rounded the way the library rounds it.
long long CoefficientBytes(const jpeg_decompress_struct& cinfo) {
    long long total = 0;
    for (int i = 0; i < cinfo.num_components; ++i) {
        const jpeg_component_info& c = cinfo.comp_info[i];
        const long long columns =
            (static_cast<long long>(c.width_in_blocks) + c.h_samp_factor - 1) / c.h_samp_factor *
            c.h_samp_factor;
        const long long rows = (static_cast<long long>(c.height_in_blocks) + c.v_samp_factor - 1) /
                               c.v_samp_factor * c.v_samp_factor;
        total += columns * rows * static_cast<long long>(sizeof(JBLOCK));
    }
    return total;
}

long long BlocksInFrame(const jpeg_decompress_struct& cinfo) {
    long long total = 0;
    for (int i = 0; i < cinfo.num_components; ++i)
        total += static_cast<long long>(cinfo.comp_info[i].width_in_blocks) *
                 cinfo.comp_info[i].height_in_blocks;
    return total;
}

// The marker segments from the start of the file to the first scan, read the way libjpeg reads
// them: bytes that are not a marker are skipped up to the next 0xFF, and so are fill bytes.
int HeaderSegments(const unsigned char* data, std::size_t size) {
    int segments = 0;
    std::size_t at = 2; // after the start of image
    while (at + 1 < size) {
        if (data[at] != 0xFF || data[at + 1] == 0xFF || data[at + 1] == 0x00) {
            ++at;
            continue;
        }
        const unsigned char marker = data[at + 1];
        ++segments;
        if (marker == 0xDA || marker == 0xD9) // start of scan, end of image
            break;
        if ((marker >= 0xD0 && marker <= 0xD8) || marker == 0x01) { // no length of their own
            at += 2;
            continue;
        }
        if (at + 3 >= size)
            break;
        at += 2 + (std::size_t(data[at + 2]) << 8 | data[at + 3]);
    }
    return segments;
}

// After jpeg_read_header: the header as we use it, or the code of the bound it breaks.
int CheckHeader(jpeg_decompress_struct& cinfo, TJpegHeader* header) {
    const long long width = cinfo.image_width;
    const long long height = cinfo.image_height;
    if (width > JpegBounds::MaxSide || height > JpegBounds::MaxSide ||
        width * height > JpegBounds::MaxPixels)
        return JpegError::TooManyPixels;
    const bool multiScan = jpeg_has_multiple_scans(&cinfo);
    if (multiScan && CoefficientBytes(cinfo) > JpegBounds::MaxCoefficientBytes)
        return JpegError::TooMuchMemory;
    // The scans of an arithmetic-coded picture together pass over every block at least once:
    // this much is known to be too much already.
    const double arithmeticBlockNs = cinfo.progressive_mode
                                         ? JpegBounds::ArithmeticProgressiveBlockNs
                                         : JpegBounds::ArithmeticBlockNs;
    if (cinfo.arith_code &&
        double(BlocksInFrame(cinfo)) * arithmeticBlockNs > JpegBounds::WorkBudgetNs)
        return JpegError::TooMuchWork;

    TJpegColors colors = TJpegColors::None;
    switch (cinfo.jpeg_color_space) {
    case JCS_GRAYSCALE:
        colors = TJpegColors::Grayscale;
        break;
    case JCS_YCbCr:
    case JCS_RGB:
        colors = TJpegColors::Color;
        break;
    case JCS_CMYK:
    case JCS_YCCK:
        colors = TJpegColors::Cmyk;
        break;
    default: // two components, or five: nothing we could show
        return JpegError::UnshownColors;
    }
    header->Width = static_cast<int>(width);
    header->Height = static_cast<int>(height);
    header->Colors = colors;
    header->MultiScan = multiScan;
    return JpegOk;
}

void PrepareErrorHandling(Decompressor* d) {
    d->cinfo.err = jpeg_std_error(&d->error.pub);
    d->error.pub.error_exit = ExitByJump;
    d->error.pub.emit_message = IgnoreMessage;
    d->error.pub.output_message = IgnoreOutput;
}

// The slack keeps the library's own memory limit from triggering before our coefficient bound:
// the rest of its memory (row buffers, tables) is a few MB even at the widest picture.
constexpr long LibraryMemorySlack = 16L << 20;

// Creates the decompressor and reads the header; the caller destroys it when d->created is set.
int StartReading(Decompressor* d, const unsigned char* data, std::size_t size,
                 TJpegHeader* header) {
    PrepareErrorHandling(d);
    if (setjmp(d->error.jump))
        return d->error.pub.msg_code;
    jpeg_create_decompress(&d->cinfo);
    d->created = true;
    d->cinfo.mem->max_memory_to_use = JpegBounds::MaxCoefficientBytes + LibraryMemorySlack;
    d->progress.pub.progress_monitor = MeterWork;
    d->progress.data = data;
    d->progress.size = size;
    d->cinfo.progress = &d->progress.pub;
    // Raises the empty-input error itself for zero bytes.
    jpeg_mem_src(&d->cinfo, data, static_cast<unsigned long>(size));
    if (HeaderSegments(data, size) > JpegBounds::MaxHeaderSegments)
        return JpegError::TooMuchMemory;
    jpeg_read_header(&d->cinfo, TRUE);
    return CheckHeader(d->cinfo, header);
}

// Sets the scale and the colours of the output, and counts what is known before the first scan.
int PlanOutput(Decompressor* d, int eighths, TJpegColors colors) {
    if (setjmp(d->error.jump))
        return d->error.pub.msg_code;
    jpeg_decompress_struct& cinfo = d->cinfo;
    cinfo.scale_num = static_cast<unsigned>(eighths);
    cinfo.scale_denom = 8;
    if (colors == TJpegColors::Grayscale)
        cinfo.out_color_space = JCS_GRAYSCALE;
    else if (colors == TJpegColors::Cmyk)
        cinfo.out_color_space = JCS_CMYK; // YCCK comes out as CMYK too
    else                                  // the byte order of a 0xffRRGGBB word in memory
        cinfo.out_color_space =
            std::endian::native == std::endian::little ? JCS_EXT_BGRX : JCS_EXT_XRGB;
    jpeg_calc_output_dimensions(&cinfo);
    d->progress.workNs +=
        double(cinfo.output_width) * double(cinfo.output_height) * JpegBounds::OutputPixelNs;
    if (jpeg_has_multiple_scans(&cinfo))
        d->progress.workNs += double(CoefficientBytes(cinfo)) * JpegBounds::CoefficientByteNs;
    if (d->progress.workNs > JpegBounds::WorkBudgetNs)
        return JpegError::TooMuchWork;
    return JpegOk;
}

void CmykToRgb32(const unsigned char* cmyk, unsigned char* rgb32, int width, bool inverted) {
    auto* out = reinterpret_cast<std::uint32_t*>(rgb32);
    for (int x = 0; x < width; ++x, cmyk += 4) {
        // Adobe's files store 255 for no ink; others store the amount of ink.
        const unsigned c = inverted ? cmyk[0] : 255u - cmyk[0];
        const unsigned m = inverted ? cmyk[1] : 255u - cmyk[1];
        const unsigned y = inverted ? cmyk[2] : 255u - cmyk[2];
        const unsigned k = inverted ? cmyk[3] : 255u - cmyk[3];
        out[x] = 0xFF000000u | ((c * k + 127) / 255) << 16 | ((m * k + 127) / 255) << 8 |
                 (y * k + 127) / 255;
    }
}

int ReadRows(Decompressor* d, RowBatch* batch) {
    if (setjmp(d->error.jump))
        return d->error.pub.msg_code;
    jpeg_decompress_struct& cinfo = d->cinfo;
    jpeg_start_decompress(&cinfo);
    const int width = static_cast<int>(cinfo.output_width);
    while (cinfo.output_scanline < cinfo.output_height) {
        JSAMPROW rows[16];
        for (int i = 0; i < batch->count; ++i)
            rows[i] = batch->rows + std::size_t(i) * batch->stride;
        const JDIMENSION got =
            jpeg_read_scanlines(&cinfo, rows, static_cast<JDIMENSION>(batch->count));
        if (got == 0) // only a suspending source returns nothing; never loop on it
            return JpegError::DecoderMisused;
        for (JDIMENSION i = 0; i < got; ++i) {
            if (batch->rgbRow) {
                CmykToRgb32(rows[i], batch->rgbRow, width, batch->cmykInverted);
                batch->sink->TakeRow(batch->rgbRow);
            } else {
                batch->sink->TakeRow(rows[i]);
            }
            ++batch->delivered;
        }
    }
    jpeg_finish_decompress(&cinfo);
    return JpegOk;
}

} // namespace

int JpegScaledSide(int side, int eighths) {
    return int((static_cast<long long>(side) * eighths + 7) / 8);
}

int JpegScaleFor(int width, int height, int boxWidth, int boxHeight) {
    for (int eighths : {1, 2, 4})
        if (JpegScaledSide(width, eighths) >= 2LL * boxWidth &&
            JpegScaledSide(height, eighths) >= 2LL * boxHeight)
            return eighths;
    return 8;
}

int ReadJpegHeader(std::span<const unsigned char> data, TJpegHeader& header) {
    if (data.size() > JpegBounds::MaxFileBytes)
        return JpegError::TooMuchMemory;
    // Zeroed, so that a failure inside jpeg_create_decompress finds nothing to free.
    Decompressor d{};
    TJpegHeader read;
    const int code = StartReading(&d, data.data(), data.size(), &read);
    if (d.created)
        jpeg_destroy_decompress(&d.cinfo);
    if (code == JpegOk)
        header = read;
    return code;
}

TJpegDecoding DecodeJpeg(std::span<const unsigned char> data, const TJpegHeader& expected,
                         int eighths, TJpegRowSink& sink) {
    TJpegDecoding result;
    if (data.size() > JpegBounds::MaxFileBytes) {
        result.Code = JpegError::TooMuchMemory;
        return result;
    }
    Decompressor d{};
    TJpegHeader header;
    int code = StartReading(&d, data.data(), data.size(), &header);
    if (code == JpegOk && (header.Width != expected.Width || header.Height != expected.Height ||
                           header.Colors != expected.Colors || eighths < 1 || eighths > 8))
        code = JpegError::DecoderMisused; // the bytes changed under us, or no such scale: a bug
    if (code == JpegOk)
        code = PlanOutput(&d, eighths, header.Colors);
    if (code == JpegOk &&
        (d.cinfo.output_width != static_cast<JDIMENSION>(JpegScaledSide(header.Width, eighths)) ||
         d.cinfo.output_height != static_cast<JDIMENSION>(JpegScaledSide(header.Height, eighths))))
        code = JpegError::DecoderMisused; // not the size the sink was made for
    if (code != JpegOk) {
        if (d.created)
            jpeg_destroy_decompress(&d.cinfo);
        result.Code = code;
        return result;
    }

    const bool cmyk = header.Colors == TJpegColors::Cmyk;
    const std::size_t width = d.cinfo.output_width;
    const std::size_t stride = width * (header.Colors == TJpegColors::Grayscale ? 1 : 4);
    // At least the rows one call of the library can give.
    const int count = std::clamp(d.cinfo.rec_outbuf_height, 1, 16);
    std::vector<unsigned char> rows(stride * std::size_t(count));
    std::vector<unsigned char> rgbRow(cmyk ? width * 4 : 0);
    RowBatch batch{&sink,
                   rows.data(),
                   stride,
                   count,
                   cmyk ? rgbRow.data() : nullptr,
                   d.cinfo.saw_Adobe_marker != 0,
                   0};
    result.Code = ReadRows(&d, &batch);
    result.Rows = batch.delivered;
    result.WorkNs = WorkSoFar(d.cinfo, d.progress);
    jpeg_destroy_decompress(&d.cinfo);
    return result;
}
