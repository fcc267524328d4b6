// What the key popup makes of a key press: the key's slot in the key table
// with its codes, the modifiers held with it, and the delay typed for a delay
// step. A key is known by its position (its scan code), so every key is
// captured as itself whatever keyboard layout the host uses. Kept apart from
// the popup's window so that each rule can be checked on its own.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "model/key_table.h"
#include "model/keyboard_layout.h"

namespace corvane {

struct CapturedKey {
    uint8_t virtualKey = 0;
    uint8_t slot = kNoSlot;  // kNoSlot: the key is in no slot of the key table
    uint16_t usage = 0;
    uint8_t modifiers = 0;  // the modifier byte of a kind-1 record
};

// The key of a key message: the scan code and extended flag of its lParam,
// and its virtual-key code with the right-hand Shift, Ctrl and Alt told
// from the left-hand ones (which keep the generic codes the key table gives
// them).
KeyPress KeyPressOfMessage(uint32_t wParam, uint32_t lParam);

// Whether the virtual-key code is Shift, Ctrl or Alt (either hand).
bool IsModifierCode(uint8_t virtualKey);

// Single-key mode, from the key pressed, the key before it that is still
// held (when it is not a modifier) and the whole keyboard state (256 bytes,
// a key pressed when its byte is 0x80 or 0x81). A key that is not Shift,
// Ctrl or Alt is the key, with the held modifiers in the modifier byte; a
// modifier pressed while such a key is held adds itself to that key; a
// modifier pressed on its own is the key, by its hand. Keyboard keys only:
// nothing for a mouse button. The codes of a captured key are its slot's.
std::optional<CapturedKey> CaptureSingleKey(const KeyTable& table, LayoutGroup layout,
                                            const KeyPress& pressed, const std::optional<KeyPress>& heldKey,
                                            std::span<const uint8_t, 256> state);

// Key-step mode, from the pressed key: its slot, unless the key is reserved
// or right Alt (then slot kNoSlot).
CapturedKey CaptureStepKey(const KeyTable& table, LayoutGroup layout, const KeyPress& pressed);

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
