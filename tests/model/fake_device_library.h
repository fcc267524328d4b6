// A keyboard behind the device library interface for the model's tests: it
// keeps what is written per profile and hands it back on reads, logs every
// data call in order, and fails the calls a test asks it to.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "model/device_library.h"
#include "model/host_services.h"

namespace corvane::testing {

struct FakeKeyboardProfile {
    std::vector<uint8_t> record;  // what ReadProfileData returns (up to 1024 bytes)
    std::vector<uint8_t> index;   // what GetMacroIndexData returns
    std::vector<uint8_t> block;   // what GetMacroBlockData returns
};

class FakeDeviceLibrary : public DeviceLibrary {
  public:
    std::array<FakeKeyboardProfile, 4> profiles;
    std::array<uint8_t, 2> firmware{2, 0x15};
    std::vector<std::string> calls;  // "WriteMacroBlockData 0 9", ...

    bool failReadProfile = false;
    bool failWriteProfile = false;
    bool failMacroIndex = false;
    bool failMacroBlock = false;
    bool failFirmware = false;
    int currentProfile = -1;
    uint32_t lastBlockReadLength = 0;

    bool OpenOxDevice() override { return true; }
    void CloseOxDevice() override {}
    bool OpenSpecialDevice() override { return true; }
    void CloseSpecialDevice() override {}
    bool ReadSpecialDevice(uint8_t*, uint32_t*, uint32_t* status) override {
        *status = 258;
        return true;
    }
    bool BeginSpecialRead(void** event) override {
        *event = nullptr;
        return false;
    }
    bool FinishSpecialRead(uint8_t*, uint32_t* status) override {
        *status = 1167;
        return false;
    }
    void SetCurrGuiState(const uint8_t*, uint32_t) override {}
    bool WriteProfileData(uint8_t profile, const uint8_t* record) override;
    bool ReadProfileData(uint8_t profile, uint8_t* buffer) override;
    bool GetMacroIndexData(uint8_t profile, uint8_t* buffer, uint32_t length) override;
    bool GetMacroBlockData(uint8_t profile, uint8_t* buffer, uint32_t length) override;
    bool GetFwVersion(uint8_t* version) override;
    bool GetCurrProfileNumber(uint8_t* profile) override;
    void SetCurrProfileNumber(uint8_t profile) override;
    void WriteMacroIndexData(uint8_t profile, const uint8_t* index, uint32_t length) override;
    void WriteMacroBlockData(uint8_t profile, const uint8_t* block, uint32_t length) override;

  private:
    void Log(const char* name, int profile, uint32_t length);
};

struct Notice {
    std::wstring text;
    std::wstring caption;
    bool owned = false;  // owned by the main window
};

class RecordingHost : public HostServices {
  public:
    std::vector<Notice> notices;
    std::vector<uint32_t> sleeps;

    void ShowNotice(const wchar_t* text, const wchar_t* caption) override {
        notices.push_back({text, caption});
    }
    void ShowOwnedNotice(const wchar_t* text, const wchar_t* caption) override {
        notices.push_back({text, caption, true});
    }
    void SleepMilliseconds(uint32_t ms) override { sleeps.push_back(ms); }
};

}  // namespace corvane::testing
