#include "JpegScanCosts.h"

#include <csetjmp>
#include <cstdio>

#include <jpeglib.h>
// After jpeglib.h, this first inclusion defines the J_MESSAGE_CODE enum.
#include <jerror.h>

namespace {

struct Profile {
    jpeg_progress_mgr pub; // first, so cinfo->progress converts back to us
    const unsigned char* data;
    j_decompress_ptr cinfo;
    int scan;
    long long scanStart;
    double scanCpu;
    double (*nowMs)();
    std::vector<TJpegScanCost>* scans;
};

struct Failure {
    jpeg_error_mgr pub; // first, so cinfo->err converts back to us
    std::jmp_buf jump;
};

void Fail(j_common_ptr cinfo) {
    std::longjmp(reinterpret_cast<Failure*>(cinfo->err)->jump, 1);
}

void Ignore(j_common_ptr, int) {}

long long Consumed(const Profile& p) {
    return (long long)(p.cinfo->src->next_input_byte - p.data);
}

// Runs out of memory the way the library does, because an exception must not unwind through its
// frames.
template <typename Grow> void GrowOrFail(j_common_ptr cinfo, Grow grow) {
    bool grown = true;
    try {
        grow();
    } catch (...) {
        grown = false;
    }
    // Outside the handler, so that the jump leaves no exception half handled.
    if (!grown)
        ERREXIT(cinfo, JERR_OUT_OF_MEMORY);
}

// Closes the scan before the current one when a new one has begun, and opens the new one.
void Watch(j_common_ptr common) {
    auto* p = reinterpret_cast<Profile*>(common->progress);
    j_decompress_ptr c = p->cinfo;
    if (c->input_scan_number == p->scan)
        return;
    const double now = p->nowMs();
    if (!p->scans->empty()) {
        p->scans->back().Bytes = Consumed(*p) - p->scanStart;
        p->scans->back().CpuMs = now - p->scanCpu;
    }
    p->scan = c->input_scan_number;
    p->scanStart = Consumed(*p);
    p->scanCpu = now;
    TJpegScanCost r;
    r.Of = c->arith_code          ? TJpegScanCost::Arithmetic
           : !c->progressive_mode ? TJpegScanCost::Sequential
           : c->Ah > 0            ? TJpegScanCost::Refining
                                  : TJpegScanCost::First;
    r.Progressive = c->progressive_mode;
    r.Blocks = (long long)c->MCUs_per_row * c->MCU_rows_in_scan * c->blocks_in_MCU;
    GrowOrFail(common, [&] { p->scans->push_back(r); });
}

// Holds nothing with a destructor between setjmp and a jump back to it: the row belongs to the
// caller.
bool Decode(jpeg_decompress_struct* cinfo, Failure* failure, Profile* profile,
            std::span<const unsigned char> bytes, std::vector<unsigned char>* row) {
    cinfo->err = jpeg_std_error(&failure->pub);
    failure->pub.error_exit = Fail;
    failure->pub.emit_message = Ignore;
    if (setjmp(failure->jump)) {
        jpeg_destroy_decompress(cinfo);
        return false;
    }
    jpeg_create_decompress(cinfo);
    cinfo->progress = &profile->pub;
    jpeg_mem_src(cinfo, bytes.data(), (unsigned long)bytes.size());
    jpeg_read_header(cinfo, TRUE);
    cinfo->scale_num = 1;
    cinfo->scale_denom = 8;
    jpeg_start_decompress(cinfo);
    GrowOrFail(reinterpret_cast<j_common_ptr>(cinfo),
               [&] { row->resize(cinfo->output_width * (unsigned)cinfo->output_components); });
    JSAMPROW rows[1] = {row->data()};
    while (cinfo->output_scanline < cinfo->output_height)
        jpeg_read_scanlines(cinfo, rows, 1);
    jpeg_finish_decompress(cinfo);
    return true;
}

} // namespace

bool MeasureJpegScans(std::span<const unsigned char> bytes, double (*nowMs)(),
                      std::vector<TJpegScanCost>& scans) {
    jpeg_decompress_struct cinfo{};
    Failure failure{};
    Profile profile{};
    profile.pub.progress_monitor = Watch;
    profile.data = bytes.data();
    profile.cinfo = &cinfo;
    profile.nowMs = nowMs;
    profile.scans = &scans;
    std::vector<unsigned char> row;
    if (!Decode(&cinfo, &failure, &profile, bytes, &row))
        return false;
    if (!scans.empty()) {
        scans.back().Bytes = Consumed(profile) - profile.scanStart;
        scans.back().CpuMs = nowMs() - profile.scanCpu;
    }
    jpeg_destroy_decompress(&cinfo);
    return true;
}
