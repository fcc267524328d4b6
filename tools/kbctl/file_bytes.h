// Reading a whole input file. Inputs are record images of known size, so
// anything much larger is not read at all.
#pragma once

#include <cstdint>
#include <string>
#include <variant>
#include <vector>

namespace corvane::kbctl {

enum class FileReadProblem {
    kCannotOpen,  // missing, a folder, or not readable
    kTooLarge,    // larger than any file kbctl reads
    kReadFailed,
};

std::variant<std::vector<uint8_t>, FileReadProblem> ReadWholeFile(const std::wstring& path);

std::u16string_view FileReadProblemText(FileReadProblem problem);

}  // namespace corvane::kbctl
