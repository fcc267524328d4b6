/*
 * Checks how the four-byte entries of a device record are turned into the key records and settings
 * of a profile. Entries are found by usage, so a test writes one with SetEntry and then looks at
 * the key whose slot has that usage in the key table. DecodeProfile overwrites only what an entry
 * tells it, which is why several tests fill a record beforehand and check what survives.
 */
#include "model/profile_decoder.h"

#include <cstring>

#include <gtest/gtest.h>

#include "model/text_field.h"
#include "model_fixture.h"

namespace corvane {
namespace {

using corvane::testing::FreshConfiguration;

// Esc has usage 0x29 in the shipped table, so its entry is number 0x29.
constexpr int kSlotEsc = 0;
const MultimediaKeyTexts kTexts = EnglishMultimediaKeyTexts();

void SetEntry(ConfigurationData& data, int usage, uint8_t b0, uint8_t b1, uint8_t b2, uint8_t b3) {
    data.deviceRecords[0].entries[usage] = {{b0, b1, b2, b3}};
}

const KeyRecord& EscRecord(const ConfigurationData& data) {
    return data.profiles[0].keys[kSlotEsc];
}

// The expected fields are those of the key record: modifiers in third, the target's usage in
// second, and the target's slot and virtual key together in first.
struct SingleKeyDecodeCase {
    DeviceEntry entry;
    uint8_t modifiers;
    uint16_t target;
    uint16_t first;
};

// Each modifier usage sets two bits: 0xE0 gives 0x11, 0xE1 gives 0x22 and 0xE2 gives 0x44. The
// first entry therefore yields 0x11 | 0x22 = 0x33. A modifier listed twice changes nothing more,
// and the first other usage is the target.
const SingleKeyDecodeCase kSingleKeyDecodeCases[] = {
    {{{0x10, 0xE0, 0xE1, 0x04}}, 0x33, 0x04, 58 * 256 + 0x41},
    {{{0x10, 0x04, 0, 0}}, 0, 0x04, 58 * 256 + 0x41},
    {{{0x10, 0xE2, 0x29, 0}}, 0x44, 0x29, 0 * 256 + 0x1B},
    {{{0x10, 0xE0, 0xE1, 0xE2}}, 0x77, 0, 0xFF00},  // modifiers only; nothing read past the entry
    {{{0x10, 0xE0, 0xE0, 0x04}}, 0x11, 0x04, 58 * 256 + 0x41},
    {{{0x10, 0xE7, 0, 0}}, 0, 0xE7, 0x1234},  // no slot carries the target: first value kept
};

TEST(DecodeSingleKeyEntry, ModifiersAndTarget) {
    const KeyTable keys = ShippedKeyTable();
    for (const SingleKeyDecodeCase& c : kSingleKeyDecodeCases) {
        SCOPED_TRACE(int(c.entry.bytes[1]));
        KeyRecord r{};
        // A value that no lookup produces, so a first field left alone can be told from one that
        // was written.
        r.first = 0x1234;
        DecodeSingleKeyEntry(c.entry, keys, r);
        EXPECT_EQ(r.kind, kKindSingleKey);
        EXPECT_EQ(r.third, c.modifiers);
        EXPECT_EQ(r.second, c.target);
        EXPECT_EQ(r.first, c.first);
    }
}

TEST(DecodeProfile, SettingsComeFromBytesOneToSix) {
    auto data = FreshConfiguration();
    DeviceRecord& d = data->deviceRecords[0];
    d.reportInterval = 8;
    d.ambientLightTimeout = 60;
    d.extra[0] = 1;
    d.extra[1] = 2;
    d.extra[2] = 3;
    // Zero is taken over as it stands; replacing unsuitable settings is not part of decoding.
    d.lightingMode = 0;
    DecodeProfile(*data, 0, kTexts);
    const ProfileSettings& s = data->profiles[0].settings;
    EXPECT_EQ(s.reportInterval, 8);
    EXPECT_EQ(s.ambientLightTimeout, 60);
    EXPECT_EQ(s.extra[0], 1);
    EXPECT_EQ(s.extra[2], 3);
    EXPECT_EQ(s.lightingMode, 0);
}

TEST(DecodeProfile, UnnamedFunctionKeepsTheText) {
    auto data = FreshConfiguration();
    SetText(data->profiles[0].keys[kSlotEsc].text, u"earlier");
    // After the kind 0x30 come the device code, the slot and the function number. Function 16 has
    // no name, so the text is not touched.
    SetEntry(*data, 0x29, 0x30, 0xF4, kSlotEsc, 16);
    DecodeProfile(*data, 0, kTexts);
    const KeyRecord& r = EscRecord(*data);
    EXPECT_EQ(r.kind, kKindMultimedia);
    EXPECT_EQ(r.slot, kSlotEsc);
    EXPECT_EQ(r.first, 0xAD);
    EXPECT_EQ(r.second, 16);
    EXPECT_EQ(TextOf(r.text), u"earlier");
}

TEST(DecodeProfile, NamedFunctionGetsItsKeyText) {
    auto data = FreshConfiguration();
    SetEntry(*data, 0x29, 0x30, 0xF1, kSlotEsc, 5);
    DecodeProfile(*data, 0, kTexts);
    EXPECT_EQ(TextOf(EscRecord(*data).text), u" Media stop   Key");
    EXPECT_EQ(EscRecord(*data).first, 0xB2);
}

TEST(DecodeProfile, UnknownDeviceCodeSetsOnlyKindAndSlot) {
    auto data = FreshConfiguration();
    // The lookup goes by the device code. As 0x99 is not known, the valid function number 3 behind
    // it is ignored too.
    SetEntry(*data, 0x29, 0x30, 0x99, kSlotEsc, 3);
    DecodeProfile(*data, 0, kTexts);
    EXPECT_EQ(EscRecord(*data).kind, kKindMultimedia);
    EXPECT_EQ(EscRecord(*data).first, 0);
    EXPECT_EQ(EscRecord(*data).second, 0);
}

TEST(DecodeProfile, LaunchAndDisabledEntries) {
    auto data = FreshConfiguration();
    SetEntry(*data, 0x29, 0x40, 0x29, kSlotEsc, 0);
    // Usage 0x3A belongs to slot 1. The entry carries no slot itself, so the slot in the record
    // must come from the key table.
    SetEntry(*data, 0x3A, 0x80, 0, 0, 0);
    DecodeProfile(*data, 0, kTexts);
    EXPECT_EQ(EscRecord(*data).kind, kKindLaunchProgram);
    EXPECT_EQ(TextOf(EscRecord(*data).text), u"");
    EXPECT_EQ(data->profiles[0].keys[1].kind, kKindDisabled);
    EXPECT_EQ(data->profiles[0].keys[1].slot, 1);
}

TEST(DecodeProfile, EmptyUnknownAndBadMacroEntriesLeaveTheRecord) {
    auto data = FreshConfiguration();
    KeyRecord earlier = corvane::testing::SimpleKind(kSlotEsc, kKindDisabled, data->keyTable);
    earlier.slot = 7;  // wrong, and left so
    // An empty entry, an unknown kind, and macro numbers 0 and 11, which lie on either side of the
    // valid 1 to 10.
    const uint8_t entries[][4] = {{0, 0, 0, 0}, {0x50, 1, 2, 3}, {0x20, 0, 1, 0}, {0x20, 11, 1, 0}};
    for (const auto& e : entries) {
        // Puts the record back for each entry, so that a change made by one case cannot affect the
        // next.
        data->profiles[0].keys[kSlotEsc] = earlier;
        SetEntry(*data, 0x29, e[0], e[1], e[2], e[3]);
        DecodeProfile(*data, 0, kTexts);
        EXPECT_EQ(0, std::memcmp(&EscRecord(*data), &earlier, sizeof earlier))
            << int(e[0]) << " " << int(e[1]);
    }
}

}  // namespace
}  // namespace corvane
