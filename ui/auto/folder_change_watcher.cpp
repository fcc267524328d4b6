#include "ui/auto/folder_change_watcher.h"

#include <map>

#include "corvane_kit/paint_manager.h"

namespace corvane {
namespace {

// How long the folder must stay quiet before the change is told.
constexpr UINT kQuietMs = 40;

// The watcher of each running quiet timer (thread timers carry only their id).
std::map<UINT_PTR, FolderChangeWatcher*>& WatcherOfTimer() {
    static std::map<UINT_PTR, FolderChangeWatcher*> watchers;
    return watchers;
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
    CPaintManagerUI::AddWaitHandle(change_.get(), [this] { Changed(); });
    return true;
}

void FolderChangeWatcher::Stop() {
    if (change_) CPaintManagerUI::RemoveWaitHandle(change_.get());
    change_.Reset();
    if (quietTimer_ != 0) {
        KillTimer(nullptr, quietTimer_);
        WatcherOfTimer().erase(quietTimer_);
        quietTimer_ = 0;
    }
}

// Every change starts the quiet time again.
void FolderChangeWatcher::Changed() {
    if (!FindNextChangeNotification(change_.get())) {
        Stop();
        return;
    }
    if (quietTimer_ != 0) WatcherOfTimer().erase(quietTimer_);
    quietTimer_ = SetTimer(nullptr, quietTimer_, kQuietMs, &QuietTimerFired);
    if (quietTimer_ != 0) WatcherOfTimer()[quietTimer_] = this;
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
    KillTimer(nullptr, quietTimer_);
    WatcherOfTimer().erase(quietTimer_);
    quietTimer_ = 0;
    if (posted_) return;
    posted_ = true;
    PostMessageW(window_, message_, 0, 0);
}

}  // namespace corvane
