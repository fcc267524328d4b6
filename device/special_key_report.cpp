/*
 * Decodes a raw report into an event and packs that event into one integer for a window message.
 * Unpacking reverses the packing, so both have to keep the same bit layout.
 */
#include "device/special_key_report.h"

namespace corvane {
namespace {

constexpr uint8_t kSpecialReportId = 9;
constexpr uint8_t kMultimediaKeyEvent = 0x30;
constexpr uint8_t kLaunchKeyEvent = 0x40;
constexpr uint8_t kGuiStateEvent = 0xAC;
constexpr uint8_t kProfileEvent = 0xF7;

constexpr size_t kEventOffset = 1;
constexpr size_t kProfileOffset = 2;
constexpr size_t kKeyOffset = 4;

// A byte past the end reads as 0: the profile check rejects that, while a key becomes slot 0.
uint8_t ByteAt(std::span<const uint8_t> report, size_t offset) {
    return offset < report.size() ? report[offset] : 0;
}

}  // namespace

SpecialKeyReport ParseSpecialKeyReport(std::span<const uint8_t> report) {
    if (report.size() <= kEventOffset || report[0] != kSpecialReportId) return {};
    switch (report[kEventOffset]) {
        case kMultimediaKeyEvent:
        case kLaunchKeyEvent:
            // Both codes give the same event, because HostActionForKey picks the action from the
            // key's record.
            return {SpecialKeyEvent::KeyAction, ByteAt(report, kKeyOffset), 0};
        case kGuiStateEvent:
            return {SpecialKeyEvent::GuiStateRequest, 0, 0};
        case kProfileEvent: {
            const uint8_t profile = ByteAt(report, kProfileOffset);
            if (profile < 1 || profile > 4) return {};
            // Reports count profiles from 1, the program from 0, so 4 becomes 3.
            return {SpecialKeyEvent::ProfileSelected, 0, static_cast<uint8_t>(profile - 1)};
        }
        default:
            return {};
    }
}

uintptr_t PackSpecialKeyReport(const SpecialKeyReport& report) {
    // Event in bits 0-7, key in 8-15, profile in 16-23: KeyAction (1) with key 0x20 packs to
    // 0x2001.
    return static_cast<uintptr_t>(report.event) | (uintptr_t{report.key} << 8) |
           (uintptr_t{report.profile} << 16);
}

SpecialKeyReport UnpackSpecialKeyReport(uintptr_t packed) {
    return {static_cast<SpecialKeyEvent>(packed & 0xFF), static_cast<uint8_t>((packed >> 8) & 0xFF),
            static_cast<uint8_t>((packed >> 16) & 0xFF)};
}

}  // namespace corvane
