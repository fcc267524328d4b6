// Tells the main window when something in a folder changes. The message loop
// waits on the platform's change notification together with the window
// messages, so no thread of its own sleeps until then, and nothing runs while
// nothing changes. A burst of changes (a file written to a temporary name and
// moved into place) comes as one message, posted once the folder has been
// quiet for a moment.
#pragma once

#include <windows.h>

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
    void Stop();
    // The main window took the message; the next change posts again.
    void Acknowledge() { posted_ = false; }

  private:
    static void CALLBACK QuietTimerFired(HWND, UINT, UINT_PTR timer, DWORD);
    void Changed();
    void Quiet();
    void StopQuietTimer();

    win::ChangeNotification change_;
    UINT_PTR quietTimer_ = 0;
    HWND window_ = nullptr;
    UINT message_ = 0;
    bool posted_ = false;
};

}  // namespace corvane
