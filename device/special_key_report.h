// The keyboard's special-key reports (64 bytes, report id 9) as far as the
// program acts on them: a key with a host action, the keyboard asking for
// the GUI state, a profile chosen on the keyboard.
#pragma once

#include <cstdint>
#include <span>

namespace corvane {

inline constexpr size_t kSpecialKeyReportSize = 64;

enum class SpecialKeyEvent : uint8_t {
    None,             // another report id or event code: ignored
    KeyAction,        // key: the key's slot, or 0xFF
    GuiStateRequest,  // answer with the GUI state block
    ProfileSelected,  // profile: 0..3
};

struct SpecialKeyReport {
    SpecialKeyEvent event = SpecialKeyEvent::None;
    uint8_t key = 0;
    uint8_t profile = 0;
};

// What a report asks for; None for anything the program ignores (among them
// a profile outside 1..4 and a report shorter than the id and event code).
SpecialKeyReport ParseSpecialKeyReport(std::span<const uint8_t> report);

// A report packed into one window-message parameter and back, so the
// listener can hand it to the main window's thread.
uintptr_t PackSpecialKeyReport(const SpecialKeyReport& report);
SpecialKeyReport UnpackSpecialKeyReport(uintptr_t packed);

}  // namespace corvane
