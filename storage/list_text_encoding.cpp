/*
 * Decodes bytes by the byte-order mark they begin with, and encodes text as marked UTF-16LE. The
 * mark picks the decoder, which gets only the bytes after it. Invalid UTF-8 does not stop the
 * decoding: one byte is replaced and reading resumes at the next. UTF-16 units pass through in
 * both directions without a check of surrogate pairs.
 */
#include "storage/list_text_encoding.h"

namespace corvane {
namespace {

constexpr char16_t kReplacement = u'\uFFFD';

bool StartsWith(std::span<const uint8_t> bytes, std::initializer_list<uint8_t> mark) {
    if (bytes.size() < mark.size()) return false;
    std::size_t i = 0;
    for (uint8_t byte : mark)
        if (bytes[i++] != byte) return false;
    return true;
}

std::u16string DecodeUtf16(std::span<const uint8_t> bytes, bool littleEndian) {
    std::u16string text;
    text.reserve(bytes.size() / 2);
    for (std::size_t i = 0; i + 1 < bytes.size(); i += 2) {
        const unsigned low = littleEndian ? bytes[i] : bytes[i + 1];
        const unsigned high = littleEndian ? bytes[i + 1] : bytes[i];
        text.push_back(static_cast<char16_t>(high << 8 | low));
    }
    return text;
}

bool IsContinuation(uint8_t byte) {
    return (byte & 0xC0) == 0x80;
}

void AppendCodePoint(std::u16string& text, uint32_t code) {
    if (code < 0x10000) {
        text.push_back(static_cast<char16_t>(code));
        return;
    }
    // U+1F600 leaves 0xF600 here: its upper ten bits, 0x3D, give 0xD83D and its lower ten, 0x200,
    // give 0xDE00.
    code -= 0x10000;
    text.push_back(static_cast<char16_t>(0xD800 + (code >> 10)));
    text.push_back(static_cast<char16_t>(0xDC00 + (code & 0x3FF)));
}

struct Utf8Lead {
    std::size_t length;  // 0: not a lead byte
    uint32_t bits;
    uint32_t minimum;  // smaller code points in this length are overlong
};

Utf8Lead LeadOf(uint8_t byte) {
    if ((byte & 0xE0) == 0xC0) return {2, byte & 0x1Fu, 0x80};
    if ((byte & 0xF0) == 0xE0) return {3, byte & 0x0Fu, 0x800};
    if ((byte & 0xF8) == 0xF0) return {4, byte & 0x07u, 0x10000};
    // Continuation bytes (0x80 to 0xBF) and 0xF8 to 0xFF start no sequence.
    return {0, 0, 0};
}

// Decodes one sequence at bytes[i], returning its length (at least 1); an
// invalid sequence yields the replacement character for its first byte.
std::size_t DecodeUtf8Sequence(std::span<const uint8_t> bytes, std::size_t i, std::u16string& text) {
    if (bytes[i] < 0x80) {
        text.push_back(bytes[i]);
        return 1;
    }
    const Utf8Lead lead = LeadOf(bytes[i]);
    // The length is tested before the loop reads bytes[i + k], so a sequence cut off by the end of
    // the input is not followed past it.
    if (lead.length == 0 || i + lead.length > bytes.size()) {
        text.push_back(kReplacement);
        return 1;
    }
    uint32_t code = lead.bits;
    for (std::size_t k = 1; k < lead.length; ++k) {
        if (!IsContinuation(bytes[i + k])) {
            text.push_back(kReplacement);
            return 1;
        }
        // Each continuation byte adds six bits: E2 82 AC goes from 0x2 through 0x82 to 0x20AC.
        code = code << 6 | (bytes[i + k] & 0x3F);
    }
    const bool surrogate = code >= 0xD800 && code <= 0xDFFF;
    // C0 80 decodes to 0, below the two-byte minimum of 0x80, and is refused. Only C0 is used up
    // here, so 80 then yields a second replacement character.
    if (code < lead.minimum || code > 0x10FFFF || surrogate) {
        text.push_back(kReplacement);
        return 1;
    }
    AppendCodePoint(text, code);
    return lead.length;
}

std::u16string DecodeUtf8(std::span<const uint8_t> bytes) {
    std::u16string text;
    // Enough for the whole result, since no sequence yields more units than it has bytes: four
    // bytes give two units.
    text.reserve(bytes.size());
    for (std::size_t i = 0; i < bytes.size();) i += DecodeUtf8Sequence(bytes, i, text);
    return text;
}

}  // namespace

std::optional<std::u16string> DecodeMarkedText(std::span<const uint8_t> bytes) {
    if (StartsWith(bytes, {0xFF, 0xFE})) return DecodeUtf16(bytes.subspan(2), true);
    if (StartsWith(bytes, {0xFE, 0xFF})) return DecodeUtf16(bytes.subspan(2), false);
    if (StartsWith(bytes, {0xEF, 0xBB, 0xBF})) return DecodeUtf8(bytes.subspan(3));
    return std::nullopt;
}

std::vector<uint8_t> EncodeUtf16LeWithMark(std::u16string_view text) {
    std::vector<uint8_t> bytes{0xFF, 0xFE};
    bytes.reserve(2 + 2 * text.size());
    for (char16_t unit : text) {
        bytes.push_back(static_cast<uint8_t>(unit & 0xFF));
        bytes.push_back(static_cast<uint8_t>(unit >> 8));
    }
    return bytes;
}

}  // namespace corvane
