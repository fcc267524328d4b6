// What the automatic profiles test and benchmark share: the device library
// noting every profile the program tells the keyboard (and when), the other
// programs brought to the front, and clicks on the display.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

#include "tests/support/bench_timing.h"
#include "tests/support/forwarding_device.h"
#include "tests/support/x_input.h"
#include "tests/ui/notify_test_support.h"
#include "win/scoped_win.h"

namespace corvane::test {

inline constexpr const wchar_t* kFrontClass = L"CorvaneFrontWindow";

// The keyboard's device library, with every profile the program tells it noted.
class NotingDevice final : public ForwardingDevice {
  public:
    using ForwardingDevice::ForwardingDevice;
    void SetCurrProfileNumber(uint8_t profile) override {
        told.push_back(profile);
        toldAt.push_back(Now());
        ForwardingDevice::SetCurrProfileNumber(profile);
    }

    std::vector<uint8_t> told;
    std::vector<double> toldAt;  // seconds of the performance counter
};

// One of the two programs brought to the front: its process and its window.
struct OtherProgram {
    bool Start(const std::wstring& exe, const wchar_t* title, int x, int y) {
        std::wstring command =
            L"\"" + exe + L"\" \"" + title + L"\" " + std::to_wstring(x) + L" " + std::to_wstring(y);
        STARTUPINFOW startup = {};
        startup.cb = sizeof(startup);
        PROCESS_INFORMATION info = {};
        if (!CreateProcessW(nullptr, command.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup,
                            &info))
            return false;
        process = win::ProcessOf(info);
        this->exe = exe;
        return PumpMessagesUntil([&] { return (window = FindWindowW(kFrontClass, title)) != nullptr; },
                                 10000);
    }
    void Stop() {
        if (process) TerminateProcess(process.get(), 0);
        process.Reset();
    }
    std::wstring exe;
    win::Handle process;
    HWND window = nullptr;
};

// A left click at a point of the screen through the X server, as the user clicks.
inline void ClickOnScreen(POINT at) {
    RunXdotool(L"mousemove " + std::to_wstring(at.x) + L" " + std::to_wstring(at.y) + L" click 1");
}

inline POINT CentreOf(HWND window) {
    RECT rc = {};
    GetWindowRect(window, &rc);
    return POINT{(rc.left + rc.right) / 2, (rc.top + rc.bottom) / 2};
}

}  // namespace corvane::test
