// The one notice a read-back gives when the program's files and the keyboard
// disagreed: launch keys without their program, macros the keyboard plays
// differently, macro keys past the keyboard's ten, macros left out.
#pragma once

#include <array>
#include <string>

#include "model/configuration_data.h"
#include "model/kept_profile.h"

namespace corvane {

// The notice's text in language, one paragraph per finding; empty when the
// files and the keyboard agreed.
std::wstring KeptWorkNoticeText(const std::array<KeptProfileNotes, kKeyboardProfileCount>& notes,
                                const KeyTable& keys, uint8_t language);

}  // namespace corvane
