/*
 * Turns a constant list of shipped key names and codes into a key table, and finds slots from
 * codes in any table it is handed. A row's position in the list is its slot number, so the order
 * of the rows is data in itself. The lookups keep no state and read only the table passed in.
 * Where several slots carry one code, each lookup settles on the lowest slot, whether it scans
 * upwards or fills a reverse map downwards.
 */
#include "model/key_table.h"

#include "model/text_field.h"

namespace corvane {
namespace {

// One row of the list below. It has no slot field because its index is the slot, so a row put in
// or taken out in the middle would shift every later key onto a wrong slot.
struct ShippedKey {
    const char16_t* name;
    uint16_t usage;
    uint8_t virtualKey;
};

// Slot 115 is empty. M1..M5 (103..107) and 109..113 carry their usage code
// as virtual-key code. Slot 114 is the key beside Enter that ISO boards have
// instead of the backslash key above Enter (50): its own position, so an
// assignment made on one never reaches the other; hosts give both keys the
// same virtual-key code.
constexpr ShippedKey kShippedKeys[] = {
    {u"ESC", 0x29, 0x1B},           // 0
    {u"F1", 0x3A, 0x70},            // 1
    {u"F2", 0x3B, 0x71},            // 2
    {u"F3", 0x3C, 0x72},            // 3
    {u"F4", 0x3D, 0x73},            // 4
    {u"F5", 0x3E, 0x74},            // 5
    {u"F6", 0x3F, 0x75},            // 6
    {u"F7", 0x40, 0x76},            // 7
    {u"F8", 0x41, 0x77},            // 8
    {u"F9", 0x42, 0x78},            // 9
    {u"F10", 0x43, 0x79},           // 10
    {u"F11", 0x44, 0x7A},           // 11
    {u"F12", 0x45, 0x7B},           // 12
    {u"Print Screen", 0x46, 0x2C},  // 13
    {u"Scroll Lock", 0x47, 0x91},   // 14
    {u"Pause Break", 0x48, 0x13},   // 15
    {u" ` ", 0x35, 0xC0},           // 16
    {u" 1 ", 0x1E, 0x31},           // 17
    {u" 2 ", 0x1F, 0x32},           // 18
    {u" 3 ", 0x20, 0x33},           // 19
    {u" 4 ", 0x21, 0x34},           // 20
    {u" 5 ", 0x22, 0x35},           // 21
    {u" 6 ", 0x23, 0x36},           // 22
    {u" 7 ", 0x24, 0x37},           // 23
    {u" 8 ", 0x25, 0x38},           // 24
    {u" 9 ", 0x26, 0x39},           // 25
    {u" 0 ", 0x27, 0x30},           // 26
    {u" - ", 0x2D, 0xBD},           // 27
    {u" = ", 0x2E, 0xBB},           // 28
    {u"BackSpace", 0x2A, 0x08},     // 29
    {u"Ins", 0x49, 0x2D},           // 30
    {u"Home", 0x4A, 0x24},          // 31
    {u"PageUp", 0x4B, 0x21},        // 32
    {u"NumLock", 0x53, 0x90},       // 33
    {u"Num /", 0x54, 0x6F},         // 34
    {u"Num *", 0x55, 0x6A},         // 35
    {u"Num -", 0x56, 0x6D},         // 36
    {u"Tab  ", 0x2B, 0x09},         // 37
    {u" Q ", 0x14, 0x51},           // 38
    {u" W ", 0x1A, 0x57},           // 39
    {u" E ", 0x08, 0x45},           // 40
    {u" R ", 0x15, 0x52},           // 41
    {u" T ", 0x17, 0x54},           // 42
    {u" Y ", 0x1C, 0x59},           // 43
    {u" U ", 0x18, 0x55},           // 44
    {u" I ", 0x0C, 0x49},           // 45
    {u" O ", 0x12, 0x4F},           // 46
    {u" P ", 0x13, 0x50},           // 47
    {u" [ ", 0x2F, 0xDB},           // 48
    {u" ] ", 0x30, 0xDD},           // 49
    {u" \\", 0x31, 0xDC},           // 50
    {u"Delete", 0x4C, 0x2E},        // 51
    {u"End ", 0x4D, 0x23},          // 52
    {u"PageDown", 0x4E, 0x22},      // 53
    {u"Num_7", 0x5F, 0x67},         // 54
    {u"Num_8", 0x60, 0x68},         // 55
    {u"Num_9", 0x61, 0x69},         // 56
    {u"CapsLock", 0x39, 0x14},      // 57
    {u" A ", 0x04, 0x41},           // 58
    {u" S ", 0x16, 0x53},           // 59
    {u" D ", 0x07, 0x44},           // 60
    {u" F ", 0x09, 0x46},           // 61
    {u" G ", 0x0A, 0x47},           // 62
    {u" H ", 0x0B, 0x48},           // 63
    {u" J ", 0x0D, 0x4A},           // 64
    {u" K ", 0x0E, 0x4B},           // 65
    {u" L ", 0x0F, 0x4C},           // 66
    {u" ; ", 0x33, 0xBA},           // 67
    {u" ' ", 0x34, 0xDE},           // 68
    {u"Enter", 0x28, 0x0D},         // 69
    {u"Num_4", 0x5C, 0x64},         // 70
    {u"Num_5", 0x5D, 0x65},         // 71
    {u"Num_6", 0x5E, 0x66},         // 72
    {u"Num_+", 0x57, 0x6B},         // 73
    {u"L_Shift", 0xE1, 0x10},       // 74
    {u" Z ", 0x1D, 0x5A},           // 75
    {u" X ", 0x1B, 0x58},           // 76
    {u" C ", 0x06, 0x43},           // 77
    {u" V ", 0x19, 0x56},           // 78
    {u" B ", 0x05, 0x42},           // 79
    {u" N ", 0x11, 0x4E},           // 80
    {u" M ", 0x10, 0x4D},           // 81
    {u" , ", 0x36, 0xBC},           // 82
    {u" . ", 0x37, 0xBE},           // 83
    {u" / ", 0x38, 0xBF},           // 84
    {u"R_Shift", 0xE5, 0xA1},       // 85
    {u" Up ", 0x52, 0x26},          // 86
    {u"Num_1", 0x59, 0x61},         // 87
    {u"Num_2", 0x5A, 0x62},         // 88
    {u"Num_3", 0x5B, 0x63},         // 89
    {u"L_Ctrl", 0xE0, 0x11},        // 90
    {u"L_Win ", 0xE3, 0x5B},        // 91
    {u"L_Alt ", 0xE2, 0x12},        // 92
    {u"Space ", 0x2C, 0x20},        // 93
    {u"R_Alt ", 0xE6, 0xA5},        // 94
    {u" APP ", 0x65, 0x5D},         // 95
    {u"R_Ctrl", 0xE4, 0xA3},        // 96
    {u"Left", 0x50, 0x25},          // 97
    {u"Down", 0x51, 0x28},          // 98
    {u"Right", 0x4F, 0x27},         // 99
    {u"Num_0", 0x62, 0x60},         // 100
    {u"Num_.", 0x63, 0x6E},         // 101
    {u"Num_Enter", 0x58, 0x0D},     // 102
    {u"M1", 0xFB, 0xFB},            // 103
    {u"M2", 0xFC, 0xFC},            // 104
    {u"M3", 0xFD, 0xFD},            // 105
    {u"M4", 0xFE, 0xFE},            // 106
    {u"M5", 0xFF, 0xFF},            // 107
    {u" < ", 0x64, 0x7C},           // 108
    {u" \\ ", 0x87, 0x87},          // 109
    {u" Katakana ", 0x88, 0x88},    // 110
    {u" ￥ ", 0x89, 0x89},          // 111
    {u" 變換 ", 0x8A, 0x8A},        // 112
    {u" 無變換 ", 0x8B, 0x8B},      // 113
    {u" # ", 0x32, 0xDC},           // 114
};
// One row fewer than kSlotCount, since slot 115 has none. This catches a lost or added row at
// compile time, but not two rows that changed places.
static_assert(std::size(kShippedKeys) == 115);

}  // namespace

// The empty braces zero the whole table first. That gives every slot a zero rectangle and a null
// button, and leaves slot 115 with an empty name and both codes 0.
KeyTable ShippedKeyTable() {
    KeyTable table{};
    // The bound is the list's 115 rows and not the table's 116 slots; running to kSlotCount would
    // read past the end of the list.
    for (std::size_t slot = 0; slot < std::size(kShippedKeys); ++slot) {
        SetText(table[slot].name, kShippedKeys[slot].name);
        table[slot].usage = kShippedKeys[slot].usage;
        table[slot].virtualKey = kShippedKeys[slot].virtualKey;
    }
    return table;
}

// Usage 0 is not treated as "no key" here: in the shipped table it matches the empty slot 115.
// Callers that use 0 for no key test for it first, as SlotOfKeyPress does.
uint8_t SlotOfUsageCode(const KeyTable& table, uint16_t usage) {
    for (int slot = 0; slot < kSlotCount; ++slot)
        if (table[slot].usage == usage) return static_cast<uint8_t>(slot);
    // 255 lies above the last slot, 115, so it can't be mistaken for a match.
    return kNoSlot;
}

// Virtual-key codes are not unique in the shipped table, so this is less exact than a lookup by
// usage. 0x0D stands in slots 69 and 102 and gives 69; 0xDC stands in 50 and 114 and gives 50.
uint8_t SlotOfVirtualKeyCode(const KeyTable& table, uint8_t virtualKey) {
    for (int slot = 0; slot < kSlotCount; ++slot)
        if (table[slot].virtualKey == virtualKey) return static_cast<uint8_t>(slot);
    return kNoSlot;
}

// Inverts the table in one pass, so that a decoder indexes by code instead of scanning the slots
// for each one. The result is a snapshot and doesn't follow later changes to the table.
SlotsOfCodes SlotsOfUsageCodes(const KeyTable& table, bool lowByte) {
    SlotsOfCodes slots;
    // Codes that no slot has must read as kNoSlot; a zero left there would name slot 0, the ESC
    // key.
    slots.fill(kNoSlot);
    // Running downwards lets a lower slot overwrite a higher one with the same code, which gives
    // the same winner as the upward scan in SlotOfUsageCode.
    for (int slot = kSlotCount - 1; slot >= 0; --slot) {
        const uint16_t usage = table[slot].usage;
        // Without lowByte, a usage above 255 is left out, because the mask would file it under
        // another key's code: 0x0128 would land on 0x28, which is Enter. With lowByte that folding
        // is what the caller asks for.
        if (lowByte || usage < slots.size()) slots[usage & 0xFF] = static_cast<uint8_t>(slot);
    }
    return slots;
}

}  // namespace corvane
