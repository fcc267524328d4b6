// A text the user wants a macro to type, turned into key steps for the
// keyboard layout the host uses. The keyboard sends key positions; the host's
// layout decides which character each position (with Shift or AltGr) gives,
// so the same text needs other keys on a German or Japanese host than on a US
// one. Every text is checked by turning its steps back into text through the
// same layout: what cannot come back exactly is refused, never typed wrong.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "model/keyboard_layout.h"
#include "model/macro_record.h"

namespace corvane {

// Shift and AltGr, pressed around a character's key.
inline constexpr uint8_t kTypedShift = 0x01;
inline constexpr uint8_t kTypedAltGr = 0x02;

// The slots of the two modifier keys a typed text presses.
inline constexpr uint8_t kShiftSlot = 74;  // L_Shift
inline constexpr uint8_t kAltGrSlot = 94;  // R_Alt

enum class TypedTextStatus {
    kTyped,
    kEmpty,               // no character at all
    kCharacterUntypable,  // firstUntypable names the first one
    kTooLong,             // more steps than the macro has room for
};

struct TypedText {
    TypedTextStatus status = TypedTextStatus::kEmpty;
    std::vector<MacroStep> steps;
    // Every character of the text the layout has no key for, in the order
    // they first appear, each once.
    std::u16string untypable;
    // With kTooLong: how many characters of the text (from its start) the
    // room holds.
    std::size_t charactersThatFit = 0;
};

// Steps typing text on a host with the layout: for each character its
// modifiers down, its key down and up, the modifiers up (last pressed first),
// and a delay step of delayMs between two characters (none when 0). room is
// the number of steps the macro still takes. Line breaks type Enter, tabs Tab.
TypedText TypeText(std::u16string_view text, LayoutGroup layout, uint32_t delayMs, int room);

// What key steps type on a host with the layout, ignoring delays: the check
// TypeText makes. A key pressed that gives no character of the layout, or a
// step that is not a key or a delay, gives nullopt-like failure (ok false).
struct TypedBack {
    bool ok = false;
    std::u16string text;
};
TypedBack TextTypedBy(const std::vector<MacroStep>& steps, LayoutGroup layout);

// The name the keyboard layouts are given in messages and on kbctl's command
// line: "us", "de", "jp".
std::u16string_view LayoutCode(LayoutGroup layout);
bool LayoutOfCode(std::u16string_view code, LayoutGroup& layout);

}  // namespace corvane
