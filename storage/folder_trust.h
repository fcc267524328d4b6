// Whether the program's files can be changed only by administrators.
//
// The program runs with administrator rights and starts the programs its
// files name. Files that a user without those rights can change (a folder
// unpacked into a user's own folders, or one whose access list lets others
// write) are no safe source of what to start: any program of that user
// could plant a path there that the program would then start.
#pragma once

#include <windows.h>

#include <string>

namespace corvane {

// true when a security descriptor's owner is the administrators, the system
// or the installer service and its access list lets no one else write,
// delete, change the access list or take ownership; inheritable entries
// count too (they give their rights to what is created inside), except
// those of the creator owner, which the creator's rights replace. false
// without an owner or without an access list (everyone may write).
[[nodiscard]] bool DescriptorLetsOnlyAdministratorsChange(PSECURITY_DESCRIPTOR descriptor);

// The same for a file or folder on disk: true when the file or folder is owned by the administrators, the
// system or the installer service and its access list lets no one else write to it, delete it, change its
// access list or take it; inheritable entries count too (they give their rights to what is created inside),
// except those of the creator owner, which the creator's rights replace. false when the access list cannot be
// read, or there is none (everyone may write).
[[nodiscard]] bool OnlyAdministratorsCanChange(const std::wstring& path);

// The program folder and, where they exist, its "profile" and "macro_files"
// folders and "config.ini": the files that name what the program starts.
[[nodiscard]] bool ProgramFilesOnlyAdministratorsCanChange(const std::wstring& programFolder);

}  // namespace corvane
