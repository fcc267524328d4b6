/*
 * Converts between a macro list and its INI text, working on strings alone; callers do the file
 * access. ComposeMacroList and ReadMacroListName build their keys with the same MacroListKey, so
 * the name at vector index 0 is read back at position 1.
 */
#include "storage/macro_list.h"

#include "storage/ini_text.h"

namespace corvane {
namespace {

constexpr int kLargestSelected = 9999;

}  // namespace

std::u16string TwoDigits(int value) {
    std::u16string digits;
    // Digits are added from the right until none remain and at least two stand: 7 gives "07", 123
    // gives "123", and a negative value gives "00".
    for (int rest = value < 0 ? 0 : value; rest > 0 || digits.size() < 2; rest /= 10)
        digits.insert(digits.begin(), static_cast<char16_t>(u'0' + rest % 10));
    return digits;
}

std::u16string MacroListKey(int position) {
    return u"macro_" + TwoDigits(position);
}

std::u16string ComposeMacroList(std::u16string_view existingText, const MacroListContent& content) {
    std::vector<IniEntry> entries;
    for (std::size_t i = 0; i < content.names.size(); ++i)
        entries.push_back({MacroListKey(static_cast<int>(i) + 1), content.names[i]});
    if (content.selected)
        entries.push_back({std::u16string(kMacroSelectedKey), TwoDigits(*content.selected)});
    return ReplaceIniSection(existingText, kMacroListSection, entries);
}

std::u16string ReadMacroListName(std::u16string_view text, int position) {
    std::u16string name = FindIniValue(text, kMacroListSection, MacroListKey(position)).value_or(u"");
    if (name.size() > kMacroListNameUnits) name.resize(kMacroListNameUnits);
    return name;
}

int ReadMacroListSelected(std::u16string_view text) {
    const std::u16string value = FindIniValue(text, kMacroListSection, kMacroSelectedKey).value_or(u"");
    std::size_t i = 0;
    if (i < value.size() && value[i] == u'+') ++i;
    int number = 0;
    for (; i < value.size() && value[i] >= u'0' && value[i] <= u'9'; ++i) {
        number = number * 10 + (value[i] - u'0');
        // Checked after each digit, so number is at most 9999 before the next multiplication and
        // cannot overflow. "12x" gives 12.
        if (number > kLargestSelected) return kLargestSelected;
    }
    return number;
}

}  // namespace corvane
