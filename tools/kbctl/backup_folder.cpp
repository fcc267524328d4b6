/*
 * Turns a backup folder and a file's relative name into one full path, taking the names from
 * backup_contents.h so that reading and writing agree on them.
 */
#include "tools/kbctl/backup_folder.h"

#include "storage/wide_text.h"
#include "tools/kbctl/backup_contents.h"

namespace corvane::kbctl {

std::wstring FolderWithBackslash(std::wstring folder) {
    // An empty folder stays empty, so the name alone remains, and a trailing forward slash counts
    // as a separator.
    if (!folder.empty() && folder.back() != L'\\' && folder.back() != L'/') folder += L'\\';
    return folder;
}

std::wstring BackupFilePath(const std::wstring& folder, std::u16string_view name) {
    return FolderWithBackslash(folder) + WideOf(name);
}

std::wstring BackupProfilePath(const std::wstring& folder, int profile) {
    return BackupFilePath(folder, BackupProfileName(profile));
}

std::wstring BackupMacroSetPath(const std::wstring& folder, int profile) {
    return BackupFilePath(folder, BackupMacroSetName(profile));
}

std::wstring BackupManifestPath(const std::wstring& folder) {
    return BackupFilePath(folder, kManifestName);
}

}  // namespace corvane::kbctl
