// What one key does in one profile: the key record, 528 bytes, part of the
// profile record image (and so of profile files).
#pragma once

#include <cstddef>
#include <cstdint>

namespace corvane {

inline constexpr int kSlotCount = 116;
// A key slot that names no key.
inline constexpr uint8_t kNoSlot = 255;

// Key record kinds. An all-zero record is kDefault.
enum KeyKind : uint8_t {
    kKindDefault = 0,
    kKindSingleKey = 1,   // single key or key combination
    kKindMultimedia = 2,  // multimedia or system function
    kKindMacro = 3,       // call a macro
    kKindLaunchProgram = 4,
    kKindDisabled = 5,
};

// Modifier byte of a kind-1 record: the USB HID modifier bits without the GUI
// keys. Everything downstream treats left and right alike, testing the pairs.
inline constexpr uint8_t kModLeftCtrl = 0x01;
inline constexpr uint8_t kModLeftShift = 0x02;
inline constexpr uint8_t kModLeftAlt = 0x04;
inline constexpr uint8_t kModRightCtrl = 0x10;
inline constexpr uint8_t kModRightShift = 0x20;
inline constexpr uint8_t kModRightAlt = 0x40;
inline constexpr uint8_t kModCtrl = kModLeftCtrl | kModRightCtrl;
inline constexpr uint8_t kModShift = kModLeftShift | kModRightShift;
inline constexpr uint8_t kModAlt = kModLeftAlt | kModRightAlt;

// Play modes of a kind-3 record.
enum PlayMode : uint8_t {
    kPlayOnce = 1,
    kPlayTimes = 2,      // repeat count times, 1..99
    kPlayWhileHeld = 3,  // while the key is held
    kPlayToggle = 4,     // start on a press, stop on the next press
};

inline constexpr std::size_t kKeyTextUnits = 260;

// The meaning of the three values depends on the kind:
//   kind 0, 4, 5: first = the slot's virtual-key code, second = its usage;
//   kind 1: first = target slot * 256 + target virtual-key code (high byte 255:
//           modifiers only), second = target usage, third = modifier byte;
//   kind 2: first = function's virtual-key code, second = function number 0..18;
//   kind 3: first = macro number 0..15, second = play mode, third = repeat count.
// Text: kind 2 the function's key text, kind 3 the macro name, kind 4 the
// program path. Fields a kind ignores keep what an earlier assignment left.
// model/key_assignment.h reads and writes them as typed values.
struct KeyRecord {
    uint8_t kind;
    uint8_t slot;  // the record's own slot; records whose slot byte is wrong are not sent
    uint16_t first;
    uint16_t second;
    uint16_t third;
    char16_t text[kKeyTextUnits];
};

static_assert(sizeof(KeyRecord) == 528);
static_assert(offsetof(KeyRecord, kind) == 0);
static_assert(offsetof(KeyRecord, slot) == 1);
static_assert(offsetof(KeyRecord, first) == 2);
static_assert(offsetof(KeyRecord, second) == 4);
static_assert(offsetof(KeyRecord, third) == 6);
static_assert(offsetof(KeyRecord, text) == 8);

}  // namespace corvane
