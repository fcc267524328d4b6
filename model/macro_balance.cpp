#include "model/macro_balance.h"

#include <algorithm>

#include "model/key_record.h"
#include "model/macro_editing.h"

namespace corvane {

std::vector<HeldKey> KeysLeftDown(const MacroRecord& macro) {
    std::vector<HeldKey> held;
    const int count = std::min<int>(macro.stepCount, kMacroStepCapacity);
    for (int i = 0; i < count; ++i) {
        const MacroStep& step = macro.steps[i];
        // Keys outside the table are sent as no key: nothing stays down.
        if (step.kind != kStepKey || step.value >= static_cast<uint32_t>(kSlotCount)) continue;
        const auto slot = static_cast<uint8_t>(step.value);
        const auto same =
            std::find_if(held.begin(), held.end(), [slot](const HeldKey& k) { return k.slot == slot; });
        if (same != held.end()) held.erase(same);
        if (step.direction == kKeyDown) held.push_back(HeldKey{slot, i});
    }
    return held;
}

bool ReleaseKeysLeftDown(MacroRecord& macro) {
    const std::vector<HeldKey> held = KeysLeftDown(macro);
    if (!HasRoomForSteps(macro, static_cast<int>(held.size()))) return false;
    for (auto key = held.rbegin(); key != held.rend(); ++key)
        (void)InsertMacroStep(macro, std::nullopt, KeyMacroStep(key->slot, kKeyUp));  // room checked above
    return true;
}

}  // namespace corvane
