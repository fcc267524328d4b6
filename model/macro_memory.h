// How much of the keyboard's macro memory a profile's macros take: the
// length of the macro block a save would write, so the user hears of the
// limit while editing instead of at the save that it refuses.
#pragma once

#include <cstddef>

#include "model/key_table.h"
#include "model/macro_record.h"
#include "model/profile_record.h"

namespace corvane {

inline constexpr std::size_t kMacroMemoryBytes = 6144;
// From here on the editor warns: five sixths of the memory.
inline constexpr std::size_t kMacroMemoryNearBytes = 5120;

// The block the profile's macro keys (the first ten) give with the macros of set.
std::size_t MacroBlockLength(const ProfileRecord& profile, const MacroSet& set, const KeyTable& keys);

// How many keys of the profile call a macro.
int MacroKeyCount(const ProfileRecord& profile);

}  // namespace corvane
