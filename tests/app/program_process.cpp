/*
 * Starts a program as a child process and lets a test drive it through its top-level windows. A
 * successful start stores the process handle and id, which the later calls rely on: the handle
 * tells whether the program still runs, the id picks its windows out of all those on the desktop.
 * Waits for windows are polling loops that keep pumping the calling thread's messages. A notice is
 * read by finding a visible dialog, then its caption and its static text; destroying the object
 * ends a program that is still running.
 */
#include "tests/app/program_process.h"

namespace corvane::test {
namespace {

struct WindowSearch {
    DWORD processId;
    const wchar_t* className;  // null: any dialog of the process
    HWND found;
};

// Returning FALSE ends the enumeration, so the first match in EnumWindows order is kept; TRUE
// moves on to the next window.
BOOL CALLBACK MatchProcessWindow(HWND hwnd, LPARAM param) {
    auto* search = reinterpret_cast<WindowSearch*>(param);
    DWORD owner = 0;
    GetWindowThreadProcessId(hwnd, &owner);
    if (owner != search->processId) return TRUE;
    wchar_t className[101] = {};
    GetClassNameW(hwnd, className, 100);
    // L"#32770" is the system's dialog class, which message boxes use too. Only this default
    // search demands visibility; a window sought by class name may still be hidden.
    const wchar_t* wanted = search->className != nullptr ? search->className : L"#32770";
    if (wcscmp(className, wanted) != 0 || (search->className == nullptr && !IsWindowVisible(hwnd)))
        return TRUE;
    search->found = hwnd;
    return FALSE;
}

HWND FindProcessWindow(DWORD processId, const wchar_t* className) {
    WindowSearch search{processId, className, nullptr};
    EnumWindows(&MatchProcessWindow, reinterpret_cast<LPARAM>(&search));
    return search.found;
}

BOOL CALLBACK CollectLongestStaticText(HWND hwnd, LPARAM param) {
    wchar_t className[32] = {};
    GetClassNameW(hwnd, className, 31);
    if (_wcsicmp(className, L"Static") != 0) return TRUE;
    wchar_t text[512] = {};
    GetWindowTextW(hwnd, text, 511);
    auto* longest = reinterpret_cast<std::wstring*>(param);
    // A message box can hold its icon in a static control as well, so the longest text is taken as
    // the message. On a tie the earlier control wins.
    if (wcslen(text) > longest->size()) *longest = text;
    return TRUE;
}

std::wstring BuildEnvironment(const std::vector<std::pair<std::wstring, std::wstring>>& additions) {
    std::wstring block;
    wchar_t* current = GetEnvironmentStringsW();
    for (const wchar_t* entry = current; *entry != L'\0'; entry += wcslen(entry) + 1) {
        block += entry;
        block.push_back(L'\0');
    }
    FreeEnvironmentStringsW(current);
    for (const auto& [name, value] : additions) {
        block += name + L"=" + value;
        block.push_back(L'\0');
    }
    // Each entry ends in a null and one more closes the block: A=1 and B=2 give A=1\0B=2\0\0.
    block.push_back(L'\0');
    return block;
}

}  // namespace

ProgramProcess::~ProgramProcess() {
    if (process_ && !HasExited()) {
        TerminateProcess(process_.get(), 1);
        WaitForSingleObject(process_.get(), 5000);
    }
}

bool ProgramProcess::Start(const std::wstring& exePath, const std::wstring& currentFolder,
                           const std::vector<std::pair<std::wstring, std::wstring>>& environment,
                           const std::wstring& arguments) {
    std::wstring commandLine = L"\"" + exePath + L"\"";
    if (!arguments.empty()) commandLine += L" " + arguments;
    std::wstring env = BuildEnvironment(environment);
    STARTUPINFOW startup = {};
    startup.cb = sizeof(startup);
    PROCESS_INFORMATION info = {};
    // CreateProcessW may write into the command line, hence the mutable buffer. Without
    // CREATE_UNICODE_ENVIRONMENT the wide block would be read as ANSI text.
    if (!CreateProcessW(exePath.c_str(), commandLine.data(), nullptr, nullptr, FALSE,
                        CREATE_UNICODE_ENVIRONMENT, env.data(), currentFolder.c_str(), &startup, &info))
        return false;
    process_ = win::ProcessOf(info);
    id_ = info.dwProcessId;
    return true;
}

bool ProgramProcess::WaitForExit(DWORD timeoutMs) {
    return WaitForSingleObject(process_.get(), timeoutMs) == WAIT_OBJECT_0;
}

bool ProgramProcess::HasExited() const {
    return WaitForSingleObject(process_.get(), 0) == WAIT_OBJECT_0;
}

HWND ProgramProcess::WaitForWindow(const wchar_t* className, DWORD timeoutMs) const {
    const ULONGLONG end = GetTickCount64() + timeoutMs;
    // The search runs at least once, even with a timeout of 0, and stops early when the process
    // ends.
    do {
        if (HWND found = FindProcessWindow(id_, className)) {
            // Its thread is then waiting for input, past the start-up steps.
            WaitForInputIdle(process_.get(), timeoutMs);
            return found;
        }
        PumpMessages(20);
    } while (GetTickCount64() < end && !HasExited());
    return nullptr;
}

ShownNotice ProgramProcess::WaitForNotice(DWORD timeoutMs) const {
    ShownNotice notice;
    notice.window = WaitForWindow(nullptr, timeoutMs);
    if (notice.window == nullptr) return notice;
    wchar_t caption[256] = {};
    GetWindowTextW(notice.window, caption, 255);
    notice.caption = caption;
    EnumChildWindows(notice.window, &CollectLongestStaticText, reinterpret_cast<LPARAM>(&notice.text));
    return notice;
}

void ProgramProcess::Dismiss(const ShownNotice& notice) {
    HWND window = notice.window;
    // Posted rather than sent, so the test does not block while the program handles the answer;
    // the loop below then waits up to five seconds for the box to close or hide.
    PostMessageW(window, WM_COMMAND, IDOK, 0);
    const ULONGLONG end = GetTickCount64() + 5000;
    while (IsWindow(window) && IsWindowVisible(window) && GetTickCount64() < end) PumpMessages(20);
}

void PumpMessages(DWORD ms) {
    const ULONGLONG end = GetTickCount64() + ms;
    do {
        MSG msg;
        while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
            TranslateMessage(&msg);
            DispatchMessageW(&msg);
        }
        // Sleeps until new input arrives or 5 ms pass, which avoids a busy loop and keeps the end
        // time checked.
        MsgWaitForMultipleObjects(0, nullptr, FALSE, 5, QS_ALLINPUT);
    } while (GetTickCount64() < end);
}

}  // namespace corvane::test
