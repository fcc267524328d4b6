// What the USB HID transport needs of the system's HID stack, in the
// system's own terms (device interfaces, feature and input reports), so the
// transport is tested against a fake and the Win32 code (SetupAPI + HID API)
// stays a thin layer.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "report_transport.h"

namespace talvern {

struct HidInterfaceInfo {
    std::wstring path;  // device interface name, as CreateFile takes it
    uint16_t vendor_id = 0;
    uint16_t product_id = 0;
    uint16_t feature_report_length = 0;  // bytes, report id included
    uint16_t input_report_length = 0;
};

class HidDevice {
  public:
    virtual ~HidDevice() = default;
    // report[0] is the report id.
    virtual bool SetFeature(std::span<const uint8_t> report) = 0;
    // report[0] holds the wanted report id on entry.
    virtual bool GetFeature(std::span<uint8_t> report) = 0;
    // Waits up to timeout_ms (kWaitWithoutBound: until one comes) for the next input report.
    virtual LinkResult ReadInput(std::span<uint8_t> report, uint32_t timeout_ms) = 0;
    // Safe from any thread: a pending ReadInput and every later one return kBroken.
    virtual void AbortInput() = 0;
    // The next input report read without a waiting caller (ReportTransport::BeginReceive):
    // report must outlive the read. A system event, nullptr when the device cannot.
    virtual void* BeginReadInput(std::span<uint8_t> /*report*/) { return nullptr; }
    virtual LinkResult FinishReadInput() { return LinkResult::kBroken; }
};

class HidLayer {
  public:
    virtual ~HidLayer() = default;
    virtual std::vector<HidInterfaceInfo> Enumerate() = 0;
    virtual std::unique_ptr<HidDevice> Open(const std::wstring& path) = 0;
};

}  // namespace talvern
