/*
 * Checks how a profile's key records become the device record sent to the keyboard. The encoder
 * goes from slots to entries through the key table: a record sits at its key's slot, while its
 * entry sits at that key's usage. Keys that call a macro also take one of ten macro slots, into
 * which the macro is copied from the working set, and the encoder returns how many were taken.
 * Tests set up a fresh configuration, encode profile 0 and compare four-byte entries; the limit on
 * macro keys and the independence from the layout are checked the same way.
 */
#include "model/profile_encoder.h"

#include <gtest/gtest.h>

#include <cstring>
#include <optional>

#include "model/relabelling.h"
#include "model_fixture.h"

namespace corvane {
namespace {

using corvane::testing::FreshConfiguration;
using corvane::testing::MacroKey;
using corvane::testing::ModifiersOnly;
using corvane::testing::MultimediaKey;
using corvane::testing::SimpleKind;
using corvane::testing::SingleKey;
using corvane::testing::TypingMacro;

// In the shipped table these four slots have the usages 0x29, 0x3A, 0x04 and 0x07, by which the
// tests look up their entries.
constexpr int kSlotEsc = 0;
constexpr int kSlotF1 = 1;
constexpr int kSlotA = 58;
constexpr int kSlotD = 60;

using Bytes = std::array<uint8_t, 4>;

// Takes a usage, not a slot, and looks at profile 0 only.
Bytes EntryBytes(const ConfigurationData& data, int usage) {
    const DeviceEntry& e = data.deviceRecords[0].entries[usage];
    return {e.bytes[0], e.bytes[1], e.bytes[2], e.bytes[3]};
}

struct SingleKeyCase {
    uint8_t modifiers;
    Bytes entry;
};

// The first byte is the entry's kind, which leaves three for modifier usages and the target. Right
// Alt is sent as 0xE2, the same usage that left Alt gets.
const SingleKeyCase kSingleKeyCases[] = {
    {0, {0x10, 0x04, 0, 0}},
    {kModLeftCtrl | kModLeftShift, {0x10, 0xE0, 0xE1, 0x04}},
    {kModRightAlt, {0x10, 0xE2, 0x04, 0}},
    {kModLeftShift | kModRightAlt, {0x10, 0xE1, 0xE2, 0x04}},
    // Five bytes would be needed: Alt is dropped, nothing spills over.
    {kModCtrl | kModShift | kModAlt, {0x10, 0xE0, 0xE1, 0x04}},
};

TEST(EncodeProfile, SingleKeysListTheirModifiersBeforeTheTarget) {
    for (const SingleKeyCase& c : kSingleKeyCases) {
        SCOPED_TRACE(int(c.modifiers));
        auto data = FreshConfiguration();
        data->profiles[0].keys[kSlotEsc] = SingleKey(kSlotEsc, kSlotA, c.modifiers, data->keyTable);
        data->profiles[0].keys[kSlotF1] = SimpleKind(kSlotF1, kKindDisabled, data->keyTable);
        // The result counts macro slots in use, so it is 0 without macro keys.
        EXPECT_EQ(EncodeProfile(*data, 0), 0);
        EXPECT_EQ(EntryBytes(*data, 0x29), c.entry);
        EXPECT_EQ(EntryBytes(*data, 0x3A), (Bytes{0x80, 0, 0, 0}));
    }
}

TEST(EncodeProfile, ModifiersWithoutATargetKeyFillTheEntry) {
    auto data = FreshConfiguration();
    data->profiles[0].keys[kSlotEsc] = ModifiersOnly(kSlotEsc, kModCtrl | kModShift | kModAlt);
    data->profiles[0].keys[kSlotF1] = ModifiersOnly(kSlotF1, kModLeftAlt);
    EncodeProfile(*data, 0);
    // With no target to make room for, all three modifiers fit behind the kind byte.
    EXPECT_EQ(EntryBytes(*data, 0x29), (Bytes{0x10, 0xE0, 0xE1, 0xE2}));
    EXPECT_EQ(EntryBytes(*data, 0x3A), (Bytes{0x10, 0xE2, 0, 0}));
}

TEST(EncodeProfile, OtherKindsAndSettings) {
    auto data = FreshConfiguration();
    ProfileRecord& p = data->profiles[0];
    p.settings = {4, 20, 0, {0xA1, 0xA2, 0xA3}};
    p.keys[kSlotF1] = MultimediaKey(kSlotF1, 7);
    p.keys[kSlotA] = SimpleKind(kSlotA, kKindLaunchProgram, data->keyTable);
    p.keys[kSlotD] = MultimediaKey(kSlotD, 18);
    // Function 18 on D still gets an entry while 19 here leaves only zeros, so the two keys mark
    // both sides of the upper bound.
    p.keys[kSlotEsc] = MultimediaKey(kSlotEsc, 0);
    p.keys[kSlotEsc].second = 19;  // no such function
    EncodeProfile(*data, 0);
    const DeviceRecord& d = data->deviceRecords[0];
    EXPECT_EQ(d.zero0, 0);
    EXPECT_EQ(d.reportInterval, 4);
    EXPECT_EQ(d.ambientLightTimeout, 20);
    EXPECT_EQ(d.extra[0], 0xA1);
    EXPECT_EQ(d.extra[2], 0xA3);
    EXPECT_EQ(d.lightingMode, 0);
    // Multimedia and launch entries carry the slot in their third byte; for multimedia the fourth
    // is the function number.
    EXPECT_EQ(EntryBytes(*data, 0x3A), (Bytes{0x30, 0xF6, kSlotF1, 7}));
    EXPECT_EQ(EntryBytes(*data, 0x04), (Bytes{0x40, 0x04, kSlotA, 0}));
    EXPECT_EQ(EntryBytes(*data, 0x07), (Bytes{0x30, 0x00, kSlotD, 18}));
    EXPECT_EQ(EntryBytes(*data, 0x29), (Bytes{0, 0, 0, 0}));
}

TEST(EncodeProfile, RecordsWithAWrongSlotByteAndMacroKeysAreNotSent) {
    auto data = FreshConfiguration();
    KeyRecord copied = SimpleKind(59, kKindDisabled, data->keyTable);
    // The record still says slot 59 but lies at 58. Neither key may get an entry from it, which is
    // why the loop below looks at all usages and not just at 0x04.
    data->profiles[0].keys[kSlotA] = copied;  // copied from slot 59 (" S ")
    // These records have the right slot byte and are left out all the same, because of the slots
    // they belong to.
    for (int m = 103; m <= 107; ++m) data->profiles[0].keys[m] = SimpleKind(m, kKindDisabled, data->keyTable);
    EncodeProfile(*data, 0);
    for (int u = 0; u < kDeviceUsageCount; ++u) EXPECT_EQ(EntryBytes(*data, u), (Bytes{0, 0, 0, 0})) << u;
}

TEST(EncodeProfile, MacroKeysPastTheTenthGetNoEntryAndEveryOtherKeyIsEncoded) {
    auto data = FreshConfiguration();
    data->workingMacroSet[3] = TypingMacro(u"typing", kSlotA, 2);
    ProfileRecord& p = data->profiles[0];
    // Macro slots are handed out in slot order: slots 0 to 8 take nine, D at 60 takes the tenth,
    // and 61 and 64 come too late. The keys at 62, 63 and 65 need no macro slot and must be
    // encoded even though the limit is already reached.
    for (int slot = 0; slot < 9; ++slot) p.keys[slot] = MacroKey(slot, 3, kPlayOnce, 1, u"typing");
    p.keys[kSlotD] = MacroKey(kSlotD, 3, kPlayToggle, 1, u"typing");
    p.keys[61] = MacroKey(61, 3, kPlayOnce, 1, u"typing");
    p.keys[62] = SingleKey(62, kSlotA, 0, data->keyTable);
    p.keys[63] = SimpleKind(63, kKindDisabled, data->keyTable);
    p.keys[64] = MacroKey(64, 3, kPlayOnce, 1, u"typing");
    p.keys[65] = MultimediaKey(65, 2);
    EXPECT_EQ(EncodeProfile(*data, 0), 10);
    // The second byte numbers the macro slot from 1, so entry number 10 belongs to slot record 9,
    // checked below.
    EXPECT_EQ(EntryBytes(*data, 0x07), (Bytes{0x20, 10, kRepeatStyleToggle, 0}));
    EXPECT_EQ(EntryBytes(*data, 0x29), (Bytes{0x20, 1, kRepeatStyleCounted, 0}));
    const auto entryOf = [&](int slot) { return EntryBytes(*data, data->keyTable[slot].usage); };
    EXPECT_EQ(entryOf(61), (Bytes{0, 0, 0, 0}));
    EXPECT_EQ(entryOf(64), (Bytes{0, 0, 0, 0}));
    EXPECT_EQ(entryOf(62)[0], kEntrySingleKey);
    EXPECT_EQ(entryOf(63), (Bytes{kEntryDisabled, 0, 0, 0}));
    EXPECT_EQ(entryOf(65)[0], kEntryMultimedia);
    const MacroSlotRecord& tenth = data->slotRecords[0][9];
    EXPECT_EQ(tenth.inUse, kSlotInUse);
    EXPECT_EQ(tenth.playMode, kPlayToggle);
    EXPECT_EQ(tenth.macro.stepCount, 2);
    EXPECT_EQ(MacroKeysPastLimit(*data, 0), (std::vector<int>{61, 64}));
    // Only keys that already call a macro may take another one now.
    EXPECT_TRUE(MayCallMacro(*data, 0, kSlotD));
    // Key 61 lies past the limit but already calls a macro, so another one would not raise the
    // count.
    EXPECT_TRUE(MayCallMacro(*data, 0, 61));
    EXPECT_FALSE(MayCallMacro(*data, 0, 62));
    // Without these two, exactly ten macro keys remain: none is past the limit, but there is no
    // room for an eleventh. Only clearing D, which leaves nine, lets key 62 have one.
    p.keys[61] = KeyRecord{};
    p.keys[64] = KeyRecord{};
    EXPECT_TRUE(MacroKeysPastLimit(*data, 0).empty());
    EXPECT_FALSE(MayCallMacro(*data, 0, 62));
    p.keys[kSlotD] = KeyRecord{};
    EXPECT_TRUE(MayCallMacro(*data, 0, 62));
}

TEST(EncodeProfile, MacroNumbersOutsideTheSetUseMacroZero) {
    auto data = FreshConfiguration();
    data->workingMacroSet[0] = TypingMacro(u"zero", kSlotA, 4);
    data->profiles[0].keys[kSlotEsc] = MacroKey(kSlotEsc, 16, kPlayWhileHeld, 1, u"?");
    EncodeProfile(*data, 0);
    EXPECT_EQ(EntryBytes(*data, 0x29), (Bytes{0x20, 1, kRepeatStyleWhileHeld, 0}));
    // Four steps identify macro zero, the only macro in the set that was given any.
    EXPECT_EQ(data->slotRecords[0][0].macro.stepCount, 4);
}

TEST(EncodeProfile, EveryKeyKeepsItsEntryInEveryLayout) {
    // Keys the German board names differently, and the two keys beside
    // Enter, each on the entry of its position.
    const struct {
        int slot;
        uint8_t usage;
    } keys[] = {{43, 0x1C}, {75, 0x1D}, {50, 0x31}, {114, 0x32}, {67, 0x33}, {108, 0x64}, {111, 0x89}};
    // Holds the US record from the first round; the later layouts, and US once more, must match it
    // byte for byte. Each round starts from a fresh configuration, so nothing carries over from
    // the layout before.
    std::optional<DeviceRecord> first;
    for (LayoutGroup layout : {kLayoutUs, kLayoutGerman, kLayoutJapanese, kLayoutUs}) {
        SCOPED_TRACE(int(layout));
        auto data = FreshConfiguration();
        RelabelForLayout(data->keyTable, layout);
        for (const auto& key : keys)
            data->profiles[0].keys[key.slot] = SimpleKind(key.slot, kKindDisabled, data->keyTable);
        data->profiles[0].keys[58] = SingleKey(58, 75, 0, data->keyTable);  // A types the bottom-row key
        EncodeProfile(*data, 0);
        for (const auto& key : keys) EXPECT_EQ(EntryBytes(*data, key.usage)[0], 0x80) << key.slot;
        EXPECT_EQ(EntryBytes(*data, 0x04), (Bytes{kEntrySingleKey, 0x1D, 0, 0}));
        if (!first) first = data->deviceRecords[0];
        EXPECT_EQ(std::memcmp(&*first, &data->deviceRecords[0], sizeof(DeviceRecord)), 0);
    }
}

}  // namespace
}  // namespace corvane
