/*
 * Copies the keyboard's records and the program's files into a ConfigurationSnapshot and puts them
 * back. Capturing reads the keyboard first for each profile, then the files that belong to it; the
 * whole setup adds the program-wide files on top of the same profile capture. Restoring goes to
 * the keyboard before any file, so a refusal there leaves the files alone. Parts that could not be
 * read from disk stay empty in the snapshot, and restoring skips them instead of clearing what is
 * on disk.
 */
#include "storage/snapshot_transfer.h"

#include <windows.h>

#include <vector>

#include "model/macro_image.h"
#include "model/profile_image.h"
#include "win/atomic_file.h"
#include "storage/auto_profile_file.h"
#include "storage/list_file.h"
#include "storage/profile_files.h"
#include "storage/program_folder.h"
#include "storage/settings_store.h"
#include "win/whole_file.h"

namespace corvane {
namespace {

// Larger than any of the program's settings or list files is ever made.
constexpr unsigned long long kLargestKeptFile = 1ull << 20;

std::wstring PartsPath(const std::wstring& programFolder) {
    return programFolder + L"profile\\Parts";
}

// The file's bytes when it is there and of the size wanted (any size for 0).
std::vector<uint8_t> FileOfSize(const std::wstring& path, std::size_t size) {
    std::optional<std::vector<uint8_t>> bytes = ReadFileBytes(path, size != 0 ? size : kLargestKeptFile);
    // A file of another size counts as missing: the empty vector makes RestoreSnapshot leave that
    // file on disk as it is.
    if (!bytes || (size != 0 && bytes->size() != size)) return {};
    return std::move(*bytes);
}

std::optional<std::vector<uint8_t>> FileIfThere(const std::wstring& path) {
    return ReadFileBytes(path, kLargestKeptFile);
}

// Nothing kept counts as success, so a file absent at capture does not turn a restore into
// kFilesNotWritten.
bool WriteIfKept(const std::wstring& path, const std::optional<std::vector<uint8_t>>& bytes) {
    return !bytes || WriteFileAtomically(path, *bytes);
}

}  // namespace

uint64_t FileTimeNow() {
    FILETIME now = {};
    GetSystemTimeAsFileTime(&now);
    // The high half is widened before the shift, as shifting a 32-bit value by 32 is undefined;
    // high 1 and low 5 give 4294967301.
    return static_cast<uint64_t>(now.dwHighDateTime) << 32 | now.dwLowDateTime;
}

std::optional<ConfigurationSnapshot> CaptureProfiles(DeviceLibrary& device, const std::wstring& programFolder,
                                                     std::span<const int> profiles, ChangeSource source) {
    ConfigurationSnapshot snapshot;
    snapshot.time = FileTimeNow();
    snapshot.source = source;
    for (const int profile : profiles) {
        std::optional<KeyboardRecords> records = ReadKeyboardRecords(device, profile);
        // One unreadable profile drops the whole snapshot, so a caller never gets one that lacks a
        // requested profile.
        if (!records) return std::nullopt;
        SnapshotProfile& kept = snapshot.profiles.emplace_back();
        kept.profile = static_cast<uint8_t>(profile);
        kept.keyboard = std::move(*records);
        kept.profileImage = FileOfSize(AutomaticProfilePath(programFolder, profile), kProfileImageSize);
        // Macro files are numbered from 1 and profile files from 0: profile 2 asks for macro file
        // 3.
        kept.macroSetImage = FileOfSize(ProfileMacroPath(programFolder, profile + 1), kMacroSetImageSize);
    }
    return snapshot;
}

std::optional<ConfigurationSnapshot> CaptureWholeSetup(DeviceLibrary& device,
                                                       const std::wstring& programFolder) {
    constexpr int kAll[] = {0, 1, 2, 3};
    std::optional<ConfigurationSnapshot> snapshot =
        CaptureProfiles(device, programFolder, kAll, ChangeSource::kNone);
    if (!snapshot) return std::nullopt;
    const SettingsStore settings(programFolder);
    snapshot->settings = FileIfThere(settings.ConfigPath());
    snapshot->profileList = FileIfThere(settings.ProfileListPath());
    snapshot->automaticProfiles = FileIfThere(AutoProfileFilePath(programFolder));
    snapshot->parts = FileIfThere(PartsPath(programFolder));
    const uint32_t language = settings.ReadLanguage();
    // An index outside 0 to 6 is not recorded; a missing key reads as 0 and is recorded as
    // language 0.
    if (language < 7) snapshot->language = static_cast<uint8_t>(language);
    return snapshot;
}

RestoreResult RestoreSnapshot(DeviceLibrary& device, KeyboardPauses& pauses,
                              const std::wstring& programFolder, const ConfigurationSnapshot& snapshot) {
    std::vector<ProfileRecords> onKeyboard;
    // A profile without keyboard records is left out here, but its files are still written below.
    for (const SnapshotProfile& profile : snapshot.profiles)
        if (profile.keyboard) onKeyboard.push_back({profile.profile, *profile.keyboard});
    if (!WriteKeyboardRecordsAllOrNothing(device, pauses, onKeyboard)) return RestoreResult::kKeyboardRefused;

    // The folder must exist before the files in it are written. From here on failures are only
    // gathered: &= still evaluates its right side, so one failed file does not keep the others
    // from being written.
    bool filesWritten = CreateFolderPath(programFolder + L"profile");
    for (const SnapshotProfile& profile : snapshot.profiles) {
        if (!profile.profileImage.empty())
            filesWritten &= WriteFileAtomically(AutomaticProfilePath(programFolder, profile.profile),
                                                profile.profileImage);
        if (!profile.macroSetImage.empty())
            filesWritten &= WriteFileAtomically(ProfileMacroPath(programFolder, profile.profile + 1),
                                                profile.macroSetImage);
    }
    const SettingsStore settings(programFolder);
    filesWritten &= WriteIfKept(settings.ConfigPath(), snapshot.settings);
    filesWritten &= WriteIfKept(settings.ProfileListPath(), snapshot.profileList);
    filesWritten &= WriteIfKept(AutoProfileFilePath(programFolder), snapshot.automaticProfiles);
    filesWritten &= WriteIfKept(PartsPath(programFolder), snapshot.parts);
    // The kept settings file already carries its own "lang" key, so the separate language is used
    // only without it: language 3 then writes "03" to config.ini.
    if (snapshot.language && !snapshot.settings) settings.WriteLanguage(*snapshot.language);
    return filesWritten ? RestoreResult::kRestored : RestoreResult::kFilesNotWritten;
}

}  // namespace corvane
