#include "platform/run_command_line.h"

#include <windows.h>

#include <array>

namespace corvane {

namespace {

// The thread and process handles of a started process, closed when it goes.
class StartedProcess {
  public:
    explicit StartedProcess(const PROCESS_INFORMATION& info) : info_(info) {}
    StartedProcess(const StartedProcess&) = delete;
    StartedProcess& operator=(const StartedProcess&) = delete;
    ~StartedProcess() {
        CloseHandle(info_.hThread);
        CloseHandle(info_.hProcess);
    }

    void WaitUntilEnded() const { WaitForSingleObject(info_.hProcess, INFINITE); }

  private:
    PROCESS_INFORMATION info_;
};

void BringConsoleToForeground() {
    if (HWND console = FindWindowW(nullptr, kCommandConsoleTitle)) SetForegroundWindow(console);
}

}  // namespace

bool Win32CommandLineRunner::RunCommandLine(std::wstring commandLine) {
    // The start-up information names the title through a writable buffer.
    std::array<wchar_t, 4> title = {L'a', L'b', L'v', L'\0'};
    STARTUPINFOW startup = {};
    startup.cb = sizeof(startup);
    startup.lpTitle = title.data();
    startup.dwFlags = STARTF_USESHOWWINDOW;
    startup.wShowWindow = SW_SHOWNORMAL;
    PROCESS_INFORMATION info = {};
    const BOOL created = CreateProcessW(nullptr, commandLine.data(), nullptr, nullptr, FALSE,
                                        CREATE_NEW_CONSOLE, nullptr, nullptr, &startup, &info);
    BringConsoleToForeground();
    if (!created) return false;
    StartedProcess process(info);
    process.WaitUntilEnded();
    return true;
}

}  // namespace corvane
