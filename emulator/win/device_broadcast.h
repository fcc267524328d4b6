// The device-change broadcast Windows sends when a HID device interface
// arrives or leaves: WM_DEVICECHANGE with DBT_DEVICEARRIVAL or
// DBT_DEVICEREMOVECOMPLETE and a DEV_BROADCAST_DEVICEINTERFACE_W record,
// sent to every top-level window with a bounded wait per window.
#pragma once

#include <cstdint>
#include <string>

namespace talvern::emulator {

// \\?\HID#VID_251F&PID_pppp&MI_00#7&1c0d5e2a&0&0000#{4D1E55B2-F16F-11CF-88CB-001111000030}
std::wstring HidInterfaceName(uint16_t product_id);
// Returns the number of windows the message reached.
int BroadcastDeviceChange(bool arrival, uint16_t product_id);

}  // namespace talvern::emulator
