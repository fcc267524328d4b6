// talvern_api.dll loaded from the program folder and bound by name, as the
// program binds it: a test that compiles against the header but calls
// through the DLL's own exports.
#pragma once

#include <windows.h>

#include <string>

#include "talvern_api.h"

namespace talvern::testing {

struct TalvernLibrary {
    HMODULE module = nullptr;
    decltype(&::Open_OX_device) Open_OX_device = nullptr;
    decltype(&::Close_OX_device) Close_OX_device = nullptr;
    decltype(&::Open_Special_device) Open_Special_device = nullptr;
    decltype(&::Close_Special_Device) Close_Special_Device = nullptr;
    decltype(&::Read_Special_Device) Read_Special_Device = nullptr;
    decltype(&::Begin_Special_read) Begin_Special_read = nullptr;
    decltype(&::Finish_Special_read) Finish_Special_read = nullptr;
    decltype(&::SetCurrGuiState) SetCurrGuiState = nullptr;
    decltype(&::WriteProfileData) WriteProfileData = nullptr;
    decltype(&::ReadProfileData) ReadProfileData = nullptr;
    decltype(&::GetMacroIndexData) GetMacroIndexData = nullptr;
    decltype(&::GetMacroBlockData) GetMacroBlockData = nullptr;
    decltype(&::GetFwVersion) GetFwVersion = nullptr;
    decltype(&::GetCurrProfileNumber) GetCurrProfileNumber = nullptr;
    decltype(&::SetCurrProfileNumber) SetCurrProfileNumber = nullptr;
    decltype(&::WriteMacroIndexData) WriteMacroIndexData = nullptr;
    decltype(&::WriteMacroBlockData) WriteMacroBlockData = nullptr;
    decltype(&::Begin_OX_writes) Begin_OX_writes = nullptr;
    decltype(&::End_OX_writes) End_OX_writes = nullptr;

    // Loads once per process; false when the DLL or an entry point is missing.
    bool Load(const std::wstring& path);
};

// The process's one copy of the library.
TalvernLibrary& Library();

}  // namespace talvern::testing
