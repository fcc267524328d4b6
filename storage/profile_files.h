// Profile files: a profile record written to disk byte for byte ("*.oxp",
// 83372 bytes), the automatic profile file kept for each profile applied
// to the keyboard, and the four profile macro files holding the stored
// macro sets of the keyboard's profiles. The program only writes them.
#pragma once

#include <string>

#include "model/macro_record.h"
#include "model/profile_record.h"

namespace corvane {

// programFolder + "profile\profileN.oxp", N = profile + 1.
std::wstring AutomaticProfilePath(const std::wstring& programFolder, int profile);

// programFolder + "profile\ProfileMacroNN", NN = "%2.2d" of number 1..4.
std::wstring ProfileMacroPath(const std::wstring& programFolder, int number);

// The name a record gets when written to path: the part after the last
// backslash (the whole path without one), cut to 259 units.
std::u16string ProfileNameOfPath(const std::wstring& path);

// Writes record to path (replacing the file) with its profile name set from
// the path. The name is kept in the record once the file is written; false,
// and the record unchanged, when the file cannot be written.
bool WriteProfileFile(const std::wstring& path, ProfileRecord& record);

// Writes stored macro set n - 1 to profile macro file n for n = 1..4,
// empty sets included; a file that cannot be written is skipped.
void WriteProfileMacroFiles(const std::wstring& programFolder, const StoredMacroSets& sets);

// Writes set to profile macro file number (1..4); false when it cannot be written.
[[nodiscard]] bool WriteProfileMacroFile(const std::wstring& programFolder, int number, const MacroSet& set);

}  // namespace corvane
