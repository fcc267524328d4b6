/*
 * Reads a profile's stored record and macro set from disk, and fills missing launch paths in a
 * record from a profile file. Both readers accept a file only when it has exactly the image size
 * and parses whole, and give null otherwise, so the pointers must be tested before use.
 */
#include "storage/kept_profile_files.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "bytes/byte_io.h"
#include "model/key_assignment.h"
#include "model/macro_image.h"
#include "model/profile_image.h"
#include "storage/list_file.h"
#include "storage/profile_files.h"
#include "win/whole_file.h"

namespace corvane {
namespace {

std::unique_ptr<ProfileRecord> ReadProfileFile(const std::wstring& path) {
    const std::optional<std::vector<uint8_t>> bytes = ReadFileBytes(path, kProfileImageSize);
    if (!bytes || bytes->size() != kProfileImageSize) return nullptr;
    auto record = std::make_unique<ProfileRecord>();
    ByteReader reader(*bytes);
    if (!ReadProfileImage(reader, *record)) return nullptr;
    return record;
}

std::unique_ptr<MacroSet> ReadMacroSetFile(const std::wstring& path) {
    const std::optional<std::vector<uint8_t>> bytes = ReadFileBytes(path, kMacroSetImageSize);
    if (!bytes || bytes->size() != kMacroSetImageSize) return nullptr;
    auto set = std::make_unique<MacroSet>();
    ByteReader reader(*bytes);
    if (!ReadMacroSetImage(reader, *set)) return nullptr;
    return set;
}

}  // namespace

KeptProfileFiles ReadKeptProfileFiles(const std::wstring& programFolder, int profile) {
    KeptProfileFiles kept;
    if (!IsKeyboardProfile(profile)) return kept;
    kept.record = ReadProfileFile(AutomaticProfilePath(programFolder, profile));
    // The macro file's number counts from 1, so profile 0 uses number 1, while the automatic file
    // takes the profile as it is.
    kept.macros = ReadMacroSetFile(ProfileMacroPath(programFolder, profile + 1));
    return kept;
}

void KeepLaunchPathsOfFile(const std::wstring& path, ProfileRecord& record) {
    std::unique_ptr<ProfileRecord> file;
    for (int slot = 0; slot < kSlotCount; ++slot) {
        KeyRecord& key = record.keys[slot];
        if (key.slot != slot || key.kind != kKindLaunchProgram) continue;
        ProgramLaunch launch = ProgramLaunchOf(key);
        if (!launch.path.empty()) continue;
        // Read at the first key that needs it and then reused; when it cannot be read, no key can
        // be filled, so the loop ends.
        if (!file && !(file = ReadProfileFile(path))) return;
        const KeyRecord& kept = file->keys[slot];
        if (kept.slot != slot || kept.kind != kKindLaunchProgram) continue;
        launch.path = ProgramLaunchOf(kept).path;
        // Only the path comes from the file; the rest of launch stays as key held it.
        Assign(key, launch);
    }
}

}  // namespace corvane
