// Tells the main window when something in a folder changes, from a thread
// of its own that sleeps until the platform reports a change: a burst of
// changes (a file written to a temporary name and moved into place) comes
// as one message, posted once the folder has been quiet for a moment. No
// wake-ups while nothing changes.
#pragma once

#include <windows.h>

#include <atomic>
#include <string>

#include "win/scoped_win.h"

namespace corvane {

class FolderChangeWatcher {
  public:
    FolderChangeWatcher() = default;
    ~FolderChangeWatcher() { Stop(); }
    FolderChangeWatcher(const FolderChangeWatcher&) = delete;
    FolderChangeWatcher& operator=(const FolderChangeWatcher&) = delete;

    // Posts message to window after each change of the folder's files; false
    // when the folder cannot be watched.
    bool Start(const std::wstring& folder, HWND window, UINT message);
    // Ends the thread (a bounded wait).
    void Stop();
    // The main window took the message; the next change posts again.
    void Acknowledge() { posted_ = false; }

  private:
    static DWORD WINAPI ThreadMain(LPVOID self);
    void Watch();

    win::ChangeNotification change_;
    win::Handle stop_;
    win::Handle thread_;
    HWND window_ = nullptr;
    UINT message_ = 0;
    std::atomic<bool> posted_{false};
};

}  // namespace corvane
