// The keyboard's key matrix: which USB HID usage each of the 116 key
// positions sends (US layout as built; positions 114 and 115 are unfitted).
// The device record is indexed by usage, so a key press is looked up through
// this table.
#pragma once

#include <cstdint>
#include <optional>

namespace talvern::emulator {

inline constexpr uint8_t kKeyPositions = 116;

// Usage of position slot (0 for unfitted positions), nullopt beyond 115.
std::optional<uint16_t> UsageAtPosition(uint8_t slot);
// First position sending usage, nullopt when none does.
std::optional<uint8_t> PositionOfUsage(uint16_t usage);

}  // namespace talvern::emulator
