/*
 * Turns the text of an automatic profiles file into rules and back, refusing the whole text once
 * any part of it is damaged. Bytes are checked for size and decoded, then split into lines that go
 * one by one to a ListReader, which gathers settings and half-finished rules. Finish comes after
 * the last line, because only then can a missing half or a repeated program be told. Profiles are
 * 01 to 04 in the text and 0 to 3 in memory, with 00 meaning no default.
 */
#include "storage/auto_profile_list.h"

#include <algorithm>
#include <map>
#include <utility>
#include <variant>

#include "storage/list_text_encoding.h"
#include "storage/macro_list.h"

namespace corvane {
namespace {

constexpr int kLargestRuleNumber = 999;

struct Damage {
    std::size_t line;
    std::u16string problem;
};

std::u16string_view Trimmed(std::u16string_view text) {
    const std::size_t first = text.find_first_not_of(u" \t");
    if (first == std::u16string_view::npos) return {};
    const std::size_t last = text.find_last_not_of(u" \t");
    return text.substr(first, last - first + 1);
}

std::u16string AsciiLower(std::u16string_view text) {
    std::u16string lower(text);
    for (char16_t& c : lower) {
        if (c >= u'A' && c <= u'Z') c = static_cast<char16_t>(c + 0x20);
    }
    return lower;
}

// The size check keeps a lone quote from counting as both the opening and the closing one. The
// result is not trimmed again, so blanks inside the quotes stay part of the value.
std::u16string_view Unquoted(std::u16string_view value) {
    if (value.size() >= 2 && value.front() == u'"' && value.back() == u'"')
        return value.substr(1, value.size() - 2);
    return value;
}

// Decimal digits only (leading zeros allowed) up to largest.
std::optional<int> NumberOf(std::u16string_view text, int largest) {
    // Four digits at most keep number at 9999 or below, so it cannot overflow before the range
    // test. "0002" is 2, while "00002" is refused for its length.
    if (text.empty() || text.size() > 4) return std::nullopt;
    int number = 0;
    for (char16_t c : text) {
        if (c < u'0' || c > u'9') return std::nullopt;
        number = number * 10 + (c - u'0');
    }
    if (number > largest) return std::nullopt;
    return number;
}

// The rule number of "program_NN" or "profile_NN"; none for other keys.
std::optional<int> RuleNumberOf(std::u16string_view key, std::u16string_view prefix) {
    // A key that is just the prefix has no number. Leading zeros do not matter, so program_1 and
    // program_001 both give rule 1; 0 is refused because rules are counted from 1.
    if (key.size() <= prefix.size() || key.substr(0, prefix.size()) != prefix) return std::nullopt;
    const std::optional<int> number = NumberOf(key.substr(prefix.size()), kLargestRuleNumber);
    if (!number || *number == 0) return std::nullopt;
    return number;
}

// The pieces of one rule, with the lines they were read from.
struct RulePieces {
    // Each half stays empty until its line is read, so the two may come in either order and Finish
    // can tell which rules are incomplete.
    std::optional<std::u16string> program;
    std::optional<uint8_t> profile;
    std::size_t line = 0;
};

// Takes the lines of one text in order. Finish is called once, after the last line and only if no
// line was damaged, since it appends to rules_.
class ListReader {
  public:
    std::optional<Damage> ReadLine(std::u16string_view raw, std::size_t line) {
        const std::u16string_view text = Trimmed(raw);
        // A ';' or '#' starts a comment only at the beginning of a line; after a value it is read
        // as part of the value. This test precedes the section test, so comments and blank lines
        // may stand above the header.
        if (text.empty() || text.front() == u';' || text.front() == u'#') return std::nullopt;
        if (text.front() == u'[') return ReadSection(text, line);
        if (!inSection_) return Damage{line, u"a setting before the [automatic profiles] section"};
        const std::size_t equals = text.find(u'=');
        if (equals == std::u16string_view::npos) return Damage{line, u"not a setting (no '=')"};
        const std::u16string key = AsciiLower(Trimmed(text.substr(0, equals)));
        // The key is in lower case by now, so "Default" after "default" is a repeat.
        if (!seen_.emplace(key, line).second) return Damage{line, u"'" + key + u"' is given twice"};
        return ReadSetting(key, Unquoted(Trimmed(text.substr(equals + 1))), line);
    }

    std::variant<AutoProfileRules, Damage> Finish() {
        if (!inSection_) return Damage{0, u"no [automatic profiles] section"};
        // The map runs by rule number, whatever the order of the lines. Gaps are allowed and close
        // up: rules 2 and 5 become the first and second entries.
        for (auto& [number, pieces] : pieces_) {
            if (!pieces.program || !pieces.profile)
                return Damage{pieces.line, u"rule " + TwoDigits(number) + u" needs both program_" +
                                               TwoDigits(number) + u" and profile_" + TwoDigits(number)};
            if (FindRule(rules_, *pieces.program) != nullptr)
                return Damage{pieces.line, u"'" + *pieces.program + u"' has two rules"};
            // Tested before adding, so exactly kMostAutoProfileRules rules are still accepted. It
            // is the count that matters here, not the highest rule number.
            if (rules_.rules.size() >= kMostAutoProfileRules)
                return Damage{pieces.line, u"more rules than " + TwoDigits(kMostAutoProfileRules)};
            rules_.rules.push_back(AutoProfileRule{*pieces.program, *pieces.profile});
        }
        return rules_;
    }

  private:
    std::optional<Damage> ReadSection(std::u16string_view text, std::size_t line) {
        // For a lone "[" the last character is that same bracket, so it is refused here and the
        // substr below has at least two characters to work on.
        if (text.back() != u']') return Damage{line, u"a section name without its ']'"};
        if (AsciiLower(Trimmed(text.substr(1, text.size() - 2))) != kAutoProfileSection)
            return Damage{line, u"a section other than [automatic profiles]"};
        if (inSection_) return Damage{line, u"a second [automatic profiles] section"};
        inSection_ = true;
        return std::nullopt;
    }

    std::optional<Damage> ReadSetting(const std::u16string& key, std::u16string_view value,
                                      std::size_t line) {
        if (key == u"switching") {
            const std::optional<int> on = NumberOf(value, 1);
            if (!on) return Damage{line, u"switching must be 00 or 01"};
            rules_.switching = *on == 1;
        } else if (key == u"default") {
            const std::optional<int> profile = NumberOf(value, 4);
            if (!profile) return Damage{line, u"default must be 00 (leave the profile) or 01 to 04"};
            // 00 stores nothing and leaves defaultProfile untouched; 03 stores 2.
            if (*profile > 0) rules_.defaultProfile = static_cast<uint8_t>(*profile - 1);
        } else if (const std::optional<int> number = RuleNumberOf(key, u"program_")) {
            if (!IsUsableProgramName(value)) return Damage{line, u"not a program name or path"};
            RulePieces& pieces = Pieces(*number, line);
            // Catches two spellings of one number, such as program_1 and program_01, which seen_
            // holds as different keys.
            if (pieces.program) return Damage{line, u"rule " + TwoDigits(*number) + u" names two programs"};
            pieces.program = std::u16string(value);
        } else if (const std::optional<int> number = RuleNumberOf(key, u"profile_")) {
            const std::optional<int> profile = NumberOf(value, 4);
            if (!profile || *profile == 0) return Damage{line, u"a rule's profile must be 01 to 04"};
            RulePieces& pieces = Pieces(*number, line);
            if (pieces.profile) return Damage{line, u"rule " + TwoDigits(*number) + u" has two profiles"};
            pieces.profile = static_cast<uint8_t>(*profile - 1);
        } else {
            return Damage{line, u"unknown setting '" + key + u"'"};
        }
        return std::nullopt;
    }

    RulePieces& Pieces(int number, std::size_t line) {
        // The first use of a number creates an empty entry. Lines count from 1, so 0 marks an
        // entry without a line yet, and the rule's second half does not replace the line of its
        // first.
        RulePieces& pieces = pieces_[number];
        if (pieces.line == 0) pieces.line = line;
        return pieces;
    }

    bool inSection_ = false;
    AutoProfileRules rules_;
    std::map<std::u16string, std::size_t> seen_;
    std::map<int, RulePieces> pieces_;
};

AutoProfileListRead DamagedBy(Damage damage) {
    return AutoProfileListRead{std::nullopt, damage.line, std::move(damage.problem)};
}

}  // namespace

AutoProfileListRead ReadAutoProfileList(std::u16string_view text) {
    ListReader reader;
    std::size_t line = 1;
    // With <=, an empty text or the part after a final line break is read as one empty line, which
    // ReadLine skips. On the last line end is text.size(), so start passes it and the loop stops.
    for (std::size_t start = 0; start <= text.size(); ++line) {
        std::size_t end = text.find(u'\n', start);
        if (end == std::u16string_view::npos) end = text.size();
        std::u16string_view raw = text.substr(start, end - start);
        // Trimmed removes only spaces and tabs, so a CR left here would hide a closing ']' or
        // quote.
        if (!raw.empty() && raw.back() == u'\r') raw.remove_suffix(1);
        if (std::optional<Damage> damage = reader.ReadLine(raw, line)) return DamagedBy(std::move(*damage));
        start = end + 1;
    }
    auto finished = reader.Finish();
    if (auto* damage = std::get_if<Damage>(&finished)) return DamagedBy(std::move(*damage));
    return AutoProfileListRead{std::get<AutoProfileRules>(std::move(finished)), 0, {}};
}

AutoProfileListRead ReadAutoProfileListBytes(std::span<const uint8_t> bytes) {
    if (bytes.size() > kLargestAutoProfileFile) return DamagedBy({0, u"far too large for a list of rules"});
    if (std::optional<std::u16string> text = DecodeMarkedText(bytes)) return ReadAutoProfileList(*text);
    // Refusing zero bytes too means that ASCII letters stored as UTF-16 without a mark are
    // reported here. An empty file passes this test and is then damaged for having no section.
    const bool ascii = std::all_of(bytes.begin(), bytes.end(), [](uint8_t b) { return b != 0 && b < 0x80; });
    if (!ascii) return DamagedBy({0, u"neither Unicode with a byte-order mark nor plain ASCII"});
    return ReadAutoProfileList(std::u16string(bytes.begin(), bytes.end()));
}

std::u16string ComposeAutoProfileList(const AutoProfileRules& rules) {
    std::u16string text = u"[" + std::u16string(kAutoProfileSection) + u"]\r\n";
    text += u"switching=" + TwoDigits(rules.switching ? 1 : 0) + u"\r\n";
    // The + 1 here and below must match the - 1 in ReadSetting: profile 0 is written as 01, which
    // leaves 00 free for no default.
    text += u"default=" + TwoDigits(rules.defaultProfile ? *rules.defaultProfile + 1 : 0) + u"\r\n";
    for (std::size_t i = 0; i < rules.rules.size(); ++i) {
        // Rules are numbered by their place, so gaps in a file that was read are not written
        // again.
        const std::u16string number = TwoDigits(static_cast<int>(i) + 1);
        text += u"program_" + number + u"=\"" + rules.rules[i].program + u"\"\r\n";
        text += u"profile_" + number + u"=" + TwoDigits(rules.rules[i].profile + 1) + u"\r\n";
    }
    return text;
}

}  // namespace corvane
