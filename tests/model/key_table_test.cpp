/*
 * Pins the shipped key table, the lookups from codes to slots, and the relabelling that adapts the
 * table to a keyboard layout. Relabelling changes a table in place, and the lookups read the table
 * they are given, so their answers follow the layout applied last. Expected slots and codes are
 * written out as numbers, so reordering the shipped table makes these tests fail.
 */
#include "model/key_table.h"

#include <gtest/gtest.h>

#include "model/keyboard_layout.h"
#include "model/relabelling.h"
#include "model/text_field.h"

namespace corvane {
namespace {

// What one slot of the unmodified table must hold. Names are compared exactly, including the
// blanks around them.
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
    {114, u"", 0, 0},
    {115, u"", 0, 0},
};

TEST(KeyTable, ShippedSlotsCarryTheirNamesAndCodes) {
    const KeyTable table = ShippedKeyTable();
    for (const ShippedKeyCase& c : kShippedKeyCases) {
        SCOPED_TRACE(c.slot);
        EXPECT_EQ(TextOf(table[c.slot].name), c.name);
        EXPECT_EQ(table[c.slot].usage, c.usage);
        EXPECT_EQ(table[c.slot].virtualKey, c.virtualKey);
        // The shipped table comes without buttons attached.
        EXPECT_EQ(table[c.slot].button, nullptr);
    }
}

TEST(KeyTable, EveryNamedSlotHasADistinctUsage) {
    const KeyTable table = ShippedKeyTable();
    // Stops at slot 113: slots 114 and 115 are empty and both carry usage 0, so they would clash.
    for (int a = 0; a < 114; ++a)
        for (int b = a + 1; b < 114; ++b) EXPECT_NE(table[a].usage, table[b].usage) << a << " " << b;
}

TEST(KeyTable, SlotOfCodes) {
    const KeyTable table = ShippedKeyTable();
    EXPECT_EQ(SlotOfUsageCode(table, 0xE0), 90);
    EXPECT_EQ(SlotOfUsageCode(table, 0xE7), kNoSlot);
    EXPECT_EQ(SlotOfVirtualKeyCode(table, 0x41), 58);
    EXPECT_EQ(SlotOfVirtualKeyCode(table, 0x0D), 69);  // Enter comes before Num_Enter
    EXPECT_EQ(SlotOfVirtualKeyCode(table, 0xE7), kNoSlot);
}

// Unlike the plain lookups, this search ends at the first slot whose virtual key is 0. Code 0
// therefore finds nothing, although slots 114 and 115 hold it.
TEST(KeyTable, ARecordedKeyIsLookedUpOnlyUpToTheFirstSlotWithoutACode) {
    KeyTable table = ShippedKeyTable();
    EXPECT_EQ(SlotOfRecordedKey(table, 0x10), 74) << "the generic Shift code finds L_Shift";
    EXPECT_EQ(SlotOfRecordedKey(table, 0x0D), 69) << "the keypad's Enter reports Enter's code";
    EXPECT_EQ(SlotOfRecordedKey(table, 0), kNoSlot) << "not one of the empty slots";
    EXPECT_EQ(SlotOfRecordedKey(table, 0xE7), kNoSlot);
    // Slot 10 comes before A in slot 58, so the search for 0x41 stops there and never reaches it.
    table[10].virtualKey = 0;
    EXPECT_EQ(SlotOfRecordedKey(table, 0x41), kNoSlot) << "a slot without a code ends the search";
}

// The table built in one pass must give the same slot as a search for each code, for codes that
// are missing and codes that occur twice too.
TEST(KeyTable, SlotsOfAllCodesAgreeWithTheSingleLookup) {
    KeyTable table = ShippedKeyTable();
    for (LayoutGroup group : {kLayoutUs, kLayoutGerman}) {
        // The same table is relabelled in turn, so the German round starts from the US labels.
        RelabelForLayout(table, group);
        const SlotsOfCodes slots = SlotsOfUsageCodes(table);
        for (int code = 0; code < 256; ++code) EXPECT_EQ(slots[code], SlotOfUsageCode(table, code)) << code;
    }
    // Slots 114 and 115 share usage 0, and the lower one must win, as it does in the single
    // lookup.
    EXPECT_EQ(SlotsOfUsageCodes(table)[0], 114);  // the empty slots carry usage 0
}

// Some records change codes as well as labels: slot 50 goes from usage 0x31 and virtual key 0xDC
// to 0x32 and 0x4D.
TEST(Relabelling, GermanSwapsYAndZAndMovesTheBackslashKey) {
    KeyTable table = ShippedKeyTable();
    RelabelForLayout(table, kLayoutGerman);
    EXPECT_EQ(TextOf(table[43].name), u" Z ");
    EXPECT_EQ(table[43].usage, 0x1D);
    EXPECT_EQ(TextOf(table[75].name), u" Y ");
    EXPECT_EQ(table[75].usage, 0x1C);
    EXPECT_EQ(TextOf(table[50].name), u" # ");
    EXPECT_EQ(table[50].usage, 0x32);
    EXPECT_EQ(table[50].virtualKey, 0x4D);
    EXPECT_EQ(TextOf(table[32].name), u"Bild\u2191");
    EXPECT_EQ(TextOf(table[67].name), u"\u00D6  ");
    EXPECT_EQ(TextOf(table[90].name), u"L_Strg ");
    // Labels only: the codes of the other relabelled keys stay.
    EXPECT_EQ(table[90].usage, 0xE0);
    EXPECT_EQ(table[28].virtualKey, 0xBB);
    // The reverse lookup has to follow the swap: the usage of Y now leads to slot 75, no longer to
    // 43.
    EXPECT_EQ(SlotOfUsageCode(table, 0x1C), 75);
}

// Relabelling works on whatever the table holds, so the US records must undo everything the German
// ones changed, codes included. All slots are compared, to catch a change outside the relabelled
// ones too.
TEST(Relabelling, BackToUsRestoresTheShippedTable) {
    const KeyTable shipped = ShippedKeyTable();
    KeyTable table = shipped;
    RelabelForLayout(table, kLayoutGerman);
    RelabelForLayout(table, kLayoutUs);
    for (int slot = 0; slot < kSlotCount; ++slot) {
        SCOPED_TRACE(slot);
        EXPECT_EQ(TextOf(table[slot].name), TextOf(shipped[slot].name));
        EXPECT_EQ(table[slot].usage, shipped[slot].usage);
        EXPECT_EQ(table[slot].virtualKey, shipped[slot].virtualKey);
    }
    // Starts from the restored US table; the Japanese layout must leave Y in slot 43.
    RelabelForLayout(table, kLayoutJapanese);
    EXPECT_EQ(TextOf(table[43].name), u" Y ");
    EXPECT_EQ(table[43].usage, 0x1C);
}

// Going from one layout to another restores the table only if both rewrite the same slots. Record
// 0 targets slot 16 and record 22, the last, slot 75.
TEST(Relabelling, EachTableHasTwentyThreeRecordsInTheSameOrder) {
    const RelabelTable& us = RelabelTableOf(kLayoutUs);
    const RelabelTable& german = RelabelTableOf(kLayoutGerman);
    EXPECT_EQ(us[0].targetSlot, 16);
    EXPECT_EQ(us[22].targetSlot, 75);
    for (int i = 0; i < kRelabelRecordCount; ++i) EXPECT_EQ(us[i].targetSlot, german[i].targetSlot);
}

}  // namespace
}  // namespace corvane
