// Reading and rewriting INI text ("[section]" lines followed by "key=value"
// lines) the way the platform's private-profile functions read it: names
// of sections and keys match without regard to ASCII case, blanks around
// names and values do not count, a value enclosed in a pair of matching
// quotes (' or ") loses them, and the first matching key wins. Rewriting a
// section keeps every other line of the text as it was.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace corvane {

struct IniEntry {
    std::u16string key;
    std::u16string value;
};

// The value of key in the first section of that name holding it; nullopt
// when no such key exists.
std::optional<std::u16string> FindIniValue(std::u16string_view text, std::u16string_view section,
                                           std::u16string_view key);

// A value fits on one line: no line break or other control character below
// U+0020 (none of which a file name may hold either).
bool IsWritableIniValue(std::u16string_view value);

// The text without any section of that name, followed by that section with
// the entries in order, lines ending in CR LF. Values with blanks at an end,
// or enclosed in matching quotes, are written in double quotes so that they
// read back unchanged; entries whose value is not writable are left out.
std::u16string ReplaceIniSection(std::u16string_view text, std::u16string_view section,
                                 const std::vector<IniEntry>& entries);

}  // namespace corvane
