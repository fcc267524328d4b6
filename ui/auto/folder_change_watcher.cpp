#include "ui/auto/folder_change_watcher.h"

#include <map>

#include "corvane_kit/paint_manager.h"

namespace corvane {
namespace {

// How long the folder must stay quiet before the change is told.
constexpr UINT kQuietMs = 40;

// The watcher of each running quiet timer (thread timers carry only their
// id). Never destroyed: a watcher may stop while the process's static
// objects are being destroyed.
std::map<UINT_PTR, FolderChangeWatcher*>& WatcherOfTimer() {
    static auto* watchers = new std::map<UINT_PTR, FolderChangeWatcher*>;
    return *watchers;
}

}  // namespace

bool FolderChangeWatcher::Start(const std::wstring& folder, HWND window, UINT message) {
    Stop();
    change_.Reset(FindFirstChangeNotificationW(
        folder.c_str(), FALSE,
        FILE_NOTIFY_CHANGE_FILE_NAME | FILE_NOTIFY_CHANGE_LAST_WRITE | FILE_NOTIFY_CHANGE_SIZE));
    if (!change_) return false;
    window_ = window;
    message_ = message;
    posted_ = false;
    // Without the wait nothing would ever tell of a change: the caller hears that it did not start.
    if (!CPaintManagerUI::AddWaitHandle(change_.get(), [this] { Changed(); })) {
        change_.Reset();
        return false;
    }
    return true;
}

void FolderChangeWatcher::Stop() {
    if (change_) CPaintManagerUI::RemoveWaitHandle(change_.get());
    change_.Reset();
    StopQuietTimer();
}

// Every change starts the quiet time again.
void FolderChangeWatcher::Changed() {
    if (!FindNextChangeNotification(change_.get())) {
        Stop();
        return;
    }
    StopQuietTimer();
    quietTimer_ = SetTimer(nullptr, 0, kQuietMs, &QuietTimerFired);
    if (quietTimer_ != 0) WatcherOfTimer()[quietTimer_] = this;
}

void FolderChangeWatcher::StopQuietTimer() {
    if (quietTimer_ == 0) return;
    KillTimer(nullptr, quietTimer_);
    WatcherOfTimer().erase(quietTimer_);
    quietTimer_ = 0;
}

void CALLBACK FolderChangeWatcher::QuietTimerFired(HWND, UINT, UINT_PTR timer, DWORD) {
    const auto found = WatcherOfTimer().find(timer);
    if (found == WatcherOfTimer().end()) {
        KillTimer(nullptr, timer);
        return;
    }
    found->second->Quiet();
}

void FolderChangeWatcher::Quiet() {
    StopQuietTimer();
    if (posted_) return;
    posted_ = true;
    PostMessageW(window_, message_, 0, 0);
}

}  // namespace corvane
