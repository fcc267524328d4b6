/*
 * Turns a command, given as words or as one text line, into a typed request or a reason for
 * refusing it. A line is first split into words, and both forms then go through ParseControl, so
 * they obey the same rules. Numbers are range-checked before they are narrowed into the request's
 * fields.
 */
#include "control_request.h"

#include <charconv>
#include <utility>

#include "key_matrix.h"

namespace talvern::emulator {
namespace {

using Verb = ControlRequest::Verb;

// The refusal text for drop-link-after spells this limit out, so the two have to change together.
constexpr unsigned kMostReportsBeforeDrop = 1000000;

// Commands that consist of the verb alone; ParseControl refuses them when further words follow.
const std::pair<std::string_view, Verb> kPlainVerbs[] = {
    {"plug", Verb::kPlug},
    {"unplug", Verb::kUnplug},
    {"parts-plug", Verb::kPartsPlug},
    {"parts-unplug", Verb::kPartsUnplug},
    {"ask-gui-state", Verb::kAskGuiState},
    {"factory-reset", Verb::kFactoryReset},
    {"status", Verb::kStatus},
    {"stop", Verb::kStop},
};

// A whole decimal number, or hexadecimal with 0x; nothing may follow the digits.
std::optional<unsigned> ParseNumber(std::string_view text) {
    int base = 10;
    // "0x1F" is read as 31. A bare "0x" is too short for this branch and fails as a decimal,
    // because the x is left over.
    if (text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) {
        text.remove_prefix(2);
        base = 16;
    }
    unsigned value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value, base);
    // Overflow shows up in error, and trailing characters as an end short of the text, so "12a" is
    // refused rather than read as 12.
    if (text.empty() || error != std::errc{} || end != text.data() + text.size()) return std::nullopt;
    return value;
}

ParsedControl Refuse(std::string why) {
    return {std::nullopt, std::move(why)};
}

// Accepts either a usage or a slot, and stores a usage in both cases, so the request does not show
// which form was typed.
ParsedControl ParseKey(Verb verb, const std::vector<std::string>& words) {
    ControlRequest request{verb};
    if (words.size() == 3 && words[1] == "--usage") {
        const auto usage = ParseNumber(words[2]);
        if (!usage || *usage == 0 || *usage > 0xFF) return Refuse("usage must be 1..255");
        request.usage = static_cast<uint16_t>(*usage);
        return {request, {}};
    }
    if (words.size() != 2) return Refuse(words[0] + " takes a key slot (0-115) or --usage U");
    const auto slot = ParseNumber(words[1]);
    // The slot is checked before the cast, since 256 would otherwise wrap to slot 0.
    const auto usage = slot && *slot <= 0xFF ? UsageAtPosition(static_cast<uint8_t>(*slot)) : std::nullopt;
    // A position with usage 0 counts as having no key and is refused like an unknown one.
    if (!usage || *usage == 0) return Refuse("no key at slot " + words[1]);
    request.usage = *usage;
    return {request, {}};
}

}  // namespace

ParsedControl ParseControl(const std::vector<std::string>& words) {
    if (words.empty()) return Refuse("no command");
    const std::string& verb = words[0];
    for (const auto& [name, plain] : kPlainVerbs) {
        if (verb != name) continue;
        if (words.size() != 1) return Refuse(verb + " takes no arguments");
        return {ControlRequest{plain}, {}};
    }
    if (verb == "press") return ParseKey(Verb::kPress, words);
    if (verb == "release") return ParseKey(Verb::kRelease, words);
    if (verb == "switch-profile") {
        // A wrong word count and an unreadable number both leave n empty, so one refusal covers
        // them.
        const auto n = words.size() == 2 ? ParseNumber(words[1]) : std::nullopt;
        if (!n || *n < 1 || *n > 4) return Refuse("switch-profile takes a profile 1-4");
        ControlRequest request{Verb::kSwitchProfile};
        // Profiles are typed as 1-4 but stored as 0-3.
        request.profile = static_cast<uint8_t>(*n - 1);
        return {request, {}};
    }
    if (verb == "drop-link-after") {
        const auto n = words.size() == 2 ? ParseNumber(words[1]) : std::nullopt;
        if (!n || *n < 1 || *n > kMostReportsBeforeDrop)
            return Refuse("drop-link-after takes a number of reports, 1-1000000");
        ControlRequest request{Verb::kDropLinkAfter};
        request.reports = *n;
        return {request, {}};
    }
    if (verb == "dump") {
        if (words.size() > 2 || (words.size() == 2 && words[1] != "--json"))
            return Refuse("dump takes only --json");
        ControlRequest request{Verb::kDump};
        // After the check above, a second word can only be --json.
        request.json = words.size() == 2;
        return {request, {}};
    }
    return Refuse("unknown command: " + verb);
}

// Splits at blanks, tabs and line ends, with no quoting. A blank line gives no words and is
// refused as "no command".
ParsedControl ParseControlLine(std::string_view line) {
    std::vector<std::string> words;
    size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t' || line[i] == '\r' || line[i] == '\n'))
            ++i;
        const size_t start = i;
        while (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r' && line[i] != '\n')
            ++i;
        // Trailing blanks leave start at the end of the line; without this test they would add an
        // empty word.
        if (i > start) words.emplace_back(line.substr(start, i - start));
    }
    return ParseControl(words);
}

// ParseControlLine restores the same words as long as none is empty or contains whitespace; "a b"
// as one word would come back as two.
std::string ControlLine(const std::vector<std::string>& words) {
    std::string line;
    for (const auto& word : words) line += (line.empty() ? "" : " ") + word;
    return line + "\n";
}

}  // namespace talvern::emulator
