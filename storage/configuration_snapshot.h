// A snapshot of the configuration in one file: the profiles with their macro
// sets, and optionally what the keyboard itself held and the program's own
// files (settings, automatic profiles, parts module). Two kinds share the
// format: the one-file export of a whole setup, and an entry of the history
// that keeps what the keyboard held before a change reached it.
//
// Layout, little-endian:
//   magic      8 bytes  "CVSETUP\0" (export) or "CVHIST\0\0" (history entry)
//   version    u16      1; a newer one is refused, never half read
//   reserved   u16      0
//   length     u32      bytes of the sections that follow
//   crc        u32      CRC-32 of those bytes
//   sections   one after another: type u16, length u32, payload
// Section payloads:
//   1 meta       time u64 (Windows file time, UTC), source u8, description:
//                u16 units + UTF-16 text
//   2 profile    profile u8 (0..3), the profile record image packed in zero runs
//   3 macros     profile u8, the profile's macro set image packed in zero runs
//   4 keyboard   profile u8, device record (968), macro index (55), block
//                length u16, macro block: the keyboard's own bytes
//   5 settings   config.ini as bytes
//   6 automatic  the automatic profile rules file as bytes
//   7 parts      the parts module assignments file as bytes
//   8 language   u8
//   9 profile list  profile\AllProfile (the keyboard settings' list) as bytes
// A section type outside these, one given twice, or a payload that does not
// read whole makes the file damaged.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <variant>
#include <vector>

#include "model/keyboard_records.h"

namespace corvane {

enum class SnapshotKind { kExport, kHistoryEntry };

// What did a change (a history entry's source).
enum class ChangeSource : uint8_t {
    kNone = 0,
    kWindowSave = 1,
    kWindowDefault = 2,
    kKbctlApply = 3,
    kKbctlRestore = 4,
    kRevert = 5,
    kImport = 6,
    kUndo = 7,
};

struct SnapshotProfile {
    uint8_t profile = 0;                      // 0..3
    std::vector<uint8_t> profileImage;        // 83372 bytes, or empty when not kept
    std::vector<uint8_t> macroSetImage;       // 72320 bytes, or empty when not kept
    std::optional<KeyboardRecords> keyboard;  // what the keyboard held
};

struct ConfigurationSnapshot {
    uint64_t time = 0;
    ChangeSource source = ChangeSource::kNone;
    std::u16string description;
    std::vector<SnapshotProfile> profiles;  // in profile order, each once
    std::optional<std::vector<uint8_t>> settings;
    std::optional<std::vector<uint8_t>> automaticProfiles;
    std::optional<std::vector<uint8_t>> parts;
    std::optional<std::vector<uint8_t>> profileList;
    std::optional<uint8_t> language;
};

inline constexpr uint16_t kSnapshotVersion = 1;

enum class SnapshotProblem {
    kNotASnapshot,  // another kind of file, or too short for a header
    kNewerFormat,   // written by a newer program
    kDamaged,       // cut off, changed, or not whole
};

std::vector<uint8_t> EncodeSnapshot(const ConfigurationSnapshot& snapshot, SnapshotKind kind);
std::variant<ConfigurationSnapshot, SnapshotProblem> DecodeSnapshot(std::span<const uint8_t> bytes,
                                                                    SnapshotKind kind);

}  // namespace corvane
