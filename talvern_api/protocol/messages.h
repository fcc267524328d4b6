// The payloads of the protocol's reports (PROTOCOL.md) as plain values, with
// the functions that put them into a report and take them out again. Both
// ends use these, so a layout is written down once.
#pragma once

#include <cstdint>
#include <optional>
#include <span>

#include "report.h"

namespace talvern {

// The macro writes a device record commits with it (StagedParts of a
// write begin of the device record).
inline constexpr uint8_t kStagedBlock = 0x01;
inline constexpr uint8_t kStagedIndex = 0x02;

struct TransferHeader {  // payload of kWriteBegin and kRead requests
    Target target = Target::kDeviceRecord;
    uint16_t length = 0;
    uint8_t staged = 0;  // device record writes: kStagedBlock | kStagedIndex the host staged before it
};

struct TransferCheck {  // payload of kWriteCommit and of the reply to kRead
    uint16_t length = 0;
    uint32_t crc = 0;
};

struct Identity {  // payload of the reply to kHello
    uint8_t protocol_version = kProtocolVersion;
    uint16_t product_id = 0;
    uint8_t firmware_major = 0;
    uint8_t firmware_minor = 0;
};

struct DeviceInfo {  // payload of the reply to kGetInfo
    uint8_t firmware_major = 0;
    uint8_t firmware_minor = 0;
    uint8_t current_profile = 0;
};

// A request report with an empty payload.
Report MakeRequest(Command command, uint8_t sequence, uint8_t profile);
// The reply skeleton to request: same command, sequence and profile.
Report MakeReply(const Report& request, Status status);
// Sets the payload of report to bytes (at most 56; longer input is cut).
void SetPayload(Report& report, std::span<const uint8_t> bytes);

void Put(Report& report, const TransferHeader& header);
void Put(Report& report, const TransferCheck& check);
void Put(Report& report, const Identity& identity);
void Put(Report& report, const DeviceInfo& info);
void PutBusy(Report& report, uint16_t retry_after_ms);
void PutChannelKind(Report& report, ChannelKind kind);

// Each fails when the payload is too short or holds values outside their range.
std::optional<TransferHeader> GetTransferHeader(const Report& report);
std::optional<TransferCheck> GetTransferCheck(const Report& report);
std::optional<Identity> GetIdentity(const Report& report);
std::optional<DeviceInfo> GetDeviceInfo(const Report& report);
uint16_t GetBusyRetryMs(const Report& report);
std::optional<ChannelKind> GetChannelKind(const Report& report);

}  // namespace talvern
