#include "model/macro_sets.h"

#include <cstring>
#include <string>

#include "model/changed_pages.h"
#include "model/device_record.h"
#include "model/text_field.h"

namespace corvane {
namespace {

// Builds exactly two digits, tens first: slot 7 gives "macro07", slot 10 gives "macro10".
std::u16string SlotMacroName(int slotNumber) {
    std::u16string name = u"macro";
    name += static_cast<char16_t>(u'0' + slotNumber / 10 % 10);
    name += static_cast<char16_t>(u'0' + slotNumber % 10);
    return name;
}

// Macros equal step for step, values included: two macros that only share
// their pattern of presses (typing "ab" and "cd") stay two macros.
bool SameSteps(const MacroRecord& a, const MacroRecord& b) {
    // Equal counts let the loop below use a's count for both records.
    if (a.stepCount != b.stepCount) return false;
    // The capacity bound keeps a larger stepCount from reading past the step array.
    for (int i = 0; i < a.stepCount && i < kMacroStepCapacity; ++i) {
        const MacroStep& x = a.steps[i];
        const MacroStep& y = b.steps[i];
        if (x.kind != y.kind || x.direction != y.direction || x.value != y.value) return false;
    }
    return true;
}

void ApplyRepeatStyle(MacroSlotRecord& slot, uint8_t repeatStyle) {
    // Other styles leave the play mode the slot record already has.
    if (repeatStyle == kRepeatStyleToggle) slot.playMode = kPlayToggle;
    if (repeatStyle == kRepeatStyleWhileHeld) slot.playMode = kPlayWhileHeld;
}

}  // namespace

void FillSlotRecord(ConfigurationData& data, int profile, int slot, int macro, uint16_t repeatCount,
                    uint8_t playMode) {
    if (!IsKeyboardProfile(profile) || slot < 0 || slot >= kDeviceMacroSlots || macro < 0 ||
        macro >= kMacrosPerSet)
        return;
    MacroSlotRecord& record = data.slotRecords[profile][slot];
    record.inUse = kSlotInUse;
    record.playMode = playMode;
    record.repeatCount = repeatCount;
    record.macro = data.workingMacroSet[macro];
}

std::optional<int> TakeOverSlotMacro(ConfigurationData& data, int profile, int slotNumber,
                                     uint8_t repeatStyle) {
    if (!IsKeyboardProfile(profile) || slotNumber < 1 || slotNumber > kDeviceMacroSlots) return std::nullopt;
    MacroSlotRecord& slot = data.slotRecords[profile][slotNumber - 1];
    ApplyRepeatStyle(slot, repeatStyle);
    // Named before the search, so the copy put into a free place carries this name.
    SetText(slot.macro.name, SlotMacroName(slotNumber));
    if (slot.macro.stepCount == 0) return std::nullopt;
    MacroSet& stored = data.storedMacroSets[profile];
    // Places fill from the front, so in a set that started out cleared the first empty place also
    // ends the stored macros.
    for (int i = 0; i < kMacrosPerSet; ++i) {
        if (stored[i].stepCount == 0) {
            stored[i] = slot.macro;
            return i;
        }
        if (SameSteps(stored[i], slot.macro)) {
            // DecodeMacroEntry reads the key's text from the slot record afterwards, so the stored
            // name has to be there.
            SetText(slot.macro.name, TextOf(stored[i].name));
            return i;
        }
    }
    return slotNumber - 1;
}

// Only records that hold something are written: the sets of profiles never
// used stay untouched memory.
void ClearStoredMacroSets(ConfigurationData& data) {
    const MacroRecord empty{};
    // The comparison covers the whole record, so one with a name but no steps is cleared too.
    for (MacroSet& set : data.storedMacroSets)
        for (MacroRecord& macro : set)
            if (std::memcmp(&macro, &empty, sizeof empty) != 0) macro = empty;
}

void LoadWorkingMacroSet(ConfigurationData& data, int profile) {
    if (!IsStoredProfile(profile)) return;
    CopyChangedPages(data.workingMacroSet, data.storedMacroSets[profile]);
}

void StoreWorkingMacroSet(ConfigurationData& data, int profile) {
    if (!IsStoredProfile(profile)) return;
    CopyChangedPages(data.storedMacroSets[profile], data.workingMacroSet);
}

}  // namespace corvane
