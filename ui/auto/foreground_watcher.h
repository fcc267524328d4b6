// Watches which window is in front, on the main window's thread, and
// reports every change of the front window as the program it belongs to.
// It listens to the platform's foreground event and, until that is known to
// reach across processes (and for good where it does not), looks at the
// foreground window on the main window's check timer (see
// foreground_source.h). The taskbar and the desktop are no program: they
// are never reported. Nothing runs while it is stopped.
//
// The frame hands it, on the main thread:
//   timer kForegroundCheckTimer   OnCheckTimer
#pragma once

#include <windows.h>

#include <functional>

#include "ui/auto/foreground_source.h"
#include "ui/auto/front_program.h"
#include "win/scoped_win.h"

namespace corvane {

class ForegroundWatcher {
  public:
    using Report = std::function<void(const FrontProgram& front)>;

    explicit ForegroundWatcher(Report report) : report_(std::move(report)) {}
    ~ForegroundWatcher() { Stop(); }
    ForegroundWatcher(const ForegroundWatcher&) = delete;
    ForegroundWatcher& operator=(const ForegroundWatcher&) = delete;

    // Starts watching with window's timer and reports the window in front now.
    void Start(HWND window);
    void Stop();
    bool Watching() const { return window_ != nullptr; }

    void OnCheckTimer();
    ForegroundSource Source() const { return probe_.Source(); }

  private:
    static void CALLBACK OnWinEvent(HWINEVENTHOOK hook, DWORD event, HWND hwnd, LONG object, LONG child,
                                    DWORD thread, DWORD time);
    // Hook and timer as the probe wants them.
    void UseWantedMeans();
    void OnForegroundEvent(HWND foreground);
    void ReportIfChanged(HWND foreground);

    Report report_;
    HWND window_ = nullptr;
    win::WinEventHook hook_;
    bool checking_ = false;
    HWND reported_ = nullptr;  // the front window last reported
    HWND hooked_ = nullptr;    // the front window the hook last told
    HWND checked_ = nullptr;   // the front window the last check found
    ForegroundSourceProbe probe_;
};

}  // namespace corvane
