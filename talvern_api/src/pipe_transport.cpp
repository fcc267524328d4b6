/*
 * Carries reports over the emulator's pipe, either blocking with a timeout or as a read begun now
 * and collected later through pending_ and pending_bytes_. OpenEmulatorLink hands out a transport
 * only once its greeting succeeded.
 */
#include "pipe_transport.h"

#include "command_client.h"
#include "link_name.h"

namespace talvern {
namespace {

constexpr uint32_t kSendTimeoutMs = 1000;
constexpr uint32_t kConnectTimeoutMs = 500;

}  // namespace

LinkResult PipeTransport::Send(const ReportBytes& report) {
    return connection_.Write(report, kSendTimeoutMs);
}

LinkResult PipeTransport::Receive(ReportBytes& report, uint32_t timeout_ms) {
    report.fill(0);
    size_t received = 0;
    return connection_.Read(report, timeout_ms, &received);
}

void* PipeTransport::BeginReceive() {
    return connection_.BeginRead(pending_, pending_bytes_);
}

LinkResult PipeTransport::FinishReceive(ReportBytes& report) {
    size_t received = 0;
    const LinkResult result = connection_.FinishRead(pending_, &received);
    // On failure the caller's report stays untouched.
    if (result != LinkResult::kOk) return result;
    report = pending_bytes_;
    // Zeroed for the next BeginReceive, so a shorter message is not followed by bytes of this one.
    pending_bytes_.fill(0);
    return result;
}

std::unique_ptr<ReportTransport> OpenEmulatorLink(ChannelKind kind) {
    const auto name = PipeNameFromEnvironment();
    if (!name) return nullptr;
    auto connection = ConnectToPipe(DataPipePath(*name), kConnectTimeoutMs);
    if (!connection) return nullptr;
    auto transport = std::make_unique<PipeTransport>(std::move(*connection));
    CommandClient greeter(*transport, SystemPacer());
    if (!greeter.Hello(kind)) return nullptr;
    return transport;
}

}  // namespace talvern
