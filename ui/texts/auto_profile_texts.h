// Texts of the automatic profiles: the tray menu item and the window that
// edits the rules, in the seven languages (index 0 English, 1 Traditional
// Chinese, 2 Simplified Chinese, 3 German, 4 Japanese, 5 Korean, 6 Russian).
#pragma once

#include <cstdint>

namespace corvane {

enum class AutoProfileText : uint8_t {
    kMenuItem,  // the tray menu item that opens the window
    kWindowTitle,
    kSwitchOption,    // the on/off switch of all rules
    kProgramColumn,   // heads the rules' programs
    kProfileColumn,   // heads the rules' profiles
    kAddButton,       // chooses a program for a new rule
    kRemoveButton,    // removes the selected rule
    kRuleProfile,     // labels the selected rule's profile
    kDefaultProfile,  // labels the profile of programs without a rule
    kLeaveProfile,    // the default that switches nothing
    kProfilePrefix,   // followed by the profile number 1..4
    kCloseButton,
    kProgramFilter,  // the file dialog's filter, pairs of description and pattern
};
inline constexpr int kAutoProfileTextCount = 13;

// A language index outside 0..6 gives English.
const wchar_t* AutoProfileTextOf(AutoProfileText text, uint8_t language);

}  // namespace corvane
