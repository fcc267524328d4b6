// One test playback's worker thread. It walks a copy of the macro taken
// when the replay starts and, for each key or delay step, posts the step's
// index to the main window, which adds the row; it touches no control and
// none of the window's data. Each delay step, and the pause between two key
// steps, is a timed wait on the wake event, which ending the replay
// signals, so that a long delay ends at once.
#pragma once

#include <windows.h>

#include <atomic>
#include <cstdint>
#include <memory>

#include "model/macro_record.h"
#include "win/scoped_win.h"

namespace corvane {

// The pause between two key steps in a row.
inline constexpr DWORD kKeyStepPauseMs = 50;

// How the replay's thread pauses: until wake is signalled or milliseconds
// have passed. Called on the replay's thread. Tests put their own here to
// see the pauses a replay asks for and to hold a replay inside one.
class ReplayWait {
  public:
    virtual ~ReplayWait() = default;
    virtual void Pause(HANDLE wake, DWORD milliseconds) = 0;
};

// A timed wait on the wake event.
ReplayWait& SystemReplayWait();

class ReplayRun final : public std::enable_shared_from_this<ReplayRun> {
  public:
    // wake: a manual-reset event, not signalled, that outlives the thread's
    // loop; only End signals it. wait outlives the thread as well.
    ReplayRun(HWND window, uint32_t number, const MacroRecord& macro, HANDLE wake, ReplayWait& wait);

    // Starts the thread at the highest priority; false when it could not be
    // created.
    bool Start();
    // Asks the thread to stop, wakes its wait and waits for its end, at most
    // waitMs; true when it has ended. The thread keeps the run alive until
    // it ends, so the owner may let go of it either way.
    bool End(DWORD waitMs);

    // Its rows and its end carry this number, so that rows of an ended
    // replay still in the queue are known as such.
    uint32_t Number() const { return number_; }
    const MacroRecord& Macro() const { return macro_; }

  private:
    static DWORD WINAPI ThreadMain(void* self);
    void Loop();

    const HWND window_;
    const uint32_t number_;
    const MacroRecord macro_;
    const HANDLE wake_;
    ReplayWait& wait_;
    std::atomic<bool> stop_{false};
    win::Handle thread_;
};

}  // namespace corvane
