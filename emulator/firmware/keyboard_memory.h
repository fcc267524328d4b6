// The keyboard's on-board memory: four profiles with their device record,
// macro index and macro block, the firmware version, the active profile and
// the GUI state block the program sent last.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "report.h"

namespace talvern::emulator {

struct ProfileMemory {
    std::array<uint8_t, kDeviceRecordSize> device_record{};
    std::array<uint8_t, kMacroIndexSize> macro_index{};
    std::vector<uint8_t> macro_block;  // 0..6144 bytes, as last written

    bool operator==(const ProfileMemory&) const = default;
};

static_assert(sizeof(ProfileMemory::device_record) == 968 && sizeof(ProfileMemory::macro_index) == 55,
              "the keyboard's record sizes");

struct FirmwareVersion {
    uint8_t major = 1;
    uint8_t minor = 0x05;  // shown as two hex digits: 1.05
    bool operator==(const FirmwareVersion&) const = default;
};

struct KeyboardMemory {
    std::array<ProfileMemory, kProfileCount> profiles{};
    FirmwareVersion firmware;
    uint8_t current_profile = 0;
    std::optional<std::array<uint8_t, kGuiStateSize>> gui_state;  // none until the program sends one

    bool operator==(const KeyboardMemory&) const = default;
};

// Empties every profile and the GUI state; keeps the firmware version.
void FactoryReset(KeyboardMemory& memory);

}  // namespace talvern::emulator
