// The files of a backup folder, for profile p (0..3) shown as N = p + 1:
//   profileN.oxp          the profile file
//   ProfileMacro0N        the profile's stored macro set
//   macrosN\macrosN.amcp  the same macros as a macro library the program
//                         imports, one file per macro beside it
// Each library has a folder of its own because macro files are named after
// their macros, and the read-back names macros after their device slots in
// every profile alike.
#pragma once

#include <string>

namespace corvane::kbctl {

// folder with a trailing backslash added when it has none.
std::wstring FolderWithBackslash(std::wstring folder);

std::wstring BackupProfilePath(const std::wstring& folder, int profile);
std::wstring BackupMacroSetPath(const std::wstring& folder, int profile);
std::wstring BackupLibraryFolder(const std::wstring& folder, int profile);
std::wstring BackupLibraryPath(const std::wstring& folder, int profile);

}  // namespace corvane::kbctl
