#include "model/macro_memory.h"

#include "model/key_assignment.h"
#include "model/macro_block_encoder.h"

namespace corvane {
namespace {

constexpr int kMacroSlots = 10;
constexpr std::size_t kRepeatEntryBytes = 3;

}  // namespace

std::size_t MacroBlockLength(const ProfileRecord& profile, const MacroSet& set, const KeyTable& keys) {
    std::size_t length = 0;
    int slots = 0;
    for (const KeyRecord& key : profile.keys) {
        if (key.kind != kKindMacro || slots == kMacroSlots) continue;
        ++slots;
        const MacroCall call = MacroCallOf(key);
        if (call.macro >= kMacrosPerSet) continue;
        const std::size_t part = BuildMacroPart(set[call.macro], keys).size();
        // Play once and play N times close a non-empty part with the repeat count.
        const bool repeat = call.playMode == kPlayOnce || call.playMode == kPlayTimes;
        length += part + (part > 0 && repeat ? kRepeatEntryBytes : 0);
    }
    return length;
}

int MacroKeyCount(const ProfileRecord& profile) {
    int count = 0;
    for (const KeyRecord& key : profile.keys) count += key.kind == kKindMacro;
    return count;
}

}  // namespace corvane
