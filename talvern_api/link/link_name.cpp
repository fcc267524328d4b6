/*
 * Checks the emulator's pipe name, takes it from the environment and builds the two pipe paths
 * from it. The path functions join strings without checking, so a name goes through
 * IsValidPipeName first.
 */
#include "link_name.h"

#include <windows.h>

namespace talvern {
namespace {

constexpr size_t kLongestName = 100;

bool IsNameCharacter(wchar_t c) {
    return (c >= L'a' && c <= L'z') || (c >= L'A' && c <= L'Z') || (c >= L'0' && c <= L'9') || c == L'.' ||
           c == L'_' || c == L'-';
}

}  // namespace

bool IsValidPipeName(std::wstring_view name) {
    if (name.empty() || name.size() > kLongestName) return false;
    for (wchar_t c : name)
        if (!IsNameCharacter(c)) return false;
    return true;
}

std::optional<std::wstring> PipeNameFromEnvironment() {
    // Room for one character over the limit plus the terminator: a 101-character name still fits
    // and is refused by the check, while a longer one makes the call return the size it needs,
    // which is at least the array's.
    wchar_t value[kLongestName + 2] = {};
    const DWORD length =
        GetEnvironmentVariableW(kPipeNameVariable, value, static_cast<DWORD>(std::size(value)));
    if (length == 0) return std::wstring(kDefaultPipeName);
    if (length >= std::size(value) || !IsValidPipeName(value)) return std::nullopt;
    return std::wstring(value);
}

std::wstring DataPipePath(const std::wstring& name) {
    return L"\\\\.\\pipe\\" + name;
}

std::wstring ControlPipePath(const std::wstring& name) {
    return DataPipePath(name) + L".control";
}

}  // namespace talvern
