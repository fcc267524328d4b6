#include "tools/kbctl/macro_sources.h"

#include <cwctype>
#include <memory>

#include "model/byte_io.h"
#include "model/macro_image.h"
#include "model/macro_sets.h"
#include "model/text_field.h"
#include "storage/atomic_file.h"
#include "storage/file_name_rules.h"
#include "storage/list_file.h"
#include "storage/macro_file_contents.h"
#include "storage/macro_library.h"
#include "storage/macro_list.h"
#include "storage/macro_names.h"
#include "storage/program_folder.h"
#include "storage/wide_text.h"
#include "tools/kbctl/decimal_text.h"
#include "tools/kbctl/file_bytes.h"
#include "tools/kbctl/input_checks.h"
#include "tools/kbctl/quoted_path.h"
#include "tools/kbctl/macro_name_memory.h"

namespace corvane::kbctl {
namespace {

// The program's lists select their first macro when nothing else is known.
constexpr int kFirstMacroSelected = 1;

Failure CannotWrite(const std::wstring& path) {
    return {kExitWriteFailed, QuotedPath(path) + u" cannot be written"};
}

std::optional<std::vector<uint8_t>> ReadInput(const std::wstring& path, std::optional<Failure>& failure) {
    auto read = ReadWholeFile(path);
    if (auto* problem = std::get_if<FileReadProblem>(&read)) {
        failure = Failure{kExitFileMissing,
                          QuotedPath(path) + u" " + std::u16string(FileReadProblemText(*problem))};
        return std::nullopt;
    }
    return std::get<std::vector<uint8_t>>(std::move(read));
}

std::optional<Failure> AddListedMacro(const std::wstring& path, const std::wstring& listPath,
                                      MacroNamesInMemory& names, MacroSet& set) {
    std::optional<Failure> failure;
    const std::optional<std::vector<uint8_t>> bytes = ReadInput(path, failure);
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

std::optional<Failure> WriteMacroLibrary(ConfigurationData& data, int profile, const std::wstring& listPath,
                                         const std::wstring& programFolder) {
    const std::wstring folder = FolderOfPath(listPath);
    if (!CreateFolderPath(folder.substr(0, folder.size() - 1))) return CannotWrite(folder);
    LoadWorkingMacroSet(data, profile);
    MacroNamesInMemory names;
    NoMacroSteps steps;
    int currentMacro = 0;
    RefreshMacroNames(&names, &steps, data.workingMacroSet, currentMacro);
    MacroLibrary library({programFolder, data, currentMacro, &names, &steps});
    MacroListContent list{{}, kFirstMacroSelected};
    for (int slot = 0; slot < kMacrosPerSet; ++slot) {
        const std::u16string name(TextOf(data.workingMacroSet[slot].name));
        if (name.empty()) continue;
        if (!IsSafeFileName(name))
            return Failure{kExitWriteFailed, u"macro '" + name + u"' of profile " +
                                                 ProfileNumberText(profile) +
                                                 u" cannot be a file name; rename it in the program"};
        const std::wstring path = folder + WideOf(name);
        if (!library.WriteMacroFile(path, slot)) return CannotWrite(path);
        list.names.push_back(name);
    }
    if (!WriteListFile(listPath, ComposeMacroList(u"", list))) return CannotWrite(listPath);
    return std::nullopt;
}

bool WriteProfileMacroFile(const std::wstring& path, const MacroSet& set) {
    std::vector<uint8_t> bytes(kMacroSetImageSize);
    ByteWriter writer(bytes);
    WriteMacroSetImage(writer, set);
    return WriteFileAtomically(path, bytes);
}

bool IsMacroLibraryPath(const std::wstring& path) {
    constexpr std::wstring_view kExtension = L".amcp";
    if (path.size() < kExtension.size()) return false;
    const std::wstring_view tail = std::wstring_view(path).substr(path.size() - kExtension.size());
    for (std::size_t i = 0; i < tail.size(); ++i)
        if (std::towlower(tail[i]) != kExtension[i]) return false;
    return true;
}

std::optional<Failure> ReadMacroLibrary(const std::wstring& listPath, MacroSet& set) {
    const std::optional<std::u16string> text = ReadListFile(listPath);
    if (!text) return Failure{kExitFileMissing, QuotedPath(listPath) + u" cannot be opened"};
    const std::wstring folder = FolderOfPath(listPath);
    MacroNamesInMemory names;
    auto read = std::make_unique<MacroSet>();
    for (int position = 1; position <= kMacroListPositions; ++position) {
        const std::u16string name = ReadMacroListName(*text, position);
        if (name.empty()) continue;
        if (!IsSafeFileName(name))
            return Failure{kExitBadFile,
                           QuotedPath(listPath) + u" names '" + name + u"', which is not a plain file name"};
        if (auto failure = AddListedMacro(folder + WideOf(name), listPath, names, *read)) return failure;
    }
    set = *read;
    return std::nullopt;
}

std::optional<Failure> ReadProfileMacroFile(const std::wstring& path, MacroSet& set) {
    std::optional<Failure> failure;
    const std::optional<std::vector<uint8_t>> bytes = ReadInput(path, failure);
    if (!bytes) return failure;
    if (auto problem = TakeProfileMacroFile(*bytes, set))
        return Failure{kExitBadFile, QuotedPath(path) + u": " + *problem};
    return std::nullopt;
}

}  // namespace corvane::kbctl
