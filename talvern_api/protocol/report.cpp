#include "report.h"

#include "bytes/byte_io.h"

namespace talvern {

using corvane::ByteReader;
using corvane::ByteWriter;

ReportBytes Encode(const Report& report) {
    ReportBytes bytes{};
    ByteWriter w(bytes);
    w.U8(report.id);
    w.U8(static_cast<uint8_t>(report.command));
    w.U8(report.sequence);
    w.U8(static_cast<uint8_t>(report.status));
    w.U8(report.profile);
    w.U8(report.length <= kMaxPayload ? report.length : kMaxPayload);
    w.U16Le(report.offset);
    w.Bytes(report.payload);
    return bytes;
}

std::optional<Report> Decode(std::span<const uint8_t> bytes) {
    if (bytes.size() != kReportSize) return std::nullopt;
    ByteReader r(bytes);
    Report report;
    report.id = r.U8();
    report.command = static_cast<Command>(r.U8());
    report.sequence = r.U8();
    report.status = static_cast<Status>(r.U8());
    report.profile = r.U8();
    report.length = r.U8();
    report.offset = r.U16Le();
    r.Bytes(report.payload);
    if (!r.ok() || report.id != kCommandReportId || report.length > kMaxPayload) return std::nullopt;
    return report;
}

std::optional<size_t> FixedSize(Target target) {
    switch (target) {
        case Target::kDeviceRecord:
            return kDeviceRecordSize;
        case Target::kMacroIndex:
            return kMacroIndexSize;
        case Target::kMacroBlock:
            return std::nullopt;
    }
    return std::nullopt;
}

// A target without a fixed size may have any length up to the block limit, 0 included. Check a raw
// target byte with IsKnownTarget first, since an unknown one would be treated the same way.
bool LengthFits(Target target, size_t length) {
    const auto fixed = FixedSize(target);
    return fixed ? length == *fixed : length <= kMacroBlockMax;
}

bool IsKnownTarget(uint8_t value) {
    return value >= 1 && value <= 3;
}

}  // namespace talvern
