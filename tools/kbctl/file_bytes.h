// Reading a whole input file. Inputs are record images of known size, so
// anything much larger is not read at all.
#pragma once

#include <cstdint>
#include <string>
#include <variant>
#include <vector>

#include "tools/kbctl/exit_codes.h"
#include "win/whole_file.h"

namespace corvane::kbctl {

// The whole input file, bounded by the largest input kbctl reads.
std::variant<std::vector<uint8_t>, FileReadProblem> ReadWholeFile(const std::wstring& path);

std::u16string_view FileReadProblemText(FileReadProblem problem);

// A file that is there but far too large is refused (4); one that cannot be
// reached at all is missing (3).
ExitCode ExitCodeOf(FileReadProblem problem);

}  // namespace corvane::kbctl
