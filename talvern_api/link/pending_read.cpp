#include "pending_read.h"

namespace talvern {

HANDLE PendingRead::Begin(HANDLE file, std::span<uint8_t> buffer) {
    if (!event_) return nullptr;
    if (file_) return event_.get();
    overlapped_ = OVERLAPPED{};
    overlapped_.hEvent = event_.get();
    ResetEvent(event_.get());
    if (!ReadFile(file, buffer.data(), static_cast<DWORD>(buffer.size()), nullptr, &overlapped_) &&
        GetLastError() != ERROR_IO_PENDING) {
        return nullptr;
    }
    // A read that completed at once has set the event too: the waiter finds it signalled.
    file_ = file;
    return event_.get();
}

LinkResult PendingRead::Finish(DWORD* received) {
    *received = 0;
    if (!file_) return LinkResult::kBroken;
    if (!GetOverlappedResult(file_, &overlapped_, received, FALSE)) {
        if (GetLastError() == ERROR_IO_INCOMPLETE) return LinkResult::kTimeout;
        file_ = nullptr;
        return LinkResult::kBroken;
    }
    file_ = nullptr;
    return LinkResult::kOk;
}

void PendingRead::CancelAndWait() {
    if (!file_) return;
    CancelIoEx(file_, &overlapped_);
    DWORD ignored = 0;
    // The result does not matter here, only that the system is done with the buffer.
    (void)GetOverlappedResult(file_, &overlapped_, &ignored, TRUE);
    file_ = nullptr;
}

}  // namespace talvern
