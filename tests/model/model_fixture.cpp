/*
 * Builds key records and macros with the field layout that the encoder expects, so that tests can
 * state an assignment in one call. Every helper starts from a zeroed record, so fields it does not
 * set are known to be 0. Slot, function and step numbers are used as given, and the caller must
 * keep them inside the tables.
 */
#include "model_fixture.h"

#include "model/multimedia_functions.h"
#include "model/text_field.h"

namespace corvane::testing {

KeyRecord SingleKey(int slot, int targetSlot, uint8_t modifiers, const KeyTable& keys) {
    KeyRecord r{};
    r.kind = kKindSingleKey;
    r.slot = static_cast<uint8_t>(slot);
    // The target slot goes into the high byte and its virtual key into the low byte: slot 58 with
    // key 0x41 gives 0x3A41.
    r.first = static_cast<uint16_t>(targetSlot << 8 | keys[targetSlot].virtualKey);
    r.second = keys[targetSlot].usage;
    r.third = modifiers;
    return r;
}

KeyRecord ModifiersOnly(int slot, uint8_t modifiers) {
    KeyRecord r{};
    r.kind = kKindSingleKey;
    r.slot = static_cast<uint8_t>(slot);
    // 0xFF in place of a slot number marks that there is no target key; the usage in second stays
    // 0.
    r.first = 0xFF00;
    r.third = modifiers;
    return r;
}

// The macro number is not checked, which lets a test pass one outside the set.
KeyRecord MacroKey(int slot, int macro, uint8_t playMode, uint16_t repeatCount, std::u16string_view name) {
    KeyRecord r{};
    r.kind = kKindMacro;
    r.slot = static_cast<uint8_t>(slot);
    r.first = static_cast<uint16_t>(macro);
    r.second = playMode;
    r.third = repeatCount;
    SetText(r.text, name);
    return r;
}

KeyRecord MultimediaKey(int slot, int function) {
    KeyRecord r{};
    r.kind = kKindMultimedia;
    r.slot = static_cast<uint8_t>(slot);
    r.first = kMultimediaFunctions[function].virtualKey;
    r.second = static_cast<uint16_t>(function);
    // Only the first kNamedMultimediaFunctions functions have a text; for the others it stays
    // empty.
    if (function < kNamedMultimediaFunctions) SetText(r.text, EnglishMultimediaKeyTexts()[function]);
    return r;
}

KeyRecord SimpleKind(int slot, uint8_t kind, const KeyTable& keys) {
    KeyRecord r{};
    r.kind = kind;
    r.slot = static_cast<uint8_t>(slot);
    r.first = keys[slot].virtualKey;
    r.second = keys[slot].usage;
    return r;
}

MacroStep KeyStep(int slot, uint8_t direction) {
    MacroStep s{};
    s.kind = kStepKey;
    s.value = static_cast<uint32_t>(slot);
    s.direction = direction;
    return s;
}

MacroStep DelayStep(uint32_t ms) {
    MacroStep s{};
    s.kind = kStepDelay;
    s.value = ms;
    return s;
}

MacroRecord MakeMacro(std::u16string_view name, const std::vector<MacroStep>& steps) {
    MacroRecord m{};
    SetText(m.name, name);
    m.stepCount = static_cast<uint16_t>(steps.size());
    // Copies without a check, so the list must not be longer than the step array.
    for (std::size_t i = 0; i < steps.size(); ++i) m.steps[i] = steps[i];
    return m;
}

MacroRecord TypingMacro(std::u16string_view name, int slot, int count) {
    std::vector<MacroStep> steps;
    // Even positions press and odd ones release, so an odd count leaves the key down at the end.
    for (int i = 0; i < count; ++i) steps.push_back(KeyStep(slot, i % 2 == 0 ? kKeyDown : kKeyUp));
    return MakeMacro(name, steps);
}

}  // namespace corvane::testing
