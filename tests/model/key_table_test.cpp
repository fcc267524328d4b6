/*
 * Checks the shipped key table, the lookups from usage and virtual key codes to slots, and the
 * renaming of keys for a layout. Relabelling works in place on a copy of the shipped table and may
 * change names only, because the codes tie a slot to its position on the keyboard. The tests
 * therefore compare relabelled tables with the shipped one slot by slot.
 */
#include "model/key_table.h"

#include <gtest/gtest.h>

#include "model/keyboard_layout.h"
#include "model/relabelling.h"
#include "model/text_field.h"

namespace corvane {
namespace {

// The expected name includes its blanks, which are part of the stored text and are compared
// exactly.
struct ShippedKeyCase {
    int slot;
    std::u16string_view name;
    uint16_t usage;
    uint8_t virtualKey;
};

// Names with blanks and non-ASCII texts are where a copy goes wrong.
const ShippedKeyCase kShippedKeyCases[] = {
    {0, u"ESC", 0x29, 0x1B},
    {16, u" ` ", 0x35, 0xC0},
    {37, u"Tab  ", 0x2B, 0x09},
    {50, u" \\", 0x31, 0xDC},
    {52, u"End ", 0x4D, 0x23},
    {58, u" A ", 0x04, 0x41},
    {85, u"R_Shift", 0xE5, 0xA1},
    {91, u"L_Win ", 0xE3, 0x5B},
    {93, u"Space ", 0x2C, 0x20},
    {103, u"M1", 0xFB, 0xFB},
    {107, u"M5", 0xFF, 0xFF},
    {109, u" \\ ", 0x87, 0x87},
    {110, u" Katakana ", 0x88, 0x88},
    {111, u" \uFFE5 ", 0x89, 0x89},
    {112, u" \u8B8A\u63DB ", 0x8A, 0x8A},
    {113, u" \u7121\u8B8A\u63DB ", 0x8B, 0x8B},
    {114, u" # ", 0x32, 0xDC},  // the ISO key beside Enter, the backslash key's code on hosts
    {115, u"", 0, 0},
};

TEST(KeyTable, ShippedSlotsCarryTheirNamesAndCodes) {
    const KeyTable table = ShippedKeyTable();
    for (const ShippedKeyCase& c : kShippedKeyCases) {
        SCOPED_TRACE(c.slot);
        EXPECT_EQ(TextOf(table[c.slot].name), c.name);
        EXPECT_EQ(table[c.slot].usage, c.usage);
        EXPECT_EQ(table[c.slot].virtualKey, c.virtualKey);
        // The shipped table has no button attached to a key.
        EXPECT_EQ(table[c.slot].button, nullptr);
    }
}

TEST(KeyTable, EveryNamedSlotHasADistinctUsage) {
    const KeyTable table = ShippedKeyTable();
    // Compares each pair once. Slot 115 and those after it stay out, since 115 is unnamed and has
    // usage 0. Two equal usages would leave one of the slots out of reach for a lookup by usage.
    for (int a = 0; a < 115; ++a)
        for (int b = a + 1; b < 115; ++b) EXPECT_NE(table[a].usage, table[b].usage) << a << " " << b;
}

TEST(KeyTable, SlotOfCodes) {
    const KeyTable table = ShippedKeyTable();
    EXPECT_EQ(SlotOfUsageCode(table, 0xE0), 90);
    // No key has this code, and the lookup answers with kNoSlot instead of a valid index.
    EXPECT_EQ(SlotOfUsageCode(table, 0xE7), kNoSlot);
    EXPECT_EQ(SlotOfVirtualKeyCode(table, 0x41), 58);
    EXPECT_EQ(SlotOfVirtualKeyCode(table, 0x0D), 69);  // Enter comes before Num_Enter
    EXPECT_EQ(SlotOfVirtualKeyCode(table, 0xE7), kNoSlot);
}

TEST(KeyTable, SlotsOfAllCodesAgreeWithTheSingleLookup) {
    KeyTable table = ShippedKeyTable();
    // German is applied on top of the US names in the same table, so the lookup is also checked
    // after a change of layout.
    for (LayoutGroup group : {kLayoutUs, kLayoutGerman}) {
        RelabelForLayout(table, group);
        const SlotsOfCodes slots = SlotsOfUsageCodes(table);
        // Runs through all byte values, so codes without a key have to agree on kNoSlot too.
        for (int code = 0; code < 256; ++code) EXPECT_EQ(slots[code], SlotOfUsageCode(table, code)) << code;
    }
    EXPECT_EQ(SlotsOfUsageCodes(table)[0], 115);  // the empty slot carries usage 0
}

TEST(Relabelling, GermanRenamesKeysAndLeavesEveryCodeOnItsPosition) {
    const KeyTable shipped = ShippedKeyTable();
    KeyTable table = shipped;
    RelabelForLayout(table, kLayoutGerman);
    // A sample of renamed slots. Slot 43 becomes Z and slot 75 Y, while the codes checked below
    // stay where they were.
    const struct {
        int slot;
        std::u16string_view name;
    } renamed[] = {{43, u" Z "},         {75, u" Y "}, {32, u"Bild\u2191"}, {67, u"\u00D6  "},
                   {90, u"L_Strg "},     {16, u" ^ "}, {28, u" \u00B4 "},   {84, u" - "},
                   {15, u"Pause Untbr"}, {50, u" \\"}, {114, u" # "}};
    for (const auto& key : renamed) EXPECT_EQ(TextOf(table[key.slot].name), key.name) << key.slot;
    // Covers all slots, not just the sample, so a code moved on any other key is caught as well.
    for (int slot = 0; slot < kSlotCount; ++slot) {
        SCOPED_TRACE(slot);
        EXPECT_EQ(table[slot].usage, shipped[slot].usage);
        EXPECT_EQ(table[slot].virtualKey, shipped[slot].virtualKey);
    }
    // The upper-row key named "Z" is the US board's "Y" position.
    EXPECT_EQ(SlotOfUsageCode(table, 0x1C), 43);
    // The two backslash keys of the shipped table keep separate usages, so each is still found at
    // its own slot.
    EXPECT_EQ(SlotOfUsageCode(table, 0x31), 50);
    EXPECT_EQ(SlotOfUsageCode(table, 0x32), 114);
}

TEST(Relabelling, BackToUsRestoresTheShippedTable) {
    const KeyTable shipped = ShippedKeyTable();
    // Japanese has to give the shipped names just as US does.
    for (LayoutGroup back : {kLayoutUs, kLayoutJapanese}) {
        // Each round starts from the shipped table, so the second layout can't profit from what
        // the first restored.
        KeyTable table = shipped;
        RelabelForLayout(table, kLayoutGerman);
        RelabelForLayout(table, back);
        for (int slot = 0; slot < kSlotCount; ++slot) {
            SCOPED_TRACE(slot);
            EXPECT_EQ(TextOf(table[slot].name), TextOf(shipped[slot].name));
            EXPECT_EQ(table[slot].usage, shipped[slot].usage);
            EXPECT_EQ(table[slot].virtualKey, shipped[slot].virtualKey);
        }
    }
}

// Going back from German rewrites only the slots in the US table. A slot that only the German
// table renamed would keep its German name.
TEST(Relabelling, EachTableRenamesTheSameSlotsInTheSameOrder) {
    const RelabelTable& us = RelabelTableOf(kLayoutUs);
    const RelabelTable& german = RelabelTableOf(kLayoutGerman);
    // The first and last targets pin the order; the loop then holds the German table to the US one
    // record by record.
    EXPECT_EQ(us[0].targetSlot, 16);
    EXPECT_EQ(us[kRelabelRecordCount - 1].targetSlot, 75);
    for (int i = 0; i < kRelabelRecordCount; ++i) EXPECT_EQ(us[i].targetSlot, german[i].targetSlot);
}

}  // namespace
}  // namespace corvane
