/*
 * Finds a value in INI text and rebuilds the text around one section. Both jobs walk the text line
 * by line and keep a flag, updated at each section header, that tells whether the current line
 * belongs to the section asked for. Lines, names and values are views into the caller's text until
 * a result is copied out. Writing decides on quotes with the same IsQuoted and IsBlank tests that
 * reading uses to strip them, so the two must change together.
 */
#include "storage/ini_text.h"

namespace corvane {
namespace {

// What the platform's reader trims: ASCII white space, the end-of-file
// mark 0x1A and the Unicode spaces.
bool IsBlank(char16_t unit) {
    constexpr std::u16string_view kBlanks = u" \t\r\n\v\f\x1A\x85\xA0\u1680\u2028\u2029\u202F\u205F\u3000";
    return kBlanks.find(unit) != std::u16string_view::npos || (unit >= 0x2000 && unit <= 0x200A);
}

std::u16string_view Trim(std::u16string_view text) {
    while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
    while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
    return text;
}

char16_t AsciiLower(char16_t unit) {
    return unit >= u'A' && unit <= u'Z' ? static_cast<char16_t>(unit - u'A' + u'a') : unit;
}

bool SameName(std::u16string_view a, std::u16string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (AsciiLower(a[i]) != AsciiLower(b[i])) return false;
    return true;
}

bool IsQuote(char16_t unit) {
    return unit == u'"' || unit == u'\'';
}

bool IsQuoted(std::u16string_view value) {
    return value.size() >= 2 && IsQuote(value.front()) && value.back() == value.front();
}

// Calls visit(line) for every line of text, without its line break.
template <typename Visit>
void ForEachLine(std::u16string_view text, Visit visit) {
    // A line break at the very end adds no empty last line, as nothing is left to visit, but empty
    // lines in between are visited. CR LF counts as one break, and so does a CR or LF alone.
    while (!text.empty()) {
        const std::size_t end = text.find_first_of(u"\r\n");
        visit(text.substr(0, end));
        if (end == std::u16string_view::npos) return;
        const std::size_t breakLength =
            text[end] == u'\r' && end + 1 < text.size() && text[end + 1] == u'\n' ? 2 : 1;
        text.remove_prefix(end + breakLength);
    }
}

// The name of a "[section]" line; nullopt for other lines.
std::optional<std::u16string_view> SectionNameOf(std::u16string_view line) {
    line = Trim(line);
    if (line.empty() || line.front() != u'[') return std::nullopt;
    line.remove_prefix(1);
    // The last ']' closes the name and anything after it is ignored: "[a]b] x" gives "a]b".
    // Without a ']' close is npos, and the whole rest of the line is the name.
    const std::size_t close = line.rfind(u']');
    return Trim(line.substr(0, close));
}

struct KeyLine {
    std::u16string_view key;
    std::u16string_view value;
};

KeyLine KeyLineOf(std::u16string_view line) {
    // The first '=' splits the line, so "a=b=c" has the value "b=c". A line without one is a key
    // with an empty value.
    const std::size_t equals = line.find(u'=');
    if (equals == std::u16string_view::npos) return {Trim(line), {}};
    std::u16string_view value = Trim(line.substr(equals + 1));
    if (IsQuoted(value)) value = value.substr(1, value.size() - 2);
    return {Trim(line.substr(0, equals)), value};
}

bool NeedsQuotes(std::u16string_view value) {
    if (value.empty()) return false;
    // The value 'x' would lose its own quotes when read back; written as "'x'" it loses only the
    // outer pair.
    return IsBlank(value.front()) || IsBlank(value.back()) || IsQuoted(value);
}

void AppendValue(std::u16string& line, std::u16string_view value) {
    const bool quoted = NeedsQuotes(value);
    if (quoted) line.push_back(u'"');
    line.append(value);
    if (quoted) line.push_back(u'"');
}

void AppendLine(std::u16string& text, std::u16string_view line) {
    text += line;
    text += u"\r\n";
}

}  // namespace

std::optional<std::u16string> FindIniValue(std::u16string_view text, std::u16string_view section,
                                           std::u16string_view key) {
    std::optional<std::u16string> found;
    bool inSection = false;
    ForEachLine(text, [&](std::u16string_view line) {
        // ForEachLine has no early stop, so the lines after a match are passed over here, which
        // keeps the first match.
        if (found) return;
        if (const auto name = SectionNameOf(line)) {
            inSection = SameName(*name, section);
            return;
        }
        if (!inSection) return;
        const KeyLine entry = KeyLineOf(line);
        if (SameName(entry.key, key)) found = std::u16string(entry.value);
    });
    return found;
}

bool IsWritableIniValue(std::u16string_view value) {
    for (char16_t unit : value)
        if (unit < 0x20) return false;
    return true;
}

std::u16string ReplaceIniSection(std::u16string_view text, std::u16string_view section,
                                 const std::vector<IniEntry>& entries) {
    std::u16string result;
    bool inReplaced = false;
    ForEachLine(text, [&](std::u16string_view line) {
        // The flag changes before the line is copied, so a replaced section goes together with its
        // header and its comments, while the next section's header is kept. Lines above the first
        // header belong to no section and stay.
        if (const auto name = SectionNameOf(line)) inReplaced = SameName(*name, section);
        if (!inReplaced) AppendLine(result, line);
    });
    std::u16string header(1, u'[');
    header.append(section).push_back(u']');
    AppendLine(result, header);
    for (const IniEntry& entry : entries) {
        if (!IsWritableIniValue(entry.value)) continue;
        std::u16string line = entry.key;
        line.push_back(u'=');
        AppendValue(line, entry.value);
        AppendLine(result, line);
    }
    return result;
}

}  // namespace corvane
