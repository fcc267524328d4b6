// What a save of a profile would send to the keyboard, as bytes: its
// device record, then the macro block and index when a key calls a macro,
// then the programs its launch keys start (which the save keeps in the
// profile's own file, as the keyboard holds no path).
// Two images are equal exactly when the keyboard would end up holding the
// same profile, so comparing the image of what the window shows with the
// image taken when the keyboard last held it tells whether the window has
// changes that a save has yet to make. Names of macros and macros that no
// key calls live in the macro library's files and are no part of it.
#pragma once

#include <cstdint>
#include <vector>

#include "model/configuration_data.h"

namespace corvane {

using KeyboardImage = std::vector<uint8_t>;

// The image of profile p (0..3) with macros as its macro set. The encoding's
// leftovers in data (p's device record and slot records) are put back as
// they were, so the call changes nothing the program keeps. Empty outside 0..3.
KeyboardImage ImageOfProfile(ConfigurationData& data, int profile, const MacroSet& macros);

}  // namespace corvane
