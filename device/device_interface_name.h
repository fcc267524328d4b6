// Which devices the program follows, told from the interface name the
// system gives in its arrival and removal broadcasts, for example
// \\?\HID#VID_251F&PID_2000&MI_00#7&1a2b3c&0&0000#{4d1e55b2-f16f-11cf-88cb-001111000030}.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace corvane {

// The parts of a name the program looks at, upper case.
struct DeviceInterfaceParts {
    std::wstring bus;      // before the first backslash: "HID", "USB", "USBSTOR" ...
    std::wstring vendor;   // the four characters after "VID_"; empty without it
    std::wstring product;  // the four characters after "PID_"; empty without it
};

// Drops the "\\?\" prefix and the class part after the last "#", turns "#"
// into backslashes and upper-cases the rest, then takes the parts.
DeviceInterfaceParts NormalisedInterfaceParts(std::wstring_view interfaceName);

enum class FollowedDevice {
    Keyboard,     // products 2000, 2004, 2010
    PartsModule,  // product 2005
};

// The followed device a name stands for: a human-interface device of vendor
// 251F with one of the keyboard's or the parts module's products. Disks,
// network adapters and every other device give nothing.
std::optional<FollowedDevice> FollowedDeviceOf(std::wstring_view interfaceName);

}  // namespace corvane
