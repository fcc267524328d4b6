// What the keyboard holds for one profile, byte for byte: its device record,
// macro index and macro block. Read before a change reaches the keyboard, so
// the change can be undone exactly; written back as one apply.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "model/device_library.h"
#include "model/keyboard_pauses.h"

namespace corvane {

struct KeyboardRecords {
    std::array<uint8_t, 968> deviceRecord{};
    std::array<uint8_t, 55> macroIndex{};
    std::vector<uint8_t> macroBlock;  // as long as the index says, at most 6144 bytes
};

// Profile p (0..3) as the keyboard holds it; nullopt when a read failed.
std::optional<KeyboardRecords> ReadKeyboardRecords(DeviceLibrary& device, int profile);

// Writes the records back the way an apply writes (block, the keyboard's
// pause, index, record: the keyboard takes the profile whole with its
// record); false when the keyboard did not take it.
[[nodiscard]] bool WriteKeyboardRecords(DeviceLibrary& device, KeyboardPauses& pauses, int profile,
                                        const KeyboardRecords& records);

struct ProfileRecords {
    int profile;
    KeyboardRecords records;
};

// Writes several profiles so that the keyboard ends with all of them or with
// what it held: each profile's records are read first, and when one is not
// taken, the ones already written get their old records back. False when
// the keyboard did not take them all.
[[nodiscard]] bool WriteKeyboardRecordsAllOrNothing(DeviceLibrary& device, KeyboardPauses& pauses,
                                                    std::span<const ProfileRecords> profiles);

}  // namespace corvane
