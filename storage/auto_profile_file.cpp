#include "storage/auto_profile_file.h"

#include <windows.h>

#include "win/atomic_file.h"
#include "storage/list_file.h"
#include "storage/list_text_encoding.h"
#include "win/whole_file.h"

namespace corvane {
namespace {

constexpr int kMostAsideNames = 100;
// The running program and kbctl each read the file for a moment after it
// changes; the replacing move fails while they do.
constexpr int kWriteAttempts = 20;
constexpr DWORD kWriteRetryMs = 25;

bool Exists(const std::wstring& path) {
    return GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES;
}

}  // namespace

std::wstring AutoProfileFilePath(const std::wstring& programFolder) {
    return programFolder + L"profile\\AutoProfiles";
}

AutoProfileFileRead ReadAutoProfileFile(const std::wstring& path) {
    AutoProfileFileRead read;
    if (!Exists(path)) return read;
    // One byte more than the largest file tells a file that is too large.
    const std::optional<std::vector<uint8_t>> bytes = ReadFileBytes(path, kLargestAutoProfileFile + 1);
    if (!bytes) {
        read.state = AutoProfileFileState::kUnreadable;
        return read;
    }
    read.detail = ReadAutoProfileListBytes(*bytes);
    if (!read.detail.rules) {
        read.state = AutoProfileFileState::kDamaged;
        return read;
    }
    read.state = AutoProfileFileState::kRead;
    read.rules = *read.detail.rules;
    return read;
}

std::wstring KeepFileAside(const std::wstring& path) {
    for (int n = 1; n <= kMostAsideNames; ++n) {
        const std::wstring aside = path + L".unreadable" + (n == 1 ? L"" : L"-" + std::to_wstring(n));
        if (Exists(aside)) continue;
        return MoveFileExW(path.c_str(), aside.c_str(), MOVEFILE_WRITE_THROUGH) ? aside : std::wstring();
    }
    return std::wstring();
}

bool WriteAutoProfileFile(const std::wstring& path, const AutoProfileRules& rules) {
    const std::vector<uint8_t> bytes = EncodeUtf16LeWithMark(ComposeAutoProfileList(rules));
    for (int attempt = 1; attempt <= kWriteAttempts; ++attempt) {
        if (WriteFileAtomically(path, bytes)) return true;
        if (attempt < kWriteAttempts) Sleep(kWriteRetryMs);
    }
    return false;
}

}  // namespace corvane
