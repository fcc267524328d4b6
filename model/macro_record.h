// Macros: a named sequence of key and delay steps. The macro record's
// little-endian image is also a macro file; a set of sixteen is what each
// profile's macro keys choose from.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

namespace corvane {

enum StepKind : uint8_t {
    kStepKey = 1,
    kStepMouseButton = 2,  // only arrive from files; not sent to the keyboard
    kStepMouseWheel = 3,   // likewise
    kStepDelay = 4,
};

inline constexpr uint8_t kKeyDown = 1;
inline constexpr uint8_t kKeyUp = 0;

struct MacroStep {
    uint8_t kind;  // StepKind
    uint8_t zero1[3];
    uint32_t value;     // key step: slot 0..115, 255 for a key outside the table; delay: milliseconds
    uint8_t direction;  // key step: kKeyDown / kKeyUp; otherwise 0
    uint8_t zero9[3];
};

static_assert(sizeof(MacroStep) == 12);
static_assert(offsetof(MacroStep, kind) == 0);
static_assert(offsetof(MacroStep, value) == 4);
static_assert(offsetof(MacroStep, direction) == 8);

inline constexpr std::size_t kMacroNameUnits = 260;
// The new and rename operations fill at most this many units of the name.
inline constexpr std::size_t kMacroNameEditUnits = 130;
inline constexpr int kMacroStepCapacity = 333;

struct MacroRecord {
    char16_t name[kMacroNameUnits];
    uint16_t stepCount;  // steps 0 .. stepCount - 1 are used
    uint16_t zero522;
    MacroStep steps[kMacroStepCapacity];
};

static_assert(sizeof(MacroRecord) == 4520);
static_assert(offsetof(MacroRecord, name) == 0);
static_assert(offsetof(MacroRecord, stepCount) == 520);
static_assert(offsetof(MacroRecord, zero522) == 522);
static_assert(offsetof(MacroRecord, steps) == 524);

inline constexpr int kMacrosPerSet = 16;
using MacroSet = std::array<MacroRecord, kMacrosPerSet>;
static_assert(sizeof(MacroSet) == 72320);

// One stored set per profile record; sets 0..3 belong to the keyboard's profiles.
using StoredMacroSets = std::array<MacroSet, 10>;

}  // namespace corvane
