// Names of the emulator link. The library and the emulator take the pipe
// name from the environment variable TALVERN_EMULATOR_PIPE (the emulator
// also from --pipe), so tests and scripts run emulators side by side; the
// default is "TalvernKeyboardEmulator". The data pipe is \\.\pipe\NAME, the
// control pipe \\.\pipe\NAME.control.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace talvern {

inline constexpr wchar_t kPipeNameVariable[] = L"TALVERN_EMULATOR_PIPE";
inline constexpr wchar_t kDefaultPipeName[] = L"TalvernKeyboardEmulator";

// Letters, digits, '.', '_' and '-', 1 to 100 characters: a name that stays
// a plain name under \\.\pipe\ and can carry no path of its own.
bool IsValidPipeName(std::wstring_view name);
// The variable's value, the default when it is unset, nullopt when it is not a valid name.
std::optional<std::wstring> PipeNameFromEnvironment();
std::wstring DataPipePath(const std::wstring& name);
std::wstring ControlPipePath(const std::wstring& name);

}  // namespace talvern
