/*
 * Tick counts come from the system unless a replacement source is set; SetTickSource(nullptr) goes
 * back to the system.
 */
#include "TickCounter.h"

#include "Native.h"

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
