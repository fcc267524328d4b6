#include "hid_layer_win32.h"

#include <windows.h>
#include <setupapi.h>
// mingw-w64's HID headers declare C functions without C linkage for C++.
extern "C" {
// clang-format off
#include <hidsdi.h>
#include <hidpi.h>
// clang-format on
}

#include "pending_read.h"
#include "win/scoped_win.h"

namespace talvern {
namespace {

static_assert(kWaitWithoutBound == INFINITE, "a read without bound waits as WaitForSingleObject does");

class Win32HidDevice final : public HidDevice {
  public:
    explicit Win32HidDevice(win::Handle device)
        : device_(std::move(device)), read_event_(CreateEventW(nullptr, TRUE, FALSE, nullptr)) {}

    bool SetFeature(std::span<const uint8_t> report) override {
        // The HID API takes a non-const buffer but does not change it.
        std::vector<uint8_t> copy(report.begin(), report.end());
        return HidD_SetFeature(device_.get(), copy.data(), static_cast<ULONG>(copy.size()));
    }
    bool GetFeature(std::span<uint8_t> report) override {
        return HidD_GetFeature(device_.get(), report.data(), static_cast<ULONG>(report.size()));
    }
    LinkResult ReadInput(std::span<uint8_t> report, uint32_t timeout_ms) override {
        if (!read_event_ || Aborted()) return LinkResult::kBroken;
        OVERLAPPED overlapped{};
        overlapped.hEvent = read_event_.get();
        ResetEvent(overlapped.hEvent);
        DWORD read = 0;
        if (!ReadFile(device_.get(), report.data(), static_cast<DWORD>(report.size()), nullptr,
                      &overlapped) &&
            GetLastError() != ERROR_IO_PENDING) {
            return LinkResult::kBroken;
        }
        // An abort between the check above and the read cancelled nothing: the read is cancelled here.
        if (Aborted()) CancelIoEx(device_.get(), &overlapped);
        if (WaitForSingleObject(overlapped.hEvent, timeout_ms) == WAIT_TIMEOUT) {
            CancelIoEx(device_.get(), &overlapped);
            if (GetOverlappedResult(device_.get(), &overlapped, &read, TRUE)) return LinkResult::kOk;
            return GetLastError() == ERROR_OPERATION_ABORTED && !Aborted() ? LinkResult::kTimeout
                                                                           : LinkResult::kBroken;
        }
        if (!GetOverlappedResult(device_.get(), &overlapped, &read, FALSE) || Aborted())
            return LinkResult::kBroken;
        return LinkResult::kOk;
    }
    void AbortInput() override {
        InterlockedExchange(&aborted_, 1);
        CancelIoEx(device_.get(), nullptr);
    }
    void* BeginReadInput(std::span<uint8_t> report) override {
        if (Aborted()) return nullptr;
        HANDLE event = pending_.Begin(device_.get(), report);
        if (event && Aborted()) CancelIoEx(device_.get(), nullptr);
        return event;
    }
    LinkResult FinishReadInput() override {
        DWORD read = 0;
        const LinkResult result = pending_.Finish(&read);
        return result == LinkResult::kOk && Aborted() ? LinkResult::kBroken : result;
    }

  private:
    // A full barrier, so the check after the read began sees an abort made before its cancel.
    bool Aborted() { return InterlockedCompareExchange(&aborted_, 0, 0) != 0; }

    win::Handle device_;
    win::Handle read_event_;
    // Declared after the device: a pending read is ended before the device is closed.
    PendingRead pending_;
    volatile LONG aborted_ = 0;
};

std::wstring InterfacePath(HDEVINFO list, SP_DEVICE_INTERFACE_DATA& data) {
    DWORD size = 0;
    // This call has no buffer and is expected to fail; it only delivers the size needed. If it
    // delivers none, size stays 0 and the path comes back empty.
    SetupDiGetDeviceInterfaceDetailW(list, &data, nullptr, 0, &size, nullptr);
    if (size < sizeof(SP_DEVICE_INTERFACE_DETAIL_DATA_W)) return {};
    std::vector<BYTE> buffer(size);
    auto* detail = reinterpret_cast<SP_DEVICE_INTERFACE_DETAIL_DATA_W*>(buffer.data());
    // cbSize must be the size of the fixed structure, not of the longer buffer, or the call below
    // is refused.
    detail->cbSize = sizeof(SP_DEVICE_INTERFACE_DETAIL_DATA_W);
    if (!SetupDiGetDeviceInterfaceDetailW(list, &data, detail, size, nullptr, nullptr)) return {};
    return detail->DevicePath;
}

// Identity and report sizes; the interface is opened without read or write
// access, which the system allows even for keyboards it holds itself.
bool Describe(HidInterfaceInfo& info) {
    const win::Handle device(CreateFileW(info.path.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                         OPEN_EXISTING, 0, nullptr));
    if (!device) return false;
    HIDD_ATTRIBUTES attributes{};
    attributes.Size = sizeof attributes;
    if (!HidD_GetAttributes(device.get(), &attributes)) return false;
    info.vendor_id = attributes.VendorID;
    info.product_id = attributes.ProductID;
    PHIDP_PREPARSED_DATA preparsed = nullptr;
    if (!HidD_GetPreparsedData(device.get(), &preparsed)) return false;
    HIDP_CAPS caps{};
    // The result is kept rather than returned at once, so the preparsed data is freed on failure
    // too. False makes Enumerate leave the interface out.
    const bool described = HidP_GetCaps(preparsed, &caps) == HIDP_STATUS_SUCCESS;
    HidD_FreePreparsedData(preparsed);
    info.feature_report_length = caps.FeatureReportByteLength;
    info.input_report_length = caps.InputReportByteLength;
    return described;
}

}  // namespace

std::vector<HidInterfaceInfo> Win32HidLayer::Enumerate() {
    GUID hid_class{};
    HidD_GetHidGuid(&hid_class);
    const win::DeviceInfoList list(
        SetupDiGetClassDevsW(&hid_class, nullptr, nullptr, DIGCF_PRESENT | DIGCF_DEVICEINTERFACE));
    std::vector<HidInterfaceInfo> interfaces;
    if (!list) return interfaces;
    SP_DEVICE_INTERFACE_DATA data{};
    data.cbSize = sizeof data;
    // The loop ends at the first index the system refuses, normally the one past the last
    // interface. An interface without a path or description is skipped and does not end the walk.
    for (DWORD i = 0; SetupDiEnumDeviceInterfaces(list.get(), nullptr, &hid_class, i, &data); ++i) {
        HidInterfaceInfo info;
        info.path = InterfacePath(list.get(), data);
        if (!info.path.empty() && Describe(info)) interfaces.push_back(std::move(info));
    }
    return interfaces;
}

std::unique_ptr<HidDevice> Win32HidLayer::Open(const std::wstring& path) {
    // ReadInput depends on FILE_FLAG_OVERLAPPED: without it ReadFile would block until a report
    // came, whatever the timeout. The share flags let other handles to the same interface stay
    // open alongside.
    win::Handle device(CreateFileW(path.c_str(), GENERIC_READ | GENERIC_WRITE,
                                   FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                                   FILE_FLAG_OVERLAPPED, nullptr));
    if (!device) return nullptr;
    return std::make_unique<Win32HidDevice>(std::move(device));
}

}  // namespace talvern
