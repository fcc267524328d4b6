// What the key popup makes of a key press: the key's slot in the key table
// with its codes, the modifiers held with it, and the delay typed for a delay
// step. Kept apart from the popup's window so that each rule can be checked
// on its own.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "model/key_table.h"

namespace corvane {

struct CapturedKey {
    uint8_t virtualKey = 0;
    uint8_t slot = kNoSlot;  // kNoSlot: the key is in no slot of the key table
    uint16_t usage = 0;
    uint8_t modifiers = 0;  // the modifier byte of a kind-1 record
};

// Single-key mode, from the whole keyboard state (256 bytes, a key pressed
// when its byte is 0x80 or 0x81). Keyboard keys only: mouse buttons are never
// taken. The lowest pressed code that is not Shift, Ctrl or Alt is the key,
// with the held modifiers in the modifier byte; with only modifiers pressed,
// the lowest pressed code is the key (Shift alone is L_Shift). Nothing when
// no keyboard key is pressed.
std::optional<CapturedKey> CaptureFromKeyboardState(const KeyTable& table,
                                                    std::span<const uint8_t, 256> state);

// Key-step mode, from the pressed key's code: the first slot with that code,
// unless the key is reserved or right Alt (then slot kNoSlot).
CapturedKey CaptureStepKey(const KeyTable& table, uint8_t virtualKey);

// The code of a key message with the right-hand Shift, Ctrl and Alt told from
// the left-hand ones (which keep the generic codes the key table gives them).
uint8_t VirtualKeyOfKeyMessage(uint32_t wParam, uint32_t lParam);

// "Alt+", "Shift+", "Ctrl+" as the modifier byte holds them (either hand), in
// that order.
std::wstring ModifierPrefix(uint8_t modifiers);

// The text the popup shows for a captured key: the modifiers, then the key's
// name; empty for a key in no slot.
std::wstring CapturedKeyText(const KeyTable& table, const CapturedKey& key);

// The delay typed for a delay step. Valid: 1 to the longest delay the
// keyboard holds, digits only (an optional minus sign is read, and refused as
// out of range).
enum class DelayInput { kValid, kEmpty, kNotANumber, kOutOfRange };
struct DelayParse {
    DelayInput outcome;
    uint32_t milliseconds;
};
DelayParse ParseDelayText(std::wstring_view text);

// The longest delay a step can carry to the keyboard: 65535 units of 50 ms.
inline constexpr uint32_t kLongestDelayMs = 65535u * 50u;

}  // namespace corvane
