// Putting a backup folder in place whole. Its files go into a new folder
// beside the target (TARGET.kbctl-new), each is read back, the manifest is
// written last and read back too, and only then does the new folder take
// the target's place: the old folder is moved aside (TARGET.kbctl-old), the
// new one is renamed to the target, the old one removed. An interrupted
// backup leaves the old folder as it was; what it left beside it is cleared
// by the next backup, and restore refuses it, as it has no manifest.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "tools/kbctl/backup_contents.h"
#include "tools/kbctl/backup_manifest.h"
#include "tools/kbctl/failure.h"

namespace corvane::kbctl {

// The target as a folder path without trailing backslashes.
std::wstring BackupTarget(const std::wstring& folder);

// Before anything is read from the keyboard: the target is a folder of its
// own (not a drive), every path of a backup there fits the platform, and an
// existing target is a folder that holds nothing but an earlier backup.
std::optional<Failure> CheckBackupTarget(const std::wstring& target);

// Writes files and then the manifest (header with every file's entry) as
// described above.
std::optional<Failure> WriteBackupFolder(const std::wstring& target, const std::vector<BackupFile>& files,
                                         BackupManifest header);

}  // namespace corvane::kbctl
