// One overlapped read of a file opened for overlapped I/O that nobody waits
// in: it is started, its event is waited on with other things (a window's
// messages), and its result is taken once the event is signalled. The read's
// OVERLAPPED and buffer must stay put while the system may still write them,
// so the object can be neither copied nor moved, and ending it with a read
// pending cancels the read and waits for it.
#pragma once

#include <windows.h>

#include <cstdint>
#include <span>

#include "report_transport.h"
#include "win/scoped_win.h"

namespace talvern {

class PendingRead {
  public:
    PendingRead() : event_(CreateEventW(nullptr, TRUE, FALSE, nullptr)) {}
    PendingRead(const PendingRead&) = delete;
    PendingRead& operator=(const PendingRead&) = delete;
    ~PendingRead() { CancelAndWait(); }

    // Starts a read into buffer, which must outlive it, unless one is pending
    // already; the event to wait on, nullptr when the read could not be started.
    HANDLE Begin(HANDLE file, std::span<uint8_t> buffer);
    // kOk with *received bytes read; kTimeout while the read runs; kBroken
    // when it failed or was cancelled. A finished read leaves nothing pending.
    LinkResult Finish(DWORD* received);
    // Ends a pending read at once and waits until the system has left it.
    void CancelAndWait();

  private:
    win::Handle event_;
    OVERLAPPED overlapped_{};
    HANDLE file_ = nullptr;  // while a read is pending
};

}  // namespace talvern
