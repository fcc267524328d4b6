#include "platform/run_command_line.h"

#include <windows.h>

#include <array>

#include "win/scoped_win.h"

namespace corvane {

namespace {

void BringConsoleToForeground() {
    if (HWND console = FindWindowW(nullptr, kCommandConsoleTitle)) SetForegroundWindow(console);
}

}  // namespace

StartResult Win32CommandLineRunner::RunCommandLine(std::wstring commandLine) {
    // The start-up information names the title through a writable buffer.
    std::array<wchar_t, 4> title = {L'a', L'b', L'v', L'\0'};
    STARTUPINFOW startup = {};
    startup.cb = sizeof(startup);
    startup.lpTitle = title.data();
    startup.dwFlags = STARTF_USESHOWWINDOW;
    startup.wShowWindow = SW_SHOWNORMAL;
    PROCESS_INFORMATION info = {};
    const StartResult started =
        CreateProcessAsDesktopUser(elevated_, commandLine, CREATE_NEW_CONSOLE, startup, info);
    BringConsoleToForeground();
    if (started != StartResult::kStarted) return started;
    const win::Handle process = win::ProcessOf(info);
    WaitForSingleObject(process.get(), INFINITE);
    return started;
}

}  // namespace corvane
