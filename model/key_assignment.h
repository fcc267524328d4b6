// What a key does, as typed values: one struct per key record kind, so that
// nobody packs or unpacks the record's three values by hand. Reading a
// record gives the values its kind defines; assigning one writes the kind
// and those values only, so the fields a kind ignores keep what an earlier
// assignment left there, as the record format expects. The values keep the
// record's widths: reading a record and assigning the result back leaves
// its bytes as they were.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>

#include "model/key_record.h"
#include "model/key_table.h"

namespace corvane {

// Kind 0: the key does what it is. The values are the slot's own codes.
struct DefaultKey {
    uint16_t virtualKey;
    uint16_t usage;

    bool operator==(const DefaultKey&) const = default;
};

// Kind 1: another key, with or without Ctrl, Shift and Alt, or those alone.
struct KeyCombination {
    uint8_t targetSlot;  // kNoSlot: no target key, only the modifiers
    uint8_t targetVirtualKey;
    uint16_t targetUsage;
    uint16_t modifiers;  // the modifier byte, kMod* bits

    bool HasTargetKey() const { return targetSlot != kNoSlot; }
    // The keyboard keeps a usage as one byte.
    uint8_t TargetUsageByte() const { return static_cast<uint8_t>(targetUsage); }
    bool operator==(const KeyCombination&) const = default;
};

// Kind 2: a multimedia or system function (model/multimedia_functions.h).
struct MultimediaFunctionKey {
    uint16_t virtualKey;  // the function's, which the host acts on
    uint16_t function;    // 0..18
    // The function's key text in the language of the assignment; only the
    // named functions 0..15 have one, the others keep the record's text.
    std::u16string text;

    bool operator==(const MultimediaFunctionKey&) const = default;
};

// Kind 3: play a macro of the profile's macro set.
struct MacroCall {
    uint16_t macro;     // 0..15
    uint16_t playMode;  // PlayMode
    uint16_t repeatCount;
    std::u16string name;

    bool operator==(const MacroCall&) const = default;
};

// Kind 4: the host starts a program. The keyboard does not keep the path.
struct ProgramLaunch {
    uint16_t virtualKey;  // the slot's own codes
    uint16_t usage;
    std::u16string path;

    bool operator==(const ProgramLaunch&) const = default;
};

// Kind 5: the key does nothing.
struct DisabledKey {
    uint16_t virtualKey;  // the slot's own codes
    uint16_t usage;

    bool operator==(const DisabledKey&) const = default;
};

// In kind order: a value's index is its record kind.
using KeyAssignment =
    std::variant<DefaultKey, KeyCombination, MultimediaFunctionKey, MacroCall, ProgramLaunch, DisabledKey>;
static_assert(std::variant_size_v<KeyAssignment> == kKindDisabled + 1);
static_assert(std::is_same_v<std::variant_alternative_t<kKindSingleKey, KeyAssignment>, KeyCombination>);
static_assert(std::is_same_v<std::variant_alternative_t<kKindMacro, KeyAssignment>, MacroCall>);
static_assert(std::is_same_v<std::variant_alternative_t<kKindDisabled, KeyAssignment>, DisabledKey>);

// The record's values read as the given kind, whatever its kind byte says.
DefaultKey DefaultKeyOf(const KeyRecord& record);
KeyCombination KeyCombinationOf(const KeyRecord& record);
MultimediaFunctionKey MultimediaFunctionKeyOf(const KeyRecord& record);
MacroCall MacroCallOf(const KeyRecord& record);
ProgramLaunch ProgramLaunchOf(const KeyRecord& record);
DisabledKey DisabledKeyOf(const KeyRecord& record);

// The three values as a record keeps them, packed: how a popup hands over
// the key combination or the macro call it was asked for.
struct KeyRecordValues {
    uint16_t first;
    uint16_t second;
    uint16_t third;
};

// Packed values read as a kind, as if they were a record's.
KeyCombination KeyCombinationOf(const KeyRecordValues& values);
MacroCall MacroCallOf(const KeyRecordValues& values, std::u16string_view name);

// The record read as its own kind; nullopt for a kind byte above 5.
std::optional<KeyAssignment> AssignmentOf(const KeyRecord& record);

// Writes the kind and the values it defines; the slot byte and the fields
// the kind ignores stay.
void Assign(KeyRecord& record, const DefaultKey& key);
void Assign(KeyRecord& record, const KeyCombination& combination);
void Assign(KeyRecord& record, const MultimediaFunctionKey& function);
void Assign(KeyRecord& record, const MacroCall& call);
void Assign(KeyRecord& record, const ProgramLaunch& launch);
void Assign(KeyRecord& record, const DisabledKey& key);
void Assign(KeyRecord& record, const KeyAssignment& assignment);

// A key's own record given a new assignment: the slot byte becomes the
// key's (a record whose slot byte is not its own is not sent), then the
// kind and its values as Assign writes them.
void AssignToKey(KeyRecord& record, int slot, const KeyAssignment& assignment);

// A fresh record of slot: the assignment, everything else zero.
KeyRecord MakeKeyRecord(int slot, const KeyAssignment& assignment);

// Assignments built from the key table and the function table, as the
// screens make them. A target outside the table gives only the modifiers; a
// function outside the table gets no virtual-key code and no text.
DefaultKey DefaultKeyFor(const KeyTable& keys, int slot);
DisabledKey DisabledKeyFor(const KeyTable& keys, int slot);
ProgramLaunch ProgramLaunchFor(const KeyTable& keys, int slot, std::u16string_view path);
KeyCombination CombinationWith(const KeyTable& keys, int targetSlot, uint8_t modifiers);
KeyCombination ModifiersOnly(uint8_t modifiers);
MultimediaFunctionKey MultimediaFunctionKeyFor(int function, std::u16string_view keyText);

}  // namespace corvane
