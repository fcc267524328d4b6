#include "talvern_library.h"

#include <string>

#include "emulator_process.h"

namespace talvern::testing {
namespace {

template <typename Function>
bool Bind(HMODULE module, const char* name, Function& function) {
    // GetProcAddress gives null for a missing name, and the && chain in Load then stops at that
    // entry.
    function = reinterpret_cast<Function>(reinterpret_cast<void*>(GetProcAddress(module, name)));
    return function != nullptr;
}

}  // namespace

bool TalvernLibrary::Load(const std::wstring& path) {
    if (module) return true;
    module = LoadLibraryW(path.c_str());
    if (!module) return false;
    return Bind(module, "Open_OX_device", Open_OX_device) &&
           Bind(module, "Close_OX_device", Close_OX_device) &&
           Bind(module, "Open_Special_device", Open_Special_device) &&
           Bind(module, "Close_Special_Device", Close_Special_Device) &&
           Bind(module, "Read_Special_Device", Read_Special_Device) &&
           Bind(module, "Begin_Special_read", Begin_Special_read) &&
           Bind(module, "Finish_Special_read", Finish_Special_read) &&
           Bind(module, "SetCurrGuiState", SetCurrGuiState) &&
           Bind(module, "WriteProfileData", WriteProfileData) &&
           Bind(module, "ReadProfileData", ReadProfileData) &&
           Bind(module, "GetMacroIndexData", GetMacroIndexData) &&
           Bind(module, "GetMacroBlockData", GetMacroBlockData) &&
           Bind(module, "GetFwVersion", GetFwVersion) &&
           Bind(module, "GetCurrProfileNumber", GetCurrProfileNumber) &&
           Bind(module, "SetCurrProfileNumber", SetCurrProfileNumber) &&
           Bind(module, "WriteMacroIndexData", WriteMacroIndexData) &&
           Bind(module, "WriteMacroBlockData", WriteMacroBlockData) &&
           Bind(module, "Begin_OX_writes", Begin_OX_writes) && Bind(module, "End_OX_writes", End_OX_writes);
}

TalvernLibrary& Library() {
    static TalvernLibrary library;
    library.Load(DistFolder() + L"\\talvern_api.dll");
    return library;
}

}  // namespace talvern::testing
