/*
 * Converts between key records, whose three values and text mean something different for each
 * kind, and one typed struct per kind. AssignmentOf picks the reader by the kind byte, and the
 * variant form of Assign picks the matching writer, so a record can be read, changed and written
 * without handling packed values. The builders at the end make the same structs from the key and
 * function tables, ready to be assigned. No state is kept here; whatever persists is in the record
 * passed in.
 */
#include "model/key_assignment.h"

#include "model/multimedia_functions.h"
#include "model/text_field.h"

namespace corvane {
namespace {

// Kind 1 keeps the target slot in the high byte of the first value and the
// target's virtual-key code in the low byte.
uint16_t TargetKeyValue(const KeyCombination& combination) {
    // Slot 0x1E with virtual-key code 0x41 gives 0x1E41.
    return static_cast<uint16_t>(combination.targetSlot << 8 | combination.targetVirtualKey);
}

}  // namespace

DefaultKey DefaultKeyOf(const KeyRecord& record) {
    return {record.first, record.second};
}

KeyCombination KeyCombinationOf(const KeyRecordValues& values) {
    // Undoes TargetKeyValue: 0x1E41 shifted right by eight gives slot 0x1E, and the cast to a byte
    // keeps code 0x41.
    return {static_cast<uint8_t>(values.first >> 8), static_cast<uint8_t>(values.first), values.second,
            values.third};
}

KeyCombination KeyCombinationOf(const KeyRecord& record) {
    return KeyCombinationOf(KeyRecordValues{record.first, record.second, record.third});
}

MultimediaFunctionKey MultimediaFunctionKeyOf(const KeyRecord& record) {
    return {record.first, record.second, std::u16string(TextOf(record.text))};
}

MacroCall MacroCallOf(const KeyRecordValues& values, std::u16string_view name) {
    return {values.first, values.second, values.third, std::u16string(name)};
}

MacroCall MacroCallOf(const KeyRecord& record) {
    return MacroCallOf(KeyRecordValues{record.first, record.second, record.third}, TextOf(record.text));
}

ProgramLaunch ProgramLaunchOf(const KeyRecord& record) {
    return {record.first, record.second, std::u16string(TextOf(record.text))};
}

DisabledKey DisabledKeyOf(const KeyRecord& record) {
    return {record.first, record.second};
}

std::optional<KeyAssignment> AssignmentOf(const KeyRecord& record) {
    switch (record.kind) {
        case kKindDefault:
            return DefaultKeyOf(record);
        case kKindSingleKey:
            return KeyCombinationOf(record);
        case kKindMultimedia:
            return MultimediaFunctionKeyOf(record);
        case kKindMacro:
            return MacroCallOf(record);
        case kKindLaunchProgram:
            return ProgramLaunchOf(record);
        case kKindDisabled:
            return DisabledKeyOf(record);
    }
    return std::nullopt;
}

void Assign(KeyRecord& record, const DefaultKey& key) {
    record.kind = kKindDefault;
    record.first = key.virtualKey;
    record.second = key.usage;
}

void Assign(KeyRecord& record, const KeyCombination& combination) {
    record.kind = kKindSingleKey;
    record.first = TargetKeyValue(combination);
    record.second = combination.targetUsage;
    record.third = combination.modifiers;
}

void Assign(KeyRecord& record, const MultimediaFunctionKey& function) {
    record.kind = kKindMultimedia;
    record.first = function.virtualKey;
    record.second = function.function;
    // Functions without a name leave the record's text alone, even when the struct carries one.
    if (function.function < kNamedMultimediaFunctions) SetText(record.text, function.text);
}

void Assign(KeyRecord& record, const MacroCall& call) {
    record.kind = kKindMacro;
    record.first = call.macro;
    record.second = call.playMode;
    record.third = call.repeatCount;
    SetText(record.text, call.name);
}

void Assign(KeyRecord& record, const ProgramLaunch& launch) {
    record.kind = kKindLaunchProgram;
    record.first = launch.virtualKey;
    record.second = launch.usage;
    SetText(record.text, launch.path);
}

void Assign(KeyRecord& record, const DisabledKey& key) {
    record.kind = kKindDisabled;
    record.first = key.virtualKey;
    record.second = key.usage;
}

void Assign(KeyRecord& record, const KeyAssignment& assignment) {
    // Each alternative has an overload of its own type, which is preferred to converting back to
    // the variant, so this call does not recurse.
    std::visit([&record](const auto& value) { Assign(record, value); }, assignment);
}

void AssignToKey(KeyRecord& record, int slot, const KeyAssignment& assignment) {
    record.slot = static_cast<uint8_t>(slot);
    Assign(record, assignment);
}

KeyRecord MakeKeyRecord(int slot, const KeyAssignment& assignment) {
    // The zeroing matters because Assign skips the fields its kind ignores: a default key, for
    // example, never writes third or text.
    KeyRecord record{};
    AssignToKey(record, slot, assignment);
    return record;
}

DefaultKey DefaultKeyFor(const KeyTable& keys, int slot) {
    // The slot is used as an index as it comes, so the caller must pass one inside the table.
    return {keys[slot].virtualKey, keys[slot].usage};
}

DisabledKey DisabledKeyFor(const KeyTable& keys, int slot) {
    return {keys[slot].virtualKey, keys[slot].usage};
}

ProgramLaunch ProgramLaunchFor(const KeyTable& keys, int slot, std::u16string_view path) {
    return {keys[slot].virtualKey, keys[slot].usage, std::u16string(path)};
}

KeyCombination CombinationWith(const KeyTable& keys, int targetSlot, uint8_t modifiers) {
    // The range is tested on the int, before the slot is narrowed to a byte, where 256 would turn
    // into slot 0.
    if (targetSlot < 0 || targetSlot >= kSlotCount) return ModifiersOnly(modifiers);
    const KeyTableEntry& target = keys[targetSlot];
    return {static_cast<uint8_t>(targetSlot), target.virtualKey, target.usage, modifiers};
}

KeyCombination ModifiersOnly(uint8_t modifiers) {
    return {kNoSlot, 0, 0, modifiers};
}

MultimediaFunctionKey MultimediaFunctionKeyFor(int function, std::u16string_view keyText) {
    const uint16_t number = static_cast<uint16_t>(function);
    // The number is kept even when it is outside the table, cut to 16 bits: -1 becomes 65535. That
    // is not below the named functions, so assigning the result leaves the record's text as it
    // was.
    if (function < 0 || function >= kMultimediaFunctionCount) return {0, number, {}};
    const bool named = function < kNamedMultimediaFunctions;
    return {kMultimediaFunctions[function].virtualKey, number, named ? std::u16string(keyText) : u""};
}

}  // namespace corvane
