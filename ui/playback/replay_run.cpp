/*
 * Replays a macro on a worker thread that posts one row message per key or delay step, waits out
 * the step's time, and finishes with an ended message, also after a stop. End sets the stop flag
 * before signalling the event, so a wait cut short leads straight to a loop test that sees the
 * flag.
 */
#include "ui/playback/replay_run.h"

#include <algorithm>

#include "ui/frame/window_ids.h"

namespace corvane {

ReplayRun::ReplayRun(HWND window, uint32_t number, const MacroRecord& macro, HANDLE wake)
    : window_(window), number_(number), macro_(macro), wake_(wake) {}

bool ReplayRun::Start() {
    // The thread owns a reference of its own, released when it ends.
    auto* keeper = new std::shared_ptr<ReplayRun>(shared_from_this());
    // Created suspended, so that the priority is set before any of the loop runs.
    thread_.Reset(CreateThread(nullptr, 0, &ReplayRun::ThreadMain, keeper, CREATE_SUSPENDED, nullptr));
    if (!thread_) {
        delete keeper;
        return false;
    }
    SetThreadPriority(thread_.get(), THREAD_PRIORITY_HIGHEST);
    ResumeThread(thread_.get());
    return true;
}

bool ReplayRun::End(DWORD waitMs) {
    stop_ = true;
    SetEvent(wake_);
    return !thread_ || WaitForSingleObject(thread_.get(), waitMs) == WAIT_OBJECT_0;
}

DWORD WINAPI ReplayRun::ThreadMain(void* self) {
    std::unique_ptr<std::shared_ptr<ReplayRun>> keeper(static_cast<std::shared_ptr<ReplayRun>*>(self));
    (*keeper)->Loop();
    return 0;
}

void ReplayRun::Loop() {
    const int count = std::min<int>(macro_.stepCount, kMacroStepCapacity);
    for (int i = 0; i < count && !stop_; ++i) {
        const MacroStep& step = macro_.steps[i];
        if (step.kind == kStepDelay) {
            PostMessageW(window_, kReplayRowMessage, number_, i);
            Pause(step.value);
        } else if (step.kind == kStepKey) {
            PostMessageW(window_, kReplayRowMessage, number_, i);
            // Only a key directly followed by another key pauses: for key, key, delay the first
            // key waits 50 ms and the second none.
            if (i + 1 < count && macro_.steps[i + 1].kind == kStepKey) Pause(kKeyStepPauseMs);
        }
    }
    PostMessageW(window_, kReplayEndedMessage, number_, 0);
}

void ReplayRun::Pause(DWORD milliseconds) const {
    WaitForSingleObject(wake_, milliseconds);
}

}  // namespace corvane
