// The host side of the command protocol over one transport: request and
// reply matching by command and sequence number, chunked transfers with
// their CRC-32 and commit, bounded waiting while the keyboard is busy, and
// the bookkeeping of an apply: which macro writes wait staged on the
// keyboard, so the device record that ends the apply names them, and an
// apply that failed halfway is dropped there instead of committed.
// Not thread-safe: the device session serialises its callers.
#pragma once

#include <cstdint>
#include <optional>
#include <span>

#include "messages.h"
#include "report_transport.h"

namespace talvern {

struct ClientTimings {
    uint32_t reply_timeout_ms = 1000;  // longest wait for any one reply
    uint32_t busy_budget_ms = 10000;   // longest total wait for a busy keyboard per call
    uint32_t busy_poll_ms = 100;       // wait between attempts when the keyboard gives no hint
};

class CommandClient {
  public:
    CommandClient(ReportTransport& transport, Pacer& pacer, ClientTimings timings = {});

    std::optional<Identity> Hello(ChannelKind kind);
    std::optional<DeviceInfo> GetInfo();
    bool SetProfile(uint8_t profile);
    bool SetGuiState(std::span<const uint8_t> block);
    // A macro block starts an apply, its index joins it, the device record
    // of the same profile ends it; a record write fails without being sent
    // when a macro write of its apply failed.
    bool Write(Target target, uint8_t profile, std::span<const uint8_t> data);
    bool Read(Target target, uint8_t profile, std::span<uint8_t> out);
    // Drops the macro writes of an unfinished apply on the keyboard, as
    // closing the link would; nothing is sent when none wait.
    void DiscardStaged();

    // True once the transport reported a broken link; every later call fails at once.
    bool broken() const { return broken_; }

  private:
    enum class Attempt { kDone, kDamaged, kFailed };  // kDamaged: worth one more try
    // The macro writes sent since the last device record, read or profile switch.
    struct StagedApply {
        uint8_t profile = 0;
        uint8_t parts = 0;    // kStagedBlock | kStagedIndex the keyboard took
        bool failed = false;  // a macro write of this apply failed
    };

    bool WriteMacroPart(Target target, uint8_t profile, std::span<const uint8_t> data);
    bool WriteDeviceRecord(uint8_t profile, std::span<const uint8_t> data);
    void SendDiscard();
    bool WriteWithRetry(Target target, uint8_t profile, std::span<const uint8_t> data, uint8_t staged);
    Attempt TryWrite(Target target, uint8_t profile, std::span<const uint8_t> data, uint8_t staged);
    Attempt TryRead(Target target, uint8_t profile, std::span<uint8_t> out);
    template <typename Try>
    bool WithRetry(Try attempt);
    // Sends request and returns its reply; repeats the request while the keyboard is busy.
    std::optional<Report> Exchange(Report request);
    bool Send(const Report& report);
    // The next report answering (command, sequence) before deadline, skipping stale replies of earlier calls.
    std::optional<Report> AwaitReply(Command command, uint8_t sequence, uint64_t deadline);
    uint8_t NextSequence() { return ++sequence_; }

    ReportTransport& transport_;
    Pacer& pacer_;
    ClientTimings timings_;
    uint8_t sequence_ = 0;
    bool broken_ = false;
    std::optional<StagedApply> staged_;
};

}  // namespace talvern
