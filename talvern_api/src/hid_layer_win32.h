// The HID layer on Windows: device interfaces of the HID class from SetupAPI,
// identity and report sizes from the HID API, reports through HidD_* calls
// and overlapped reads of input reports.
#pragma once

#include "hid_layer.h"

namespace talvern {

class Win32HidLayer final : public HidLayer {
  public:
    std::vector<HidInterfaceInfo> Enumerate() override;
    std::unique_ptr<HidDevice> Open(const std::wstring& path) override;
};

}  // namespace talvern
