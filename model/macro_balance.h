// Whether a macro leaves keys held: every key it presses must be released
// before it ends, or the keyboard keeps the key down after the macro played
// (a stuck Shift, a window switcher that never closes).
#pragma once

#include <cstdint>
#include <vector>

#include "model/macro_record.h"

namespace corvane {

struct HeldKey {
    uint8_t slot;
    int step;  // the step that pressed it, counted from 0
};

// The keys still down after the macro's last step, in the order they were
// pressed (a key pressed twice and released once counts from its last press).
std::vector<HeldKey> KeysLeftDown(const MacroRecord& macro);

// Appends a release for each key still down, the last pressed first. False,
// and nothing changed, when the macro has no room for all of them.
bool ReleaseKeysLeftDown(MacroRecord& macro);

}  // namespace corvane
