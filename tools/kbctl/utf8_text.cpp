/*
 * Walks the UTF-16 units once, joins each surrogate pair into one code point and writes every code
 * point as one to four bytes, so the output is valid UTF-8 whatever the input.
 */
#include "tools/kbctl/utf8_text.h"

namespace corvane::kbctl {
namespace {

constexpr char32_t kReplacement = 0xFFFD;

void AppendCodePoint(std::string& out, char32_t c) {
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        // U+20AC gives the bytes E2 82 AC.
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

bool IsHigh(char16_t unit) {
    return unit >= 0xD800 && unit <= 0xDBFF;
}
bool IsLow(char16_t unit) {
    return unit >= 0xDC00 && unit <= 0xDFFF;
}

}  // namespace

std::string Utf8Of(std::u16string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char16_t unit = text[i];
        // The bound is tested before text[i + 1] is read, so a high surrogate at the end counts as
        // unpaired.
        if (IsHigh(unit) && i + 1 < text.size() && IsLow(text[i + 1])) {
            // The pair D83D DE00 gives 0x10000 + 0xF400 + 0x200, which is U+1F600.
            AppendCodePoint(out,
                            0x10000 + ((char32_t(unit) - 0xD800) << 10) + (char32_t(text[i + 1]) - 0xDC00));
            ++i;
        } else {
            AppendCodePoint(out, IsHigh(unit) || IsLow(unit) ? kReplacement : char32_t(unit));
        }
    }
    return out;
}

}  // namespace corvane::kbctl
