// The files of a backup, composed in memory before anything is written, so
// that they are written into a new folder, read back and listed in the
// manifest byte for byte. For profile p shown as N = p + 1:
//   profileN.oxp          the profile file (named after itself, as the
//                         program names the profile files it writes)
//   ProfileMacro0N        the profile's stored macro set
//   macrosN\macrosN.amcp  the same macros as a macro library the program
//                         imports, one file per named macro beside it
// Each library has a folder of its own because macro files are named after
// their macros, and the read-back names macros after their device slots in
// every profile alike.
#pragma once

#include <cstdint>
#include <string>
#include <variant>
#include <vector>

#include "model/configuration_data.h"
#include "tools/kbctl/failure.h"

namespace corvane::kbctl {

inline constexpr std::u16string_view kManifestName = u"backup.manifest";

struct BackupFile {
    std::u16string name;  // relative to the backup folder, backslashes between folders
    std::vector<uint8_t> bytes;
};

std::u16string BackupProfileName(int profile);
std::u16string BackupMacroSetName(int profile);
std::u16string BackupLibraryFolderName(int profile);
std::u16string BackupLibraryName(int profile);

// The files of profile p of data, from its profile record and stored macro
// set; a failure when a macro's name cannot be a file name.
std::variant<std::vector<BackupFile>, Failure> BackupFilesOfProfile(const ConfigurationData& data,
                                                                    int profile);

// Whether name (relative, as above) is one of the files or folders a backup
// is made of, so a folder holding nothing else may be replaced by a backup.
bool IsBackupFileName(std::u16string_view name);
bool IsBackupFolderName(std::u16string_view name);
// A name a manifest may list: a backup file other than the manifest, or a
// plain file name inside a library folder; nothing that leads elsewhere.
bool IsListableName(std::u16string_view name);

}  // namespace corvane::kbctl
