// The macro list file: the INI section "macro list" that names the macros
// of a library in combo order ("macro_01" for the first item, ...) and
// keeps the selected one ("macro_selected", the current macro index + 1),
// values written as at least two digits. The program's own library and an
// exported "*.amcp" file have this form.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace corvane {

inline constexpr std::u16string_view kMacroListSection = u"macro list";
inline constexpr std::u16string_view kMacroSelectedKey = u"macro_selected";
// Lists are read up to this position; a library holds at most a set.
inline constexpr int kMacroListPositions = 16;
// The last position a list key can name ("macro_99"); positions past a
// set are only counted.
inline constexpr int kMacroListKeyLimit = 99;
// Names are read cut to this many units.
inline constexpr std::size_t kMacroListNameUnits = 259;

// "%2.2d" of value (at least two digits, more when needed).
std::u16string TwoDigits(int value);

// "macro_%2.2d" of position (1 for the first combo item).
std::u16string MacroListKey(int position);

// The list section of a library: "macro_01" ... for the names in order and,
// when given, "macro_selected" = TwoDigits(*selected).
struct MacroListContent {
    std::vector<std::u16string> names;
    std::optional<int> selected;
};

// existingText with its list section replaced by content.
std::u16string ComposeMacroList(std::u16string_view existingText, const MacroListContent& content);

// The name at position, cut to kMacroListNameUnits; empty when not listed.
std::u16string ReadMacroListName(std::u16string_view text, int position);

// "macro_selected" read as an integer the way the platform reads one:
// leading decimal digits after optional blanks, 0 when missing, negative or
// not a number; values beyond 9999 read as 9999.
int ReadMacroListSelected(std::u16string_view text);

}  // namespace corvane
