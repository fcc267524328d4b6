#include "tools/kbctl/file_bytes.h"

#include <windows.h>

#include "win/path_limit.h"
#include "win/scoped_win.h"

namespace corvane::kbctl {
namespace {

// Larger than a profile file (83372 bytes) and a list file of any use.
constexpr LONGLONG kLargestInput = 1 << 20;

}  // namespace

std::variant<std::vector<uint8_t>, FileReadProblem> ReadWholeFile(const std::wstring& path) {
    if (!PathFits(path)) return FileReadProblem::kPathTooLong;
    win::File file(CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                               FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file) return FileReadProblem::kCannotOpen;
    LARGE_INTEGER size{};
    if (!GetFileSizeEx(file.get(), &size)) return FileReadProblem::kReadFailed;
    if (size.QuadPart > kLargestInput) return FileReadProblem::kTooLarge;
    std::vector<uint8_t> bytes(static_cast<std::size_t>(size.QuadPart));
    DWORD read = 0;
    if (!bytes.empty() &&
        (!ReadFile(file.get(), bytes.data(), static_cast<DWORD>(bytes.size()), &read, nullptr) ||
         read != bytes.size()))
        return FileReadProblem::kReadFailed;
    return bytes;
}

std::u16string_view FileReadProblemText(FileReadProblem problem) {
    switch (problem) {
        case FileReadProblem::kPathTooLong:
            return u"is longer than the 259 characters a path may have";
        case FileReadProblem::kCannotOpen:
            return u"cannot be opened";
        case FileReadProblem::kTooLarge:
            return u"is far too large";
        case FileReadProblem::kReadFailed:
            return u"cannot be read";
    }
    return u"cannot be read";
}

ExitCode ExitCodeOf(FileReadProblem problem) {
    return problem == FileReadProblem::kTooLarge ? kExitBadFile : kExitFileMissing;
}

}  // namespace corvane::kbctl
