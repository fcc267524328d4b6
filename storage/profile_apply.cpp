#include "storage/profile_apply.h"

#include <cstring>

#include "model/device_settings.h"
#include "model/keyboard_pauses.h"
#include "storage/kept_profile_files.h"
#include "storage/profile_files.h"

namespace corvane {

ApplyResult ApplyProfileWithFile(DeviceLibrary& device, KeyboardPauses& pauses, ConfigurationData& data,
                                 int profile, const std::wstring& programFolder) {
    const SaveProfileFile save = [&](int applied) {
        const std::wstring path = AutomaticProfilePath(programFolder, applied);
        KeepLaunchPathsOfFile(path, data.profiles[applied]);
        WriteProfileFile(path, data.profiles[applied]);
    };
    return ApplyProfile(device, pauses, data, profile, save);
}

ApplyResult ResetProfileToDefault(DeviceLibrary& device, KeyboardPauses& pauses, ConfigurationData& data,
                                  int profile, const std::wstring& programFolder) {
    if (!IsKeyboardProfile(profile)) return ApplyResult::kWriteFailed;
    ProfileRecord& record = data.profiles[profile];
    std::memset(&record, 0, sizeof record);
    record.settings = DefaultSettings();
    return ApplyProfileWithFile(device, pauses, data, profile, programFolder);
}

}  // namespace corvane
