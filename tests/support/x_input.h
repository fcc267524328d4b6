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

// The file's text once it ends with a line feed; empty before.
inline std::string WholeLineOf(const std::wstring& path) {
    const win::File file(CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                     OPEN_EXISTING, 0, nullptr));
    if (!file) return std::string();
    char text[16] = {};
    DWORD read = 0;
    ReadFile(file.get(), text, sizeof(text) - 1, &read, nullptr);
    return read > 0 && text[read - 1] == '\n' ? std::string(text, read) : std::string();
}

// Runs xdotool with arguments (its commands, "sleep S" between them) and
// handles this thread's messages until it is done; true when it ended with
// exit code 0 within thirty seconds. Wine gives a process of the host no
// handle to wait on, so a shell around it leaves the exit code in a file.
inline bool RunXdotool(const std::wstring& arguments) {
    static int runs = 0;
    const std::wstring marker =
        L"/tmp/corvane-xdotool-" + std::to_wstring(GetCurrentProcessId()) + L"-" + std::to_wstring(++runs);
    const std::wstring markerHere = L"Z:" + marker;
    DeleteFileW(markerHere.c_str());
    std::wstring command =
        L"Z:\\bin\\sh -c \"/usr/bin/xdotool " + arguments + L"; echo $? > " + marker + L"\"";
    STARTUPINFOW startup = {};
    startup.cb = sizeof(startup);
    PROCESS_INFORMATION info = {};
    if (!CreateProcessW(nullptr, command.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup,
                        &info))
        return false;
    const win::Handle process(info.hProcess);
    const win::Handle thread(info.hThread);
    const ULONGLONG end = GetTickCount64() + 30000;
    while (GetTickCount64() < end) {
        MsgWaitForMultipleObjects(0, nullptr, FALSE, 5, QS_ALLINPUT);
        CPaintManagerUI::PumpMessages();
        const std::string code = WholeLineOf(markerHere);
        if (code.empty()) continue;
        DeleteFileW(markerHere.c_str());
        return code == "0\n";
    }
    return false;
}

// A left click through the X server at the middle of a rectangle of the
// window's client area, as the user clicks.
inline bool ClickOnDisplay(HWND window, const RECT& rc) {
    POINT at{(rc.left + rc.right) / 2, (rc.top + rc.bottom) / 2};
    ClientToScreen(window, &at);
    return RunXdotool(L"mousemove " + std::to_wstring(at.x) + L" " + std::to_wstring(at.y) + L" click 1");
}

}  // namespace corvane::test
