// The keyboard's device library as the program sees it: the entry points of
// talvern_api.dll behind one interface, so the profile and macro
// operations run against the real library (device/device_library_binding)
// and against a fake in tests. An entry point that could not be bound fails
// (false / no effect) instead of being called. A false result means the
// keyboard did not do what was asked: every caller looks at it.
#pragma once

#include <cstdint>

namespace corvane {

// Whether the caller holds the keyboard's writers' turn (shared by every program that writes to it).
enum class WriterTurnStatus {
    kTaken,
    kBusy,    // another program kept it for the whole wait
    kFailed,  // no keyboard open, or the system could not take it
};

class DeviceLibrary {
  public:
    virtual ~DeviceLibrary() = default;

    [[nodiscard]] virtual bool OpenOxDevice() = 0;
    virtual void CloseOxDevice() = 0;
    [[nodiscard]] virtual bool OpenSpecialDevice() = 0;
    virtual void CloseSpecialDevice() = 0;
    // report: 64 bytes. Returns true when the call was done; status as the library reports it.
    [[nodiscard]] virtual bool ReadSpecialDevice(uint8_t* report, uint32_t* value, uint32_t* status) = 0;
    // A special-key read nobody waits in: *event (a HANDLE) is signalled when it has ended,
    // and stays valid until the FinishSpecialRead that ends it. False when no channel is open.
    [[nodiscard]] virtual bool BeginSpecialRead(void** event) = 0;
    // report: 64 bytes. status 0 with a report, 258 while the read runs or nothing for the
    // program came (begin again), 1167 when the channel broke or was closed.
    [[nodiscard]] virtual bool FinishSpecialRead(uint8_t* report, uint32_t* status) = 0;
    virtual void SetCurrGuiState(const uint8_t* block, uint32_t length) = 0;
    // record: 968 bytes.
    [[nodiscard]] virtual bool WriteProfileData(uint8_t profile, const uint8_t* record) = 0;
    // buffer: 1024 bytes.
    [[nodiscard]] virtual bool ReadProfileData(uint8_t profile, uint8_t* buffer) = 0;
    [[nodiscard]] virtual bool GetMacroIndexData(uint8_t profile, uint8_t* buffer, uint32_t length) = 0;
    [[nodiscard]] virtual bool GetMacroBlockData(uint8_t profile, uint8_t* buffer, uint32_t length) = 0;
    // version: a buffer of 32 bytes; bytes 0 and 1 are major and minor.
    [[nodiscard]] virtual bool GetFwVersion(uint8_t* version) = 0;
    [[nodiscard]] virtual bool GetCurrProfileNumber(uint8_t* profile) = 0;
    virtual void SetCurrProfileNumber(uint8_t profile) = 0;
    virtual void WriteMacroIndexData(uint8_t profile, const uint8_t* index, uint32_t length) = 0;
    virtual void WriteMacroBlockData(uint8_t profile, const uint8_t* block, uint32_t length) = 0;

    // Holds the writers' turn for several applies until EndWrites, waiting up to waitMs
    // while another program writes (each apply on its own takes it anyway). A library
    // without turns has nothing to take: kTaken.
    [[nodiscard]] virtual WriterTurnStatus BeginWrites(uint32_t /*waitMs*/) {
        return WriterTurnStatus::kTaken;
    }
    virtual void EndWrites() {}
};

}  // namespace corvane
