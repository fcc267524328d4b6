#include "device/device_library_binding.h"
#include "model/host_services.h"

namespace corvane {
namespace {

// Positions in the binding order.
enum Entry : size_t {
    // Each value indexes both EntryNames() and entries_, counting from 0. Moving one here without
    // moving its name would call a function through the signature of another.
    kOpenOxDevice,
    kCloseOxDevice,
    kOpenSpecialDevice,
    kCloseSpecialDevice,
    kReadSpecialDevice,
    kSetCurrGuiState,
    kWriteProfileData,
    kReadProfileData,
    kGetMacroIndexData,
    kGetMacroBlockData,
    kGetFwVersion,
    kGetCurrProfileNumber,
    kSetCurrProfileNumber,
    kWriteMacroIndexData,
    kWriteMacroBlockData,
};

}  // namespace

// Created on the first call; C++ runs this initialisation once even when several threads arrive
// together.
DeviceLibraryBinding& TheDeviceLibraryBinding() {
    // Never destroyed: the main window object still tells the keyboard
    // goodbye while static objects are destroyed at process end.
    static DeviceLibraryBinding* binding = new DeviceLibraryBinding;
    return *binding;
}

const std::array<const char*, DeviceLibraryBinding::kEntryCount>& DeviceLibraryBinding::EntryNames() {
    // GetProcAddress is case-sensitive, so uneven spellings such as Close_OX_device and
    // Close_Special_Device have to stay as they are.
    static const std::array<const char*, kEntryCount> names = {
        "Open_OX_device",       "Close_OX_device",     "Open_Special_device", "Close_Special_Device",
        "Read_Special_Device",  "SetCurrGuiState",     "WriteProfileData",    "ReadProfileData",
        "GetMacroIndexData",    "GetMacroBlockData",   "GetFwVersion",        "GetCurrProfileNumber",
        "SetCurrProfileNumber", "WriteMacroIndexData", "WriteMacroBlockData",
    };
    return names;
}

BindResult DeviceLibraryBinding::Bind(const std::wstring& dllPath, HostServices& notices,
                                      const std::wstring& appCaption) {
    // Dependencies of the library resolve from its own folder, not from the
    // current folder.
    module_ = LoadLibraryExW(dllPath.c_str(), nullptr, LOAD_WITH_ALTERED_SEARCH_PATH);
    if (module_ == nullptr) {
        notices.ShowInformationNotice(L"load OX api failed !\n", L"Notice by App");
        return BindResult::LibraryMissing;
    }
    const auto& names = EntryNames();
    for (size_t i = 0; i < kEntryCount; ++i) {
        entries_[i] = GetProcAddress(module_, names[i]);
        if (entries_[i] == nullptr) {
            const std::string name = names[i];
            const std::wstring text = L"Load " + std::wstring(name.begin(), name.end()) + L" Fail !\n";
            notices.ShowNotice(text.c_str(), appCaption.c_str());
        }
    }
    beginWrites_ = GetProcAddress(module_, "Begin_OX_writes");
    endWrites_ = GetProcAddress(module_, "End_OX_writes");
    beginSpecialRead_ = GetProcAddress(module_, "Begin_Special_read");
    finishSpecialRead_ = GetProcAddress(module_, "Finish_Special_read");
    return BindResult::Bound;
}

size_t DeviceLibraryBinding::BoundCount() const {
    size_t count = 0;
    // The comparison adds 1 for a bound entry and 0 for a null one.
    for (FARPROC entry : entries_) count += entry != nullptr;
    return count;
}

bool DeviceLibraryBinding::OpenOxDevice() {
    // decltype takes just the function's type from the library's header and does not evaluate it,
    // so this creates no link-time dependency on the library.
    auto fn = Entry<decltype(&::Open_OX_device)>(kOpenOxDevice);
    return fn != nullptr && fn() != 0;
}

void DeviceLibraryBinding::CloseOxDevice() {
    if (auto fn = Entry<decltype(&::Close_OX_device)>(kCloseOxDevice)) fn();
}

bool DeviceLibraryBinding::OpenSpecialDevice() {
    auto fn = Entry<decltype(&::Open_Special_device)>(kOpenSpecialDevice);
    return fn != nullptr && fn() != 0;
}

void DeviceLibraryBinding::CloseSpecialDevice() {
    if (auto fn = Entry<decltype(&::Close_Special_Device)>(kCloseSpecialDevice)) fn();
}

// True means the call itself worked; what happened is in status, which the listener checks
// separately. With the entry missing, the three outputs keep the values the caller gave them.
bool DeviceLibraryBinding::ReadSpecialDevice(uint8_t* report, uint32_t* value, uint32_t* status) {
    auto fn = Entry<decltype(&::Read_Special_Device)>(kReadSpecialDevice);
    return fn != nullptr && fn(report, value, status) != 0;
}

bool DeviceLibraryBinding::BeginSpecialRead(void** event) {
    if (beginSpecialRead_ == nullptr) return false;
    auto fn =
        reinterpret_cast<decltype(&::Begin_Special_read)>(reinterpret_cast<void (*)()>(beginSpecialRead_));
    return fn(event) != 0;
}

bool DeviceLibraryBinding::FinishSpecialRead(uint8_t* report, uint32_t* status) {
    if (finishSpecialRead_ == nullptr) return false;
    auto fn =
        reinterpret_cast<decltype(&::Finish_Special_read)>(reinterpret_cast<void (*)()>(finishSpecialRead_));
    return fn(report, status) != 0;
}

void DeviceLibraryBinding::SetCurrGuiState(const uint8_t* block, uint32_t length) {
    // The leading :: picks the library's function; the bare name would find this member instead.
    if (auto fn = Entry<decltype(&::SetCurrGuiState)>(kSetCurrGuiState)) fn(block, length);
}

// No length is passed, so record has to cover as many bytes as the library reads for a profile.
bool DeviceLibraryBinding::WriteProfileData(uint8_t profile, const uint8_t* record) {
    auto fn = Entry<decltype(&::WriteProfileData)>(kWriteProfileData);
    return fn != nullptr && fn(profile, record) != 0;
}

// As no length is passed here either, buffer has to be large enough for everything the library
// writes.
bool DeviceLibraryBinding::ReadProfileData(uint8_t profile, uint8_t* buffer) {
    auto fn = Entry<decltype(&::ReadProfileData)>(kReadProfileData);
    return fn != nullptr && fn(profile, buffer) != 0;
}

bool DeviceLibraryBinding::GetMacroIndexData(uint8_t profile, uint8_t* buffer, uint32_t length) {
    auto fn = Entry<decltype(&::GetMacroIndexData)>(kGetMacroIndexData);
    return fn != nullptr && fn(profile, buffer, length) != 0;
}

bool DeviceLibraryBinding::GetMacroBlockData(uint8_t profile, uint8_t* buffer, uint32_t length) {
    auto fn = Entry<decltype(&::GetMacroBlockData)>(kGetMacroBlockData);
    return fn != nullptr && fn(profile, buffer, length) != 0;
}

bool DeviceLibraryBinding::GetFwVersion(uint8_t* version) {
    auto fn = Entry<decltype(&::GetFwVersion)>(kGetFwVersion);
    return fn != nullptr && fn(version) != 0;
}

bool DeviceLibraryBinding::GetCurrProfileNumber(uint8_t* profile) {
    auto fn = Entry<decltype(&::GetCurrProfileNumber)>(kGetCurrProfileNumber);
    return fn != nullptr && fn(profile) != 0;
}

void DeviceLibraryBinding::SetCurrProfileNumber(uint8_t profile) {
    if (auto fn = Entry<decltype(&::SetCurrProfileNumber)>(kSetCurrProfileNumber)) fn(profile);
}

// Returns nothing, so a caller that needs to know whether the entry exists has to ask IsBound.
void DeviceLibraryBinding::WriteMacroIndexData(uint8_t profile, const uint8_t* index, uint32_t length) {
    if (auto fn = Entry<decltype(&::WriteMacroIndexData)>(kWriteMacroIndexData)) fn(profile, index, length);
}

void DeviceLibraryBinding::WriteMacroBlockData(uint8_t profile, const uint8_t* block, uint32_t length) {
    if (auto fn = Entry<decltype(&::WriteMacroBlockData)>(kWriteMacroBlockData)) fn(profile, block, length);
}

WriterTurnStatus DeviceLibraryBinding::BeginWrites(uint32_t waitMs) {
    if (beginWrites_ == nullptr) return WriterTurnStatus::kTaken;
    auto fn = reinterpret_cast<decltype(&::Begin_OX_writes)>(reinterpret_cast<void (*)()>(beginWrites_));
    uint32_t status = 0;
    if (fn(waitMs, &status) != 0) return WriterTurnStatus::kTaken;
    return status == TALVERN_TURN_BUSY ? WriterTurnStatus::kBusy : WriterTurnStatus::kFailed;
}

void DeviceLibraryBinding::EndWrites() {
    if (endWrites_ == nullptr) return;
    reinterpret_cast<decltype(&::End_OX_writes)>(reinterpret_cast<void (*)()>(endWrites_))();
}

}  // namespace corvane
