// What the automatic profiles test and benchmark share: the device library
// noting every profile the program tells the keyboard (and when), the other
// programs brought to the front, and clicks on the display.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

#include "model/device_library.h"
#include "tests/support/bench_timing.h"
#include "tests/support/x_input.h"
#include "tests/ui/notify_test_support.h"
#include "win/scoped_win.h"

namespace corvane::test {

inline constexpr const wchar_t* kFrontClass = L"CorvaneFrontWindow";

// The keyboard's device library, with every profile the program tells it noted.
class NotingDevice final : public DeviceLibrary {
  public:
    explicit NotingDevice(DeviceLibrary& device) : device_(device) {}
    bool OpenOxDevice() override { return device_.OpenOxDevice(); }
    void CloseOxDevice() override { device_.CloseOxDevice(); }
    bool OpenSpecialDevice() override { return device_.OpenSpecialDevice(); }
    void CloseSpecialDevice() override { device_.CloseSpecialDevice(); }
    bool ReadSpecialDevice(uint8_t* report, uint32_t* value, uint32_t* status) override {
        return device_.ReadSpecialDevice(report, value, status);
    }
    void SetCurrGuiState(const uint8_t* block, uint32_t length) override {
        device_.SetCurrGuiState(block, length);
    }
    bool WriteProfileData(uint8_t profile, const uint8_t* record) override {
        return device_.WriteProfileData(profile, record);
    }
    bool ReadProfileData(uint8_t profile, uint8_t* buffer) override {
        return device_.ReadProfileData(profile, buffer);
    }
    bool GetMacroIndexData(uint8_t profile, uint8_t* buffer, uint32_t length) override {
        return device_.GetMacroIndexData(profile, buffer, length);
    }
    bool GetMacroBlockData(uint8_t profile, uint8_t* buffer, uint32_t length) override {
        return device_.GetMacroBlockData(profile, buffer, length);
    }
    bool GetFwVersion(uint8_t* version) override { return device_.GetFwVersion(version); }
    bool GetCurrProfileNumber(uint8_t* profile) override { return device_.GetCurrProfileNumber(profile); }
    void SetCurrProfileNumber(uint8_t profile) override {
        told.push_back(profile);
        toldAt.push_back(Now());
        device_.SetCurrProfileNumber(profile);
    }
    void WriteMacroIndexData(uint8_t profile, const uint8_t* index, uint32_t length) override {
        device_.WriteMacroIndexData(profile, index, length);
    }
    void WriteMacroBlockData(uint8_t profile, const uint8_t* block, uint32_t length) override {
        device_.WriteMacroBlockData(profile, block, length);
    }

    std::vector<uint8_t> told;
    std::vector<double> toldAt;  // seconds of the performance counter

  private:
    DeviceLibrary& device_;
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
