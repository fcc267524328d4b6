/*
 * Reads input files under a fixed size limit and turns a reading problem into the words and the
 * exit code a command reports.
 */
#include "tools/kbctl/file_bytes.h"

namespace corvane::kbctl {
namespace {

// Larger than a profile file (83372 bytes) and a list file of any use.
constexpr unsigned long long kLargestInput = 1 << 20;

}  // namespace

std::variant<std::vector<uint8_t>, FileReadProblem> ReadWholeFile(const std::wstring& path) {
    // The qualified name picks the two-argument reader of the outer namespace; this function only
    // adds the limit.
    return corvane::ReadWholeFile(path, kLargestInput);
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
    // Reached only by a value outside the enumerators above.
    return u"cannot be read";
}

ExitCode ExitCodeOf(FileReadProblem problem) {
    return problem == FileReadProblem::kTooLarge ? kExitBadFile : kExitFileMissing;
}

}  // namespace corvane::kbctl
