/*
 * Reads the macros for a profile from disk, either as one profile macro file or as a library,
 * which is a list file naming macro files in its own folder. Both ways begin with ReadInput, which
 * turns a read problem into a Failure with its exit code. For a library, each listed file is then
 * checked and added to a set under construction. The caller's set is replaced only when everything
 * succeeded.
 */
#include "tools/kbctl/macro_sources.h"

#include <cwctype>
#include <memory>

#include "storage/file_name_rules.h"
#include "storage/list_file.h"
#include "storage/macro_file_contents.h"
#include "storage/macro_list.h"
#include "storage/program_folder.h"
#include "storage/wide_text.h"
#include "tools/kbctl/file_bytes.h"
#include "tools/kbctl/input_checks.h"
#include "tools/kbctl/quoted_path.h"
#include "tools/kbctl/macro_name_memory.h"

namespace corvane::kbctl {
namespace {

// The result is empty exactly when failure has been filled in; on success failure is left alone,
// so callers test the returned bytes.
std::optional<std::vector<uint8_t>> ReadInput(const std::wstring& path, std::optional<Failure>& failure) {
    auto read = ReadWholeFile(path);
    if (auto* problem = std::get_if<FileReadProblem>(&read)) {
        failure = Failure{ExitCodeOf(*problem),
                          QuotedPath(path) + u" " + std::u16string(FileReadProblemText(*problem))};
        return std::nullopt;
    }
    return std::get<std::vector<uint8_t>>(std::move(read));
}

// Adds one macro to names and set, which grow together over the calls for one list. CheckMacroFile
// must run first, because the switch below reports only a full set and an unsavable name and takes
// every other outcome as success.
std::optional<Failure> AddListedMacro(const std::wstring& path, const std::wstring& listPath,
                                      MacroNamesInMemory& names, MacroSet& set) {
    std::optional<Failure> failure;
    const std::optional<std::vector<uint8_t>> bytes = ReadInput(path, failure);
    // The exit code is kept, and the list is named as well, since the user gave only the list's
    // path.
    if (!bytes)
        return Failure{failure->code, failure->message + u" (listed in " + QuotedPath(listPath) + u")"};
    if (auto problem = CheckMacroFile(*bytes))
        return Failure{kExitBadFile, QuotedPath(path) + u": " + *problem};
    switch (AddMacroFromFileBytes(*bytes, names, set)) {
        case MacroFileRead::kSetFull:
            return Failure{kExitBadFile, QuotedPath(listPath) + u" lists more macros than a profile holds"};
        case MacroFileRead::kUnsavableName:
            return Failure{kExitBadFile, QuotedPath(path) + u": the macro's name cannot be a file name"};
        default:
            return std::nullopt;
    }
}

}  // namespace

bool IsMacroLibraryPath(const std::wstring& path) {
    constexpr std::wstring_view kExtension = L".amcp";
    // Without this test the subtraction below would wrap around for paths shorter than the
    // extension.
    if (path.size() < kExtension.size()) return false;
    const std::wstring_view tail = std::wstring_view(path).substr(path.size() - kExtension.size());
    // Only the path is lowered, so kExtension has to stay in lower case: "Set.AMCP" matches.
    for (std::size_t i = 0; i < tail.size(); ++i)
        if (std::towlower(tail[i]) != kExtension[i]) return false;
    return true;
}

std::optional<Failure> ReadMacroLibrary(const std::wstring& listPath, MacroSet& set) {
    std::optional<Failure> failure;
    const std::optional<std::vector<uint8_t>> bytes = ReadInput(listPath, failure);
    if (!bytes) return failure;
    const std::u16string text = ListTextOfBytes(*bytes);
    const std::wstring folder = FolderOfPath(listPath);
    MacroNamesInMemory names;
    auto read = std::make_unique<MacroSet>();
    // List positions count from 1, and an empty one is passed over, so gaps in the list are no
    // error.
    for (int position = 1; position <= kMacroListPositions; ++position) {
        const std::u16string name = ReadMacroListName(text, position);
        if (name.empty()) continue;
        if (!IsSafeFileName(name))
            return Failure{kExitBadFile,
                           QuotedPath(listPath) + u" names '" + name + u"', which is not a plain file name"};
        // The name is appended to the folder as it stands, without a separator, so it must have
        // passed the plain file name test above. The first macro that fails ends the whole read.
        if (auto failure = AddListedMacro(folder + WideOf(name), listPath, names, *read)) return failure;
    }
    // Reached only when every listed macro was added; before that the caller's set is untouched.
    set = *read;
    return std::nullopt;
}

std::optional<Failure> ReadProfileMacroFile(const std::wstring& path, MacroSet& set) {
    std::optional<Failure> failure;
    const std::optional<std::vector<uint8_t>> bytes = ReadInput(path, failure);
    if (!bytes) return failure;
    // Problems in the contents are all reported as kExitBadFile, while a file that cannot be read
    // keeps the code ReadInput chose.
    if (auto problem = TakeProfileMacroFile(*bytes, set))
        return Failure{kExitBadFile, QuotedPath(path) + u": " + *problem};
    return std::nullopt;
}

}  // namespace corvane::kbctl
