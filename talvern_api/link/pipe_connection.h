// One end of a message-mode named pipe opened for overlapped I/O: reads and
// writes wait on an event with a timeout, never spin, and can be cut short
// from another thread. Used by the library's emulator link and by the
// emulator's server.
#pragma once

#include <windows.h>

#include <cstdint>
#include <optional>
#include <span>
#include <string>

#include "pending_read.h"
#include "report_transport.h"
#include "win/scoped_win.h"

namespace talvern {

class PipeConnection {
  public:
    explicit PipeConnection(win::Handle pipe);

    LinkResult Write(std::span<const uint8_t> message, uint32_t timeout_ms);
    // Reads one message of at most buffer.size() bytes; *received its length.
    // kWaitWithoutBound waits until a message arrives, the other end goes or Abort() is called.
    LinkResult Read(std::span<uint8_t> buffer, uint32_t timeout_ms, size_t* received);
    // Starts a read that nobody waits in (pending_read.h); its event, nullptr when this end is aborted
    // or the read could not start. FinishRead takes its result, kTimeout while it runs.
    HANDLE BeginRead(PendingRead& read, std::span<uint8_t> buffer);
    LinkResult FinishRead(PendingRead& read, size_t* received);
    // Ends pending and later I/O of this end from any thread: they return kBroken.
    void Abort();
    // True while the other end is still connected (a quick check without reading).
    bool PeerConnected() const;

  private:
    LinkResult Wait(OVERLAPPED& overlapped, uint32_t timeout_ms, DWORD* transferred);
    bool Aborted() const;

    win::Handle pipe_;
    win::Handle read_event_;
    win::Handle write_event_;
    mutable volatile LONG aborted_ = 0;
};

// Connects to a pipe server, waiting up to timeout_ms while every instance is
// busy; nullopt when nobody serves the name. The server may identify the
// caller but not impersonate it.
std::optional<PipeConnection> ConnectToPipe(const std::wstring& path, uint32_t timeout_ms);

}  // namespace talvern
