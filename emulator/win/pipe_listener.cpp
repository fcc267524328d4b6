/*
 * Accepts clients by always holding one pipe instance in reserve. ListenOnPipe claims the name
 * with its first instance, then on each round creates the spare, waits in AwaitClient, hands the
 * connected instance to the callback and carries on with the spare. The callback runs on the
 * accepting thread, so the next client is not taken up until it returns.
 */
#include "pipe_listener.h"

#include "win/scoped_win.h"

namespace talvern::emulator {
namespace {

constexpr DWORD kRetryMs = 250;

win::Handle CreateInstance(const PipeListenerOptions& options, bool first) {
    // Only the first instance may carry the first-instance flag; with it, creating the spare would
    // fail because the name already exists.
    const DWORD open_mode =
        PIPE_ACCESS_DUPLEX | FILE_FLAG_OVERLAPPED | (first ? FILE_FLAG_FIRST_PIPE_INSTANCE : 0);
    const DWORD pipe_mode =
        PIPE_TYPE_MESSAGE | PIPE_READMODE_MESSAGE | PIPE_WAIT | PIPE_REJECT_REMOTE_CLIENTS;
    return win::Handle(CreateNamedPipeW(options.path.c_str(), open_mode, pipe_mode, PIPE_UNLIMITED_INSTANCES,
                                        options.out_buffer, options.in_buffer, 0, options.security));
}

enum class Connection { kConnected, kFailed, kStopped };

Connection AwaitClient(HANDLE pipe, HANDLE connected, HANDLE stop_event) {
    OVERLAPPED overlapped{};
    overlapped.hEvent = connected;
    ResetEvent(connected);
    // ERROR_PIPE_CONNECTED means the client arrived between creation and this call; nothing is
    // pending then, so there is nothing to wait for.
    if (ConnectNamedPipe(pipe, &overlapped) || GetLastError() == ERROR_PIPE_CONNECTED)
        return Connection::kConnected;
    if (GetLastError() != ERROR_IO_PENDING) return Connection::kFailed;
    const HANDLE waits[] = {connected, stop_event};
    const DWORD woke = WaitForMultipleObjects(2, waits, FALSE, INFINITE);
    DWORD ignored = 0;
    // When both events are set the lower index is reported, so a client that has connected wins
    // over the stop. A failed wait is treated as a stop.
    if (woke != WAIT_OBJECT_0) {
        CancelIoEx(pipe, &overlapped);
        // Cancelling only requests the end of the operation. Waiting for it keeps `overlapped`, a
        // local, alive until the system has finished with it.
        GetOverlappedResult(pipe, &overlapped, &ignored, TRUE);
        return Connection::kStopped;
    }
    return GetOverlappedResult(pipe, &overlapped, &ignored, FALSE) ? Connection::kConnected
                                                                   : Connection::kFailed;
}

}  // namespace

bool ListenOnPipe(const PipeListenerOptions& options, HANDLE stop_event,
                  const std::function<void()>& on_listening,
                  const std::function<void(PipeConnection)>& on_client) {
    const win::Handle connected(CreateEventW(nullptr, TRUE, FALSE, nullptr));
    win::Handle current = CreateInstance(options, true);
    if (!connected || !current) return false;
    on_listening();
    for (;;) {
        // A second instance is open before the current one takes its client, so a client
        // arriving meanwhile always finds one (it connects before ConnectNamedPipe is called).
        win::Handle next = CreateInstance(options, false);
        while (!next) {
            // Out of resources for a moment: try again rather than stop serving.
            if (WaitForSingleObject(stop_event, kRetryMs) == WAIT_OBJECT_0) return true;
            next = CreateInstance(options, false);
        }
        switch (AwaitClient(current.get(), connected.get(), stop_event)) {
            case Connection::kConnected:
                on_client(PipeConnection(std::move(current)));
                break;
            case Connection::kFailed:
                // For example, a client that connected and already closed its end. The instance is
                // given up and the spare takes its place.
                break;
            case Connection::kStopped:
                return true;
        }
        current = std::move(next);
    }
}

}  // namespace talvern::emulator
