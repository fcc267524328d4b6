// One 64-byte report of the keyboard's command protocol (PROTOCOL.md):
// an 8-byte header and up to 56 bytes of payload. Reports travel as raw
// 64-byte images (a HID feature report, a pipe message); Encode and Decode
// are the only ways between the image and the fields.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>

namespace talvern {

inline constexpr size_t kReportSize = 64;
inline constexpr size_t kHeaderSize = 8;
inline constexpr size_t kMaxPayload = kReportSize - kHeaderSize;  // 56

using ReportBytes = std::array<uint8_t, kReportSize>;

// Byte 0 of every report.
enum ReportId : uint8_t {
    kCommandReportId = 0x07,  // commands and their replies (feature reports)
    kSpecialReportId = 0x09,  // special-key reports (input reports)
};

enum class Command : uint8_t {
    kHello = 0x01,        // opens a channel; reply carries identity and firmware version
    kGetInfo = 0x02,      // firmware version and current profile
    kWriteBegin = 0x10,   // starts a write transfer: target, total length
    kWriteData = 0x11,    // one chunk of a write transfer; not answered
    kWriteCommit = 0x12,  // ends a write transfer: total length, CRC-32; takes it when whole
    kDiscard = 0x13,      // drops the macro writes this link staged and has not committed
    kRead = 0x20,         // asks for a read transfer: target, length
    kReadData = 0x21,     // one chunk of a read transfer (keyboard to host)
    kSetProfile = 0x30,   // makes the report's profile the active one
    kSetGuiState = 0x31,  // 6-byte GUI state block in the payload
};

enum class Status : uint8_t {
    kOk = 0,
    kBusy = 1,        // storing a transfer; payload bytes 0-1: milliseconds until ready
    kBadCommand = 2,  // unknown command or target
    kOutOfRange = 3,  // profile, offset or length outside what the target allows
    kBadCheck = 4,    // the CRC-32 at commit does not match the bytes received
    kIncomplete = 5,  // commit without a transfer, or with chunks missing or out of order
    kNoDevice = 6,    // hello while the keyboard is unplugged (emulator)
    kNotStaged = 7,   // a device record naming staged macro writes the keyboard does not hold
};

// What a transfer carries.
enum class Target : uint8_t {
    kDeviceRecord = 1,  // 968 bytes
    kMacroIndex = 2,    // 55 bytes
    kMacroBlock = 3,    // 0..6144 bytes
};

enum class ChannelKind : uint8_t {
    kCommand = 1,
    kSpecial = 2,
};

inline constexpr uint8_t kProtocolVersion = 2;
inline constexpr size_t kDeviceRecordSize = 968;
inline constexpr size_t kMacroIndexSize = 55;
inline constexpr size_t kMacroBlockMax = 6144;
inline constexpr size_t kGuiStateSize = 6;
inline constexpr uint8_t kProfileCount = 4;

struct Report {
    uint8_t id = kCommandReportId;
    Command command = Command::kHello;
    uint8_t sequence = 0;
    Status status = Status::kOk;
    uint8_t profile = 0;
    uint8_t length = 0;   // payload bytes used, 0..56
    uint16_t offset = 0;  // position of this chunk in its transfer
    std::array<uint8_t, kMaxPayload> payload{};

    std::span<const uint8_t> data() const { return {payload.data(), length}; }
};

static_assert(kHeaderSize + sizeof(Report::payload) == kReportSize, "header and payload fill the report");

ReportBytes Encode(const Report& report);
// Fails on a wrong report id or a payload length beyond 56.
std::optional<Report> Decode(std::span<const uint8_t> bytes);

// The fixed size of a target's data, or nullopt for the variable macro block.
std::optional<size_t> FixedSize(Target target);
// Whether length bytes may be moved for target (exact size, or at most 6144).
bool LengthFits(Target target, size_t length);
bool IsKnownTarget(uint8_t value);

// Number of chunk reports a transfer of length bytes needs.
constexpr size_t ChunkCount(size_t length) {
    return (length + kMaxPayload - 1) / kMaxPayload;
}

}  // namespace talvern
