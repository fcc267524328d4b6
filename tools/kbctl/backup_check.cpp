/*
 * Decides whether a backup folder is complete and unchanged before anything is taken from it. The
 * manifest is read first, then it must list the wanted profiles with their files, and at last each
 * listed file is read and compared with its entry. The first problem ends the check and comes back
 * as a Failure with exit code and text; an empty result means that all steps passed.
 */
#include "tools/kbctl/backup_check.h"

#include <algorithm>
#include <variant>

#include "tools/kbctl/backup_contents.h"
#include "tools/kbctl/backup_folder.h"
#include "tools/kbctl/backup_manifest.h"
#include "tools/kbctl/decimal_text.h"
#include "tools/kbctl/file_bytes.h"
#include "tools/kbctl/quoted_path.h"

namespace corvane::kbctl {
namespace {

// The text says that nothing was written, so a caller must finish this check before its first
// write.
Failure NotWhole(const std::wstring& folder, const std::u16string& why) {
    return {kExitBadFile, QuotedPath(folder) + u" is not a whole backup: " + why + u"; nothing was written"};
}

std::variant<BackupManifest, Failure> ReadManifest(const std::wstring& folder) {
    const std::wstring path = BackupManifestPath(folder);
    const auto read = ReadWholeFile(path);
    if (const auto* problem = std::get_if<FileReadProblem>(&read)) {
        // A path that is too long says nothing about the state of the backup, so it gets the exit
        // code for a missing file and not the one for a bad backup.
        if (*problem == FileReadProblem::kPathTooLong)
            return Failure{kExitFileMissing,
                           QuotedPath(path) + u" " + std::u16string(FileReadProblemText(*problem))};
        return NotWhole(folder, u"its manifest " + QuotedPath(path) + u" " +
                                    std::u16string(FileReadProblemText(*problem)));
    }
    std::optional<BackupManifest> manifest = ParseManifest(std::get<std::vector<uint8_t>>(read));
    if (!manifest) return NotWhole(folder, u"its manifest " + QuotedPath(path) + u" cannot be read");
    return std::move(*manifest);
}

std::optional<Failure> CheckListedFile(const std::wstring& folder, const ManifestEntry& entry) {
    // The name comes from the manifest, so it is checked before a path is built from it; any other
    // name is refused without a file being opened.
    if (!IsListableName(entry.name))
        return NotWhole(folder, u"its manifest lists '" + entry.name + u"', which is no file of a backup");
    const std::wstring path = BackupFilePath(folder, entry.name);
    const auto read = ReadWholeFile(path);
    const auto* bytes = std::get_if<std::vector<uint8_t>>(&read);
    if (!bytes) return NotWhole(folder, QuotedPath(path) + u", which its manifest lists, cannot be read");
    // An entry is computed afresh from the bytes read and compared as a whole, so a changed size
    // or a changed checksum is enough to refuse the file.
    if (EntryOf(entry.name, *bytes) != entry)
        return NotWhole(folder, QuotedPath(path) + u" does not match its manifest (size or CRC-32)");
    return std::nullopt;
}

}  // namespace

std::optional<Failure> CheckWholeBackup(const std::wstring& folder, const std::vector<int>& profiles) {
    auto read = ReadManifest(folder);
    if (auto* failure = std::get_if<Failure>(&read)) return *failure;
    const BackupManifest& manifest = std::get<BackupManifest>(read);
    // Each wanted profile must be in the profile list and also have both its profile file and its
    // macro set among the files; one without the other is refused.
    for (int profile : profiles) {
        if (std::find(manifest.profiles.begin(), manifest.profiles.end(), profile) == manifest.profiles.end())
            return NotWhole(folder, u"its manifest does not list profile " + ProfileNumberText(profile));
        for (const std::u16string& name : {BackupProfileName(profile), BackupMacroSetName(profile)})
            if (!FindEntry(manifest, name))
                return NotWhole(folder, u"its manifest does not list '" + name + u"'");
    }
    // Goes through all listed files, not just those of the wanted profiles, so damage to another
    // profile's file refuses the backup too.
    for (const ManifestEntry& entry : manifest.files)
        if (auto failure = CheckListedFile(folder, entry)) return failure;
    return std::nullopt;
}

}  // namespace corvane::kbctl
