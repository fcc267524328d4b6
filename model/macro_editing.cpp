#include "model/macro_editing.h"

#include <algorithm>

#include "model/key_assignment.h"
#include "model/text_field.h"

namespace corvane {

MacroStep KeyMacroStep(uint8_t slot, uint8_t direction) {
    MacroStep step{};
    step.kind = kStepKey;
    step.value = slot;
    step.direction = direction;
    return step;
}

MacroStep DelayMacroStep(uint32_t milliseconds) {
    MacroStep step{};
    step.kind = kStepDelay;
    step.value = milliseconds;
    return step;
}

bool HasRoomForSteps(const MacroRecord& macro, int count) {
    return macro.stepCount + count <= kMacroStepCapacity;
}

StepInsert InsertMacroStep(MacroRecord& macro, std::optional<int> position, const MacroStep& step) {
    // A count above 333 is cut here so that the copy stays inside the array.
    const int count = std::min<int>(macro.stepCount, kMacroStepCapacity);
    const int at = position.value_or(count);
    // The position is checked before the room, so a bad position in a full macro reports
    // kPastTheEnd.
    if (at < 0 || at > count) return StepInsert::kPastTheEnd;
    if (!HasRoomForSteps(macro, 1)) return StepInsert::kFull;
    // Copies from the back because the ranges overlap: with 5 steps and position 2, steps 4, 3, 2
    // move to 5, 4, 3.
    std::copy_backward(macro.steps + at, macro.steps + count, macro.steps + count + 1);
    macro.steps[at] = step;
    macro.stepCount = static_cast<uint16_t>(count + 1);
    return StepInsert::kInserted;
}

bool RemoveMacroStep(MacroRecord& macro, int index) {
    const int count = std::min<int>(macro.stepCount, kMacroStepCapacity);
    if (index < 0 || index >= count) return false;
    std::copy(macro.steps + index + 1, macro.steps + count, macro.steps + index);
    macro.steps[count - 1] = MacroStep{};
    macro.stepCount = static_cast<uint16_t>(count - 1);
    return true;
}

void RemoveMacroFromSet(MacroSet& set, int slot, int usedCount) {
    const int used = std::min(usedCount, kMacrosPerSet);
    if (slot < 0 || slot >= used) return;
    // Removing slot 3 of 6 moves macros 4 and 5 to 3 and 4; macro 5 is then cleared.
    std::copy(set.begin() + slot + 1, set.begin() + used, set.begin() + slot);
    set[used - 1] = MacroRecord{};
}

void SetEditedMacroName(MacroRecord& macro, std::u16string_view name) {
    SetText(macro.name, name.substr(0, kMacroNameEditUnits));
}

void RenameMacroCalls(ProfileRecord& profile, int macro, std::u16string_view name) {
    for (KeyRecord& key : profile.keys) {
        if (key.kind != kKindMacro) continue;
        MacroCall call = MacroCallOf(key);
        if (call.macro != macro) continue;
        call.name = name.substr(0, kMacroNameEditUnits);
        // The call is a separate object, so the new name reaches the key only by being assigned
        // back.
        Assign(key, call);
    }
}

void ForgetMacroCalls(ProfileRecord& profile, const KeyTable& keys, int macro) {
    for (int slot = 0; slot < kSlotCount; ++slot) {
        KeyRecord& key = profile.keys[slot];
        if (key.kind != kKindMacro) continue;
        MacroCall call = MacroCallOf(key);
        if (call.macro == macro) {
            key.slot = static_cast<uint8_t>(slot);
            Assign(key, DefaultKeyFor(keys, slot));
        } else if (call.macro > macro) {
            // Later macros moved down one place: after macro 3 is removed, a key calling 5 must
            // call 4. Lower numbers stay as they are.
            --call.macro;
            Assign(key, call);
        }
    }
}

bool SameMacroSteps(const MacroRecord& a, const MacroRecord& b) {
    if (a.stepCount != b.stepCount) return false;
    for (int i = 0; i < a.stepCount && i < kMacroStepCapacity; ++i) {
        const MacroStep& x = a.steps[i];
        const MacroStep& y = b.steps[i];
        if (x.kind != y.kind || x.value != y.value || x.direction != y.direction) return false;
    }
    return true;
}

}  // namespace corvane
