/*
 * Composes the bytes and relative names of a profile's backup files in memory, and recognises
 * those names again later. BackupFilesOfProfile builds its entries through the name functions. The
 * two folder and file tests accept the same patterns by way of IsNumbered, so a changed name
 * pattern has to change in both places. Profiles are 0..3 in the arguments and 1..4 in the names.
 */
#include "tools/kbctl/backup_contents.h"

#include <algorithm>
#include <memory>

#include "model/macro_image.h"
#include "model/profile_image.h"
#include "model/text_field.h"
#include "storage/file_name_rules.h"
#include "storage/list_text_encoding.h"
#include "storage/macro_list.h"
#include "tools/kbctl/decimal_text.h"

namespace corvane::kbctl {
namespace {

// The program's lists select their first macro when nothing else is known.
constexpr int kFirstMacroSelected = 1;

// Works on a copy of the record, so the caller's data keeps its own profile name while the image
// carries the file's.
std::vector<uint8_t> ProfileFileBytes(const ProfileRecord& record, std::u16string_view name) {
    auto named = std::make_unique<ProfileRecord>(record);
    SetText(named->name, name);
    return ProfileImageBytes(*named);
}

// A profile number 1..4 as the one digit at the end of prefix in name.
bool IsNumbered(std::u16string_view name, std::u16string_view prefix, std::u16string_view suffix) {
    // The exact length comes first: it makes name[prefix.size()] a valid index and keeps prefix
    // and suffix from sharing characters. "profile3.oxp" is 7 + 1 + 4 = 12 long, with its digit at
    // index 7.
    if (name.size() != prefix.size() + 1 + suffix.size() || !name.starts_with(prefix) ||
        !name.ends_with(suffix))
        return false;
    const char16_t digit = name[prefix.size()];
    return digit >= u'1' && digit <= u'4';
}

}  // namespace

std::u16string BackupProfileName(int profile) {
    return u"profile" + ProfileNumberText(profile) + u".oxp";
}

std::u16string BackupMacroSetName(int profile) {
    return u"ProfileMacro0" + ProfileNumberText(profile);
}

std::u16string BackupLibraryFolderName(int profile) {
    return u"macros" + ProfileNumberText(profile);
}

std::u16string BackupLibraryName(int profile) {
    return BackupLibraryFolderName(profile) + u"\\" + BackupLibraryFolderName(profile) + u".amcp";
}

// profile must be 0..3, as it indexes the arrays of data unchecked. The first macro whose name
// cannot be used ends the work with a failure, and no partial list is returned.
std::variant<std::vector<BackupFile>, Failure> BackupFilesOfProfile(const ConfigurationData& data,
                                                                    int profile) {
    std::vector<BackupFile> files;
    files.push_back(
        {BackupProfileName(profile), ProfileFileBytes(data.profiles[profile], BackupProfileName(profile))});
    const MacroSet& macros = data.storedMacroSets[profile];
    files.push_back({BackupMacroSetName(profile), MacroSetImageBytes(macros)});
    MacroListContent list{{}, kFirstMacroSelected};
    for (const MacroRecord& macro : macros) {
        const std::u16string name(TextOf(macro.name));
        // An unnamed macro gets no file and no place in the library list; it is still part of the
        // macro set image added above.
        if (name.empty()) continue;
        if (!IsSafeFileName(name))
            return Failure{kExitWriteFailed, u"macro '" + name + u"' of profile " +
                                                 ProfileNumberText(profile) +
                                                 u" cannot be a file name; rename it in the program"};
        // The library shares the folder with the macro files, so its name is taken as well: in
        // profile 1 a macro called "macros2.amcp" would land on the library itself.
        const bool taken = std::find(list.names.begin(), list.names.end(), name) != list.names.end() ||
                           name == BackupLibraryFolderName(profile) + u".amcp";
        if (taken)
            return Failure{kExitWriteFailed, u"two files of profile " + ProfileNumberText(profile) +
                                                 u" would both be the file '" + name +
                                                 u"'; rename one in the program"};
        files.push_back({BackupLibraryFolderName(profile) + u"\\" + name, MacroImageBytes(macro)});
        list.names.push_back(name);
    }
    // Composed after the loop, when the list holds the names of all macro files added.
    files.push_back({BackupLibraryName(profile), EncodeUtf16LeWithMark(ComposeMacroList(u"", list))});
    return files;
}

bool IsBackupFileName(std::u16string_view name) {
    return name == kManifestName || IsNumbered(name, u"profile", u".oxp") ||
           IsNumbered(name, u"ProfileMacro0", u"");
}

bool IsBackupFolderName(std::u16string_view name) {
    return IsNumbered(name, u"macros", u"");
}

bool IsListableName(std::u16string_view name) {
    const std::size_t slash = name.find(u'\\');
    // The manifest cannot list itself, though IsBackupFileName accepts its name. A bare folder
    // name such as "macros1" is refused here too.
    if (slash == std::u16string_view::npos) return name != kManifestName && IsBackupFileName(name);
    return IsBackupFolderName(name.substr(0, slash)) && IsSafeFileName(name.substr(slash + 1));
}

}  // namespace corvane::kbctl
