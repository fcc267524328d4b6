/*
 * Turns attribute texts into numbers, rectangles, colours, image references and attribute lists.
 * The small readers share a cursor i that they move forward through the text, so a caller can go
 * on where the last one stopped. The value parsers are lenient and put 0, a fallback or an empty
 * optional in place of bad input, while ParseAttributeList reports malformed text by returning
 * false. Nothing is kept between calls.
 */
#include "corvane_kit/values.h"

#include <algorithm>

namespace kit {

namespace {

bool IsBlank(wchar_t c) {
    return c == L' ' || c == L'\t' || c == L'\r' || c == L'\n';
}

void SkipBlanks(std::wstring_view text, size_t& i) {
    while (i < text.size() && IsBlank(text[i])) ++i;
}

// Reads an integer at i (after blanks, optional sign); false when there are no digits.
bool ReadInt(std::wstring_view text, size_t& i, int& value) {
    SkipBlanks(text, i);
    bool negative = false;
    if (i < text.size() && (text[i] == L'-' || text[i] == L'+')) negative = text[i++] == L'-';
    const size_t start = i;
    long long v = 0;
    while (i < text.size() && text[i] >= L'0' && text[i] <= L'9') {
        // Once v has nine digits, further ones are consumed but not added, which keeps the result
        // inside an int: 12345678901 reads as 123456789.
        if (v < 100000000) v = v * 10 + (text[i] - L'0');
        ++i;
    }
    if (i == start) return false;
    value = static_cast<int>(negative ? -v : v);
    return true;
}

// Fills `count` integers separated by commas; missing ones stay 0.
void ReadIntList(std::wstring_view text, int* values, int count) {
    // "1,,3" with a count of 4 gives 1, 0, 3, 0, as an empty place counts as 0. Anything but a
    // comma after a number ends the list, so "5 6" gives 5 and then zeros.
    size_t i = 0;
    for (int k = 0; k < count; ++k) {
        values[k] = 0;
        if (!ReadInt(text, i, values[k])) values[k] = 0;
        SkipBlanks(text, i);
        if (i < text.size() && text[i] == L',') {
            ++i;
        } else {
            for (int rest = k + 1; rest < count; ++rest) values[rest] = 0;
            return;
        }
    }
}

int HexDigit(wchar_t c) {
    if (c >= L'0' && c <= L'9') return c - L'0';
    if (c >= L'a' && c <= L'f') return c - L'a' + 10;
    if (c >= L'A' && c <= L'F') return c - L'A' + 10;
    return -1;
}

std::wstring_view Trim(std::wstring_view text) {
    while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
    while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
    return text;
}

}  // namespace

// Text after the number is ignored, so "12px" gives 12; the fallback is used only when no digits
// come first.
int ParseInt(std::wstring_view text, int fallback) {
    size_t i = 0;
    int value = 0;
    return ReadInt(text, i, value) ? value : fallback;
}

IntRect ParseRect(std::wstring_view text) {
    int v[4];
    ReadIntList(text, v, 4);
    return IntRect{v[0], v[1], v[2], v[3]};
}

IntSize ParseSize(std::wstring_view text) {
    int v[2];
    ReadIntList(text, v, 2);
    return IntSize{v[0], v[1]};
}

bool ParseBool(std::wstring_view text) {
    return EqualsNoCase(Trim(text), L"true");
}

std::optional<uint32_t> ParseColor(std::wstring_view text) {
    text = Trim(text);
    if (!text.empty() && text[0] == L'#') {
        text.remove_prefix(1);
    } else if (text.size() > 2 && text[0] == L'0' && (text[1] == L'x' || text[1] == L'X')) {
        text.remove_prefix(2);
    } else {
        return std::nullopt;
    }
    if (text.size() != 6 && text.size() != 8) return std::nullopt;
    uint32_t value = 0;
    for (wchar_t c : text) {
        const int d = HexDigit(c);
        if (d < 0) return std::nullopt;
        value = (value << 4) | static_cast<uint32_t>(d);
    }
    // Six digits carry no alpha and are made opaque: "#FF0000" gives 0xFFFF0000. Eight digits keep
    // their own alpha in the top byte.
    if (text.size() == 6) value |= 0xFF000000u;
    return value;
}

ImageRef ParseImageRef(std::wstring_view text) {
    ImageRef ref;
    const std::wstring_view trimmed = Trim(text);
    // Text without = is a bare file name; blanks inside it are kept, since only the ends are
    // trimmed.
    if (trimmed.find(L'=') == std::wstring_view::npos) {
        ref.file.assign(trimmed);
        return ref;
    }
    size_t i = 0;
    while (i < text.size()) {
        SkipBlanks(text, i);
        const size_t keyStart = i;
        while (i < text.size() && text[i] != L'=' && !IsBlank(text[i])) ++i;
        const std::wstring_view key = text.substr(keyStart, i - keyStart);
        SkipBlanks(text, i);
        // A key with no = ends the parse, and what was read before it stays in ref.
        if (i >= text.size() || text[i] != L'=') break;
        ++i;
        SkipBlanks(text, i);
        std::wstring_view value;
        if (i < text.size() && (text[i] == L'\'' || text[i] == L'"')) {
            const wchar_t quote = text[i++];
            const size_t end = text.find(quote, i);
            // A missing closing quote lets the value run to the end of the text.
            const size_t stop = end == std::wstring_view::npos ? text.size() : end;
            value = text.substr(i, stop - i);
            i = end == std::wstring_view::npos ? text.size() : end + 1;
        } else {
            // An unquoted value stops at the first blank, so a list such as "0, 0, 16, 16" needs
            // quotes.
            const size_t valueStart = i;
            while (i < text.size() && !IsBlank(text[i])) ++i;
            value = text.substr(valueStart, i - valueStart);
        }
        // Unknown keys are skipped, and a key given twice takes its last value.
        if (EqualsNoCase(key, L"file"))
            ref.file.assign(Trim(value));
        else if (EqualsNoCase(key, L"source"))
            ref.source = ParseRect(value);
        else if (EqualsNoCase(key, L"corner"))
            ref.corner = ParseRect(value);
        else if (EqualsNoCase(key, L"mask"))
            ref.mask = ParseColor(value);
        else if (EqualsNoCase(key, L"fade"))
            ref.fade = std::clamp(ParseInt(value, 255), 0, 255);
        else if (EqualsNoCase(key, L"dest")) {
            ref.dest = ParseRect(value);
            ref.hasDest = true;
        }
    }
    return ref;
}

// Attributes are appended to out as they are read, so after a false return it still holds those
// that came before the error. Blank text succeeds and adds nothing.
bool ParseAttributeList(std::wstring_view text, std::vector<MarkupAttribute>& out) {
    size_t i = 0;
    for (;;) {
        SkipBlanks(text, i);
        if (i >= text.size()) return true;
        const size_t nameStart = i;
        while (i < text.size() && text[i] != L'=' && !IsBlank(text[i])) ++i;
        MarkupAttribute attribute;
        attribute.name.assign(text.substr(nameStart, i - nameStart));
        SkipBlanks(text, i);
        if (attribute.name.empty() || i >= text.size() || text[i] != L'=') return false;
        ++i;
        SkipBlanks(text, i);
        if (i >= text.size() || (text[i] != L'"' && text[i] != L'\'')) return false;
        const wchar_t quote = text[i++];
        const size_t end = text.find(quote, i);
        if (end == std::wstring_view::npos) return false;
        // The value is copied raw from between its quotes; the other kind of quote may appear
        // inside it.
        attribute.value.assign(text.substr(i, end - i));
        i = end + 1;
        out.push_back(std::move(attribute));
    }
}

}  // namespace kit
