// Automatic profiles: which of the keyboard's profiles each program wants
// when it comes to the front. A rule names a program by its executable's
// file name ("game.exe") or, when the user chose one, by its full path; the
// default, when set, serves every program without a rule. Names and paths
// compare without regard to case, the way the platform's file names do.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace corvane {

// The most rules a set holds, and the longest program name or path in one.
inline constexpr std::size_t kMostAutoProfileRules = 100;
inline constexpr std::size_t kLongestAutoProfileProgram = 259;

struct AutoProfileRule {
    std::u16string program;  // a file name, or a full path
    uint8_t profile = 0;     // 0..3

    bool operator==(const AutoProfileRule&) const = default;
};

struct AutoProfileRules {
    // Off: the rules are kept but nothing switches.
    bool switching = true;
    // The profile of every program without a rule; none leaves the profile as it is.
    std::optional<uint8_t> defaultProfile;
    std::vector<AutoProfileRule> rules;

    bool operator==(const AutoProfileRules&) const = default;
};

// True when the program is named by a path (it holds a backslash, a slash
// or a drive colon) rather than by a file name alone.
bool IsPathRule(std::u16string_view program);

// A program name the rules can hold: not empty, not longer than the
// longest, no control character and none of the characters a file name
// cannot hold (besides the separators of a path rule).
bool IsUsableProgramName(std::u16string_view program);

// True when both name the same program: equal without regard to case, a
// slash counting as a backslash.
bool SameProgram(std::u16string_view a, std::u16string_view b);

// The rule for exactly this program name or path; null when none.
const AutoProfileRule* FindRule(const AutoProfileRules& rules, std::u16string_view program);

// Gives the program the profile, replacing its rule or adding one at the
// end. False (nothing changed) for an unusable name, a profile outside
// 0..3, or a new rule past the most rules.
bool SetRule(AutoProfileRules& rules, std::u16string_view program, uint8_t profile);

// False when the program had no rule.
bool RemoveRule(AutoProfileRules& rules, std::u16string_view program);

// The profile the program whose executable lies at imagePath wants: the
// rule naming that whole path, else the rule naming its file name, else the
// default; none when it wants its profile left as it is.
std::optional<uint8_t> ProfileForProgram(const AutoProfileRules& rules, std::u16string_view imagePath);

// True when some program would switch the profile: switching on, and a
// rule or a default. Otherwise nothing needs to be watched.
bool NeedsWatching(const AutoProfileRules& rules);

}  // namespace corvane
