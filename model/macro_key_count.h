// How many keys of a profile call a macro: the keyboard holds at most ten.
#pragma once

#include "model/profile_record.h"

namespace corvane {

int MacroKeyCount(const ProfileRecord& profile);

}  // namespace corvane
