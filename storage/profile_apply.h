// The profile operations that leave files behind: applying a profile to
// the keyboard saves its automatic profile file, and resetting a profile to
// its defaults applies the cleared profile.
#pragma once

#include <string>

#include "model/configuration_data.h"
#include "model/device_library.h"
#include "model/keyboard_pauses.h"
#include "model/profile_operations.h"

namespace corvane {

// Applies profile p and, once the keyboard took its device record, writes
// its automatic profile file in programFolder; a file that cannot be
// written does not stop the apply.
[[nodiscard]] ApplyResult ApplyProfileWithFile(DeviceLibrary& device, KeyboardPauses& pauses,
                                               ConfigurationData& data, int profile,
                                               const std::wstring& programFolder);

// The data steps of a reset to default: profile record p all zero bytes
// (header and name included), the default settings (lighting mode 1, the
// rest 0), then applied as above. The macro sets are not touched; the key
// panel and the profile's screen are the caller's. A profile outside 0..3
// is refused (kWriteFailed) and nothing changes.
[[nodiscard]] ApplyResult ResetProfileToDefault(DeviceLibrary& device, KeyboardPauses& pauses,
                                                ConfigurationData& data, int profile,
                                                const std::wstring& programFolder);

}  // namespace corvane
