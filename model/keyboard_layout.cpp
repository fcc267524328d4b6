#include "model/keyboard_layout.h"

#include <array>
#include <iterator>
#include <span>

namespace corvane {
namespace {

using Rectangles = std::array<KeyRect, kSlotCount>;

// The US board, the table the other two boards are made from. Page
// coordinates; slot 115 has no key, slot 114 only on the German board.
constexpr Rectangles kUsBoard = {{
    {52, 54, 72, 75},      // 0
    {103, 54, 123, 74},    // 1
    {127, 54, 147, 74},    // 2
    {152, 54, 172, 74},    // 3
    {176, 54, 196, 74},    // 4
    {213, 54, 233, 74},    // 5
    {238, 54, 258, 74},    // 6
    {262, 54, 282, 74},    // 7
    {287, 54, 307, 74},    // 8
    {324, 54, 344, 74},    // 9
    {348, 54, 368, 74},    // 10
    {372, 54, 392, 74},    // 11
    {398, 54, 418, 74},    // 12
    {431, 54, 451, 74},    // 13
    {455, 54, 475, 74},    // 14
    {480, 54, 500, 74},    // 15
    {52, 94, 73, 115},     // 16
    {78, 94, 98, 115},     // 17
    {102, 94, 122, 115},   // 18
    {127, 94, 147, 115},   // 19
    {152, 94, 173, 115},   // 20
    {176, 94, 196, 115},   // 21
    {201, 94, 221, 115},   // 22
    {226, 94, 246, 115},   // 23
    {250, 94, 270, 115},   // 24
    {275, 94, 295, 115},   // 25
    {299, 94, 319, 115},   // 26
    {324, 94, 344, 115},   // 27
    {349, 94, 369, 115},   // 28
    {373, 94, 417, 115},   // 29
    {430, 94, 451, 115},   // 30
    {455, 94, 476, 115},   // 31
    {480, 94, 501, 115},   // 32
    {513, 93, 533, 114},   // 33
    {538, 93, 558, 114},   // 34
    {562, 93, 583, 114},   // 35
    {588, 93, 608, 114},   // 36
    {52, 118, 86, 139},    // 37
    {90, 118, 111, 139},   // 38
    {114, 118, 135, 139},  // 39
    {139, 118, 160, 139},  // 40
    {164, 118, 185, 139},  // 41
    {188, 118, 209, 139},  // 42
    {213, 118, 234, 139},  // 43
    {237, 118, 258, 139},  // 44
    {262, 118, 283, 139},  // 45
    {287, 118, 308, 139},  // 46
    {311, 118, 332, 139},  // 47
    {336, 118, 357, 139},  // 48
    {361, 118, 382, 139},  // 49
    {386, 118, 416, 139},  // 50
    {430, 118, 451, 139},  // 51
    {455, 118, 476, 139},  // 52
    {479, 118, 500, 139},  // 53
    {512, 117, 533, 138},  // 54
    {536, 117, 557, 138},  // 55
    {561, 117, 582, 138},  // 56
    {52, 141, 91, 163},    // 57
    {96, 141, 117, 162},   // 58
    {121, 141, 142, 162},  // 59
    {145, 141, 166, 162},  // 60
    {170, 141, 191, 162},  // 61
    {194, 141, 215, 162},  // 62
    {219, 141, 240, 162},  // 63
    {243, 141, 264, 162},  // 64
    {268, 141, 289, 162},  // 65
    {293, 141, 314, 162},  // 66
    {317, 141, 338, 162},  // 67
    {342, 141, 363, 162},  // 68
    {368, 141, 415, 162},  // 69
    {512, 141, 533, 162},  // 70
    {537, 141, 558, 162},  // 71
    {561, 141, 582, 162},  // 72
    {588, 120, 610, 163},  // 73
    {52, 166, 104, 187},   // 74
    {108, 166, 129, 187},  // 75
    {132, 166, 153, 187},  // 76
    {158, 166, 179, 187},  // 77
    {182, 166, 203, 187},  // 78
    {207, 166, 228, 187},  // 79
    {231, 166, 252, 187},  // 80
    {256, 166, 277, 187},  // 81
    {281, 166, 302, 187},  // 82
    {305, 166, 326, 187},  // 83
    {330, 166, 351, 187},  // 84
    {355, 166, 416, 187},  // 85
    {454, 166, 475, 187},  // 86
    {512, 165, 533, 186},  // 87
    {537, 165, 558, 186},  // 88
    {562, 165, 583, 186},  // 89
    {52, 191, 82, 212},    // 90
    {86, 191, 107, 212},   // 91
    {115, 191, 141, 212},  // 92
    {146, 191, 292, 212},  // 93
    {300, 191, 325, 212},  // 94
    {360, 191, 385, 212},  // 95
    {392, 191, 418, 212},  // 96
    {430, 191, 451, 212},  // 97
    {455, 191, 476, 212},  // 98
    {479, 191, 500, 212},  // 99
    {514, 190, 557, 211},  // 100
    {563, 190, 584, 211},  // 101
    {588, 169, 610, 212},  // 102
    {84, 196, 102, 215},   // 103
    {84, 217, 102, 236},   // 104
    {84, 239, 102, 258},   // 105
    {84, 261, 102, 280},   // 106
    {83, 283, 101, 302},   // 107
    {102, 270, 122, 291},  // 108
    {355, 166, 375, 187},  // 109
    {263, 191, 295, 212},  // 110
    {373, 94, 393, 115},   // 111
    {226, 191, 258, 212},  // 112
    {147, 191, 173, 212},  // 113
    {0, 0, 0, 0},          // 114
    {0, 0, 0, 0},          // 115
}};

// The German and the Japanese boards are the US board with some keys moved;
// each lists only the keys that stand elsewhere, so a key that stands in one
// place on every board has its place written once.
struct MovedKey {
    int slot;
    KeyRect rect;
};

// Both boards have the ISO shape: a tall Enter with the key of slot 50 beside
// it instead of above it, " < " left of L_Shift (shown on the German board
// only), and the macro keys M1..M5 further left.
constexpr MovedKey kIsoBoardMoves[] = {
    {50, {368, 141, 388, 162}},  // the backslash key's slot
    {69, {387, 117, 417, 160}},  // Enter
    {103, {61, 91, 80, 112}},    // M1
    {104, {61, 114, 80, 135}},   // M2
    {105, {62, 137, 81, 158}},   // M3
    {106, {63, 159, 82, 180}},   // M4
    {107, {63, 181, 82, 202}},   // M5
    {108, {83, 166, 104, 187}},  // " < "
};

constexpr MovedKey kGermanMoves[] = {
    {74, {52, 166, 78, 187}},     // L_Shift
    {114, {368, 141, 388, 162}},  // " # ", where the backslash key stands on the other ISO board
};

// Backspace, R_Shift and the bottom row make room for the five Japanese keys.
constexpr MovedKey kJapaneseMoves[] = {
    {29, {397, 94, 419, 115}},    // BackSpace
    {85, {375, 166, 418, 187}},   // R_Shift
    {91, {93, 191, 114, 212}},    // L_Win
    {92, {117, 191, 143, 212}},   // L_Alt
    {93, {173, 191, 275, 212}},   // Space
    {95, {357, 191, 382, 212}},   // APP
    {96, {385, 191, 415, 212}},   // R_Ctrl
    {109, {352, 166, 372, 187}},  // " \\ "
    {110, {308, 191, 330, 212}},  // Katakana
    {112, {279, 191, 305, 212}},  // henkan
    {113, {144, 191, 170, 212}},  // muhenkan
};

constexpr Rectangles Moved(Rectangles board, std::span<const MovedKey> moves) {
    for (const MovedKey& move : moves) board[move.slot] = move.rect;
    return board;
}

constexpr Rectangles kGermanBoard = Moved(Moved(kUsBoard, kIsoBoardMoves), kGermanMoves);
constexpr Rectangles kJapaneseBoard = Moved(Moved(kUsBoard, kIsoBoardMoves), kJapaneseMoves);

constexpr int32_t kPageLeftInWindow = 18;
constexpr int32_t kPageTopInWindow = 104;
constexpr int kSlotBackslash = 50;
constexpr int kSlotRightAlt = 94;
constexpr int kSlotEurope2 = 108;
constexpr int kFirstJapaneseSlot = 109;
constexpr int kLastJapaneseSlot = 113;
constexpr int kSlotEurope1 = 114;
constexpr int kFirstMacroKeySlot = 103;  // M1..M5
constexpr int kLastMacroKeySlot = 107;

constexpr uint16_t kUsageBackslash = 0x31;
constexpr uint16_t kUsageEurope1 = 0x32;
constexpr uint16_t kUsagePause = 0x48;
constexpr uint16_t kScanCodeBackslash = 0x2B;
constexpr uint8_t kPauseVirtualKey = 0x13;

// Usages of the make codes 0x00..0x7F (scan code set 1), without and with
// the 0xE0 prefix; 0 for codes of no key. Hosts report both the backslash
// key and the ISO key beside Enter as 0x2B (kept here as the backslash).
constexpr uint8_t kUsageOfScanCode[128] = {
    0x00, 0x29, 0x1E, 0x1F, 0x20, 0x21, 0x22, 0x23, 0x24, 0x25, 0x26, 0x27, 0x2D, 0x2E, 0x2A, 0x2B,  // 00
    0x14, 0x1A, 0x08, 0x15, 0x17, 0x1C, 0x18, 0x0C, 0x12, 0x13, 0x2F, 0x30, 0x28, 0xE0, 0x04, 0x16,  // 10
    0x07, 0x09, 0x0A, 0x0B, 0x0D, 0x0E, 0x0F, 0x33, 0x34, 0x35, 0xE1, 0x31, 0x1D, 0x1B, 0x06, 0x19,  // 20
    0x05, 0x11, 0x10, 0x36, 0x37, 0x38, 0xE5, 0x55, 0xE2, 0x2C, 0x39, 0x3A, 0x3B, 0x3C, 0x3D, 0x3E,  // 30
    0x3F, 0x40, 0x41, 0x42, 0x43, 0x53, 0x47, 0x5F, 0x60, 0x61, 0x56, 0x5C, 0x5D, 0x5E, 0x57, 0x59,  // 40
    0x5A, 0x5B, 0x62, 0x63, 0x46, 0x00, 0x64, 0x44, 0x45, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,  // 50
    0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,  // 60
    0x88, 0x00, 0x00, 0x87, 0x00, 0x00, 0x00, 0x00, 0x00, 0x8A, 0x00, 0x8B, 0x00, 0x89, 0x00, 0x00,  // 70
};

struct ExtendedScanCode {
    uint8_t scanCode;
    uint8_t usage;
};

constexpr ExtendedScanCode kExtendedScanCodes[] = {
    {0x1C, 0x58}, {0x1D, 0xE4}, {0x35, 0x54}, {0x37, 0x46}, {0x38, 0xE6}, {0x45, 0x53}, {0x46, 0x48},
    {0x47, 0x4A}, {0x48, 0x52}, {0x49, 0x4B}, {0x4B, 0x50}, {0x4D, 0x4F}, {0x4F, 0x4D}, {0x50, 0x51},
    {0x51, 0x4E}, {0x52, 0x49}, {0x53, 0x4C}, {0x5B, 0xE3}, {0x5C, 0xE7}, {0x5D, 0x65},
};

}  // namespace

LayoutGroup LayoutGroupOfLanguage(uint8_t language) {
    if (language == kLanguageGerman) return kLayoutGerman;
    if (language == kLanguageJapanese) return kLayoutJapanese;
    return kLayoutUs;
}

LayoutGroup ShownLayout(uint8_t language, uint8_t layoutChoice) {
    if (layoutChoice >= 1 && layoutChoice <= kLayoutGroupCount)
        return static_cast<LayoutGroup>(layoutChoice - 1);
    return LayoutGroupOfLanguage(language);
}

KeyRect LayoutRectangle(LayoutGroup group, int slot) {
    switch (group) {
        case kLayoutGerman:
            return kGermanBoard[slot];
        case kLayoutJapanese:
            return kJapaneseBoard[slot];
        case kLayoutUs:
            break;
    }
    return kUsBoard[slot];
}

void PlaceKeyRectangles(KeyTable& table, LayoutGroup group) {
    for (int slot = 0; slot < kSlotCount; ++slot) {
        const KeyRect page = LayoutRectangle(group, slot);
        table[slot].rect = {page.left + kPageLeftInWindow, page.top + kPageTopInWindow,
                            page.right + kPageLeftInWindow, page.bottom + kPageTopInWindow};
    }
}

bool KeyButtonShown(LayoutGroup group, int slot) {
    if (slot >= kFirstMacroKeySlot && slot <= kLastMacroKeySlot) return false;
    if (slot == kSlotRightAlt) return group != kLayoutJapanese;
    if (slot == kSlotBackslash) return group != kLayoutGerman;
    if (slot == kSlotEurope2 || slot == kSlotEurope1) return group == kLayoutGerman;
    if (slot >= kFirstJapaneseSlot && slot <= kLastJapaneseSlot) return group == kLayoutJapanese;
    return slot < kSlotEurope1;
}

uint8_t HitTestKey(const KeyTable& table, LayoutGroup group, int32_t x, int32_t y) {
    for (int slot = 0; slot < kSlotCount; ++slot) {
        if (!KeyButtonShown(group, slot)) continue;
        const KeyRect& r = table[slot].rect;
        if (x >= r.left && x < r.right && y >= r.top && y < r.bottom) return static_cast<uint8_t>(slot);
    }
    return kNoSlot;
}

uint16_t UsageOfScanCode(LayoutGroup group, uint16_t scanCode, bool extended) {
    if (scanCode >= std::size(kUsageOfScanCode)) return 0;
    if (extended) {
        for (const ExtendedScanCode& code : kExtendedScanCodes)
            if (code.scanCode == scanCode) return code.usage;
        return 0;
    }
    if (scanCode == kScanCodeBackslash) return group == kLayoutGerman ? kUsageEurope1 : kUsageBackslash;
    return kUsageOfScanCode[scanCode];
}

uint8_t SlotOfKeyPress(const KeyTable& table, LayoutGroup group, const KeyPress& press) {
    // Pause comes as Ctrl's position behind a prefix of its own; its
    // virtual-key code is the one thing that tells it.
    if (press.virtualKey == kPauseVirtualKey) return SlotOfUsageCode(table, kUsagePause);
    const uint16_t usage = UsageOfScanCode(group, press.scanCode, press.extended);
    if (usage != 0) return SlotOfUsageCode(table, usage);
    if (press.scanCode != 0 || press.virtualKey == 0) return kNoSlot;
    return SlotOfVirtualKeyCode(table, press.virtualKey);
}

}  // namespace corvane
