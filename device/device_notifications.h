// Registration of the main window for device-interface arrivals and
// removals of the classes the program follows: USB devices, disks,
// human-interface devices and network adapters.
#pragma once

#include <windows.h>

#include <string>

#include "model/device_library.h"
#include "model/host_services.h"

namespace corvane {

// The message for a registration that failed with this error code.
std::wstring DeviceNotificationFailureText(DWORD error);

// Registers window for the four classes in order; each failure is reported
// with a warning notice (with caption) and the others are still registered.
void RegisterDeviceNotifications(HWND window, HostServices& notices, const std::wstring& caption);

}  // namespace corvane
