// Editing macros in place: inserting and removing the steps of one macro,
// removing a macro from a set, and following a renamed or removed macro in
// the key records that call it. Nothing is ever written past a record's
// steps or a set's macros.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "model/key_table.h"
#include "model/macro_record.h"
#include "model/profile_record.h"

namespace corvane {

MacroStep KeyMacroStep(uint8_t slot, uint8_t direction);
MacroStep DelayMacroStep(uint32_t milliseconds);

enum class StepInsert {
    kInserted,
    kPastTheEnd,  // the position lies beyond the last step: nothing changed
    kFull,        // the macro holds all the steps a record can: nothing changed
};

// Stores step at position (the steps from there on move up one place), or
// after the last step when position is empty; a position equal to the step
// count is the end as well.
StepInsert InsertMacroStep(MacroRecord& macro, std::optional<int> position, const MacroStep& step);

// True when count more steps fit into the macro.
bool HasRoomForSteps(const MacroRecord& macro, int count);

// Removes step index (the later steps move down one place); false when the
// macro has no such step.
bool RemoveMacroStep(MacroRecord& macro, int index);

// Removes macro slot of the first usedCount macros of set: the later ones
// move down one place and the last used one is cleared.
void RemoveMacroFromSet(MacroSet& set, int slot, int usedCount);

// True when both macros have the same steps (kind, value and direction of
// each), whatever their names.
bool SameMacroSteps(const MacroRecord& a, const MacroRecord& b);

// The macro name as the new and rename operations store it: at most the
// units they fill.
void SetEditedMacroName(MacroRecord& macro, std::u16string_view name);

// The keys of profile that call macro: renamed, they show the new name;
// removed, they return to their default function, and the keys calling a
// later macro of the set follow it down one place.
void RenameMacroCalls(ProfileRecord& profile, int macro, std::u16string_view name);
void ForgetMacroCalls(ProfileRecord& profile, const KeyTable& keys, int macro);

}  // namespace corvane
