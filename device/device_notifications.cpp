/*
 * Registers a window for device broadcasts, one interface class at a time, and turns the error
 * code of a failed registration into readable text for a notice.
 */
#include "device/device_notifications.h"
#include "model/host_services.h"

#include <dbt.h>

#include <cstdio>

namespace corvane {
namespace {

constexpr GUID kInterfaceClasses[] = {
    {0xA5DCBF10, 0x6530, 0x11D2, {0x90, 0x1F, 0x00, 0xC0, 0x4F, 0xB9, 0x51, 0xED}},  // USB devices
    {0x53F56307, 0xB6BF, 0x11D0, {0x94, 0xF2, 0x00, 0xA0, 0xC9, 0x1E, 0xFB, 0x8B}},  // disks
    {0x4D1E55B2,
     0xF16F,
     0x11CF,
     {0x88, 0xCB, 0x00, 0x11, 0x11, 0x00, 0x00, 0x30}},  // human-interface devices
    {0xAD498944, 0x762F, 0x11D0, {0x8D, 0xCB, 0x00, 0xC0, 0x4F, 0xC3, 0x35, 0x8C}},  // network adapters
};

// The filter record is 32 bytes on every platform the program runs on.
constexpr DWORD kFilterSize = 32;

}  // namespace

std::wstring DeviceNotificationFailureText(DWORD error) {
    std::wstring text = L"Can't register device notification: ";
    wchar_t* message = nullptr;
    // With ALLOCATE_BUFFER the system stores the address of its own buffer in message, hence the
    // cast of a pointer to a pointer. IGNORE_INSERTS leaves placeholders such as %1 alone, as no
    // arguments are supplied.
    const DWORD length = FormatMessageW(
        FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr,
        error, 0, reinterpret_cast<wchar_t*>(&message), 0, nullptr);
    if (length > 0 && message != nullptr) {
        std::wstring system(message, length);
        while (!system.empty() && (system.back() == L'\n' || system.back() == L'\r')) system.pop_back();
        text += system;
    } else {
        wchar_t unknown[40];
        // The longest result is 16 characters of text plus 8 hex digits, which fits in 40; error
        // 0x1F gives "Unknown error 0x1F".
        swprintf(unknown, 40, L"Unknown error 0x%0lX", error);
        text += unknown;
    }
    // The buffer came from the system's local heap; text already holds a copy.
    if (message != nullptr) LocalFree(message);
    return text;
}

void RegisterDeviceNotifications(HWND window, HostServices& notices, const std::wstring& caption) {
    for (const GUID& interfaceClass : kInterfaceClasses) {
        DEV_BROADCAST_DEVICEINTERFACE_W filter = {};
        filter.dbcc_size = kFilterSize;
        filter.dbcc_devicetype = DBT_DEVTYP_DEVICEINTERFACE;
        filter.dbcc_classguid = interfaceClass;
        if (RegisterDeviceNotificationW(window, &filter, DEVICE_NOTIFY_WINDOW_HANDLE) == nullptr) {
            // The error code is read before any other call can replace it.
            notices.ShowWarningNotice(DeviceNotificationFailureText(GetLastError()).c_str(), caption.c_str());
        }
    }
}

}  // namespace corvane
