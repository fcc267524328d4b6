// The text of the automatic profiles file ("profile\AutoProfiles"): one INI
// section, "automatic profiles", with the switch, the default and the rules
// numbered from 1, every number as at least two digits:
//
//   [automatic profiles]
//   switching=01              ; 00: the rules are kept but nothing switches
//   default=00                ; 00: leave the profile as it is, 01..04: that profile
//   program_01="game.exe"     ; a file name or a full path, in double quotes
//   profile_01=02             ; 01..04
//
// Reading is strict: a file that says anything else (an unknown or repeated
// setting, a number out of range, a program without its profile, the same
// program twice, text outside the section) is damaged as a whole, so a
// half-understood file never switches profiles the user did not ask for.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "model/auto_profile_rules.h"

namespace corvane {

inline constexpr std::u16string_view kAutoProfileSection = u"automatic profiles";
// Larger files are damaged without being read: no set of rules comes near.
inline constexpr std::size_t kLargestAutoProfileFile = 256 * 1024;

struct AutoProfileListRead {
    // None when the text is damaged.
    std::optional<AutoProfileRules> rules;
    // The first line found damaged (counted from 1); 0 for the file as a whole.
    std::size_t line = 0;
    // What is wrong, in English, for messages.
    std::u16string problem;
};

AutoProfileListRead ReadAutoProfileList(std::u16string_view text);

// The file's bytes: text with a Unicode byte-order mark, or plain ASCII.
AutoProfileListRead ReadAutoProfileListBytes(std::span<const uint8_t> bytes);

// The text that reads back as rules; lines end in CR LF.
std::u16string ComposeAutoProfileList(const AutoProfileRules& rules);

}  // namespace corvane
