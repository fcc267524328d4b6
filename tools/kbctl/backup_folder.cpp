#include "tools/kbctl/backup_folder.h"

namespace corvane::kbctl {
namespace {

std::wstring NumberOf(int profile) {
    return std::to_wstring(profile + 1);
}

}  // namespace

std::wstring FolderWithBackslash(std::wstring folder) {
    if (!folder.empty() && folder.back() != L'\\' && folder.back() != L'/') folder += L'\\';
    return folder;
}

std::wstring BackupProfilePath(const std::wstring& folder, int profile) {
    return FolderWithBackslash(folder) + L"profile" + NumberOf(profile) + L".oxp";
}

std::wstring BackupMacroSetPath(const std::wstring& folder, int profile) {
    return FolderWithBackslash(folder) + L"ProfileMacro0" + NumberOf(profile);
}

std::wstring BackupLibraryFolder(const std::wstring& folder, int profile) {
    return FolderWithBackslash(folder) + L"macros" + NumberOf(profile) + L"\\";
}

std::wstring BackupLibraryPath(const std::wstring& folder, int profile) {
    return BackupLibraryFolder(folder, profile) + L"macros" + NumberOf(profile) + L".amcp";
}

}  // namespace corvane::kbctl
