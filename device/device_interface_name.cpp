/*
 * Cuts an interface name into bus, vendor and product, then matches them against fixed ids. The
 * ids are compared in upper case, so normalisation has to come first.
 */
#include "device/device_interface_name.h"

#include <array>
#include <cwctype>

namespace corvane {
namespace {

constexpr size_t kPrefixLength = 4;  // "\\?\"
constexpr size_t kIdLength = 4;

std::wstring UpperCase(std::wstring_view text) {
    std::wstring upper(text);
    for (wchar_t& c : upper) c = static_cast<wchar_t>(std::towupper(c));
    return upper;
}

// The four characters after the first marker, or empty.
std::wstring FieldAfter(const std::wstring& name, std::wstring_view marker) {
    // A name that ends soon after the marker gives a shorter field, and one that ends right at it
    // an empty one.
    const size_t at = name.find(marker);
    if (at == std::wstring::npos) return {};
    return name.substr(at + marker.size(), kIdLength);
}

}  // namespace

DeviceInterfaceParts NormalisedInterfaceParts(std::wstring_view interfaceName) {
    // The prefix is skipped by length, not compared; a name of four characters or fewer gives
    // empty parts.
    std::wstring_view rest = interfaceName.size() > kPrefixLength ? interfaceName.substr(kPrefixLength) : L"";
    const size_t classStart = rest.rfind(L'#');
    if (classStart != std::wstring_view::npos) rest = rest.substr(0, classStart);
    // HID#VID_251F&PID_2000#7&1a#{...} is by now HID#VID_251F&PID_2000#7&1A, and the loop makes it
    // HID\VID_251F&PID_2000\7&1A.
    std::wstring name = UpperCase(rest);
    for (wchar_t& c : name) {
        if (c == L'#') c = L'\\';
    }
    DeviceInterfaceParts parts;
    // Without a backslash the whole name becomes the bus.
    parts.bus = name.substr(0, name.find(L'\\'));
    parts.vendor = FieldAfter(name, L"VID_");
    parts.product = FieldAfter(name, L"PID_");
    return parts;
}

std::optional<FollowedDevice> FollowedDeviceOf(std::wstring_view interfaceName) {
    const DeviceInterfaceParts parts = NormalisedInterfaceParts(interfaceName);
    if (parts.bus != L"HID" || parts.vendor != L"251F") return std::nullopt;
    if (parts.product == L"2005") return FollowedDevice::PartsModule;
    constexpr std::array<std::wstring_view, 3> kKeyboards = {L"2000", L"2004", L"2010"};
    for (std::wstring_view keyboard : kKeyboards) {
        if (parts.product == keyboard) return FollowedDevice::Keyboard;
    }
    return std::nullopt;
}

}  // namespace corvane
