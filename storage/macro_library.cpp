#include "storage/macro_library.h"

#include <windows.h>

#include <algorithm>
#include <cstdint>
#include <vector>

#include "bytes/byte_io.h"
#include "model/macro_image.h"
#include "win/atomic_file.h"
#include "storage/file_name_rules.h"
#include "storage/list_file.h"
#include "storage/macro_list.h"
#include "storage/profile_files.h"
#include "storage/program_folder.h"
#include "storage/wide_text.h"
#include "win/scoped_win.h"

namespace corvane {
namespace {

bool Exists(const std::wstring& path) {
    return GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES;
}

// Replaces the list section of the file at path, keeping the rest of the
// file. A file that exists but cannot be read as a list is left alone, and
// that is a list not written: false, as when the file cannot be written.
bool RewriteList(const std::wstring& path, const MacroListContent& content) {
    std::u16string existing;
    if (Exists(path)) {
        std::optional<std::u16string> text = ReadListFile(path);
        if (!text) return false;
        existing = std::move(*text);
    }
    return WriteListFile(path, ComposeMacroList(existing, content));
}

std::u16string ReadListOrNothing(const std::wstring& path) {
    return ReadListFile(path).value_or(std::u16string());
}

// The first bytes of the file, up to one macro image; nullopt when it
// cannot be opened or read.
std::optional<std::vector<uint8_t>> ReadMacroFileBytes(const std::wstring& path) {
    win::File file(CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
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

// File names compare as the file system compares them, without regard to case.
bool SameFileName(std::wstring_view a, std::wstring_view b) {
    return CompareStringOrdinal(a.data(), static_cast<int>(a.size()), b.data(), static_cast<int>(b.size()),
                                TRUE) == CSTR_EQUAL;
}

// The files the program keeps in its profile folder, and the list file
// itself: a macro file of one of these names would overwrite them.
bool NamesAProgramFile(const std::wstring& name, const std::wstring& listPath) {
    static const wchar_t* const kProgramFiles[] = {
        L"Macros",         L"AllProfile",   L"ProfileMacro01", L"ProfileMacro02", L"ProfileMacro03",
        L"ProfileMacro04", L"profile1.oxp", L"profile2.oxp",   L"profile3.oxp",   L"profile4.oxp"};
    for (const wchar_t* file : kProgramFiles)
        if (SameFileName(name, file)) return true;
    const std::size_t slash = listPath.rfind(L'\\');
    return SameFileName(name, slash == std::wstring::npos ? listPath : listPath.substr(slash + 1));
}

// The file of a macro named in the list at listPath, in folder; empty for
// a name that must not become a file name there.
std::wstring MacroPathIn(const std::wstring& folder, const std::u16string& name,
                         const std::wstring& listPath) {
    if (!IsSafeFileName(name) || NamesAProgramFile(WideOf(name), listPath)) return std::wstring();
    return folder + WideOf(name);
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
    if (!WriteMacroFile(MacroPathIn(OwnMacroFolder(), name, OwnListPath()), slot)) return false;
    if (exportPath.empty()) return true;
    exported.names.push_back(name);
    return WriteMacroFile(MacroPathIn(MacroFolderOf(exportPath), name, exportPath), slot);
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
    const bool ownListed = RewriteList(OwnListPath(), own);
    const bool exportListed = exportPath.empty() || RewriteList(exportPath, exported);
    return complete && ownListed && exportListed;
}

bool MacroLibrary::Load(const std::wstring& importPath) {
    leftOut_ = 0;
    if (scope_.names == nullptr || scope_.steps == nullptr) return false;
    const int countBefore = scope_.names->Count();
    const std::u16string list = ReadListOrNothing(importPath.empty() ? OwnListPath() : importPath);
    for (int position = 1; position <= kMacroListPositions; ++position) {
        const std::u16string name = ReadMacroListName(list, position);
        if (name.empty()) continue;
        const std::wstring path =
            MacroPathIn(MacroFolderOf(importPath), name, importPath.empty() ? OwnListPath() : importPath);
        if (!path.empty() && ReadMacroFile(path) == MacroFileRead::kSetFull) ++leftOut_;
    }
    // A list of more than a set (written by hand or by another program)
    // names macros no set could take: they are left out too.
    for (int position = kMacroListPositions + 1; position <= kMacroListKeyLimit; ++position) {
        if (!ReadMacroListName(list, position).empty()) ++leftOut_;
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

void MacroLibrary::DeleteMacroFile(const std::u16string& name) {
    const std::wstring path = MacroPathIn(OwnMacroFolder(), name, OwnListPath());
    if (!path.empty()) DeleteFileW(path.c_str());
}

}  // namespace corvane
