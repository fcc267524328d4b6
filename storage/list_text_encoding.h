// The encodings of list files. The program writes its lists as UTF-16LE
// with a byte-order mark, so macro names of every language survive; it
// reads those, the other marked Unicode forms, and older lists written in
// the ANSI code page, which only the platform can decode.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace corvane {

// The text of bytes that start with a UTF-16LE, UTF-16BE or UTF-8 byte-order
// mark (the mark removed); nullopt without a mark. A trailing odd byte of
// UTF-16 is dropped; invalid UTF-8 becomes U+FFFD.
std::optional<std::u16string> DecodeMarkedText(std::span<const uint8_t> bytes);

// The byte-order mark FF FE followed by the text's units, low byte first.
std::vector<uint8_t> EncodeUtf16LeWithMark(std::u16string_view text);

}  // namespace corvane
