// Delays travel to the keyboard in units of 50 ms.
#pragma once

#include <cstdint>

namespace corvane {

inline constexpr uint32_t kDelayUnitMs = 50;

// An entry holds 16 bits of units: about 54 minutes.
inline constexpr uint16_t kLargestDelayUnits = 0xFFFF;

// d / 50, plus one when the remainder is more than 25 (exactly 25 rounds
// down), at least one unit for any non-zero delay. A delay longer than an
// entry holds is sent as the longest one, never cut to a short one.
inline uint16_t DelayUnits(uint32_t milliseconds) {
    uint32_t units = milliseconds / kDelayUnitMs;
    if (milliseconds - units * kDelayUnitMs > kDelayUnitMs / 2) ++units;
    if (units == 0 && milliseconds != 0) units = 1;
    if (units > kLargestDelayUnits) units = kLargestDelayUnits;
    return static_cast<uint16_t>(units);
}

inline uint32_t DelayMilliseconds(uint16_t units) {
    return units * kDelayUnitMs;
}

}  // namespace corvane
