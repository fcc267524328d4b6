#include "storage/part_assignment_list.h"

#include <optional>
#include <vector>

#include "storage/ini_text.h"
#include "storage/macro_list.h"

namespace corvane {
namespace {

constexpr std::u16string_view kPartsSection = u"parts";
constexpr int kMacrosPerPart = 16;
constexpr int kPlayModes = 4;
constexpr int kLargestRepeatCount = 99;

std::u16string PartKey(int part) {
    return u"part_" + TwoDigits(part + 1);
}

std::u16string Decimal(unsigned value) {
    std::u16string digits;
    do {
        digits.insert(digits.begin(), static_cast<char16_t>(u'0' + value % 10));
        value /= 10;
    } while (value > 0);
    return digits;
}

// The number before the next comma from at, within 0..largest; at moves past the comma.
std::optional<unsigned> NumberField(std::u16string_view value, std::size_t& at, unsigned largest) {
    const std::size_t comma = value.find(u',', at);
    if (comma == std::u16string_view::npos || comma == at || comma - at > 3) return std::nullopt;
    unsigned number = 0;
    for (std::size_t i = at; i < comma; ++i) {
        if (value[i] < u'0' || value[i] > u'9') return std::nullopt;
        number = number * 10 + (value[i] - u'0');
    }
    at = comma + 1;
    if (number > largest) return std::nullopt;
    return number;
}

}  // namespace

std::u16string ComposePartAssignments(std::u16string_view existingText, const KeptPartAssignments& parts) {
    std::vector<IniEntry> entries;
    for (int part = 0; part < kKeptPartCount; ++part) {
        const KeptPartAssignment& kept = parts[part];
        if (kept.macro == 0) continue;
        entries.push_back({PartKey(part), Decimal(kept.macro) + u"," + Decimal(kept.playMode) + u"," +
                                              Decimal(kept.repeatCount) + u"," + kept.name});
    }
    return ReplaceIniSection(existingText, kPartsSection, entries);
}

KeptPartAssignments ReadPartAssignments(std::u16string_view text) {
    KeptPartAssignments parts;
    for (int part = 0; part < kKeptPartCount; ++part) {
        const std::optional<std::u16string> value = FindIniValue(text, kPartsSection, PartKey(part));
        if (!value) continue;
        std::size_t at = 0;
        const std::optional<unsigned> macro = NumberField(*value, at, kMacrosPerPart);
        const std::optional<unsigned> mode = macro ? NumberField(*value, at, kPlayModes) : std::nullopt;
        const std::optional<unsigned> count =
            mode ? NumberField(*value, at, kLargestRepeatCount) : std::nullopt;
        if (!count || *macro == 0 || *mode == 0) continue;
        KeptPartAssignment& kept = parts[part];
        kept.macro = static_cast<uint8_t>(*macro);
        kept.playMode = static_cast<uint8_t>(*mode);
        kept.repeatCount = static_cast<uint16_t>(*count);
        kept.name = value->substr(at);
    }
    return parts;
}

}  // namespace corvane
