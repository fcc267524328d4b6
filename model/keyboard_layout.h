// The three keyboard layouts the key page shows (US, German, Japanese): where
// the keys sit, which layout-specific keys are shown, and the hit test.
#pragma once

#include <cstdint>

#include "model/key_table.h"

namespace corvane {

enum LayoutGroup : uint8_t {
    kLayoutUs = 0,
    kLayoutGerman = 1,
    kLayoutJapanese = 2,
};

inline constexpr uint8_t kLanguageCount = 7;
inline constexpr uint8_t kLanguageGerman = 3;
inline constexpr uint8_t kLanguageJapanese = 4;

// German for language 3, Japanese for 4, US for all others.
LayoutGroup LayoutGroupOfLanguage(uint8_t language);

// The layout's rectangle of a slot in key page coordinates.
KeyRect LayoutRectangle(LayoutGroup group, int slot);

// Key rectangles of the language's layout in main-window coordinates: the
// page rectangle moved by 18 to the right and 104 down. A language index
// above 6 leaves the rectangles unchanged.
void PlaceKeyRectangles(KeyTable& table, uint8_t language);

// Whether the key page shows the slot's button in the layout: M1..M5 never;
// R_Alt (94) and " < " (108) and the Japanese keys 109..113 by layout.
bool KeyButtonShown(LayoutGroup group, int slot);

// The first slot whose rectangle holds the point (left and top inclusive),
// kNoSlot when none. Keys the language's layout hides (M1-M5 always, slot 94
// in the Japanese layout, the layout-specific keys of the others) are
// skipped: a hidden key is never selected.
uint8_t HitTestKey(const KeyTable& table, uint8_t language, int32_t x, int32_t y);

}  // namespace corvane
