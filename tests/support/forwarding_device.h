// A device library that hands every call on to another one: a test derives
// from it and overrides just the calls it watches.
#pragma once

#include "model/device_library.h"

namespace corvane::test {

// Arguments go through unchanged and results come back as the wrapped library gave them. An
// override that only watches should call the ForwardingDevice method of the same name, or the call
// never reaches the wrapped device. Calls that the wrapped device makes on itself do not come
// through here, so a derived class does not see them.
class ForwardingDevice : public DeviceLibrary {
  public:
    explicit ForwardingDevice(DeviceLibrary& device) : device_(device) {}
    bool OpenOxDevice() override { return device_.OpenOxDevice(); }
    void CloseOxDevice() override { device_.CloseOxDevice(); }
    bool OpenSpecialDevice() override { return device_.OpenSpecialDevice(); }
    void CloseSpecialDevice() override { device_.CloseSpecialDevice(); }
    // The pointers are handed on as they are, so an override that wants to look at the report has
    // to call this first and read the buffer afterwards.
    bool ReadSpecialDevice(uint8_t* report, uint32_t* value, uint32_t* status) override {
        return device_.ReadSpecialDevice(report, value, status);
    }
    bool BeginSpecialRead(void** event) override { return device_.BeginSpecialRead(event); }
    bool FinishSpecialRead(uint8_t* report, uint32_t* status) override {
        return device_.FinishSpecialRead(report, status);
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
    void SetCurrProfileNumber(uint8_t profile) override { device_.SetCurrProfileNumber(profile); }
    void WriteMacroIndexData(uint8_t profile, const uint8_t* index, uint32_t length) override {
        device_.WriteMacroIndexData(profile, index, length);
    }
    void WriteMacroBlockData(uint8_t profile, const uint8_t* block, uint32_t length) override {
        device_.WriteMacroBlockData(profile, block, length);
    }
    // An override that answers by itself, without forwarding, leaves the wrapped device with no
    // turn begun, so EndWrites should then be watched as well.
    WriterTurnStatus BeginWrites(uint32_t waitMs) override { return device_.BeginWrites(waitMs); }
    void EndWrites() override { device_.EndWrites(); }

  private:
    // Held by reference and not owned: the wrapped library must outlive this object.
    DeviceLibrary& device_;
};

}  // namespace corvane::test
