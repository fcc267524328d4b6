#include "messages.h"

#include <algorithm>
#include <array>

#include "bytes/byte_io.h"

namespace talvern {

using corvane::ByteReader;
using corvane::ByteWriter;
namespace {

template <size_t N>
void PutBytes(Report& report, const std::array<uint8_t, N>& bytes) {
    SetPayload(report, bytes);
}

}  // namespace

Report MakeRequest(Command command, uint8_t sequence, uint8_t profile) {
    Report report;
    report.command = command;
    report.sequence = sequence;
    report.profile = profile;
    return report;
}

Report MakeReply(const Report& request, Status status) {
    Report reply = MakeRequest(request.command, request.sequence, request.profile);
    reply.status = status;
    return reply;
}

void SetPayload(Report& report, std::span<const uint8_t> bytes) {
    // Clearing first keeps bytes of an earlier, longer payload from staying behind the new one.
    report.payload.fill(0);
    const size_t n = std::min(bytes.size(), kMaxPayload);
    std::copy_n(bytes.begin(), n, report.payload.begin());
    report.length = static_cast<uint8_t>(n);
}

void Put(Report& report, const TransferHeader& header) {
    std::array<uint8_t, 4> bytes{};
    ByteWriter w(bytes);
    w.U8(static_cast<uint8_t>(header.target));
    w.U16Le(header.length);
    w.U8(header.staged);
    PutBytes(report, bytes);
}

void Put(Report& report, const TransferCheck& check) {
    std::array<uint8_t, 6> bytes{};
    ByteWriter w(bytes);
    w.U16Le(check.length);
    w.U32Le(check.crc);
    PutBytes(report, bytes);
}

void Put(Report& report, const Identity& identity) {
    std::array<uint8_t, 5> bytes{};
    ByteWriter w(bytes);
    w.U8(identity.protocol_version);
    w.U16Le(identity.product_id);
    w.U8(identity.firmware_major);
    w.U8(identity.firmware_minor);
    PutBytes(report, bytes);
}

void Put(Report& report, const DeviceInfo& info) {
    PutBytes(report, std::array<uint8_t, 3>{info.firmware_major, info.firmware_minor, info.current_profile});
}

void PutBusy(Report& report, uint16_t retry_after_ms) {
    std::array<uint8_t, 2> bytes{};
    ByteWriter w(bytes);
    w.U16Le(retry_after_ms);
    PutBytes(report, bytes);
}

void PutChannelKind(Report& report, ChannelKind kind) {
    PutBytes(report, std::array<uint8_t, 1>{static_cast<uint8_t>(kind)});
}

std::optional<TransferHeader> GetTransferHeader(const Report& report) {
    ByteReader r(report.data());
    const uint8_t target = r.U8();
    const uint16_t length = r.U16Le();
    if (!r.ok() || !IsKnownTarget(target)) return std::nullopt;
    // A header of three bytes names no staged parts (reads one past them as 0).
    const uint8_t staged = r.U8();
    if (staged & ~(kStagedBlock | kStagedIndex)) return std::nullopt;
    return TransferHeader{static_cast<Target>(target), length, staged};
}

std::optional<TransferCheck> GetTransferCheck(const Report& report) {
    ByteReader r(report.data());
    TransferCheck check;
    check.length = r.U16Le();
    check.crc = r.U32Le();
    if (!r.ok()) return std::nullopt;
    return check;
}

std::optional<Identity> GetIdentity(const Report& report) {
    ByteReader r(report.data());
    Identity identity;
    identity.protocol_version = r.U8();
    identity.product_id = r.U16Le();
    identity.firmware_major = r.U8();
    identity.firmware_minor = r.U8();
    if (!r.ok()) return std::nullopt;
    return identity;
}

std::optional<DeviceInfo> GetDeviceInfo(const Report& report) {
    ByteReader r(report.data());
    DeviceInfo info;
    info.firmware_major = r.U8();
    info.firmware_minor = r.U8();
    info.current_profile = r.U8();
    // A profile number outside the range fails the whole reply, so a caller can use the number
    // without checking it again.
    if (!r.ok() || info.current_profile >= kProfileCount) return std::nullopt;
    return info;
}

uint16_t GetBusyRetryMs(const Report& report) {
    ByteReader r(report.data());
    const uint16_t ms = r.U16Le();
    return r.ok() ? ms : 0;
}

std::optional<ChannelKind> GetChannelKind(const Report& report) {
    ByteReader r(report.data());
    const uint8_t kind = r.U8();
    // The value is checked before the cast, so no number without a matching kind gets into the
    // enum.
    if (!r.ok() || (kind != 1 && kind != 2)) return std::nullopt;
    return static_cast<ChannelKind>(kind);
}

}  // namespace talvern
