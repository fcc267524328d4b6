#include "storage/atomic_file.h"

#include <windows.h>

#include <algorithm>

#include "storage/program_folder.h"
#include "win/scoped_win.h"

namespace corvane {
namespace {

constexpr DWORD kLargestWrite = 1u << 20;

// The folder a temporary file for target goes into: target's own, so that
// the final move stays on one volume and is a rename.
std::wstring FolderForTemporary(const std::wstring& target) {
    const std::wstring folder = FolderOfPath(target);
    return folder.empty() ? std::wstring(L".") : folder;
}

// Creates a new, uniquely named empty file beside target; empty on failure.
std::wstring CreateTemporaryBeside(const std::wstring& target) {
    wchar_t path[MAX_PATH] = {};
    if (GetTempFileNameW(FolderForTemporary(target).c_str(), L"cvn", 0, path) == 0) return std::wstring();
    return path;
}

bool WriteAll(HANDLE file, std::span<const uint8_t> bytes) {
    while (!bytes.empty()) {
        const DWORD chunk = static_cast<DWORD>(std::min<std::size_t>(bytes.size(), kLargestWrite));
        DWORD written = 0;
        if (!WriteFile(file, bytes.data(), chunk, &written, nullptr) || written == 0) return false;
        bytes = bytes.subspan(written);
    }
    return true;
}

}  // namespace

PendingFile::PendingFile(std::wstring target) : target_(std::move(target)) {}

PendingFile::~PendingFile() {
    RemoveTemporary();
}

void PendingFile::RemoveTemporary() {
    if (!temporary_.empty()) DeleteFileW(temporary_.c_str());
    temporary_.clear();
    written_ = false;
}

bool PendingFile::Write(std::span<const uint8_t> bytes) {
    RemoveTemporary();
    temporary_ = CreateTemporaryBeside(target_);
    if (temporary_.empty()) return false;
    win::File file(CreateFileW(temporary_.c_str(), GENERIC_WRITE, 0, nullptr, TRUNCATE_EXISTING,
                               FILE_ATTRIBUTE_NORMAL, nullptr));
    const bool flushed = file && WriteAll(file.get(), bytes) && FlushFileBuffers(file.get());
    const bool closed = file.Close();
    if (!flushed || !closed) {
        RemoveTemporary();
        return false;
    }
    written_ = true;
    return true;
}

bool PendingFile::Commit() {
    if (!written_) return false;
    if (!MoveFileExW(temporary_.c_str(), target_.c_str(),
                     MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
        RemoveTemporary();
        return false;
    }
    temporary_.clear();
    written_ = false;
    return true;
}

bool WriteFileAtomically(const std::wstring& path, std::span<const uint8_t> bytes) {
    PendingFile file(path);
    return file.Write(bytes) && file.Commit();
}

}  // namespace corvane
