#include "ui/auto/foreground_watcher.h"

#include <string_view>

#include "ui/frame/window_ids.h"

namespace corvane {
namespace {

// The one watcher the hook reports to; the hook runs on its thread.
ForegroundWatcher* g_watcher = nullptr;

// The taskbar, the notification area and the desktop come to the front when
// they are clicked (the tray icon among them), but no one works in them.
constexpr std::wstring_view kShellClasses[] = {L"Shell_TrayWnd", L"Shell_SecondaryTrayWnd",
                                               L"NotifyIconOverflowWindow", L"Progman", L"WorkerW"};

bool IsShellWindow(HWND window) {
    if (window == GetDesktopWindow() || window == GetShellWindow()) return true;
    wchar_t name[64] = {};
    const int length = GetClassNameW(window, name, 64);
    const std::wstring_view className(name, length > 0 ? static_cast<size_t>(length) : 0);
    for (std::wstring_view shell : kShellClasses) {
        if (className == shell) return true;
    }
    return false;
}

DWORD ProcessOf(HWND window) {
    DWORD process = 0;
    GetWindowThreadProcessId(window, &process);
    return process;
}

std::u16string ImagePathOf(DWORD processId) {
    const win::Handle process(OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, processId));
    if (!process) return {};
    wchar_t path[MAX_PATH + 1] = {};
    DWORD length = MAX_PATH + 1;
    if (!QueryFullProcessImageNameW(process.get(), 0, path, &length)) return {};
    return std::u16string(path, path + length);
}

bool IsOtherProgram(HWND window) {
    return window != nullptr && ProcessOf(window) != GetCurrentProcessId();
}

FrontProgram ProgramOf(HWND window) {
    const DWORD process = ProcessOf(window);
    if (process == GetCurrentProcessId()) return FrontProgram{{}, true};
    return FrontProgram{ImagePathOf(process), false};
}

}  // namespace

void ForegroundWatcher::Start(HWND window) {
    if (Watching()) return;
    window_ = window;
    g_watcher = this;
    reported_ = nullptr;
    // The window in front now is the checks' starting point, not a change
    // the hook failed to tell.
    checked_ = GetForegroundWindow();
    hooked_ = checked_;
    UseWantedMeans();
    ReportIfChanged(checked_);
}

void ForegroundWatcher::Stop() {
    if (!Watching()) return;
    hook_.Reset();
    if (checking_) KillTimer(window_, kForegroundCheckTimer);
    checking_ = false;
    window_ = nullptr;
    if (g_watcher == this) g_watcher = nullptr;
}

void ForegroundWatcher::UseWantedMeans() {
    if (probe_.HookWanted() && !hook_) {
        hook_.Reset(SetWinEventHook(EVENT_SYSTEM_FOREGROUND, EVENT_SYSTEM_FOREGROUND, nullptr, &OnWinEvent, 0,
                                    0, WINEVENT_OUTOFCONTEXT));
    } else if (!probe_.HookWanted()) {
        hook_.Reset();
    }
    if (probe_.ChecksWanted() && !checking_) {
        checking_ = SetTimer(window_, kForegroundCheckTimer, kForegroundCheckMs, nullptr) != 0;
    } else if (!probe_.ChecksWanted() && checking_) {
        KillTimer(window_, kForegroundCheckTimer);
        checking_ = false;
    }
}

void CALLBACK ForegroundWatcher::OnWinEvent(HWINEVENTHOOK, DWORD event, HWND hwnd, LONG object, LONG, DWORD,
                                            DWORD) {
    if (g_watcher != nullptr && event == EVENT_SYSTEM_FOREGROUND && object == OBJID_WINDOW)
        g_watcher->OnForegroundEvent(hwnd);
}

void ForegroundWatcher::OnForegroundEvent(HWND foreground) {
    if (!Watching()) return;
    hooked_ = foreground;
    if (IsOtherProgram(foreground)) {
        probe_.OnHookReportedOtherProgram();
        UseWantedMeans();
    }
    ReportIfChanged(foreground);
}

void ForegroundWatcher::OnCheckTimer() {
    if (!Watching()) return;
    const HWND foreground = GetForegroundWindow();
    const bool changed = foreground != checked_;
    checked_ = foreground;
    probe_.OnCheck(changed && foreground != hooked_ && IsOtherProgram(foreground));
    UseWantedMeans();
    ReportIfChanged(foreground);
}

void ForegroundWatcher::ReportIfChanged(HWND foreground) {
    if (foreground == nullptr || foreground == reported_ || IsShellWindow(foreground)) return;
    reported_ = foreground;
    report_(ProgramOf(foreground));
}

}  // namespace corvane
