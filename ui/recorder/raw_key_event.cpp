#include "ui/recorder/raw_key_event.h"

#include <windows.h>

#include <cstddef>
#include <cstring>

namespace corvane {
namespace {

KeyMotion MotionOf(UINT message) {
    switch (message) {
        case WM_KEYDOWN:
        // Keys pressed while Alt is held arrive as the SYSKEY messages.
        case WM_SYSKEYDOWN:
            return KeyMotion::kDown;
        case WM_KEYUP:
        case WM_SYSKEYUP:
            return KeyMotion::kUp;
        default:
            return KeyMotion::kNone;
    }
}

}  // namespace

RawKeyEvent KeyEventOf(std::span<const uint8_t> record) {
    RawKeyEvent event;
    RAWINPUTHEADER header;
    if (record.size() < offsetof(RAWINPUT, data) + sizeof(RAWKEYBOARD)) return event;
    std::memcpy(&header, record.data(), sizeof(header));
    if (header.dwType != RIM_TYPEKEYBOARD) return event;
    RAWKEYBOARD keyboard;
    std::memcpy(&keyboard, record.data() + offsetof(RAWINPUT, data), sizeof(keyboard));
    event.keyboard = true;
    event.motion = MotionOf(keyboard.Message);
    event.key.scanCode = keyboard.MakeCode;
    event.key.extended = (keyboard.Flags & RI_KEY_E0) != 0;
    event.key.virtualKey = static_cast<uint8_t>(keyboard.VKey & 0xFF);
    return event;
}

}  // namespace corvane
