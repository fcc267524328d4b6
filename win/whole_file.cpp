#include "win/whole_file.h"

#include <windows.h>

#include "win/path_limit.h"
#include "win/scoped_win.h"

namespace corvane {

std::variant<std::vector<uint8_t>, FileReadProblem> ReadWholeFile(const std::wstring& path,
                                                                  unsigned long long largest) {
    if (!PathFits(path)) return FileReadProblem::kPathTooLong;
    win::File file(CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                               FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file) return FileReadProblem::kCannotOpen;
    LARGE_INTEGER size{};
    if (!GetFileSizeEx(file.get(), &size)) return FileReadProblem::kReadFailed;
    if (static_cast<unsigned long long>(size.QuadPart) > largest) return FileReadProblem::kTooLarge;
    std::vector<uint8_t> bytes(static_cast<std::size_t>(size.QuadPart));
    DWORD read = 0;
    if (!bytes.empty() &&
        (!ReadFile(file.get(), bytes.data(), static_cast<DWORD>(bytes.size()), &read, nullptr) ||
         read != bytes.size()))
        return FileReadProblem::kReadFailed;
    return bytes;
}

std::optional<std::vector<uint8_t>> ReadFileBytes(const std::wstring& path, unsigned long long largest) {
    auto read = ReadWholeFile(path, largest);
    if (auto* bytes = std::get_if<std::vector<uint8_t>>(&read)) return std::move(*bytes);
    return std::nullopt;
}

}  // namespace corvane
