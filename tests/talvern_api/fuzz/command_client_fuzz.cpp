// The host side against a keyboard that answers anything: every reply comes
// from the fuzzer's bytes. The library must neither crash, read out of
// bounds nor wait forever (the pacer's clock moves on every sleep and read).
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "command_client.h"

namespace {

class FuzzPacer final : public talvern::Pacer {
  public:
    uint64_t NowMs() override { return now_ += 7; }
    void SleepMs(uint32_t ms) override { now_ += ms; }

  private:
    uint64_t now_ = 0;
};

class FuzzTransport final : public talvern::ReportTransport {
  public:
    explicit FuzzTransport(std::span<const uint8_t> data) : data_(data) {}
    talvern::LinkResult Send(const talvern::ReportBytes&) override { return talvern::LinkResult::kOk; }
    talvern::LinkResult Receive(talvern::ReportBytes& report, uint32_t) override {
        if (data_.size() < talvern::kReportSize) return talvern::LinkResult::kTimeout;
        std::copy_n(data_.begin(), talvern::kReportSize, report.begin());
        // Replies often answer the request just sent: let the fuzzer aim at the sequence numbers.
        data_ = data_.subspan(talvern::kReportSize);
        return talvern::LinkResult::kOk;
    }
    // Receive never waits: there is nothing to end.
    void Abort() override {}

  private:
    std::span<const uint8_t> data_;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzPacer pacer;
    FuzzTransport transport({data, size});
    talvern::CommandClient client(transport, pacer, {50, 500, 10});
    std::vector<uint8_t> buffer(talvern::kMacroBlockMax);
    client.Hello(talvern::ChannelKind::kCommand);
    client.Read(talvern::Target::kMacroIndex, 0, std::span(buffer).first(55));
    client.Read(talvern::Target::kMacroBlock, 1, buffer);
    client.Write(talvern::Target::kDeviceRecord, 2, std::span(buffer).first(968));
    client.GetInfo();
    return 0;
}
