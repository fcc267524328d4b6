// The emulator link: one report per pipe message.
#pragma once

#include <memory>

#include "messages.h"
#include "pipe_connection.h"
#include "report_transport.h"

namespace talvern {

class PipeTransport final : public ReportTransport {
  public:
    explicit PipeTransport(PipeConnection connection) : connection_(std::move(connection)) {}
    LinkResult Send(const ReportBytes& report) override;
    LinkResult Receive(ReportBytes& report, uint32_t timeout_ms) override;
    void Abort() override { connection_.Abort(); }
    void* BeginReceive() override;
    LinkResult FinishReceive(ReportBytes& report) override;

  private:
    PipeConnection connection_;
    // Declared after the connection: a pending read is ended before the pipe is closed.
    ReportBytes pending_bytes_{};
    PendingRead pending_;
};

// Connects to the emulator named by the environment (link_name.h) and greets
// it for the channel; nullptr when no emulator answers or its keyboard is unplugged.
std::unique_ptr<ReportTransport> OpenEmulatorLink(ChannelKind kind);

}  // namespace talvern
