#include "JpegEncoder.h"

#include <algorithm>
#include <csetjmp>
#include <cstdio>

#include <jpeglib.h>
// After jpeglib.h, this first inclusion defines the J_MESSAGE_CODE enum.
#include <jerror.h>

namespace {

J_COLOR_SPACE LibraryColorSpace(TJpegColorSpace space) {
    switch (space) {
    case TJpegColorSpace::Grayscale:
        return JCS_GRAYSCALE;
    case TJpegColorSpace::Rgb:
        return JCS_RGB;
    case TJpegColorSpace::YCbCr:
        return JCS_YCbCr;
    case TJpegColorSpace::Cmyk:
        return JCS_CMYK;
    case TJpegColorSpace::Ycck:
        return JCS_YCCK;
    case TJpegColorSpace::Unknown:
        break;
    }
    return JCS_UNKNOWN;
}

constexpr std::size_t ChunkSize = 64 * 1024;

// A destination that grows a vector, so nothing depends on jpeg_mem_dest being present.
struct VectorDestination {
    jpeg_destination_mgr manager;
    std::vector<unsigned char>* bytes;
};

// Room for another chunk after the used bytes. Running out of memory is reported the way
// libjpeg reports its own, because an exception must not unwind through libjpeg's frames.
void Grow(j_compress_ptr cinfo, std::size_t used) {
    auto* dest = reinterpret_cast<VectorDestination*>(cinfo->dest);
    bool grown = true;
    try {
        dest->bytes->resize(used + ChunkSize);
    } catch (...) {
        grown = false;
    }
    // Outside the handler, so that the jump leaves no exception half handled.
    if (!grown)
        ERREXIT(cinfo, JERR_OUT_OF_MEMORY);
    dest->manager.next_output_byte = dest->bytes->data() + used;
    dest->manager.free_in_buffer = ChunkSize;
}

void InitDestination(j_compress_ptr cinfo) {
    reinterpret_cast<VectorDestination*>(cinfo->dest)->bytes->clear();
    Grow(cinfo, 0);
}

boolean EmptyOutputBuffer(j_compress_ptr cinfo) {
    // libjpeg calls this only when the whole buffer is full, whatever free_in_buffer says.
    Grow(cinfo, reinterpret_cast<VectorDestination*>(cinfo->dest)->bytes->size());
    return TRUE;
}

void TermDestination(j_compress_ptr cinfo) {
    auto* dest = reinterpret_cast<VectorDestination*>(cinfo->dest);
    dest->bytes->resize(dest->bytes->size() - dest->manager.free_in_buffer);
}

// libjpeg's default handler calls exit(); jump back instead.
struct ErrorManager {
    jpeg_error_mgr base;
    std::jmp_buf jump;
    char message[JMSG_LENGTH_MAX];
};

void ErrorExit(j_common_ptr cinfo) {
    auto* err = reinterpret_cast<ErrorManager*>(cinfo->err);
    (*cinfo->err->format_message)(cinfo, err->message);
    std::longjmp(err->jump, 1);
}

void SilentMessage(j_common_ptr, int) {}

// Everything the library touches lives here, in the frame of the C++ caller, and not as locals of
// the function that calls setjmp: locals changed after setjmp are indeterminate after a longjmp.
struct Compressor {
    jpeg_compress_struct cinfo;
    ErrorManager error;
    VectorDestination dest;
    std::vector<jpeg_scan_info> scans;
};

// Holds nothing with a destructor between setjmp and a jump back to it: the row buffer and the
// output belong to the caller.
bool Compress(Compressor* c, const JpegEncoding& e, const JpegRowFiller& fillRow,
              unsigned char* row, std::vector<unsigned char>* bytes) {
    c->cinfo.err = jpeg_std_error(&c->error.base);
    c->error.base.error_exit = ErrorExit;
    c->error.base.emit_message = SilentMessage;
    c->error.message[0] = '\0';

    if (setjmp(c->error.jump)) {
        jpeg_destroy_compress(&c->cinfo);
        return false;
    }

    jpeg_compress_struct& cinfo = c->cinfo;
    jpeg_create_compress(&cinfo);
    c->dest.manager.init_destination = InitDestination;
    c->dest.manager.empty_output_buffer = EmptyOutputBuffer;
    c->dest.manager.term_destination = TermDestination;
    c->dest.bytes = bytes;
    cinfo.dest = &c->dest.manager;

    cinfo.image_width = static_cast<JDIMENSION>(e.Width);
    cinfo.image_height = static_cast<JDIMENSION>(e.Height);
    cinfo.input_components = e.Components;
    cinfo.in_color_space = LibraryColorSpace(e.Input);
    jpeg_set_defaults(&cinfo);
    // The component layout and the progression below depend on the stored colour space.
    if (e.Stored)
        jpeg_set_colorspace(&cinfo, LibraryColorSpace(*e.Stored));
    jpeg_set_quality(&cinfo, e.Quality, TRUE);
    if (!e.AdobeMarker)
        cinfo.write_Adobe_marker = FALSE;
    if (e.FullChroma)
        for (int i = 0; i < cinfo.num_components; ++i)
            cinfo.comp_info[i].h_samp_factor = cinfo.comp_info[i].v_samp_factor = 1;
    cinfo.arith_code = e.Arithmetic ? TRUE : FALSE;
    // Arithmetic coding adapts as it goes; it has no tables to optimise.
    cinfo.optimize_coding = e.OptimizeCoding && !e.Arithmetic ? TRUE : FALSE;
    if (e.Progressive)
        jpeg_simple_progression(&cinfo);
    if (!c->scans.empty()) {
        cinfo.scan_info = c->scans.data();
        cinfo.num_scans = static_cast<int>(c->scans.size());
    }

    jpeg_start_compress(&cinfo, TRUE);
    JSAMPROW rows[1] = {row};
    while (cinfo.next_scanline < cinfo.image_height) {
        // Called from here, not from inside libjpeg, so its exception may pass on.
        try {
            fillRow(static_cast<int>(cinfo.next_scanline), row);
        } catch (...) {
            jpeg_destroy_compress(&cinfo);
            throw;
        }
        jpeg_write_scanlines(&cinfo, rows, 1);
    }
    jpeg_finish_compress(&cinfo);
    jpeg_destroy_compress(&cinfo);
    return true;
}

} // namespace

std::vector<unsigned char> EncodeJpeg(const JpegEncoding& encoding, const JpegRowFiller& fillRow,
                                      std::string* error) {
    std::vector<unsigned char> bytes;
    // A size libjpeg refuses leaves the row unused.
    std::vector<unsigned char> row(static_cast<std::size_t>(std::max(encoding.Width, 0)) *
                                   static_cast<std::size_t>(std::max(encoding.Components, 0)));
    // Zeroed, so that a failure inside jpeg_create_compress finds nothing to free.
    Compressor compressor{};
    for (const TJpegScan& scan : encoding.Scans) {
        jpeg_scan_info info{};
        info.comps_in_scan = scan.ComponentCount;
        std::copy_n(scan.Components.begin(), MAX_COMPS_IN_SCAN, info.component_index);
        info.Ss = scan.Ss;
        info.Se = scan.Se;
        info.Ah = scan.Ah;
        info.Al = scan.Al;
        compressor.scans.push_back(info);
    }
    if (!Compress(&compressor, encoding, fillRow, row.data(), &bytes)) {
        bytes.clear();
        if (error)
            *error = compressor.error.message;
    }
    return bytes;
}
