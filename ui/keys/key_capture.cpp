#include "ui/keys/key_capture.h"

#include "model/text_field.h"
#include "ui/keys/reserved_keys.h"

namespace corvane {
namespace {

constexpr uint8_t kShift = 0x10, kControl = 0x11, kAlt = 0x12;
constexpr uint8_t kLeftShift = 0xA0, kRightShift = 0xA1;
constexpr uint8_t kLeftControl = 0xA2, kRightControl = 0xA3;
constexpr uint8_t kLeftAlt = 0xA4, kRightAlt = 0xA5;
constexpr uint32_t kRightShiftScanCode = 0x36;

// 0x03 is absent because it is the Ctrl+Break code, which comes from the keyboard.
bool IsMouseButton(int code) {
    return code == 0x01 || code == 0x02 || code == 0x04 || code == 0x05 || code == 0x06;
}

// The high bit means down and the low bit toggled, so a lit Caps Lock that is not held reads 0x01
// and does not count.
bool Pressed(std::span<const uint8_t, 256> state, int code) {
    return state[code] == 0x80 || state[code] == 0x81;
}

// One modifier pair: the left bit unless only the right-hand key is down.
uint8_t ModifierBits(std::span<const uint8_t, 256> state, uint8_t generic, uint8_t left, uint8_t right,
                     uint8_t leftBit, uint8_t rightBit) {
    uint8_t bits = 0;
    if (Pressed(state, left)) bits |= leftBit;
    if (Pressed(state, right)) bits |= rightBit;
    // Covers a state that sets only the generic code; without it that modifier would be lost.
    if (bits == 0 && Pressed(state, generic)) bits = leftBit;
    return bits;
}

uint8_t HeldModifiers(std::span<const uint8_t, 256> state) {
    return ModifierBits(state, kControl, kLeftControl, kRightControl, kModLeftCtrl, kModRightCtrl) |
           ModifierBits(state, kShift, kLeftShift, kRightShift, kModLeftShift, kModRightShift) |
           ModifierBits(state, kAlt, kLeftAlt, kRightAlt, kModLeftAlt, kModRightAlt);
}

uint8_t VirtualKeyOfKeyMessage(uint32_t wParam, uint32_t lParam) {
    const bool extended = ((lParam >> 24) & 1) != 0;
    switch (wParam & 0xFF) {
        case kShift:
            // Right Shift does not set the extended bit, so its scan code in bits 16 to 23
            // decides: an lParam of 0x00360001 gives 0xA1.
            return ((lParam >> 16) & 0xFF) == kRightShiftScanCode ? kRightShift : kShift;
        case kControl:
            return extended ? kRightControl : kControl;
        case kAlt:
            return extended ? kRightAlt : kAlt;
        case kLeftShift:
            return kShift;
        case kLeftControl:
            return kControl;
        case kLeftAlt:
            return kAlt;
        default:
            return static_cast<uint8_t>(wParam & 0xFF);
    }
}

CapturedKey KeyOf(const KeyTable& table, LayoutGroup layout, const KeyPress& press, uint8_t modifiers) {
    CapturedKey key;
    key.virtualKey = press.virtualKey;
    key.modifiers = modifiers;
    key.slot = SlotOfKeyPress(table, layout, press);
    if (key.slot == kNoSlot) return key;
    key.virtualKey = table[key.slot].virtualKey;
    key.usage = table[key.slot].usage;
    return key;
}

}  // namespace

KeyPress KeyPressOfMessage(uint32_t wParam, uint32_t lParam) {
    KeyPress press;
    press.scanCode = static_cast<uint16_t>((lParam >> 16) & 0xFF);
    press.extended = ((lParam >> 24) & 1) != 0;
    press.virtualKey = VirtualKeyOfKeyMessage(wParam, lParam);
    return press;
}

bool IsModifierCode(uint8_t virtualKey) {
    return (virtualKey >= kShift && virtualKey <= kAlt) ||
           (virtualKey >= kLeftShift && virtualKey <= kRightAlt);
}

std::optional<CapturedKey> CaptureSingleKey(const KeyTable& table, LayoutGroup layout,
                                            const KeyPress& pressed, const std::optional<KeyPress>& heldKey,
                                            std::span<const uint8_t, 256> state) {
    if (IsMouseButton(pressed.virtualKey)) return std::nullopt;
    if (!IsModifierCode(pressed.virtualKey)) return KeyOf(table, layout, pressed, HeldModifiers(state));
    if (heldKey && Pressed(state, heldKey->virtualKey))
        return KeyOf(table, layout, *heldKey, HeldModifiers(state));
    return KeyOf(table, layout, pressed, 0);
}

CapturedKey CaptureStepKey(const KeyTable& table, LayoutGroup layout, const KeyPress& pressed) {
    CapturedKey key = KeyOf(table, layout, pressed, 0);
    if (key.slot != kNoSlot && (IsReservedVirtualKey(key.virtualKey) || key.virtualKey == kRightAlt)) {
        CapturedKey none;
        none.virtualKey = key.virtualKey;
        return none;
    }
    return key;
}

std::wstring ModifierPrefix(uint8_t modifiers) {
    std::wstring prefix;
    if ((modifiers & kModAlt) != 0) prefix += L"Alt+";
    if ((modifiers & kModShift) != 0) prefix += L"Shift+";
    if ((modifiers & kModCtrl) != 0) prefix += L"Ctrl+";
    return prefix;
}

std::wstring CapturedKeyText(const KeyTable& table, const CapturedKey& key) {
    std::wstring text = ModifierPrefix(key.modifiers);
    // Without a slot just the prefix is left, which is empty when no modifier was held.
    if (key.slot < kSlotCount) {
        const std::u16string_view name = TextOf(table[key.slot].name);
        text.append(name.begin(), name.end());
    }
    return text;
}

DelayParse ParseDelayText(std::wstring_view text) {
    if (text.empty()) return {DelayInput::kEmpty, 0};
    std::size_t at = 0;
    const bool negative = text[0] == L'-';
    if (negative) ++at;
    const std::size_t firstDigit = at;
    uint64_t value = 0;
    for (; at < text.size() && text[at] >= L'0' && text[at] <= L'9'; ++at) {
        // Once past the limit the value stops growing, so it stays below 32,767,510 and cannot
        // overflow. Later digits are still consumed, so a very long number ends as out of range
        // and not as malformed.
        if (value <= kLongestDelayMs) value = value * 10 + static_cast<uint64_t>(text[at] - L'0');
    }
    // Tested before the range, so "-" and "-5x" are not numbers while "-5" is out of range.
    if (at == firstDigit || at != text.size()) return {DelayInput::kNotANumber, 0};
    if (negative || value == 0 || value > kLongestDelayMs) return {DelayInput::kOutOfRange, 0};
    return {DelayInput::kValid, static_cast<uint32_t>(value)};
}

}  // namespace corvane
