#include "storage/macro_library.h"

#include <windows.h>

#include <algorithm>
#include <cstdint>
#include <vector>

#include "model/byte_io.h"
#include "model/macro_image.h"
#include "storage/atomic_file.h"
#include "storage/file_handle.h"
#include "storage/file_name_rules.h"
#include "storage/list_file.h"
#include "storage/macro_list.h"
#include "storage/profile_files.h"
#include "storage/program_folder.h"
#include "storage/wide_text.h"

namespace corvane {
namespace {

bool Exists(const std::wstring& path) {
    return GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES;
}

// Replaces the list section of the file at path, keeping the rest of the
// file. A file that exists but cannot be read as a list is left alone.
void RewriteList(const std::wstring& path, const MacroListContent& content) {
    std::u16string existing;
    if (Exists(path)) {
        std::optional<std::u16string> text = ReadListFile(path);
        if (!text) return;
        existing = std::move(*text);
    }
    WriteListFile(path, ComposeMacroList(existing, content));
}

std::u16string ReadListOrNothing(const std::wstring& path) {
    return ReadListFile(path).value_or(std::u16string());
}

// The first bytes of the file, up to one macro image; nullopt when it
// cannot be opened or read.
std::optional<std::vector<uint8_t>> ReadMacroFileBytes(const std::wstring& path) {
    FileHandle file(CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                                FILE_ATTRIBUTE_NORMAL, nullptr));
    LARGE_INTEGER size{};
    if (!file || !GetFileSizeEx(file.get(), &size)) return std::nullopt;
    const auto wanted =
        std::min<unsigned long long>(static_cast<unsigned long long>(size.QuadPart), kMacroFileReadLimit);
    std::vector<uint8_t> bytes(static_cast<std::size_t>(wanted));
    DWORD read = 0;
    if (!bytes.empty() &&
        !ReadFile(file.get(), bytes.data(), static_cast<DWORD>(bytes.size()), &read, nullptr))
        return std::nullopt;
    bytes.resize(read);
    return bytes;
}

// The file of a macro in folder; empty for a name that must not become a
// file name.
std::wstring MacroPathIn(const std::wstring& folder, const std::u16string& name) {
    return IsSafeFileName(name) ? folder + WideOf(name) : std::wstring();
}

}  // namespace

MacroLibrary::MacroLibrary(MacroLibraryScope scope) : scope_(std::move(scope)) {}

std::wstring MacroLibrary::OwnListPath() const {
    return scope_.programFolder + L"profile\\Macros";
}

std::wstring MacroLibrary::OwnMacroFolder() const {
    return scope_.programFolder + L"profile\\";
}

std::wstring MacroLibrary::MacroFolderOf(const std::wstring& listPath) const {
    const std::wstring folder = FolderOfPath(listPath);
    return folder.empty() ? OwnMacroFolder() : folder;
}

bool MacroLibrary::SaveMacro(int slot, const std::wstring& exportPath, MacroListContent& own,
                             MacroListContent& exported) {
    const std::u16string name = scope_.names->Text(slot);
    own.names.push_back(name);
    if (!WriteMacroFile(MacroPathIn(OwnMacroFolder(), name), slot)) return false;
    if (exportPath.empty()) return true;
    exported.names.push_back(name);
    return WriteMacroFile(MacroPathIn(MacroFolderOf(exportPath), name), slot);
}

bool MacroLibrary::Save(const std::wstring& exportPath) {
    WriteProfileMacroFiles(scope_.programFolder, scope_.data.storedMacroSets);
    if (scope_.names == nullptr) return false;
    const int count = std::min(scope_.names->Count(), kMacrosPerSet);
    MacroListContent own;
    MacroListContent exported;
    bool complete = true;
    for (int slot = 0; slot < count && complete; ++slot)
        complete = SaveMacro(slot, exportPath, own, exported);
    if (complete) own.selected = exported.selected = scope_.currentMacroIndex + 1;
    RewriteList(OwnListPath(), own);
    if (!exportPath.empty()) RewriteList(exportPath, exported);
    return complete;
}

bool MacroLibrary::Load(const std::wstring& importPath) {
    leftOut_ = 0;
    if (scope_.names == nullptr || scope_.steps == nullptr) return false;
    const int countBefore = scope_.names->Count();
    const std::u16string list = ReadListOrNothing(importPath.empty() ? OwnListPath() : importPath);
    for (int position = 1; position <= kMacroListPositions; ++position) {
        const std::u16string name = ReadMacroListName(list, position);
        if (name.empty()) continue;
        const std::wstring path = MacroPathIn(MacroFolderOf(importPath), name);
        if (!path.empty() && ReadMacroFile(path) == MacroFileRead::kSetFull) ++leftOut_;
    }
    SelectAfterLoad(countBefore);
    return true;
}

// The selection of the own library counts from the first macro loaded. An
// index past the combo's items would name no macro, so it stops at the last.
void MacroLibrary::SelectAfterLoad(int countBefore) {
    const int selected = ReadMacroListSelected(ReadListOrNothing(OwnListPath()));
    const int count = scope_.names->Count();
    const int index = (selected >= 1 ? selected - 1 : 0) + countBefore;
    scope_.currentMacroIndex = std::min(index, std::max(count - 1, 0));
    if (count == 0) return;
    scope_.names->Select(scope_.currentMacroIndex);
    scope_.steps->RemoveAll();
    scope_.steps->Invalidate();
}

MacroFileRead MacroLibrary::ReadMacroFile(const std::wstring& path) {
    // Without the combo there is nowhere to add a macro.
    if (scope_.names == nullptr) return MacroFileRead::kCannotOpen;
    const std::optional<std::vector<uint8_t>> bytes = ReadMacroFileBytes(path);
    if (!bytes) return MacroFileRead::kCannotOpen;
    return AddMacroFromFileBytes(*bytes, *scope_.names, scope_.data.workingMacroSet);
}

bool MacroLibrary::WriteMacroFile(const std::wstring& path, int slot) {
    if (path.empty() || slot < 0 || slot >= kMacrosPerSet) return false;
    std::vector<uint8_t> bytes(kMacroImageSize);
    ByteWriter writer(bytes);
    WriteMacroImage(writer, scope_.data.workingMacroSet[slot]);
    return WriteFileAtomically(path, bytes);
}

}  // namespace corvane
