#include "model/relabelling.h"

#include "model/key_assignment.h"
#include "model/text_field.h"

namespace corvane {
namespace {

struct GermanLabel {
    uint8_t slot;
    const char16_t* label;
};

// In the order the records are applied; the US and Japanese tables list the
// same slots with their shipped names. The German board's "#" beside Enter
// is a key of its own (slot 114), named as shipped.
constexpr GermanLabel kGermanLabels[] = {
    {16, u" ^ "},     {28, u" ´ "},     {84, u" - "},     {32, u"Bild↑"},       {53, u"Bild↓"},
    {90, u"L_Strg "}, {67, u"Ö  "},     {94, u"AltGr "},  {27, u"ß  "},         {48, u"Ü  "},
    {68, u"Ä  "},     {49, u"+  "},     {96, u"R_Strg "}, {13, u"Druck S-Abf"}, {30, u"Elnfg "},
    {51, u"Entf  "},  {14, u"Rollen "}, {31, u"Pos 1 "},  {52, u"Ende  "},      {15, u"Pause Untbr"},
    {43, u" Z "},     {75, u" Y "},
};
static_assert(std::size(kGermanLabels) == kRelabelRecordCount);

RelabelTable ShippedRelabelTable() {
    const KeyTable shipped = ShippedKeyTable();
    RelabelTable table{};
    for (int i = 0; i < kRelabelRecordCount; ++i) {
        const uint8_t slot = kGermanLabels[i].slot;
        SetText(table[i].label, TextOf(shipped[slot].name));
        table[i].targetSlot = slot;
    }
    return table;
}

RelabelTable GermanRelabelTable() {
    RelabelTable table = ShippedRelabelTable();
    for (int i = 0; i < kRelabelRecordCount; ++i) SetText(table[i].label, kGermanLabels[i].label);
    return table;
}

constexpr uint8_t kSlotBackslash = 50;
constexpr uint8_t kSlotHash = 114;

// The usages the old German codes gave three keys.
struct OldGermanCode {
    uint8_t slot;
    uint16_t usage;
};
constexpr OldGermanCode kOldGermanCodes[] = {{kSlotBackslash, 0x32}, {43, 0x1D}, {75, 0x1C}};

// Default, launch and disabled records carry their own key's codes.
bool CarriesOwnCodes(const KeyRecord& key) {
    return key.kind == kKindDefault || key.kind == kKindLaunchProgram || key.kind == kKindDisabled;
}

// A default record without codes: what reading a keyboard back left in the
// empty slot 114 then (its slot byte may be set).
bool IsEmpty(const KeyRecord& key) {
    return key.kind == kKindDefault && key.first == 0 && key.second == 0 && key.third == 0 &&
           key.text[0] == 0;
}

bool WrittenWithOldGermanCodes(const ProfileRecord& record) {
    if (!IsEmpty(record.keys[kSlotHash])) return false;
    for (const OldGermanCode& code : kOldGermanCodes) {
        const KeyRecord& key = record.keys[code.slot];
        if (CarriesOwnCodes(key) && key.second == code.usage) return true;
    }
    return false;
}

// The record's own codes as the key table has them now.
void RefreshOwnCodes(KeyRecord& key, const KeyTable& table, int slot) {
    if (!CarriesOwnCodes(key)) return;
    key.first = table[slot].virtualKey;
    key.second = table[slot].usage;
}

}  // namespace

const RelabelTable& RelabelTableOf(LayoutGroup group) {
    static const RelabelTable shipped = ShippedRelabelTable();
    static const RelabelTable german = GermanRelabelTable();
    return group == kLayoutGerman ? german : shipped;
}

void RelabelForLayout(KeyTable& table, LayoutGroup group) {
    for (const RelabelRecord& record : RelabelTableOf(group)) {
        SetText(table[record.targetSlot].name, TextOf(record.label));
    }
}

bool ReadOldGermanLayoutRecord(ProfileRecord& record) {
    if (!WrittenWithOldGermanCodes(record)) return false;
    const KeyTable table = ShippedKeyTable();
    record.keys[kSlotHash] = record.keys[kSlotBackslash];
    record.keys[kSlotHash].slot = kSlotHash;
    record.keys[kSlotBackslash] = KeyRecord{};
    record.keys[kSlotBackslash].slot = kSlotBackslash;
    for (int slot = 0; slot < kSlotCount; ++slot) {
        KeyRecord& key = record.keys[slot];
        RefreshOwnCodes(key, table, slot);
        if (key.kind != kKindSingleKey) continue;
        const KeyCombination combination = KeyCombinationOf(key);
        if (!combination.HasTargetKey()) continue;
        const uint8_t sent = SlotOfUsageCode(table, combination.targetUsage);
        if (sent != kNoSlot && sent != combination.targetSlot)
            Assign(key, CombinationWith(table, sent, static_cast<uint8_t>(combination.modifiers)));
    }
    return true;
}

}  // namespace corvane
