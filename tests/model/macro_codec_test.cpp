/*
 * Checks the path of a macro from its steps to the bytes of the keyboard's macro block and back,
 * together with the index that says how long each slot's part is. The encoder turns steps into
 * three-byte entries and appends a repeat entry for the counted play modes; the decoder needs both
 * index and block, since only the index tells where a part ends. The key table translates slots to
 * usages on the way out and usages to slots on the way in. Other cases feed the decoders short,
 * oversized or unknown input.
 */
#include <gtest/gtest.h>

#include "model/delay_rounding.h"
#include "model/macro_block_decoder.h"
#include "model/macro_block_encoder.h"
#include "model/macro_index_codec.h"
#include "model_fixture.h"

namespace corvane {
namespace {

using corvane::testing::DelayStep;
using corvane::testing::KeyStep;
using corvane::testing::MakeMacro;
using corvane::testing::TypingMacro;

// The slot whose usage in the shipped table is 0x04, the value the expected key entries below
// carry.
constexpr int kSlotA = 58;
using Bytes = std::vector<uint8_t>;

struct DelayCase {
    uint32_t ms;
    uint16_t units;
    uint32_t back;
};

// Exact halves round down (75 ms is 1.5 units and becomes 1), yet a short delay keeps at least one
// unit: 20 ms is 0.4 units and still becomes 1. At the top, 3276776 ms is 65535.52 units; rounded
// to 65536 it would be 0 in 16 bits, hence the cap.
const DelayCase kDelayCases[] = {
    {0, 0, 0},
    {20, 1, 50},
    {25, 1, 50},
    {26, 1, 50},
    {75, 1, 50},
    {76, 2, 100},
    {1274, 25, 1250},
    {1276, 26, 1300},
    {3276750, 65535, 3276750},  // the largest delay that fits 16 bits of units
    // Longer ones stay the longest, never wrap to nothing or a short delay.
    {3276776, 65535, 3276750},
    {3276800, 65535, 3276750},
    {3276850, 65535, 3276750},
    {0xFFFFFFFF, 65535, 3276750},
};

TEST(DelayRounding, RoundsToFiftyMillisecondUnits) {
    for (const DelayCase& c : kDelayCases) {
        EXPECT_EQ(DelayUnits(c.ms), c.units) << c.ms;
        EXPECT_EQ(DelayMilliseconds(DelayUnits(c.ms)), c.back) << c.ms;
    }
}

// Fills the first slot and leaves the others zeroed, so the block consists of this one macro's
// part.
MacroSlotRecords OneSlot(const MacroRecord& macro, uint8_t playMode, uint16_t repeat) {
    MacroSlotRecords slots{};
    slots[0] = {kSlotInUse, playMode, repeat, macro};
    return slots;
}

TEST(MacroBlock, OneKeyPlayedOnceIsNineBytesAndComesBack) {
    const KeyTable keys = ShippedKeyTable();
    const MacroBlock block = BuildMacroBlock(OneSlot(TypingMacro(u"a", kSlotA, 2), kPlayOnce, 1), 1, keys);
    // Each entry is a code and two bytes: 0x84 with the usage and 1 for down or 0 for up, then
    // 0x86 with the repeat count, high byte first. Two steps and the repeat entry make 3 * 3 = 9
    // bytes.
    EXPECT_EQ(block.bytes, (Bytes{0x84, 0x04, 1, 0x84, 0x04, 0, 0x86, 0, 1}));
    EXPECT_EQ(block.index.blockLength, 9);
    EXPECT_EQ(block.index.entries[0].inUse, kSlotInUse);
    EXPECT_EQ(block.index.entries[0].length, 9);

    MacroSlotRecords back{};
    DecodeMacroBlock(block.index, block.bytes, back, keys);
    // The repeat entry comes back as play mode and count, not as a third step.
    EXPECT_EQ(back[0].macro.stepCount, 2);
    EXPECT_EQ(back[0].playMode, kPlayOnce);
    EXPECT_EQ(back[0].repeatCount, 1);
    EXPECT_EQ(back[0].macro.steps[0].kind, kStepKey);
    EXPECT_EQ(back[0].macro.steps[0].value, uint32_t(kSlotA));
    EXPECT_EQ(back[0].macro.steps[0].direction, kKeyDown);
    EXPECT_EQ(back[0].macro.steps[1].direction, kKeyUp);
}

TEST(MacroBlock, OnlyTheFirstHundredStepsAreSent) {
    const KeyTable keys = ShippedKeyTable();
    const MacroBlock block =
        BuildMacroBlock(OneSlot(TypingMacro(u"long", kSlotA, 150), kPlayTimes, 3), 1, keys);
    // 100 steps of three bytes plus the repeat entry, which is still sent after the cut: 300 + 3.
    EXPECT_EQ(block.bytes.size(), 303u);
    EXPECT_EQ(Bytes(block.bytes.end() - 3, block.bytes.end()), (Bytes{0x86, 0, 3}));
    MacroSlotRecords back{};
    DecodeMacroBlock(block.index, block.bytes, back, keys);
    EXPECT_EQ(back[0].macro.stepCount, 100);
    EXPECT_EQ(back[0].playMode, kPlayTimes);
    EXPECT_EQ(back[0].repeatCount, 3);
}

TEST(MacroBlock, PartsFollowEachOtherInSlotOrder) {
    const KeyTable keys = ShippedKeyTable();
    MacroSlotRecords slots{};
    slots[0] = {kSlotInUse, kPlayWhileHeld, 1, MakeMacro(u"d", {DelayStep(1274)})};
    slots[1] = {kSlotInUse, kPlayOnce, 1, MakeMacro(u"mouse", {MacroStep{kStepMouseButton, {}, 1, 0, {}}})};
    slots[2] = {kSlotInUse, kPlayTimes, 300,
                MakeMacro(u"k", {KeyStep(200, kKeyDown), KeyStep(kSlotA, kKeyUp)})};
    // 1274 ms becomes 25 units, and the count 300 is 0x012C, sent as 0x01, 0x2C. The mouse button
    // step yields no bytes, and its slot gets no repeat entry either, although it is set to play
    // once.
    const MacroBlock block = BuildMacroBlock(slots, 3, keys);
    // A delay part without repeat entry, an empty part, then a key outside the table (usage 0).
    EXPECT_EQ(block.bytes, (Bytes{0x87, 0, 25, 0x84, 0, 1, 0x84, 0x04, 0, 0x86, 0x01, 0x2C}));
    // Bytes 3 and 4 hold the whole block's length, 3 + 0 + 9 = 12. After them come five bytes for
    // each slot, the use mark first and the part's length in the last two.
    const MacroIndexBytes index = EncodeMacroIndex(block.index);
    const Bytes header(index.begin(), index.begin() + 20);
    EXPECT_EQ(header, (Bytes{10,   0, 0x37, 0, 12,    //
                             0x20, 0, 0,    0, 3,     // slot 1
                             0,    0, 0,    0, 0,     // slot 2: empty part
                             0x20, 0, 3,    0, 9}));  // slot 3
    for (std::size_t i = 20; i < index.size(); ++i) EXPECT_EQ(index[i], 0) << i;
}

TEST(MacroBlock, KeysOutsideTheTableComeBackOutsideItNeverAsEsc) {
    const KeyTable keys = ShippedKeyTable();
    // Slot 0 is Esc, so a failed lookup that came back as 0 would turn these steps into presses of
    // Esc.
    const int outside[] = {kNoSlot, 115, 200};  // 115 is the empty slot of the table
    for (int slot : outside) {
        SCOPED_TRACE(slot);
        const MacroRecord macro = MakeMacro(u"k", {KeyStep(slot, kKeyDown), KeyStep(kSlotA, kKeyDown)});
        const MacroBlock block = BuildMacroBlock(OneSlot(macro, kPlayWhileHeld, 1), 1, keys);
        EXPECT_EQ(block.bytes, (Bytes{0x84, 0, 1, 0x84, 0x04, 1}));
        MacroSlotRecords back{};
        DecodeMacroBlock(block.index, block.bytes, back, keys);
        ASSERT_EQ(back[0].macro.stepCount, 2);
        EXPECT_EQ(back[0].macro.steps[0].kind, kStepKey);
        EXPECT_EQ(back[0].macro.steps[0].value, kNoSlot);
        EXPECT_EQ(back[0].macro.steps[0].direction, kKeyDown);
        EXPECT_EQ(back[0].macro.steps[1].value, uint32_t(kSlotA));
    }
}

TEST(MacroBlock, UnknownStepKindEndsThePart) {
    const KeyTable keys = ShippedKeyTable();
    const MacroRecord macro =
        MakeMacro(u"x", {KeyStep(kSlotA, kKeyDown), MacroStep{9, {}, 0, 0, {}}, KeyStep(kSlotA, kKeyUp)});
    // Encoding stops at kind 9, so the valid key release after it is missing as well.
    EXPECT_EQ(BuildMacroPart(macro, keys), (Bytes{0x84, 0x04, 1}));
}

TEST(MacroIndex, DecodesShortAndOddIndexesSafely) {
    // The index ends after the high byte of the block length; the absent low byte counts as 0,
    // which gives 0x1800.
    const Bytes tooShort{10, 0, 0x37, 0x18};
    const MacroIndex a = DecodeMacroIndex(tooShort);
    EXPECT_EQ(a.blockLength, 0x1800);
    EXPECT_EQ(a.entries[0].length, 0);

    // The first slot's entry starts at byte 5 and the second's at byte 10, each with its length at
    // offsets 3 and 4.
    Bytes bytes(kMacroIndexSize, 0);
    bytes[0] = 2;
    bytes[3] = 0xFF;
    bytes[4] = 0xFF;
    bytes[5 + 3] = 0xFF;
    bytes[5 + 4] = 0xFF;
    bytes[10 + 4] = 7;
    const MacroIndex b = DecodeMacroIndex(bytes);
    EXPECT_TRUE(AnnouncesMacros(b));
    EXPECT_EQ(BlockReadLength(b), kMacroBlockLimit);
    EXPECT_EQ(PartEntryCount(b.entries[0]), 0);  // 0xFFFF: none
    EXPECT_EQ(PartEntryCount(b.entries[1]), 2);  // 7 bytes: two whole entries
    bytes[0] = 11;
    EXPECT_FALSE(AnnouncesMacros(DecodeMacroIndex(bytes)));
}

TEST(MacroBlockDecoder, NeverReadsPastTheBlock) {
    const KeyTable keys = ShippedKeyTable();
    MacroIndex index;
    // Both lengths claim far more than the seven bytes of the block, so the block's own size has
    // to bound the reading.
    index.entries[0].length = 300;
    index.entries[1].length = 300;
    const Bytes block{0x84, 0x04, 1, 0x87, 0, 2, 0x84};  // two whole entries and a stray byte
    MacroSlotRecords slots{};
    DecodeMacroBlock(index, block, slots, keys);
    EXPECT_EQ(slots[0].macro.stepCount, 2);
    EXPECT_EQ(slots[0].macro.steps[1].kind, kStepDelay);
    EXPECT_EQ(slots[0].macro.steps[1].value, 100u);
    EXPECT_EQ(slots[1].macro.stepCount, 0);
}

TEST(MacroBlockDecoder, EntriesDecodePositionByPosition) {
    const KeyTable keys = ShippedKeyTable();
    MacroIndex index;
    index.entries[0].length = 15;
    // Unknown usage, usage 0, an unknown entry, a repeat count of 0, a delay.
    const Bytes block{0x84, 0xE7, 1, 0x84, 0, 1, 0x99, 1, 2, 0x86, 0, 0, 0x87, 0x01, 0x00};
    MacroSlotRecords slots{};
    DecodeMacroBlock(index, block, slots, keys);
    const MacroRecord& m = slots[0].macro;
    // Entries that mean nothing still take up a step of kind 0, so the steps after them keep their
    // positions.
    EXPECT_EQ(m.stepCount, 5);  // no play mode set: the repeat position stays a step
    EXPECT_EQ(m.steps[0].value, kNoSlot);
    EXPECT_EQ(m.steps[1].kind, kStepKey);
    EXPECT_EQ(m.steps[1].value, kNoSlot);
    EXPECT_EQ(m.steps[2].kind, 0);
    EXPECT_EQ(m.steps[3].kind, 0);
    // The delay's units come high byte first: 0x01, 0x00 is 256 units, or 12800 ms.
    EXPECT_EQ(m.steps[4].value, 256u * 50u);
    EXPECT_EQ(slots[0].playMode, 0);
}

}  // namespace
}  // namespace corvane

namespace corvane {
namespace {

TEST(MacroBlockDecoder, OnlyARepeatEntryMayFollowAHundredSteps) {
    const KeyTable keys = ShippedKeyTable();
    MacroIndex index;
    index.entries[0].length = 102 * 3;
    std::vector<uint8_t> block;
    // All 102 entries are key entries, so the one at position 100, where a repeat entry could
    // stand, must be neither stored as a step nor taken for a play mode.
    for (int i = 0; i < 102; ++i) block.insert(block.end(), {0x84, 0x04, static_cast<uint8_t>(i % 2)});
    MacroSlotRecords slots{};
    DecodeMacroBlock(index, block, slots, keys);
    EXPECT_EQ(slots[0].macro.stepCount, 100);
    EXPECT_EQ(slots[0].macro.steps[100].kind, 0);
    EXPECT_EQ(slots[0].playMode, 0);
}

}  // namespace
}  // namespace corvane
