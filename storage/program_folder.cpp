#include "storage/program_folder.h"

#include <windows.h>

namespace corvane {
namespace {

// A folder with no other attribute: nothing to create.
bool IsPlainFolder(const std::wstring& path) {
    return GetFileAttributesW(path.c_str()) == FILE_ATTRIBUTE_DIRECTORY;
}

bool IsFolder(const std::wstring& path) {
    const DWORD attributes = GetFileAttributesW(path.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
}

// The program may live in a folder of any length: the buffer grows until the
// name fits (the platform cuts it to the buffer and says so by filling it).
std::wstring ExecutablePath() {
    constexpr std::size_t kLongestModulePath = 32768;
    std::wstring path(MAX_PATH, L'\0');
    for (;;) {
        const DWORD length = GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
        if (length == 0) return std::wstring();
        if (length < path.size()) {
            path.resize(length);
            return path;
        }
        if (path.size() >= kLongestModulePath) return std::wstring();
        path.resize(path.size() * 2);
    }
}

}  // namespace

std::wstring FolderOfPath(const std::wstring& path) {
    const size_t slash = path.rfind(L'\\');
    return slash == std::wstring::npos ? std::wstring() : path.substr(0, slash + 1);
}

std::wstring ExecutableFolder() {
    return FolderOfPath(ExecutablePath());
}

std::wstring ExecutableBaseName() {
    const std::wstring path = ExecutablePath();
    const size_t slash = path.rfind(L'\\');
    std::wstring name = slash == std::wstring::npos ? path : path.substr(slash + 1);
    const size_t dot = name.rfind(L'.');
    if (dot != std::wstring::npos) name.resize(dot);
    return name;
}

bool CreateFolderPath(std::wstring path) {
    if (IsPlainFolder(path)) return true;
    // The growing prefixes at every backslash; the first one is the drive.
    bool first = true;
    for (size_t end = path.find(L'\\');; end = path.find(L'\\', end + 1)) {
        const std::wstring prefix = path.substr(0, end);
        if (!first && !prefix.empty() && CreateDirectoryW(prefix.c_str(), nullptr)) {
            SetFileAttributesW(prefix.c_str(), FILE_ATTRIBUTE_NORMAL);
        }
        first = false;
        if (end == std::wstring::npos) break;
    }
    return IsFolder(path);
}

}  // namespace corvane
