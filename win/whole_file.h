// Reading a whole file at once, bounded: a file larger than its reader can
// use is refused unread rather than read into memory.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace corvane {

enum class FileReadProblem {
    kPathTooLong,  // past the platform's limit: not tried
    kCannotOpen,   // missing, a folder, or not readable
    kTooLarge,     // more than largest bytes: refused unread
    kReadFailed,
};

std::variant<std::vector<uint8_t>, FileReadProblem> ReadWholeFile(const std::wstring& path,
                                                                  unsigned long long largest);

// The same, for readers to whom every problem is one: nullopt.
std::optional<std::vector<uint8_t>> ReadFileBytes(const std::wstring& path, unsigned long long largest);

}  // namespace corvane
