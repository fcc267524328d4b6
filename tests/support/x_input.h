// Input typed and clicked on the test run's X display (the Xvfb of
// scripts/test-windows, named by DISPLAY), through xdotool: it reaches the
// programs under Wine as hardware input, raw input included. Tests that use
// it run serially, as every window of the display shares the input.
#pragma once

#include <windows.h>

#include <string>

#include "corvane_kit/paint_manager.h"
#include "win/scoped_win.h"

namespace corvane::test {

// True when the display and xdotool can be used.
inline bool HasXInput() {
    wchar_t display[64] = {};
    return GetEnvironmentVariableW(L"DISPLAY", display, 64) > 0 &&
           GetFileAttributesW(L"Z:\\usr\\bin\\xdotool") != INVALID_FILE_ATTRIBUTES;
}

// Runs xdotool with arguments (its commands, "sleep S" between them) and
// handles this thread's messages until it is done; true when it ended with
// exit code 0 within thirty seconds.
inline bool RunXdotool(const std::wstring& arguments) {
    std::wstring command = L"Z:\\usr\\bin\\xdotool " + arguments;
    STARTUPINFOW startup = {};
    startup.cb = sizeof(startup);
    PROCESS_INFORMATION info = {};
    if (!CreateProcessW(nullptr, command.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup,
                        &info))
        return false;
    const win::Handle process(info.hProcess);
    const win::Handle thread(info.hThread);
    const ULONGLONG end = GetTickCount64() + 30000;
    while (MsgWaitForMultipleObjects(1, &info.hProcess, FALSE, 10, QS_ALLINPUT) != WAIT_OBJECT_0) {
        if (GetTickCount64() > end) return false;
        CPaintManagerUI::PumpMessages();
    }
    DWORD code = 1;
    GetExitCodeProcess(process.get(), &code);
    return code == 0;
}

}  // namespace corvane::test
