#include "hid_transport.h"

#include <algorithm>

#include "command_client.h"

namespace talvern {
namespace {

constexpr uint16_t kKeyboardProducts[] = {0x2000, 0x2004, 0x2010};
constexpr uint32_t kUsbFrameMs = 1;

bool IsKeyboard(const HidInterfaceInfo& info) {
    return info.vendor_id == kTalvernVendorId &&
           std::find(std::begin(kKeyboardProducts), std::end(kKeyboardProducts), info.product_id) !=
               std::end(kKeyboardProducts);
}

bool CarriesChannel(const HidInterfaceInfo& info, ChannelKind kind) {
    return kind == ChannelKind::kCommand ? info.feature_report_length == kReportSize
                                         : info.input_report_length == kReportSize;
}

}  // namespace

std::optional<HidInterfaceInfo> FindKeyboardInterface(const std::vector<HidInterfaceInfo>& interfaces,
                                                      ChannelKind kind) {
    for (const auto& info : interfaces) {
        if (IsKeyboard(info) && CarriesChannel(info, kind)) return info;
    }
    return std::nullopt;
}

HidCommandTransport::HidCommandTransport(std::unique_ptr<HidDevice> device, Pacer& pacer)
    : device_(std::move(device)), pacer_(pacer) {}

LinkResult HidCommandTransport::Send(const ReportBytes& report) {
    if (aborted_) return LinkResult::kBroken;
    return device_->SetFeature(report) ? LinkResult::kOk : LinkResult::kBroken;
}

LinkResult HidCommandTransport::Receive(ReportBytes& report, uint32_t timeout_ms) {
    const uint64_t deadline = pacer_.NowMs() + timeout_ms;
    for (;;) {
        if (aborted_) return LinkResult::kBroken;
        report.fill(0);
        report[0] = kCommandReportId;
        if (!device_->GetFeature(report)) return LinkResult::kBroken;
        if (report[0] == kCommandReportId && report[1] != 0) return LinkResult::kOk;
        if (pacer_.NowMs() >= deadline) return LinkResult::kTimeout;
        pacer_.SleepMs(kUsbFrameMs);
    }
}

HidSpecialTransport::HidSpecialTransport(std::unique_ptr<HidDevice> device) : device_(std::move(device)) {}

LinkResult HidSpecialTransport::Send(const ReportBytes&) {
    return LinkResult::kBroken;
}

LinkResult HidSpecialTransport::Receive(ReportBytes& report, uint32_t timeout_ms) {
    return device_->ReadInput(report, timeout_ms);
}

LinkResult HidSpecialTransport::FinishReceive(ReportBytes& report) {
    const LinkResult result = device_->FinishReadInput();
    if (result != LinkResult::kOk) return result;
    report = pending_bytes_;
    pending_bytes_.fill(0);
    return result;
}

std::unique_ptr<ReportTransport> OpenHidLink(HidLayer& layer, ChannelKind kind, Pacer& pacer,
                                             std::wstring* path) {
    const auto info = FindKeyboardInterface(layer.Enumerate(), kind);
    if (!info) return nullptr;
    if (path) *path = info->path;
    auto device = layer.Open(info->path);
    if (!device) return nullptr;
    if (kind == ChannelKind::kSpecial) return std::make_unique<HidSpecialTransport>(std::move(device));

    auto transport = std::make_unique<HidCommandTransport>(std::move(device), pacer);
    CommandClient greeter(*transport, pacer);
    if (!greeter.Hello(ChannelKind::kCommand)) return nullptr;
    return transport;
}

}  // namespace talvern
