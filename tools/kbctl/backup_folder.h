// The files of a backup folder that restore reads, as full paths (the
// names are those of backup_contents.h).
#pragma once

#include <string>

namespace corvane::kbctl {

// folder with a trailing backslash added when it has none.
std::wstring FolderWithBackslash(std::wstring folder);

std::wstring BackupProfilePath(const std::wstring& folder, int profile);
std::wstring BackupMacroSetPath(const std::wstring& folder, int profile);
std::wstring BackupManifestPath(const std::wstring& folder);
// A file the manifest names (relative, backslashes between folders).
std::wstring BackupFilePath(const std::wstring& folder, std::u16string_view name);

}  // namespace corvane::kbctl
