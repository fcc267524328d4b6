// The keyboard over USB HID: commands go out as feature reports with id 7
// and replies come back by reading feature report 7, which the keyboard
// fills from its queue of replies (command byte 0 while the queue is empty);
// special-key reports arrive as input reports with id 9.
#pragma once

#include <atomic>
#include <memory>
#include <optional>

#include "hid_layer.h"
#include "messages.h"
#include "report_transport.h"

namespace talvern {

inline constexpr uint16_t kTalvernVendorId = 0x251F;

// The first interface of a keyboard (products 2000, 2004, 2010) that carries
// the reports the channel needs: 64-byte feature reports for commands,
// 64-byte input reports for special keys.
std::optional<HidInterfaceInfo> FindKeyboardInterface(const std::vector<HidInterfaceInfo>& interfaces,
                                                      ChannelKind kind);

class HidCommandTransport final : public ReportTransport {
  public:
    HidCommandTransport(std::unique_ptr<HidDevice> device, Pacer& pacer);
    LinkResult Send(const ReportBytes& report) override;
    // Reads feature report 7 once per USB frame (1 ms) until a reply is queued.
    LinkResult Receive(ReportBytes& report, uint32_t timeout_ms) override;
    void Abort() override { aborted_ = true; }

  private:
    std::unique_ptr<HidDevice> device_;
    Pacer& pacer_;
    std::atomic<bool> aborted_ = false;
};

class HidSpecialTransport final : public ReportTransport {
  public:
    explicit HidSpecialTransport(std::unique_ptr<HidDevice> device);
    // The special-key channel only listens.
    LinkResult Send(const ReportBytes& report) override;
    LinkResult Receive(ReportBytes& report, uint32_t timeout_ms) override;
    void Abort() override { device_->AbortInput(); }
    void* BeginReceive() override { return device_->BeginReadInput(pending_bytes_); }
    LinkResult FinishReceive(ReportBytes& report) override;

  private:
    // Declared before the device: the device ends a pending read into it before it goes.
    ReportBytes pending_bytes_{};
    std::unique_ptr<HidDevice> device_;
};

// Finds and opens the keyboard for kind; a command link must answer hello.
// *path (when given) is the opened interface's path.
std::unique_ptr<ReportTransport> OpenHidLink(HidLayer& layer, ChannelKind kind, Pacer& pacer,
                                             std::wstring* path = nullptr);

}  // namespace talvern
