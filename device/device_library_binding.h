// Binding of talvern_api.dll: loaded once at start from the program folder
// by its full path (never by bare name, so a DLL of that name planted in the
// current folder or on PATH is never loaded), its fifteen entry points
// looked up by name in a fixed order. An entry point that is missing is
// reported once and afterwards fails without being called.
#pragma once

#include <windows.h>

#include <array>
#include <string>

#include "model/device_library.h"
#include "model/host_services.h"
#include "talvern_api/include/talvern_api.h"

namespace corvane {

enum class BindResult {
    Bound,          // the library is loaded; missing entries, if any, were reported
    LibraryMissing  // the library could not be loaded; reported
};

class DeviceLibraryBinding final : public DeviceLibrary {
  public:
    static constexpr size_t kEntryCount = 15;
    // The entry point names in binding order.
    static const std::array<const char*, kEntryCount>& EntryNames();

    // Loads dllPath and binds the entries. notices shows the failures;
    // appCaption is the caption of the missing-entry notices.
    BindResult Bind(const std::wstring& dllPath, HostServices& notices, const std::wstring& appCaption);

    bool IsBound(size_t entry) const { return entries_[entry] != nullptr; }
    size_t BoundCount() const;

    bool OpenOxDevice() override;
    void CloseOxDevice() override;
    bool OpenSpecialDevice() override;
    void CloseSpecialDevice() override;
    bool ReadSpecialDevice(uint8_t* report, uint32_t* value, uint32_t* status) override;
    bool BeginSpecialRead(void** event) override;
    bool FinishSpecialRead(uint8_t* report, uint32_t* status) override;
    void SetCurrGuiState(const uint8_t* block, uint32_t length) override;
    bool WriteProfileData(uint8_t profile, const uint8_t* record) override;
    bool ReadProfileData(uint8_t profile, uint8_t* buffer) override;
    bool GetMacroIndexData(uint8_t profile, uint8_t* buffer, uint32_t length) override;
    bool GetMacroBlockData(uint8_t profile, uint8_t* buffer, uint32_t length) override;
    bool GetFwVersion(uint8_t* version) override;
    bool GetCurrProfileNumber(uint8_t* profile) override;
    void SetCurrProfileNumber(uint8_t profile) override;
    void WriteMacroIndexData(uint8_t profile, const uint8_t* index, uint32_t length) override;
    void WriteMacroBlockData(uint8_t profile, const uint8_t* block, uint32_t length) override;
    // Bound when the library has them, without a notice: an earlier library has no turns.
    WriterTurnStatus BeginWrites(uint32_t waitMs) override;
    void EndWrites() override;

  private:
    template <typename Fn>
    Fn Entry(size_t index) const {
        // Through the generic function pointer type, which converts to any other.
        return reinterpret_cast<Fn>(reinterpret_cast<void (*)()>(entries_[index]));
    }

    HMODULE module_ = nullptr;
    std::array<FARPROC, kEntryCount> entries_{};
    FARPROC beginWrites_ = nullptr;
    FARPROC endWrites_ = nullptr;
    // Bound when present, like the writers' turn: without them no special-key report is read.
    FARPROC beginSpecialRead_ = nullptr;
    FARPROC finishSpecialRead_ = nullptr;
};

// The program's one binding, made at start and never unloaded.
DeviceLibraryBinding& TheDeviceLibraryBinding();

}  // namespace corvane
