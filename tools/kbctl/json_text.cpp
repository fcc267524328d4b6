#include "tools/kbctl/json_text.h"

#include "tools/kbctl/decimal_text.h"

namespace corvane::kbctl {
namespace {

void AppendUnicodeEscape(std::u16string& out, char16_t unit) {
    constexpr char16_t kDigits[] = u"0123456789abcdef";
    out += u"\\u";
    for (int shift = 12; shift >= 0; shift -= 4) out += kDigits[(unit >> shift) & 0xF];
}

bool IsHighSurrogate(char16_t unit) {
    return unit >= 0xD800 && unit <= 0xDBFF;
}
bool IsLowSurrogate(char16_t unit) {
    return unit >= 0xDC00 && unit <= 0xDFFF;
}

// A surrogate without its partner is no character; escaping it keeps the
// text valid JSON and the unit recoverable.
bool IsLoneSurrogate(std::u16string_view text, std::size_t i) {
    // A high surrogate looks ahead and a low one looks back, so both halves of a pair agree. In
    // D83D D83D DE00 only the first unit is lone.
    const char16_t unit = text[i];
    if (IsHighSurrogate(unit)) return i + 1 >= text.size() || !IsLowSurrogate(text[i + 1]);
    if (IsLowSurrogate(unit)) return i == 0 || !IsHighSurrogate(text[i - 1]);
    return false;
}

}  // namespace

std::u16string JsonString(std::u16string_view text) {
    std::u16string out = u"\"";
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char16_t unit = text[i];
        switch (unit) {
            case u'"':
                out += u"\\\"";
                break;
            case u'\\':
                out += u"\\\\";
                break;
            case u'\n':
                out += u"\\n";
                break;
            case u'\r':
                out += u"\\r";
                break;
            case u'\t':
                out += u"\\t";
                break;
            default:
                // JSON forbids raw control characters below 0x20 in strings. A proper pair such as
                // D83D DE00 is copied as two plain units.
                if (unit < 0x20 || IsLoneSurrogate(text, i))
                    AppendUnicodeEscape(out, unit);
                else
                    out += unit;
        }
    }
    out += u'"';
    return out;
}

std::u16string JsonNumber(long long value) {
    return DecimalText(value);
}

}  // namespace corvane::kbctl
