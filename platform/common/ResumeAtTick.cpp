/*
 * Starts the backend's timer for a tick and routes its firing through the due-pause queue.
 */
#include "ResumeAtTick.h"

#include "DuePauses.h"
#include "Native.h"

#include <utility>

void ResumeAtTick(std::uint32_t tick, std::function<void()> resume) {
    // The guard spans StartTimer, so a timer that fires inside it only queues its resume.
    const TStartingTimer starting;
    StartTimer(tick, [resume = std::move(resume)]() mutable { PauseDue(std::move(resume)); });
}
