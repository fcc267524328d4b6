// Snapshots taken from and put back onto the keyboard and the program's
// files. A snapshot of some profiles is what a history entry keeps before a
// change; a snapshot of the whole setup is an export. Putting one back is
// all-or-nothing on the keyboard: when one profile is not taken, the profiles
// already written get back what they held.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>

#include "model/device_library.h"
#include "model/keyboard_pauses.h"
#include "storage/configuration_snapshot.h"

namespace corvane {

// Now, as a Windows file time (UTC).
uint64_t FileTimeNow();

// The profiles (0..3) as the keyboard holds them, with their profile files
// and profile macro files as the program keeps them; nullopt when the
// keyboard did not return one.
std::optional<ConfigurationSnapshot> CaptureProfiles(DeviceLibrary& device, const std::wstring& programFolder,
                                                     std::span<const int> profiles, ChangeSource source);

// Every profile, and the settings, profile list, automatic profiles, parts
// assignments and language of the program's folder.
std::optional<ConfigurationSnapshot> CaptureWholeSetup(DeviceLibrary& device,
                                                       const std::wstring& programFolder);

enum class RestoreResult {
    kRestored,
    kKeyboardRefused,  // the keyboard holds what it held before; no file was written
    kFilesNotWritten,  // the keyboard took it; some of the program's files could not be written
};

// Puts the snapshot's profiles onto the keyboard (those it holds the
// keyboard's records of) and its files into the program's folder.
[[nodiscard]] RestoreResult RestoreSnapshot(DeviceLibrary& device, KeyboardPauses& pauses,
                                            const std::wstring& programFolder,
                                            const ConfigurationSnapshot& snapshot);

}  // namespace corvane
