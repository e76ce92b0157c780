#include "TickCounter.h"

#include "Backend.h"

namespace {

TTickSource* replaced = nullptr;

} // namespace

TTickSource& TickSource() {
    return replaced ? *replaced : SystemTickSource();
}

void SetTickSource(TTickSource* source) {
    replaced = source;
}

std::uint32_t GetTickCount() {
    return TickSource().Now();
}
