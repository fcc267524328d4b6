// Reading and writing list files (INI text) as whole files: read in any of
// the encodings lists come in, written as UTF-16LE with a byte-order mark
// and atomically.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace corvane {

// Lists larger than this are not read, and not rewritten either, so a
// file chosen by mistake is never truncated into a list.
inline constexpr unsigned long long kLargestListFile = 16ull << 20;

// The text of the file; nullopt when it cannot be opened or is too large.
// Files without a byte-order mark are taken to be in the ANSI code page.
std::optional<std::u16string> ReadListFile(const std::wstring& path);

// The text of a list file's bytes, decoded as ReadListFile decodes them.
std::u16string ListTextOfBytes(std::span<const uint8_t> bytes);

bool WriteListFile(const std::wstring& path, const std::u16string& text);

}  // namespace corvane
