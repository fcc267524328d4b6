// What changed between two states of the configuration, in the words of the
// listing: one line per setting, key and macro that differ
// ("A: default → disabled", "macro 'copy': 4 steps → 6 steps").
#pragma once

#include <string>

#include "model/key_table.h"
#include "storage/configuration_snapshot.h"

namespace corvane::kbctl {

// The lines of every profile that both states hold; a profile one of them
// lacks is named as such. Nothing changed gives "No differences.\n".
std::u16string ConfigurationDiffText(const ConfigurationSnapshot& before, const ConfigurationSnapshot& after,
                                     const KeyTable& keys);

}  // namespace corvane::kbctl
