/*
 * Writes a backup's manifest as marked UTF-16LE text and reads it back strictly. ComposeManifest
 * puts out a fixed first line, the firmware, the profiles and then one line per file.
 * ParseManifest splits the text into lines and hands them to the Take functions in that same
 * order, giving up at the first line that does not fit. The two sides share the keyword constants,
 * so a change to one of these changes the format for both.
 */
#include "tools/kbctl/backup_manifest.h"

#include <algorithm>

#include "crc32.h"
#include "storage/list_text_encoding.h"
#include "tools/kbctl/decimal_text.h"

namespace corvane::kbctl {
namespace {

constexpr std::u16string_view kFirstLine = u"Corvane SE kbctl backup 1";
constexpr std::u16string_view kFirmware = u"firmware ";
constexpr std::u16string_view kProfiles = u"profiles";
constexpr std::u16string_view kFile = u"file ";
constexpr std::u16string_view kLineEnd = u"\r\n";

// Fills a fixed width from the right, padding with zeros: Hex(5, 2) is "05". Digits beyond the
// width are dropped, so the width must suit the value.
std::u16string Hex(uint64_t value, int digits) {
    constexpr char16_t kDigits[] = u"0123456789ABCDEF";
    std::u16string text(static_cast<std::size_t>(digits), u'0');
    for (int i = digits - 1; i >= 0; --i, value >>= 4)
        text[static_cast<std::size_t>(i)] = kDigits[value & 0xF];
    return text;
}

// Takes plain digits only, with no sign or blank, and hexadecimal letters in capitals as Hex
// writes them. The callers allow at most 12 decimal or 8 hexadecimal digits, which keeps value far
// from overflowing 64 bits.
std::optional<uint64_t> Number(std::u16string_view text, int base, std::size_t most_digits) {
    if (text.empty() || text.size() > most_digits) return std::nullopt;
    uint64_t value = 0;
    for (char16_t c : text) {
        int digit = -1;
        if (c >= u'0' && c <= u'9') digit = c - u'0';
        if (base == 16 && c >= u'A' && c <= u'F') digit = c - u'A' + 10;
        if (digit < 0 || digit >= base) return std::nullopt;
        value = value * static_cast<uint64_t>(base) + static_cast<uint64_t>(digit);
    }
    return value;
}

// The text up to the next blank; text then starts after it.
std::u16string_view Word(std::u16string_view& text) {
    // Without a blank the whole text is the word and text becomes empty. From "83372 0F1E2D3C
    // profile1.oxp" it returns "83372" and leaves "0F1E2D3C profile1.oxp".
    const std::size_t blank = std::min(text.find(u' '), text.size());
    const std::u16string_view word = text.substr(0, blank);
    text.remove_prefix(std::min(blank + 1, text.size()));
    return word;
}

// The views point into text, which must outlive them. A text cut inside its last line gives no
// lines at all, which ParseManifest refuses as too few.
std::vector<std::u16string_view> Lines(std::u16string_view text) {
    std::vector<std::u16string_view> lines;
    while (!text.empty()) {
        const std::size_t end = text.find(kLineEnd);
        if (end == std::u16string_view::npos) return {};  // every line ends
        lines.push_back(text.substr(0, end));
        text.remove_prefix(end + kLineEnd.size());
    }
    return lines;
}

bool TakeFirmware(std::u16string_view line, FirmwareVersion& firmware) {
    if (!line.starts_with(kFirmware)) return false;
    line.remove_prefix(kFirmware.size());
    const std::size_t dot = line.find(u'.');
    if (dot == std::u16string_view::npos) return false;
    const auto major = Number(line.substr(0, dot), 10, 3);
    const auto minor = Number(line.substr(dot + 1), 16, 2);
    // The major number is decimal and must fit a byte; the minor is exactly two hexadecimal
    // digits. "1.10" therefore gives major 1 and minor 16.
    if (!major || !minor || *major > 0xFF || line.size() - dot - 1 != 2) return false;
    firmware = {static_cast<uint8_t>(*major), static_cast<uint8_t>(*minor)};
    return true;
}

// Appends to profiles, which the caller passes in empty. "profiles 1 3" gives {0, 2}, and the
// keyword alone gives an empty list, as ComposeManifest writes it for no profiles.
bool TakeProfiles(std::u16string_view line, std::vector<int>& profiles) {
    if (!line.starts_with(kProfiles)) return false;
    line.remove_prefix(kProfiles.size());
    if (line.empty()) return true;
    if (line.front() != u' ') return false;
    line.remove_prefix(1);
    while (!line.empty()) {
        const auto number = Number(Word(line), 10, 1);
        if (!number || *number < 1 || *number > 4) return false;
        const int profile = static_cast<int>(*number) - 1;
        // Strictly ascending order also rules out a profile listed twice.
        if (!profiles.empty() && profile <= profiles.back()) return false;
        profiles.push_back(profile);
    }
    return true;
}

std::optional<ManifestEntry> TakeFile(std::u16string_view line) {
    if (!line.starts_with(kFile)) return std::nullopt;
    line.remove_prefix(kFile.size());
    const auto size = Number(Word(line), 10, 12);
    const std::u16string_view crcDigits = Word(line);
    const auto crc = Number(crcDigits, 16, 8);
    // Number would accept a shorter CRC, so its eight digits are checked here. What is left of the
    // line is the name, which may therefore contain blanks.
    if (!size || !crc || crcDigits.size() != 8 || line.empty()) return std::nullopt;
    return ManifestEntry{std::u16string(line), *size, static_cast<uint32_t>(*crc)};
}

}  // namespace

ManifestEntry EntryOf(std::u16string name, std::span<const uint8_t> bytes) {
    return {std::move(name), bytes.size(), talvern::Crc32(bytes)};
}

// Each part appended on its own: GCC 12 warns wrongly about chains of u16string sums.
std::vector<uint8_t> ComposeManifest(const BackupManifest& manifest) {
    std::u16string text(kFirstLine);
    text.append(kLineEnd).append(kFirmware).append(DecimalText(manifest.firmware.major));
    text.append(u".").append(Hex(manifest.firmware.minor, 2)).append(kLineEnd);
    text.append(kProfiles);
    for (int profile : manifest.profiles) text.append(u" ").append(ProfileNumberText(profile));
    text.append(kLineEnd);
    for (const ManifestEntry& file : manifest.files) {
        text.append(kFile).append(DecimalText(static_cast<long long>(file.size))).append(u" ");
        text.append(Hex(file.crc, 8)).append(u" ").append(file.name).append(kLineEnd);
    }
    return EncodeUtf16LeWithMark(text);
}

std::optional<BackupManifest> ParseManifest(std::span<const uint8_t> bytes) {
    // The mark FF FE is required before decoding, so text that starts in another way is refused
    // whatever the decoder would make of it.
    if (bytes.size() < 2 || bytes[0] != 0xFF || bytes[1] != 0xFE) return std::nullopt;
    const std::optional<std::u16string> text = DecodeMarkedText(bytes);
    if (!text) return std::nullopt;
    const std::vector<std::u16string_view> lines = Lines(*text);
    BackupManifest manifest;
    if (lines.size() < 3 || lines[0] != kFirstLine || !TakeFirmware(lines[1], manifest.firmware) ||
        !TakeProfiles(lines[2], manifest.profiles))
        return std::nullopt;
    for (std::size_t i = 3; i < lines.size(); ++i) {
        std::optional<ManifestEntry> entry = TakeFile(lines[i]);
        // Looks among the entries gathered so far, so a name listed twice makes the manifest
        // invalid and FindEntry has one answer for each name.
        if (!entry || FindEntry(manifest, entry->name)) return std::nullopt;
        manifest.files.push_back(std::move(*entry));
    }
    return manifest;
}

// The pointer leads into manifest.files: it is good only while the manifest lives and its list is
// not changed.
const ManifestEntry* FindEntry(const BackupManifest& manifest, std::u16string_view name) {
    const auto found = std::find_if(manifest.files.begin(), manifest.files.end(),
                                    [&](const ManifestEntry& entry) { return entry.name == name; });
    return found == manifest.files.end() ? nullptr : &*found;
}

}  // namespace corvane::kbctl
