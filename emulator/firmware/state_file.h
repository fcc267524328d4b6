// The emulator's memory on disk, so the program finds the same keyboard
// after a restart. Binary, little-endian, closed by a CRC-32:
//   "TKBS", format version (2), firmware major, minor, current profile,
//   GUI state present (1) and its 6 bytes, then per profile: device record
//   (968), macro index (55), block length (2), block bytes; then the CRC-32
//   of everything before it.
#pragma once

#include <optional>
#include <span>
#include <vector>

#include "keyboard_memory.h"

namespace talvern::emulator {

// The longest state file there is: a larger file is none of the emulator's.
inline constexpr size_t kLargestStateFile =
    4 + 2 + 3 + 1 + kGuiStateSize +
    kProfileCount * (kDeviceRecordSize + kMacroIndexSize + 2 + kMacroBlockMax) + 4;

std::vector<uint8_t> SerializeMemory(const KeyboardMemory& memory);
// nullopt for a truncated, corrupted or foreign file, and for one that
// would not be saved back byte for byte as it was read.
std::optional<KeyboardMemory> ParseMemory(std::span<const uint8_t> bytes);

}  // namespace talvern::emulator
