// Macros on disk for kbctl: reading the macros a profile file is applied
// with, from a profile macro file or a macro library.
// Reading is strict where the program's import skips silently: a listed
// macro file that is missing or is not one whole macro record refuses the
// whole library, so a profile is never applied with macros missing.
#pragma once

#include <optional>
#include <string>

#include "model/configuration_data.h"
#include "tools/kbctl/failure.h"

namespace corvane::kbctl {

// A library (".amcp", any case) or else a profile macro file.
bool IsMacroLibraryPath(const std::wstring& path);

std::optional<Failure> ReadMacroLibrary(const std::wstring& listPath, MacroSet& set);
std::optional<Failure> ReadProfileMacroFile(const std::wstring& path, MacroSet& set);

}  // namespace corvane::kbctl
