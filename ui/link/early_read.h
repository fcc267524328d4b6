// One piece of work on a thread of its own, waited for when its outcome is
// needed: the keyboard's first opening and read-back run while the window is
// being made, for the tens of milliseconds in which the window's thread waits
// on the window server, instead of before the first paint.
#pragma once

#include <windows.h>

#include <functional>

#include "win/scoped_win.h"

namespace corvane {

class EarlyRead {
  public:
    EarlyRead() = default;
    // A work that is still running is waited for a bounded time.
    ~EarlyRead();
    EarlyRead(const EarlyRead&) = delete;
    EarlyRead& operator=(const EarlyRead&) = delete;

    // Runs work on a new thread. False, and nothing runs, when one runs
    // already or no thread could be made.
    [[nodiscard]] bool Start(std::function<void()> work);
    // Waits up to timeoutMs for the work to end; true when it has ended or
    // none was started. A work that does not end in time owns what it was
    // given and is left to the process's end.
    bool Wait(DWORD timeoutMs);

  private:
    win::Handle thread_;
};

}  // namespace corvane
