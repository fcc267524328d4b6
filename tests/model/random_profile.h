// Random valid profiles for round trips through a keyboard, and the check
// that one read back carries the same assignments.
#pragma once

#include "model/configuration_data.h"

namespace corvane::testing {

// Fills profile record p and the working macro set: every key that has an
// entry gets a random kind, at most nine of them macro keys (the encoding
// ends at the tenth), random settings. Left Ctrl, Shift and Alt are never
// targets of a combination: the entry cannot tell them from modifiers.
void FillRandomProfile(ConfigurationData& data, int profile, unsigned seed);

// The key records and settings of profile p in read say what they said in
// sent: macros compared by their steps in the read stored set; texts that
// the keyboard does not keep (program paths, macro names) not compared.
void ExpectSameProfile(const ConfigurationData& sent, const ConfigurationData& read, int profile);

}  // namespace corvane::testing
