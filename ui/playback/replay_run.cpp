/*
 * Replays a macro on a thread of its own, posting a row message for each key or delay step and
 * pausing between them. Start gives the thread its own reference, so the run outlives the loop
 * even when its owner lets go.
 */
#include "ui/playback/replay_run.h"

#include <algorithm>

#include "ui/frame/window_ids.h"

namespace corvane {
namespace {

class EventReplayWait final : public ReplayWait {
  public:
    void Pause(HANDLE wake, DWORD milliseconds) override { WaitForSingleObject(wake, milliseconds); }
};

}  // namespace

ReplayWait& SystemReplayWait() {
    static EventReplayWait wait;
    return wait;
}

ReplayRun::ReplayRun(HWND window, uint32_t number, const MacroRecord& macro, HANDLE wake, ReplayWait& wait)
    : window_(window), number_(number), macro_(macro), wake_(wake), wait_(wait) {}

bool ReplayRun::Start() {
    // The thread owns a reference of its own, released when it ends.
    auto* keeper = new std::shared_ptr<ReplayRun>(shared_from_this());
    // Created suspended, so the priority is set before the loop begins.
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
    // Set before the event is signalled, so a thread woken from a pause finds it at the next loop
    // check.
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
            wait_.Pause(wake_, step.value);
        } else if (step.kind == kStepKey) {
            PostMessageW(window_, kReplayRowMessage, number_, i);
            // Only a key step directly followed by another gets this pause; a delay step brings
            // its own.
            if (i + 1 < count && macro_.steps[i + 1].kind == kStepKey) wait_.Pause(wake_, kKeyStepPauseMs);
        }
    }
    // Posted after an early stop too; the number tells the receiver which run ended.
    PostMessageW(window_, kReplayEndedMessage, number_, 0);
}

}  // namespace corvane
