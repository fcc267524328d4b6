/*
 * Checks the conversion between packed key records and typed key assignments in both directions.
 * One table pairs each kind's record with its assignment, and most tests run through it: reading a
 * record, building one from nothing, and assigning over a record that held something else. Two
 * flags per case say which fields the kind ignores, and those must survive an assignment. The last
 * tests cover kinds, target slots and function numbers outside their ranges.
 */
#include "model/key_assignment.h"

#include <cstring>

#include <gtest/gtest.h>

#include "model/text_field.h"

namespace corvane {
namespace {

constexpr int kSlotA = 58;
constexpr int kSlotC = 77;
constexpr int kSlotF5 = 5;

// A record packed value by value, as the record format lays it out.
KeyRecord Packed(uint8_t kind, int slot, uint16_t first, uint16_t second, uint16_t third,
                 std::u16string_view text) {
    // Zeroed first, so that bytes no field sets are equal in byte comparisons.
    KeyRecord record{};
    record.kind = kind;
    record.slot = static_cast<uint8_t>(slot);
    record.first = first;
    record.second = second;
    record.third = third;
    SetText(record.text, text);
    return record;
}

// Compares the whole record, so even text left behind the terminator counts as a difference.
bool SameBytes(const KeyRecord& a, const KeyRecord& b) {
    return std::memcmp(&a, &b, sizeof(KeyRecord)) == 0;
}

// A true flag means that assigning this kind leaves the record's earlier third value or text in
// place.
struct KindCase {
    const char* what;
    KeyRecord record;
    KeyAssignment assignment;
    bool keepsThird;  // the fields the kind ignores
    bool keepsText;
};

// Has to stand before the case table: objects in one file are initialised in the order of their
// definition, and the cases look keys up here.
const KeyTable kKeys = ShippedKeyTable();

// For a combination, `first` holds the target slot in its high byte and the virtual key in its low
// byte: 77 << 8 | 0x43 is 0x4D43 for C. `second` is the usage and `third` the modifier bits. The
// odd case 0x1234 splits into slot 0x12 and key 0x34, showing that values outside the tables
// survive unchanged. Function 16 drops the text it is given.
const KindCase kKindCases[] = {
    {"default", Packed(kKindDefault, kSlotA, 0x41, 0x04, 0, u""), DefaultKeyFor(kKeys, kSlotA), true, true},
    {"Ctrl+Shift+C", Packed(kKindSingleKey, kSlotA, kSlotC << 8 | 0x43, 0x06, 0x03, u""),
     CombinationWith(kKeys, kSlotC, kModLeftCtrl | kModLeftShift), false, true},
    {"Alt alone", Packed(kKindSingleKey, kSlotA, 0xFF00, 0, 0x44, u""), ModifiersOnly(kModAlt), false, true},
    {"odd combination values", Packed(kKindSingleKey, kSlotA, 0x1234, 0xABCD, 0x1FF, u""),
     KeyCombination{0x12, 0x34, 0xABCD, 0x1FF}, false, true},
    {"Volume +", Packed(kKindMultimedia, kSlotF5, 0xAF, 7, 0, u" Volume +  Key"),
     MultimediaFunctionKeyFor(7, u" Volume +  Key"), true, false},
    {"function 16", Packed(kKindMultimedia, kSlotF5, 0xAD, 16, 0, u""),
     MultimediaFunctionKeyFor(16, u"unused"), true, true},
    {"macro", Packed(kKindMacro, kSlotA, 2, kPlayTimes, 5, u"boss"), MacroCall{2, kPlayTimes, 5, u"boss"},
     false, false},
    {"launch", Packed(kKindLaunchProgram, kSlotA, 0x41, 0x04, 0, u"C:\\Tools\\app.exe"),
     ProgramLaunchFor(kKeys, kSlotA, u"C:\\Tools\\app.exe"), true, false},
    {"disabled", Packed(kKindDisabled, kSlotA, 0x41, 0x04, 0, u""), DisabledKeyFor(kKeys, kSlotA), true,
     true},
};

TEST(KeyAssignment, EachKindReadsAsItsValueAndMakesTheSameRecord) {
    for (const KindCase& c : kKindCases) {
        SCOPED_TRACE(c.what);
        const std::optional<KeyAssignment> read = AssignmentOf(c.record);
        ASSERT_TRUE(read.has_value());
        // The variant's index must equal the kind number, so the order of its alternatives is tied
        // to the kind constants.
        EXPECT_EQ(read->index(), static_cast<std::size_t>(c.record.kind));
        EXPECT_EQ(*read, c.assignment);
        EXPECT_TRUE(SameBytes(MakeKeyRecord(c.record.slot, c.assignment), c.record));
        // Assigning a record's own value back must not change a byte.
        KeyRecord back = c.record;
        Assign(back, *read);
        EXPECT_TRUE(SameBytes(back, c.record));
    }
}

TEST(KeyAssignment, AssigningKeepsTheSlotByteAndTheFieldsTheKindIgnores) {
    // None of these values occurs in a case, so a kept field can't be mistaken for a written one.
    const KeyRecord earlier = Packed(kKindMacro, 99, 0x1111, 0x2222, 0x3333, u"earlier");
    for (const KindCase& c : kKindCases) {
        SCOPED_TRACE(c.what);
        KeyRecord record = earlier;
        Assign(record, c.assignment);
        EXPECT_EQ(record.kind, c.record.kind);
        // Assign leaves the slot byte alone; AssignToKey, tested next, sets it.
        EXPECT_EQ(record.slot, 99);
        EXPECT_EQ(record.first, c.record.first);
        EXPECT_EQ(record.second, c.record.second);
        EXPECT_EQ(record.third, c.keepsThird ? earlier.third : c.record.third);
        EXPECT_EQ(TextOf(record.text), TextOf(c.keepsText ? earlier.text : c.record.text));
    }
}

TEST(KeyAssignment, AssigningToAKeyMakesTheSlotByteItsOwnAndKeepsTheFieldsTheKindIgnores) {
    // A record whose slot byte is not its own is not sent: whatever the record held before.
    const KeyRecord earlier = Packed(kKindMacro, kNoSlot, 0x1111, 0x2222, 0x3333, u"earlier");
    for (const KindCase& c : kKindCases) {
        SCOPED_TRACE(c.what);
        KeyRecord record = earlier;
        AssignToKey(record, c.record.slot, c.assignment);
        // Starts from the case's clean record and puts back only what the kind ignores.
        KeyRecord expected = c.record;
        if (c.keepsThird) expected.third = earlier.third;
        if (c.keepsText) SetText(expected.text, TextOf(earlier.text));
        // Also proves that shorter text clears the old: "boss" over "earlier" must leave no "er"
        // behind its terminator.
        EXPECT_TRUE(SameBytes(record, expected));
    }
}

TEST(KeyAssignment, PackedValuesReadAsTheRecordsOfTheirKind) {
    for (const KindCase& c : kKindCases) {
        SCOPED_TRACE(c.what);
        const KeyRecordValues values{c.record.first, c.record.second, c.record.third};
        // Only combinations and macro calls are read from bare values here; the other kinds pass
        // through unchecked.
        if (c.record.kind == kKindSingleKey) {
            EXPECT_EQ(KeyAssignment(KeyCombinationOf(values)), c.assignment);
        } else if (c.record.kind == kKindMacro) {
            EXPECT_EQ(KeyAssignment(MacroCallOf(values, TextOf(c.record.text))), c.assignment);
        }
    }
    // Modifiers chosen alone: the target slot byte 255 names no key.
    EXPECT_FALSE(KeyCombinationOf(KeyRecordValues{0xFF00, 0, kModShift}).HasTargetKey());
}

TEST(KeyAssignment, UnknownKindsHaveNoAssignment) {
    // 6 and 0xFF are outside the kinds of the case table and give an empty optional rather than a
    // default assignment.
    EXPECT_FALSE(AssignmentOf(Packed(6, kSlotA, 1, 2, 3, u"x")).has_value());
    EXPECT_FALSE(AssignmentOf(Packed(0xFF, kSlotA, 1, 2, 3, u"x")).has_value());
}

TEST(KeyAssignment, TargetsAndFunctionsOutsideTheirTablesGiveNoCodes) {
    // kSlotCount is one past the last slot and -1 lies before the first. Both fall back to
    // modifiers alone and keep the modifiers asked for.
    EXPECT_EQ(CombinationWith(kKeys, kSlotCount, kModCtrl), ModifiersOnly(kModCtrl));
    EXPECT_EQ(CombinationWith(kKeys, -1, 0), ModifiersOnly(0));
    EXPECT_FALSE(ModifiersOnly(kModShift).HasTargetKey());
    // The number 19 is kept, but without a code, and the text passed in is dropped.
    EXPECT_EQ(MultimediaFunctionKeyFor(19, u"text"), (MultimediaFunctionKey{0, 19, u""}));
}

}  // namespace
}  // namespace corvane
