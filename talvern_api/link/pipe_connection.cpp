#include "pipe_connection.h"

namespace talvern {

static_assert(kWaitWithoutBound == INFINITE, "a read without bound waits as WaitForSingleObject does");

// Reading and writing have separate events, so one read and one write can be pending at the same
// time. Two reads at once would share an event and must not be started.
PipeConnection::PipeConnection(win::Handle pipe)
    : pipe_(std::move(pipe)),
      read_event_(CreateEventW(nullptr, TRUE, FALSE, nullptr)),
      write_event_(CreateEventW(nullptr, TRUE, FALSE, nullptr)) {}

LinkResult PipeConnection::Wait(OVERLAPPED& overlapped, uint32_t timeout_ms, DWORD* transferred) {
    // An abort that came between the check before the call and the call itself
    // cancelled nothing: the operation is cancelled here instead, or it could wait for ever.
    if (Aborted()) CancelIoEx(pipe_.get(), &overlapped);
    const DWORD waited = WaitForSingleObject(overlapped.hEvent, timeout_ms);
    if (waited == WAIT_TIMEOUT) {
        CancelIoEx(pipe_.get(), &overlapped);
        // The operation may have completed just before the cancel; its result decides.
        if (GetOverlappedResult(pipe_.get(), &overlapped, transferred, TRUE)) return LinkResult::kOk;
        return GetLastError() == ERROR_OPERATION_ABORTED && !Aborted() ? LinkResult::kTimeout
                                                                       : LinkResult::kBroken;
    }
    if (waited != WAIT_OBJECT_0) return LinkResult::kBroken;
    return GetOverlappedResult(pipe_.get(), &overlapped, transferred, FALSE) ? LinkResult::kOk
                                                                             : LinkResult::kBroken;
}

LinkResult PipeConnection::Write(std::span<const uint8_t> message, uint32_t timeout_ms) {
    if (!pipe_ || !write_event_ || Aborted()) return LinkResult::kBroken;
    OVERLAPPED overlapped{};
    overlapped.hEvent = write_event_.get();
    ResetEvent(overlapped.hEvent);
    DWORD written = 0;
    if (!WriteFile(pipe_.get(), message.data(), static_cast<DWORD>(message.size()), nullptr, &overlapped) &&
        GetLastError() != ERROR_IO_PENDING) {
        return LinkResult::kBroken;
    }
    const LinkResult result = Wait(overlapped, timeout_ms, &written);
    if (result == LinkResult::kOk && written != message.size()) return LinkResult::kBroken;
    // A message only half written would leave the pipe out of step: the link is given up.
    if (result == LinkResult::kTimeout) return LinkResult::kBroken;
    return result;
}

LinkResult PipeConnection::Read(std::span<uint8_t> buffer, uint32_t timeout_ms, size_t* received) {
    *received = 0;
    if (!pipe_ || !read_event_ || Aborted()) return LinkResult::kBroken;
    OVERLAPPED overlapped{};
    overlapped.hEvent = read_event_.get();
    ResetEvent(overlapped.hEvent);
    DWORD read = 0;
    if (!ReadFile(pipe_.get(), buffer.data(), static_cast<DWORD>(buffer.size()), nullptr, &overlapped) &&
        GetLastError() != ERROR_IO_PENDING) {
        return LinkResult::kBroken;
    }
    const LinkResult result = Wait(overlapped, timeout_ms, &read);
    if (Aborted()) return LinkResult::kBroken;
    *received = read;
    return result;
}

HANDLE PipeConnection::BeginRead(PendingRead& read, std::span<uint8_t> buffer) {
    if (!pipe_ || Aborted()) return nullptr;
    HANDLE event = read.Begin(pipe_.get(), buffer);
    // An abort between the check above and the read cancelled nothing: the read is cancelled here.
    if (event && Aborted()) CancelIoEx(pipe_.get(), nullptr);
    return event;
}

LinkResult PipeConnection::FinishRead(PendingRead& read, size_t* received) {
    DWORD read_bytes = 0;
    const LinkResult result = read.Finish(&read_bytes);
    *received = read_bytes;
    if (result == LinkResult::kOk && Aborted()) return LinkResult::kBroken;
    return result;
}

void PipeConnection::Abort() {
    InterlockedExchange(&aborted_, 1);
    // Cancelling completes the pending operations, which wakes their waits.
    if (pipe_) CancelIoEx(pipe_.get(), nullptr);
}

bool PipeConnection::Aborted() const {
    // A full barrier, so the check after an operation began sees an abort made before its cancel.
    return InterlockedCompareExchange(&aborted_, 0, 0) != 0;
}

bool PipeConnection::PeerConnected() const {
    DWORD available = 0;
    return !Aborted() && PeekNamedPipe(pipe_.get(), nullptr, 0, nullptr, &available, nullptr);
}

std::optional<PipeConnection> ConnectToPipe(const std::wstring& path, uint32_t timeout_ms) {
    const ULONGLONG deadline = GetTickCount64() + timeout_ms;
    for (;;) {
        win::Handle pipe(CreateFileW(path.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_EXISTING,
                                     FILE_FLAG_OVERLAPPED | SECURITY_SQOS_PRESENT | SECURITY_IDENTIFICATION,
                                     nullptr));
        if (pipe) {
            // A client handle opens in byte mode; without this switch one read could run several
            // messages together.
            DWORD mode = PIPE_READMODE_MESSAGE;
            if (!SetNamedPipeHandleState(pipe.get(), &mode, nullptr, nullptr)) return std::nullopt;
            return PipeConnection(std::move(pipe));
        }
        if (GetLastError() != ERROR_PIPE_BUSY) return std::nullopt;
        const ULONGLONG now = GetTickCount64();
        if (now >= deadline) return std::nullopt;
        // The result is not needed: another client may take the freed instance first, so the loop
        // tries to open again until the deadline. The wait is at least 1 ms here, as 0 would mean
        // the server's default timeout.
        WaitNamedPipeW(path.c_str(), static_cast<DWORD>(deadline - now));
    }
}

}  // namespace talvern
