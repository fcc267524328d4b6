// The one interface every link to the keyboard implements: the emulator's
// named pipe and USB HID. A transport moves whole 64-byte reports; it knows
// nothing of their meaning. Every call returns within its timeout, or, for a
// receive told to wait without bound, when a report arrives or the transport
// is aborted.
#pragma once

#include <cstdint>

#include "report.h"

namespace talvern {

enum class LinkResult {
    kOk,
    kTimeout,  // nothing arrived within the wait
    kBroken,   // the keyboard is gone or the link failed; the transport stays unusable
};

// A receive with this timeout waits until a report arrives or the link ends.
inline constexpr uint32_t kWaitWithoutBound = 0xFFFFFFFF;

class ReportTransport {
  public:
    virtual ~ReportTransport() = default;
    virtual LinkResult Send(const ReportBytes& report) = 0;
    virtual LinkResult Receive(ReportBytes& report, uint32_t timeout_ms) = 0;
    // Safe from any thread: a pending call and every later one return kBroken.
    virtual void Abort() = 0;
    // A receive nobody waits in, for a thread that waits on other things too: BeginReceive
    // starts one (or finds the one started) and gives a system event (a HANDLE) signalled
    // when it has ended; nullptr when the link is broken or receives only while waiting.
    // FinishReceive then gives its result; kTimeout while it still runs.
    virtual void* BeginReceive() { return nullptr; }
    virtual LinkResult FinishReceive(ReportBytes& /*report*/) { return LinkResult::kBroken; }
};

// Time as the protocol's waits see it; tests replace it to run without sleeping.
class Pacer {
  public:
    virtual ~Pacer() = default;
    virtual uint64_t NowMs() = 0;
    virtual void SleepMs(uint32_t ms) = 0;
};

// steady_clock and a real sleep.
Pacer& SystemPacer();

}  // namespace talvern
