#include "win/atomic_file.h"

#include <windows.h>

#include <algorithm>
#include <cwchar>

#include "win/path_limit.h"
#include "win/scoped_win.h"

namespace corvane {
namespace {

constexpr DWORD kLargestWrite = 1u << 20;
constexpr unsigned kTemporaryNames = 0x10000;

// The folder a temporary file for target goes into: target's own, so that
// the final move stays on one volume and is a rename.
std::wstring FolderForTemporary(const std::wstring& target) {
    const std::size_t slash = target.rfind(L'\\');
    return slash == std::wstring::npos ? std::wstring(L".\\") : target.substr(0, slash + 1);
}

std::wstring TemporaryName(const std::wstring& folder, unsigned number) {
    wchar_t name[16];
    swprintf(name, 16, L"cvn%04X.tmp", number & 0xFFFF);
    return folder + name;
}

// Creates a new, uniquely named file beside target, opened for writing.
// The name is built here rather than by the platform, whose function for it
// writes past its fixed buffer for long folders; a path that would not fit
// is not tried at all.
win::File CreateTemporaryBeside(const std::wstring& target, std::wstring& path) {
    if (!PathFitsWithTemporary(target)) return win::File();
    const std::wstring folder = FolderForTemporary(target);
    const unsigned start = GetTickCount() ^ GetCurrentProcessId();
    for (unsigned i = 0; i < kTemporaryNames; ++i) {
        path = TemporaryName(folder, start + i);
        win::File file(
            CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr));
        if (file) return file;
        if (GetLastError() != ERROR_FILE_EXISTS && GetLastError() != ERROR_ALREADY_EXISTS) break;
    }
    path.clear();
    return win::File();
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
    win::File file = CreateTemporaryBeside(target_, temporary_);
    if (!file) return false;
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
