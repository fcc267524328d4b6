// What a raw-input record tells the recorder: whether it comes from a
// keyboard, and which key went down or up.
#pragma once

#include <cstdint>
#include <span>

#include "model/keyboard_layout.h"

namespace corvane {

enum class KeyMotion { kNone, kDown, kUp };

struct RawKeyEvent {
    bool keyboard = false;
    KeyMotion motion = KeyMotion::kNone;
    // The key's position (make code, 0xE0 prefix) and the low byte of the
    // reported virtual-key code; the platform reports the generic codes of
    // Shift, Ctrl and Alt for both keys of each, which the position tells
    // apart.
    KeyPress key;
};

// A record too short for a keyboard record is no keyboard input.
RawKeyEvent KeyEventOf(std::span<const uint8_t> record);

}  // namespace corvane
