// The profile operations on the keyboard: applying a profile, reading one
// back, and the data part of reading back everything when the keyboard is
// found. None tells the user anything: each returns what it made, and the
// caller (the window on its own thread, or kbctl) says it.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "model/configuration_data.h"
#include "model/device_library.h"
#include "model/keyboard_pauses.h"
#include "model/kept_profile.h"
#include "model/multimedia_functions.h"

namespace corvane {

// Reads p's macros, then p's device record, and rebuilds profile record p.
// On failure profile record p is unchanged.
[[nodiscard]] bool ReadProfileFromKeyboard(DeviceLibrary& device, ConfigurationData& data, int profile,
                                           const MultimediaKeyTexts& texts);

// Nothing of it is shown to the user here: the caller tells it in its words
// (the refusals with kMacroLimitText and kEmptyMacroText).
enum class ApplyResult {
    kApplied,        // macros, device record and profile file written, profile made active
    kMacrosRefused,  // block over the limit: nothing written
    kEmptyMacro,     // a key calls a macro that encodes to no bytes (KeyWithEmptyMacro
                     // names it): nothing written
    kWriteFailed,    // WriteProfileData failed, or p is not 0..3: no file saved, active profile unchanged
};

// Saves profile record p to its automatic profile file (profileN.oxp).
using SaveProfileFile = std::function<void(int profile)>;

[[nodiscard]] ApplyResult ApplyProfile(DeviceLibrary& device, KeyboardPauses& pauses, ConfigurationData& data,
                                       int profile, const SaveProfileFile& saveProfileFile);

struct FirmwareVersion {
    uint8_t major;
    uint8_t minor;
};

// The keyboard's firmware version; 1.0 without a keyboard or when the call fails.
FirmwareVersion ReadFirmwareVersion(DeviceLibrary& device, bool keyboardConnected);

// "%sV%d.%2.2x " of the language's prefix and the version.
std::u16string FirmwareLabelText(std::u16string_view prefix, FirmwareVersion version);

// What the read-back needs from the rest of the program.
struct ReadBackInputs {
    bool keyboardConnected;
    MultimediaKeyTexts texts;  // of the current language
    // Reads the profile list settings and the program options (after the
    // stored macro sets are cleared) and returns the last used profile.
    std::function<int()> readSettings;
    // What the program's files keep of a profile; without it the profiles
    // are the keyboard's alone.
    std::function<KeptProfileFiles(int profile)> readKeptFiles = {};
};

// What the screens then show.
struct ReadBackResult {
    FirmwareVersion firmware;                             // for fwversionlabel
    std::array<bool, kKeyboardProfileCount> profileRead;  // failed reads left the profile as it was
    int currentProfile;                                   // last used profile, 0 when 4 or more
    bool workingSetLoaded;                                // only with a keyboard connected
    // Where the files completed a profile read and disagreed with the keyboard.
    std::array<KeptProfileNotes, kKeyboardProfileCount> keptNotes;
};

// Firmware version; clear stored macro sets; settings; read profiles 0..3,
// completing each one read from the program's files and forcing its
// settings into range; the current profile;
// with a keyboard, its stored macro set into the working set. The screens
// then close popups, lay out the keyboard, show the profile and repaint.
ReadBackResult ReadBackAllKeyboardData(DeviceLibrary& device, ConfigurationData& data,
                                       const ReadBackInputs& in);

}  // namespace corvane
