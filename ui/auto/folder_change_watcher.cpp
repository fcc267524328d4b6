#include "ui/auto/folder_change_watcher.h"

namespace corvane {
namespace {

// How long the folder must stay quiet before the change is told.
constexpr DWORD kQuietMs = 40;
constexpr DWORD kStopWaitMs = 2000;

}  // namespace

bool FolderChangeWatcher::Start(const std::wstring& folder, HWND window, UINT message) {
    Stop();
    change_.Reset(FindFirstChangeNotificationW(
        folder.c_str(), FALSE,
        FILE_NOTIFY_CHANGE_FILE_NAME | FILE_NOTIFY_CHANGE_LAST_WRITE | FILE_NOTIFY_CHANGE_SIZE));
    if (!change_) return false;
    stop_.Reset(CreateEventW(nullptr, TRUE, FALSE, nullptr));
    window_ = window;
    message_ = message;
    posted_ = false;
    thread_.Reset(CreateThread(nullptr, 0, &ThreadMain, this, 0, nullptr));
    if (!thread_) change_.Reset();
    return static_cast<bool>(thread_);
}

void FolderChangeWatcher::Stop() {
    if (thread_) {
        SetEvent(stop_.get());
        WaitForSingleObject(thread_.get(), kStopWaitMs);
        thread_.Reset();
    }
    change_.Reset();
    stop_.Reset();
}

DWORD WINAPI FolderChangeWatcher::ThreadMain(LPVOID self) {
    static_cast<FolderChangeWatcher*>(self)->Watch();
    return 0;
}

void FolderChangeWatcher::Watch() {
    const HANDLE waits[] = {stop_.get(), change_.get()};
    while (WaitForMultipleObjects(2, waits, FALSE, INFINITE) == WAIT_OBJECT_0 + 1) {
        do {
            if (!FindNextChangeNotification(change_.get())) return;
        } while (WaitForMultipleObjects(2, waits, FALSE, kQuietMs) == WAIT_OBJECT_0 + 1);
        if (WaitForSingleObject(stop_.get(), 0) == WAIT_OBJECT_0) return;
        if (!posted_.exchange(true)) PostMessageW(window_, message_, 0, 0);
    }
}

}  // namespace corvane
