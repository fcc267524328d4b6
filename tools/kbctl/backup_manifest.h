// The manifest of a backup folder, written last, so a folder whose manifest
// is there and matches holds a whole backup. It says what was read (the
// profiles, from which firmware) and every file with its size and CRC-32:
//   Corvane SE kbctl backup 1
//   firmware 1.05
//   profiles 1 2 3 4
//   file 83372 0F1E2D3C profile1.oxp
//   ...
// UTF-16LE text with a byte-order mark, lines ending in CR LF, as the
// program's list files.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "model/profile_operations.h"

namespace corvane::kbctl {

struct ManifestEntry {
    std::u16string name;  // relative to the folder, backslashes between folders
    uint64_t size = 0;
    uint32_t crc = 0;
    bool operator==(const ManifestEntry&) const = default;
};

struct BackupManifest {
    FirmwareVersion firmware{0, 0};
    std::vector<int> profiles;  // 0..3, ascending
    std::vector<ManifestEntry> files;
};

// The entry of a file: its name, size and CRC-32.
ManifestEntry EntryOf(std::u16string name, std::span<const uint8_t> bytes);

std::vector<uint8_t> ComposeManifest(const BackupManifest& manifest);
// nullopt for anything ComposeManifest does not write.
std::optional<BackupManifest> ParseManifest(std::span<const uint8_t> bytes);

// The listed entry of name, if any.
const ManifestEntry* FindEntry(const BackupManifest& manifest, std::u16string_view name);

}  // namespace corvane::kbctl
