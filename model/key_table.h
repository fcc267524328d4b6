// The key table: 116 key slots in the keyboard map's order (stored in
// profile and macro files, so it never changes), each with its name, key
// rectangle, USB HID usage code and Windows virtual-key code.
#pragma once

#include <array>
#include <cstdint>

#include "model/key_record.h"

namespace corvane {

inline constexpr std::size_t kKeyNameUnits = 64;

struct KeyRect {
    int32_t left;
    int32_t top;
    int32_t right;
    int32_t bottom;
};

struct KeyTableEntry {
    char16_t name[kKeyNameUnits];
    KeyRect rect;  // main-window client coordinates
    uint16_t usage;
    uint8_t virtualKey;
    // The key page's option control (owned by the window kit), set at
    // window-init; null when the layout has no button for the key.
    void* button;
};

using KeyTable = std::array<KeyTableEntry, kSlotCount>;

// The table as shipped: US names and codes, no rectangles, no buttons.
KeyTable ShippedKeyTable();

// The first slot whose usage (virtual-key code) equals the code, kNoSlot when
// none. A slot's codes are the same in every layout.
uint8_t SlotOfUsageCode(const KeyTable& table, uint16_t usage);
uint8_t SlotOfVirtualKeyCode(const KeyTable& table, uint8_t virtualKey);

// SlotOfUsageCode for every code 0..255 at once (of a usage's low byte when
// lowByte is set), for decoders that look up many codes.
using SlotsOfCodes = std::array<uint8_t, 256>;
SlotsOfCodes SlotsOfUsageCodes(const KeyTable& table, bool lowByte = false);

}  // namespace corvane
