/*
 * Writes a backup so that an earlier one is given up only once the new one is complete. The files
 * go into a staging folder beside the target, each read back after writing and the manifest last;
 * two renames then swap the folders, with the old one waiting aside in between. An interrupted run
 * leaves staging or aside folders, which ClearLeftovers sorts out at the next run. Folders are
 * deleted through RemoveBackup, which first looks at what they hold.
 */
#include "tools/kbctl/backup_writer.h"

#include <windows.h>

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "win/atomic_file.h"
#include "win/path_limit.h"
#include "storage/program_folder.h"
#include "storage/wide_text.h"
#include "tools/kbctl/decimal_text.h"
#include "tools/kbctl/file_bytes.h"
#include "tools/kbctl/quoted_path.h"

namespace corvane::kbctl {
namespace {

namespace fs = std::filesystem;

// The macro files of a backup made from the keyboard are named after their
// device slots, macro01 ... macro10.
constexpr std::u16string_view kLongestMacroName = u"macro10";

std::wstring StagingOf(const std::wstring& target) {
    return target + L".kbctl-new";
}

std::wstring AsideOf(const std::wstring& target) {
    return target + L".kbctl-old";
}

std::wstring PathIn(const std::wstring& folder, std::u16string_view name) {
    return folder + L"\\" + WideOf(name);
}

Failure CannotWrite(const std::wstring& path) {
    return {kExitWriteFailed, QuotedPath(path) + u" cannot be written"};
}

// The error code keeps the call from throwing; a path that cannot be examined counts as no folder.
bool IsFolder(const std::wstring& path) {
    std::error_code error;
    return fs::is_directory(fs::path(path), error);
}

bool Exists(const std::wstring& path) {
    std::error_code error;
    return fs::exists(fs::path(path), error);
}

// A folder of the backup's own files only: its manifest, profile files,
// macro sets, and library folders holding nothing but files.
bool HoldsOnlyABackup(const std::wstring& folder) {
    std::error_code error;
    for (fs::directory_iterator it(fs::path(folder), error), end; !error && it != end; it.increment(error)) {
        const std::u16string name = Utf16Of(it->path().filename().wstring());
        if (it->is_directory(error)) {
            // Files in a library folder may have any name, since they are named after macros, but
            // a folder inside one is refused.
            if (!IsBackupFolderName(name)) return false;
            for (fs::directory_iterator inner(it->path(), error); !error && inner != end;
                 inner.increment(error))
                if (!inner->is_regular_file(error)) return false;
        } else if (!IsBackupFileName(name)) {
            return false;
        }
    }
    // An empty folder passes, as it holds nothing foreign, and may therefore be replaced.
    return !error;
}

// Removes a folder that holds only a backup; false for any other folder.
bool RemoveBackup(const std::wstring& folder) {
    if (!HoldsOnlyABackup(folder)) return false;
    std::error_code error;
    fs::remove_all(fs::path(folder), error);
    return !error;
}

// Measures the staging paths, which are ten characters longer than the final ones. For the target
// D:\b, profile1.oxp needs 14 + 1 + 12 = 27 characters. The temporary file of an atomic write lies
// in the same folder and may have the longer name, so it is measured too.
std::size_t LongestPathOf(const std::wstring& staging, const std::vector<std::u16string>& names) {
    std::size_t longest = 0;
    for (const std::u16string& name : names) {
        const std::wstring path = PathIn(staging, name);
        longest = std::max({longest, path.size(), FolderOfPath(path).size() + kTemporaryNameLength});
    }
    return longest;
}

std::optional<Failure> CheckPathsFit(const std::wstring& target, const std::vector<std::u16string>& names) {
    const std::wstring staging = StagingOf(target);
    const std::size_t longest = LongestPathOf(staging, names);
    // Windows takes shorter paths for folders than for files, hence the separate test. Library
    // folder names differ only in their digit, so the one of profile 3 stands for all four.
    const bool fits =
        FolderPathFits(staging + L"\\" + WideOf(BackupLibraryFolderName(3))) && longest <= kLongestPath;
    if (fits) return std::nullopt;
    return Failure{kExitWriteFailed, QuotedPath(target) + u" is too long: a backup there needs paths of " +
                                         DecimalText(static_cast<long long>(longest)) +
                                         u" characters, and the platform takes " +
                                         DecimalText(static_cast<long long>(kLongestPath))};
}

// The names of every file a backup from the keyboard has at most.
std::vector<std::u16string> NamesOfAnyBackup() {
    std::vector<std::u16string> names{std::u16string(kManifestName)};
    for (int profile = 0; profile < 4; ++profile) {
        names.push_back(BackupProfileName(profile));
        names.push_back(BackupMacroSetName(profile));
        names.push_back(BackupLibraryName(profile));
        names.push_back(BackupLibraryFolderName(profile) + u"\\" + std::u16string(kLongestMacroName));
    }
    return names;
}

// What an earlier, interrupted backup left beside the target. When it was
// cut between its two renames the old folder waits aside: it goes back.
std::optional<Failure> ClearLeftovers(const std::wstring& target) {
    const std::wstring aside = AsideOf(target);
    std::error_code error;
    // Must come before the loop, which deletes the aside folder: with the target missing, that
    // folder is the earlier backup itself.
    if (!Exists(target) && IsFolder(aside) && HoldsOnlyABackup(aside))
        fs::rename(fs::path(aside), fs::path(target), error);
    for (const std::wstring& leftover : {aside, StagingOf(target)}) {
        if (Exists(leftover) && !RemoveBackup(leftover))
            return Failure{
                kExitWriteFailed,
                QuotedPath(leftover) + u" is in the way and is not a backup kbctl left; move it away"};
    }
    return std::nullopt;
}

bool WriteAndReadBack(const std::wstring& folder, const BackupFile& file) {
    const std::wstring path = PathIn(folder, file.name);
    // FolderOfPath ends with a backslash, which is cut off here. This step makes the library
    // folders, such as macros1 for macros1\macros1.amcp.
    if (!CreateFolderPath(FolderOfPath(path).substr(0, FolderOfPath(path).size() - 1))) return false;
    if (!WriteFileAtomically(path, file.bytes)) return false;
    const auto back = ReadWholeFile(path);
    // Null when the file could not be read back, which counts as a failed write.
    const auto* bytes = std::get_if<std::vector<uint8_t>>(&back);
    return bytes && *bytes == file.bytes;
}

std::optional<Failure> WriteAll(const std::wstring& staging, const std::vector<BackupFile>& files,
                                BackupManifest header) {
    // Fails when the folder exists, so staging starts out empty; ClearLeftovers has to run before.
    if (!CreateDirectoryW(staging.c_str(), nullptr)) return CannotWrite(staging);
    for (const BackupFile& file : files) {
        if (!WriteAndReadBack(staging, file)) return CannotWrite(PathIn(staging, file.name));
        header.files.push_back(EntryOf(file.name, file.bytes));
    }
    // Composed after the loop, when header lists every file with its size and CRC-32. The manifest
    // does not list itself.
    const BackupFile manifest{std::u16string(kManifestName), ComposeManifest(header)};
    if (!WriteAndReadBack(staging, manifest)) return CannotWrite(PathIn(staging, manifest.name));
    return std::nullopt;
}

// The new folder takes the target's place; the old one, if any, is moved
// aside first and put back when the new one cannot follow.
std::optional<Failure> PutInPlace(const std::wstring& staging, const std::wstring& target) {
    const std::wstring aside = AsideOf(target);
    // Noted before the renames, which change whether the target exists.
    const bool replacing = Exists(target);
    std::error_code error;
    if (replacing) {
        fs::rename(fs::path(target), fs::path(aside), error);
        if (error)
            return Failure{kExitWriteFailed,
                           QuotedPath(target) + u" cannot be replaced; is a file in it open elsewhere?"};
    }
    fs::rename(fs::path(staging), fs::path(target), error);
    if (error) {
        // The outcome of putting the old folder back is not reported. If it stays aside, the
        // target is missing, and ClearLeftovers tries again at the next run.
        std::error_code back;
        if (replacing) fs::rename(fs::path(aside), fs::path(target), back);
        return Failure{kExitWriteFailed, QuotedPath(target) + u" cannot be replaced"};
    }
    // The new backup is in place by now, so a failed removal is no failure of the backup; the next
    // run clears the aside folder.
    if (replacing) RemoveBackup(aside);
    return std::nullopt;
}

}  // namespace

std::wstring BackupTarget(const std::wstring& folder) {
    std::wstring target = folder;
    while (!target.empty() && (target.back() == L'\\' || target.back() == L'/')) target.pop_back();
    return target;
}

std::optional<Failure> CheckBackupTarget(const std::wstring& target) {
    if (FolderOfPath(target).empty() || target.back() == L':')
        return Failure{kExitWriteFailed,
                       QuotedPath(target) + u" is not a folder a backup can have to itself"};
    // Uses the names of the largest backup there can be, as the actual files are not known here.
    if (auto failure = CheckPathsFit(target, NamesOfAnyBackup())) return failure;
    if (!Exists(target)) return std::nullopt;
    if (!IsFolder(target))
        return Failure{kExitWriteFailed, QuotedPath(target) + u" cannot be created: it is a file"};
    if (!HoldsOnlyABackup(target))
        return Failure{kExitWriteFailed,
                       QuotedPath(target) +
                           u" holds other files than a backup; kbctl replaces only a folder "
                           u"that holds an earlier backup"};
    return std::nullopt;
}

std::optional<Failure> WriteBackupFolder(const std::wstring& target, const std::vector<BackupFile>& files,
                                         BackupManifest header) {
    // The manifest is not among files but needs a path that fits as well.
    std::vector<std::u16string> names{std::u16string(kManifestName)};
    for (const BackupFile& file : files) names.push_back(file.name);
    if (auto failure = CheckPathsFit(target, names)) return failure;
    const std::wstring parent = FolderOfPath(target);
    // Makes the parent only; the target itself has to come from the rename of the staging folder.
    if (!CreateFolderPath(parent.substr(0, parent.size() - 1)))
        return Failure{kExitWriteFailed, QuotedPath(target) + u" cannot be created"};
    if (auto failure = ClearLeftovers(target)) return failure;
    const std::wstring staging = StagingOf(target);
    std::optional<Failure> failure = WriteAll(staging, files, std::move(header));
    if (!failure) failure = PutInPlace(staging, target);
    // Clears the half-written folder. The result is ignored, so the caller gets the first failure.
    if (failure) RemoveBackup(staging);
    return failure;
}

}  // namespace corvane::kbctl
