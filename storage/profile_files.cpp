#include "storage/profile_files.h"

#include <cstdint>
#include <memory>
#include <vector>

#include "model/macro_image.h"
#include "model/profile_image.h"
#include "model/text_field.h"
#include "win/atomic_file.h"
#include "storage/macro_list.h"
#include "storage/wide_text.h"

namespace corvane {
std::wstring AutomaticProfilePath(const std::wstring& programFolder, int profile) {
    return programFolder + L"profile" + L"\\profile" + std::to_wstring(profile + 1) + L".oxp";
}

std::wstring ProfileMacroPath(const std::wstring& programFolder, int number) {
    return programFolder + L"profile\\ProfileMacro" + WideOf(TwoDigits(number));
}

std::u16string ProfileNameOfPath(const std::wstring& path) {
    const std::size_t slash = path.rfind(L'\\');
    std::u16string name = Utf16Of(slash == std::wstring::npos ? path : path.substr(slash + 1));
    if (name.size() >= kProfileNameUnits) name.resize(kProfileNameUnits - 1);
    return name;
}

bool WriteProfileFile(const std::wstring& path, ProfileRecord& record) {
    // The image must already contain the new name, yet the caller's record has to stay as it was
    // if the write fails, so the name goes into a copy first. The copy is on the heap because a
    // record is large.
    auto named = std::make_unique<ProfileRecord>(record);
    SetText(named->name, ProfileNameOfPath(path));
    if (!WriteFileAtomically(path, ProfileImageBytes(*named))) return false;
    SetText(record.name, TextOf(named->name));
    return true;
}

void WriteProfileMacroFiles(const std::wstring& programFolder, const StoredMacroSets& sets) {
    // A file that cannot be written is skipped: the library save goes on.
    for (int number = 1; number <= kKeyboardProfileCount; ++number)
        (void)WriteProfileMacroFile(programFolder, number, sets[number - 1]);
}

bool WriteProfileMacroFile(const std::wstring& programFolder, int number, const MacroSet& set) {
    return WriteFileAtomically(ProfileMacroPath(programFolder, number), MacroSetImageBytes(set));
}

}  // namespace corvane
