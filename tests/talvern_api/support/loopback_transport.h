// A transport wired straight to an emulated keyboard's firmware, with the
// faults the tests need: a link that breaks after a number of reports sent
// (the keyboard then sees the link close, as the emulator's server shows
// it), and a clock that moves only when someone sleeps.
#pragma once

#include <deque>
#include <functional>
#include <optional>

#include "firmware.h"
#include "report_transport.h"

namespace talvern::testing {

class ManualPacer final : public Pacer {
  public:
    uint64_t NowMs() override { return now_ms; }
    void SleepMs(uint32_t ms) override {
        now_ms += ms;
        slept_ms += ms;
    }
    uint64_t now_ms = 1000;
    uint64_t slept_ms = 0;
};

class LoopbackTransport final : public ReportTransport {
  public:
    explicit LoopbackTransport(emulator::Firmware& firmware, emulator::LinkId link = 0)
        : firmware_(firmware), link_(link) {}

    LinkResult Send(const ReportBytes& report) override {
        if (Broken()) return LinkResult::kBroken;
        ++sent;
        ReportBytes delivered = report;
        if (tamper) tamper(delivered);
        for (const auto& reply : firmware_.Handle(delivered, link_)) replies_.push_back(reply);
        return LinkResult::kOk;
    }
    LinkResult Receive(ReportBytes& report, uint32_t) override {
        if (Broken()) return LinkResult::kBroken;
        if (replies_.empty()) return LinkResult::kTimeout;
        report = replies_.front();
        replies_.pop_front();
        return LinkResult::kOk;
    }

    // Receive never waits: there is nothing to end.
    void Abort() override {}

    // Queues a report as if the keyboard had sent it.
    void Inject(const ReportBytes& report) { replies_.push_back(report); }

    std::optional<size_t> break_after_sends;   // the link breaks once this many reports went out
    std::function<void(ReportBytes&)> tamper;  // changes reports on their way to the keyboard
    size_t sent = 0;

  private:
    bool Broken() {
        if (!break_after_sends || sent < *break_after_sends) return false;
        if (!closed_) firmware_.LinkClosed(link_);
        closed_ = true;
        return true;
    }

    emulator::Firmware& firmware_;
    emulator::LinkId link_;
    bool closed_ = false;
    std::deque<ReportBytes> replies_;
};

}  // namespace talvern::testing
