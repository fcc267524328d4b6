/*
 * Reads and writes list files as UTF-16 text. Bytes that DecodeMarkedText does not take are
 * decoded with the system's ANSI code page, whereas writing uses marked UTF-16 in every case, so a
 * file read through the code page changes its encoding when saved.
 */
#include "storage/list_file.h"

#include <windows.h>

#include <cstdint>
#include <vector>

#include "win/atomic_file.h"
#include "storage/list_text_encoding.h"
#include "win/scoped_win.h"
#include "win/whole_file.h"

namespace corvane {
namespace {

std::u16string DecodeAnsi(std::span<const uint8_t> bytes) {
    // MultiByteToWideChar reports an error for a length of 0, so empty input is answered first.
    if (bytes.empty()) return std::u16string();
    const char* text = reinterpret_cast<const char*>(bytes.data());
    const int length = static_cast<int>(bytes.size());
    // With no buffer this call only counts the units needed.
    const int units = MultiByteToWideChar(CP_ACP, 0, text, length, nullptr, 0);
    if (units <= 0) return std::u16string();
    std::wstring wide(static_cast<std::size_t>(units), L'\0');
    MultiByteToWideChar(CP_ACP, 0, text, length, wide.data(), units);
    return std::u16string(wide.begin(), wide.end());
}

}  // namespace

std::optional<std::u16string> ReadListFile(const std::wstring& path) {
    const std::optional<std::vector<uint8_t>> bytes = ReadFileBytes(path, kLargestListFile);
    if (!bytes) return std::nullopt;
    return ListTextOfBytes(*bytes);
}

std::u16string ListTextOfBytes(std::span<const uint8_t> bytes) {
    if (std::optional<std::u16string> text = DecodeMarkedText(bytes)) return *text;
    return DecodeAnsi(bytes);
}

bool WriteListFile(const std::wstring& path, const std::u16string& text) {
    return WriteFileAtomically(path, EncodeUtf16LeWithMark(text));
}

}  // namespace corvane
