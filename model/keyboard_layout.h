// The three keyboard layouts the key page shows (US, German, Japanese): where
// the keys sit, which layout-specific keys are shown, the hit test, and
// which key a press on the host's keyboard is.
#pragma once

#include <cstdint>

#include "model/key_table.h"

namespace corvane {

enum LayoutGroup : uint8_t {
    kLayoutUs = 0,
    kLayoutGerman = 1,
    kLayoutJapanese = 2,
};
inline constexpr uint8_t kLayoutGroupCount = 3;

inline constexpr uint8_t kLanguageGerman = 3;
inline constexpr uint8_t kLanguageJapanese = 4;

// German for language 3, Japanese for 4, US for all others.
LayoutGroup LayoutGroupOfLanguage(uint8_t language);

// The layout the key page shows: the language's (layout choice 0) or the
// one chosen (1 US, 2 German, 3 Japanese); other choices follow the language.
LayoutGroup ShownLayout(uint8_t language, uint8_t layoutChoice);

// The layout's rectangle of a slot in key page coordinates.
KeyRect LayoutRectangle(LayoutGroup group, int slot);

// Key rectangles of the layout in main-window coordinates: the page
// rectangle moved by 18 to the right and 104 down.
void PlaceKeyRectangles(KeyTable& table, LayoutGroup group);

// Whether the key page shows the slot's button in the layout: M1..M5 and the
// empty slot 115 never; R_Alt (94), the backslash key above Enter (50), the
// German board's " < " (108) and " # " (114) and the Japanese keys 109..113
// by layout.
bool KeyButtonShown(LayoutGroup group, int slot);

// The first slot whose rectangle holds the point (left and top inclusive),
// kNoSlot when none. Keys the layout hides are skipped: a hidden key is
// never selected.
uint8_t HitTestKey(const KeyTable& table, LayoutGroup group, int32_t x, int32_t y);

// A key pressed on the host's keyboard, as its messages and raw input give
// it: the make code (scan code set 1) with its 0xE0 prefix as the extended
// flag, and the host's virtual-key code for it.
struct KeyPress {
    uint16_t scanCode = 0;
    bool extended = false;
    uint8_t virtualKey = 0;
};

// The usage of the key at a make code's position, 0 for codes of no key. The
// one code hosts give two positions, 0x2B, is the ISO key beside Enter on
// the German board and the backslash key elsewhere.
uint16_t UsageOfScanCode(LayoutGroup group, uint16_t scanCode, bool extended);

// The slot of the key pressed, by its position whatever the host's keyboard
// layout: the slot of its usage. A press without a position (scan code 0:
// input made up from a virtual-key code alone) is looked up by its
// virtual-key code. kNoSlot when no slot has the key, and for codes of no
// key (the 0xE0 0x2A a host sends around some keys).
uint8_t SlotOfKeyPress(const KeyTable& table, LayoutGroup group, const KeyPress& press);

}  // namespace corvane
