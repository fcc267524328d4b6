// What "kbctl auto list" prints: whether switching is on, the default, and
// one line per rule, "game.exe: profile 2".
#pragma once

#include <string>

#include "model/auto_profile_rules.h"

namespace corvane::kbctl {

std::u16string AutoRulesListing(const AutoProfileRules& rules);

}  // namespace corvane::kbctl
