#include "model/profile_operations.h"

#include <gtest/gtest.h>

#include "fake_device_library.h"
#include "model/device_record_codec.h"
#include "model/macro_index_codec.h"
#include "model/macro_sets.h"
#include "model/macro_block_encoder.h"
#include "model/macro_transfer.h"
#include "model/profile_encoder.h"
#include "model/text_field.h"
#include "model_fixture.h"

namespace corvane {
namespace {

using corvane::testing::FakeDeviceLibrary;
using corvane::testing::FreshConfiguration;
using corvane::testing::MacroKey;
using corvane::testing::RecordingHost;
using corvane::testing::SimpleKind;
using corvane::testing::TypingMacro;
using Calls = std::vector<std::string>;

constexpr int kSlotEsc = 0;
constexpr int kSlotF1 = 1;
constexpr int kSlotA = 58;
const MultimediaKeyTexts kTexts = EnglishMultimediaKeyTexts();

// Gives each test its own configuration, device and host, all starting empty, so that call lists
// can be compared in full.
class ProfileOperations : public ::testing::Test {
  protected:
    std::unique_ptr<ConfigurationData> data = FreshConfiguration();
    FakeDeviceLibrary device;
    RecordingHost host;
    std::vector<int> savedFiles;
    // Also logs into the device's calls, which makes the place of the save between the device
    // calls visible.
    SaveProfileFile save = [this](int p) {
        savedFiles.push_back(p);
        device.calls.push_back("save " + std::to_string(p));
    };

    // The macro goes into the working set because the encoder takes macros from there and not from
    // the stored sets. Its two steps and the repeat entry make a nine-byte block.
    void GiveEscAPlayOnceMacro(int profile) {
        data->workingMacroSet[0] = TypingMacro(u"tap a", kSlotA, 2);
        data->profiles[profile].keys[kSlotEsc] = MacroKey(kSlotEsc, 0, kPlayOnce, 1, u"tap a");
    }
};

TEST_F(ProfileOperations, ApplyWritesBlockPauseIndexRecordFileThenSwitches) {
    GiveEscAPlayOnceMacro(1);
    EXPECT_EQ(ApplyProfile(device, host, *data, 1, save), ApplyResult::kApplied);
    // The profile becomes current only at the very end, once its macros, record and file are all
    // in place.
    EXPECT_EQ(device.calls, (Calls{"WriteMacroBlockData 1 9", "WriteMacroIndexData 1 55",
                                   "WriteProfileData 1 968", "save 1", "SetCurrProfileNumber 1 0"}));
    // A nine-byte block needs the shortest pause. The host logs it apart from the calls, so the
    // list above does not show it.
    EXPECT_EQ(host.sleeps, (std::vector<uint32_t>{500}));
    // Entries start at byte 8 of the record and take four bytes each, so that of Esc lies at 8 + 4
    // * 0x29 = 172; 0x20 marks a macro key.
    EXPECT_EQ(device.profiles[1].record[8 + 4 * 0x29], 0x20);
    EXPECT_TRUE(host.notices.empty());
}

TEST_F(ProfileOperations, ApplyWithoutMacroKeysSendsNoMacros) {
    data->profiles[0].keys[kSlotF1] = SimpleKind(kSlotF1, kKindDisabled, data->keyTable);
    EXPECT_EQ(ApplyProfile(device, host, *data, 0, save), ApplyResult::kApplied);
    // With no macro keys both macro writes and the pause fall away, and the macros already on the
    // device stay as they were.
    EXPECT_EQ(device.calls, (Calls{"WriteProfileData 0 968", "save 0", "SetCurrProfileNumber 0 0"}));
    EXPECT_TRUE(host.sleeps.empty());
}

// The encoding names the slot of a macro with only mouse steps while its part
// stays empty, so the key would play whatever the slot held before: such an
// apply is refused whole, and the caller tells why.
TEST_F(ProfileOperations, MacroKeyWithOnlyMouseStepsNamesAnEmptySlotSoTheApplyIsRefused) {
    data->workingMacroSet[2] = corvane::testing::MakeMacro(u"m", {MacroStep{kStepMouseWheel, {}, 1, 0, {}}});
    data->profiles[0].keys[kSlotEsc] = MacroKey(kSlotEsc, 2, kPlayOnce, 1, u"m");
    ASSERT_EQ(EncodeProfile(*data, 0), 1);
    EXPECT_EQ(data->deviceRecords[0].entries[0x29].bytes[1], 1);
    const MacroBlock block = BuildMacroBlock(data->slotRecords[0], 1, data->keyTable);
    EXPECT_TRUE(block.bytes.empty());
    EXPECT_EQ(block.index.entries[0].inUse, 0);
    EXPECT_EQ(block.index.entries[0].length, 0);

    EXPECT_EQ(KeyWithEmptyMacro(*data, 0), kSlotEsc);
    EXPECT_EQ(ApplyProfile(device, host, *data, 0, save), ApplyResult::kEmptyMacro);
    EXPECT_TRUE(device.calls.empty());
    EXPECT_TRUE(savedFiles.empty());
}

TEST_F(ProfileOperations, AnEmptyMacroAmongOthersIsNamedByItsKey) {
    GiveEscAPlayOnceMacro(3);
    data->workingMacroSet[5] = corvane::testing::MakeMacro(u"nothing", {});
    data->profiles[3].keys[kSlotA] = MacroKey(kSlotA, 5, kPlayToggle, 1, u"nothing");
    // The macro of Esc has steps and passes; the search goes on and returns the key that calls the
    // empty macro 5.
    EXPECT_EQ(KeyWithEmptyMacro(*data, 3), kSlotA);
    EXPECT_EQ(ApplyProfile(device, host, *data, 3, save), ApplyResult::kEmptyMacro);
    EXPECT_TRUE(device.calls.empty());

    // Giving the macro steps is enough; the key assignment itself was fine and the same apply now
    // goes through.
    data->workingMacroSet[5] = TypingMacro(u"something", kSlotEsc, 2);
    EXPECT_EQ(KeyWithEmptyMacro(*data, 3), std::nullopt);
    EXPECT_EQ(ApplyProfile(device, host, *data, 3, save), ApplyResult::kApplied);
}

TEST_F(ProfileOperations, MacroKeyWithOnlyMouseStepsReadsBackAsTheKeysDefault) {
    data->workingMacroSet[0] = TypingMacro(u"tap a", kSlotA, 2);
    data->workingMacroSet[2] = corvane::testing::MakeMacro(u"m", {MacroStep{kStepMouseWheel, {}, 1, 0, {}}});
    data->profiles[0].keys[kSlotEsc] = MacroKey(kSlotEsc, 2, kPlayOnce, 1, u"m");
    data->profiles[0].keys[kSlotF1] = MacroKey(kSlotF1, 0, kPlayOnce, 1, u"tap a");
    // The apply refuses such a profile now; a keyboard written before still holds one.
    ASSERT_EQ(ApplyProfile(device, host, *data, 0, save), ApplyResult::kEmptyMacro);
    ASSERT_EQ(EncodeProfile(*data, 0), 2);
    ASSERT_EQ(SendMacroBlock(device, host, 0, BuildMacroBlock(data->slotRecords[0], 2, data->keyTable)),
              MacroWriteResult::kWritten);
    ASSERT_TRUE(device.WriteProfileData(0, EncodeDeviceRecordBytes(data->deviceRecords[0]).data()));

    auto fresh = FreshConfiguration();
    ASSERT_TRUE(ReadProfileFromKeyboard(device, *fresh, 0, kTexts));
    const KeyRecord& esc = fresh->profiles[0].keys[kSlotEsc];
    EXPECT_EQ(esc.kind, kKindDefault);
    EXPECT_EQ(esc.slot, kSlotEsc);
    EXPECT_EQ(esc.first, 0x1B);
    EXPECT_EQ(esc.second, 0x29);
    const KeyRecord& f1 = fresh->profiles[0].keys[kSlotF1];
    EXPECT_EQ(f1.kind, kKindMacro);
    EXPECT_EQ(f1.first, 0);
    EXPECT_EQ(fresh->storedMacroSets[0][0].stepCount, 2);
    EXPECT_EQ(fresh->storedMacroSets[0][1].stepCount, 0);
}

TEST_F(ProfileOperations, FailedRecordWriteSavesNothingAndKeepsTheActiveProfile) {
    GiveEscAPlayOnceMacro(2);
    // The macro block and index are sent before the record, so they are on the device when this
    // write fails; saving and switching are then left out.
    device.failWriteProfile = true;
    EXPECT_EQ(ApplyProfile(device, host, *data, 2, save), ApplyResult::kWriteFailed);
    EXPECT_TRUE(savedFiles.empty());
    EXPECT_EQ(device.currentProfile, -1);
    EXPECT_EQ(device.profiles[2].block.size(), 9u);  // the macros stay written
}

// Only the length matters here, so the bytes are a plain filler. The index has to state the same
// length as the block holds.
MacroBlock BlockOfLength(std::size_t length) {
    MacroBlock block;
    block.bytes.assign(length, 0x84);
    block.index.blockLength = static_cast<uint16_t>(length);
    return block;
}

TEST_F(ProfileOperations, BlockAtTheLimitIsSentWithItsPause) {
    EXPECT_EQ(SendMacroBlock(device, host, 0, BlockOfLength(6144)), MacroWriteResult::kWritten);
    EXPECT_EQ(device.calls, (Calls{"WriteMacroBlockData 0 6144", "WriteMacroIndexData 0 55"}));
    // The pause is 500 ms for each started step of 512 bytes, counting one more on an exact
    // multiple: 6144 / 512 + 1 = 13 steps, or 6500 ms.
    EXPECT_EQ(host.sleeps, (std::vector<uint32_t>{6500}));
    EXPECT_EQ(MacroBlockPauseMs(511), 500u);
    EXPECT_EQ(MacroBlockPauseMs(512), 1000u);
}

TEST_F(ProfileOperations, BlockOverTheLimitOrOfNoKeyboardProfileIsRefusedUnsent) {
    EXPECT_EQ(SendMacroBlock(device, host, 0, BlockOfLength(6147)), MacroWriteResult::kRefused);
    EXPECT_EQ(SendMacroBlock(device, host, 4, BlockOfLength(6144)), MacroWriteResult::kNoProfile);
    EXPECT_EQ(SendMacroBlock(device, host, -1, BlockOfLength(9)), MacroWriteResult::kNoProfile);
    EXPECT_TRUE(device.calls.empty());
    EXPECT_TRUE(host.sleeps.empty());
}

TEST_F(ProfileOperations, ReadAsksForIndexBlockThenRecord) {
    GiveEscAPlayOnceMacro(0);
    ASSERT_EQ(ApplyProfile(device, host, *data, 0, save), ApplyResult::kApplied);
    // Drops the calls of the apply, so that the list below holds only those of the read.
    device.calls.clear();
    auto fresh = FreshConfiguration();
    EXPECT_TRUE(ReadProfileFromKeyboard(device, *fresh, 0, kTexts));
    EXPECT_EQ(device.calls,
              (Calls{"GetMacroIndexData 0 1024", "GetMacroBlockData 0 9", "ReadProfileData 0 1024"}));
    const KeyRecord& esc = fresh->profiles[0].keys[kSlotEsc];
    EXPECT_EQ(esc.kind, kKindMacro);
    EXPECT_EQ(esc.first, 0);
    EXPECT_EQ(esc.second, kPlayOnce);
    EXPECT_EQ(esc.third, 1);
    // Names are not sent to the device. The macro called "tap a" comes back with a name made from
    // its slot number.
    EXPECT_EQ(TextOf(esc.text), u"macro01");
    EXPECT_EQ(fresh->storedMacroSets[0][0].stepCount, 2);
}

TEST_F(ProfileOperations, FailingReadsLeaveTheProfileUnchanged) {
    GiveEscAPlayOnceMacro(0);
    ASSERT_EQ(ApplyProfile(device, host, *data, 0, save), ApplyResult::kApplied);
    // Pointers to the failure switches let one loop run the same checks for each of the three
    // reads.
    bool FakeDeviceLibrary::*failures[] = {&FakeDeviceLibrary::failMacroIndex,
                                           &FakeDeviceLibrary::failMacroBlock,
                                           &FakeDeviceLibrary::failReadProfile};
    for (bool FakeDeviceLibrary::*failure : failures) {
        device.*failure = true;
        auto fresh = FreshConfiguration();
        EXPECT_FALSE(ReadProfileFromKeyboard(device, *fresh, 0, kTexts));
        EXPECT_EQ(fresh->profiles[0].keys[kSlotEsc].kind, kKindDefault);
        // The record is read last, so when only that read fails the slot records may already be
        // filled. The keys of the profile must stay unchanged in every case.
        if (failure != &FakeDeviceLibrary::failReadProfile) {
            EXPECT_EQ(fresh->slotRecords[0][0].macro.stepCount, 0);
        }
        device.*failure = false;
    }
}

TEST_F(ProfileOperations, IndexWithoutMacrosSkipsTheBlock) {
    // The first byte announces no macros, so the length 9 at the end is ignored and no block is
    // asked for.
    device.profiles[0].index = {0, 0, 0x37, 0, 9};
    device.profiles[0].record.assign(968, 0);
    device.profiles[0].record[8 + 4 * 0x29] = 0x80;
    EXPECT_TRUE(ReadProfileFromKeyboard(device, *data, 0, kTexts));
    EXPECT_EQ(device.calls, (Calls{"GetMacroIndexData 0 1024", "ReadProfileData 0 1024"}));
    EXPECT_EQ(data->profiles[0].keys[kSlotEsc].kind, kKindDisabled);
}

TEST_F(ProfileOperations, OverlongBlockLengthIsReadAtTheLimit) {
    // The last two bytes announce 0xFFFF bytes; the read is held to the limit of 6144 instead.
    device.profiles[0].index = {10, 0, 0x37, 0xFF, 0xFF};
    EXPECT_TRUE(ReadProfileFromKeyboard(device, *data, 0, kTexts));
    EXPECT_EQ(device.lastBlockReadLength, 6144u);
}

TEST_F(ProfileOperations, TwoKeysSharingAMacroAreStoredOnceAfterReadBack) {
    data->workingMacroSet[0] = TypingMacro(u"tap a", kSlotA, 4);
    data->profiles[0].keys[kSlotEsc] = MacroKey(kSlotEsc, 0, kPlayTimes, 5, u"tap a");
    data->profiles[0].keys[kSlotF1] = MacroKey(kSlotF1, 0, kPlayTimes, 5, u"tap a");
    ASSERT_EQ(ApplyProfile(device, host, *data, 0, save), ApplyResult::kApplied);
    // Four steps and the repeat entry take 15 bytes, and each of the two keys sends its own copy.
    EXPECT_EQ(device.profiles[0].block.size(), 2u * 15u);  // two device slots

    auto fresh = FreshConfiguration();
    // The callback stands for reading the saved settings and returns the number of the current
    // profile.
    const ReadBackResult result = ReadBackAllKeyboardData(device, *fresh, {true, kTexts, [] { return 0; }});
    EXPECT_TRUE(result.profileRead[0]);
    const KeyRecord& esc = fresh->profiles[0].keys[kSlotEsc];
    const KeyRecord& f1 = fresh->profiles[0].keys[kSlotF1];
    // The second slot holds the same steps as the first, so it finds the macro already stored and
    // both keys end up calling one index.
    EXPECT_EQ(esc.first, f1.first);
    EXPECT_EQ(esc.third, 5);
    EXPECT_EQ(TextOf(f1.text), u"macro01");  // the name of the macro it shares
    EXPECT_EQ(fresh->storedMacroSets[0][0].stepCount, 4);
    EXPECT_EQ(fresh->storedMacroSets[0][1].stepCount, 0);
    // The set of the current profile, here 0, is also loaded as the working set.
    EXPECT_EQ(fresh->workingMacroSet[0].stepCount, 4);
}

// A record without key entries. The settings start at byte 1, and 0x5A at byte 3 is the first of
// the extra bytes, there to show that these pass through unchanged.
std::vector<uint8_t> RecordWithSettings(uint8_t interval, uint8_t timeout, uint8_t lighting) {
    std::vector<uint8_t> record(968, 0);
    record[1] = interval;
    record[2] = timeout;
    record[3] = 0x5A;
    record[6] = lighting;
    return record;
}

TEST_F(ProfileOperations, ReadBackForcesSettingsAndPicksTheCurrentProfile) {
    // The values 1, 30 and 7 are not accepted and come back as 0, 0 and 1, whereas the 8, 60 and 0
    // of profile 2 are kept.
    for (auto& p : device.profiles) p.record = RecordWithSettings(1, 30, 7);
    device.profiles[2].record = RecordWithSettings(8, 60, 0);
    // A leftover macro, by which the callback can tell whether the stored sets were cleared before
    // it ran.
    data->storedMacroSets[2][0] = TypingMacro(u"stale", kSlotA, 2);
    bool clearedBeforeSettings = false;
    // Looks at the stored set at the moment it is called, since a check after the read-back could
    // not show the order.
    auto readSettings = [&] {
        clearedBeforeSettings = data->storedMacroSets[2][0].stepCount == 0;
        return 2;
    };
    const ReadBackResult result = ReadBackAllKeyboardData(device, *data, {true, kTexts, readSettings});
    EXPECT_TRUE(clearedBeforeSettings);
    EXPECT_EQ(result.currentProfile, 2);
    EXPECT_TRUE(result.workingSetLoaded);
    EXPECT_EQ(result.firmware.major, 2);
    EXPECT_EQ(result.firmware.minor, 0x15);
    const ProfileSettings& forced = data->profiles[0].settings;
    EXPECT_EQ(forced.reportInterval, 0);
    EXPECT_EQ(forced.ambientLightTimeout, 0);
    EXPECT_EQ(forced.lightingMode, 1);
    EXPECT_EQ(forced.extra[0], 0x5A);
    const ProfileSettings& kept = data->profiles[2].settings;
    EXPECT_EQ(kept.reportInterval, 8);
    EXPECT_EQ(kept.ambientLightTimeout, 60);
    EXPECT_EQ(kept.lightingMode, 0);
}

TEST_F(ProfileOperations, ReadBackWithoutAKeyboardKeepsProfiles) {
    // The first read of every profile fails, so no profile gets as far as its block or record.
    device.failMacroIndex = true;
    data->profiles[1].settings.lightingMode = 9;
    data->storedMacroSets[1][0] = TypingMacro(u"m", kSlotA, 2);
    LoadWorkingMacroSet(*data, 1);
    // The callback returns 4, which is no profile of the keyboard, so the current profile falls
    // back to 0.
    const ReadBackResult result = ReadBackAllKeyboardData(device, *data, {false, kTexts, [] { return 4; }});
    EXPECT_EQ(result.currentProfile, 0);
    EXPECT_FALSE(result.workingSetLoaded);
    EXPECT_EQ(result.firmware.major, 1);
    EXPECT_EQ(result.firmware.minor, 0);
    for (bool read : result.profileRead) EXPECT_FALSE(read);
    EXPECT_EQ(data->profiles[1].settings.lightingMode, 9);  // not read, not forced
    // The working set was loaded beforehand and keeps its macro, because no set is loaded when
    // nothing could be read.
    EXPECT_EQ(data->workingMacroSet[0].stepCount, 2);
}

TEST(FirmwareVersion, FailingCallGivesOnePointZeroAndTheLabelShowsHex) {
    FakeDeviceLibrary device;
    device.failFirmware = true;
    EXPECT_EQ(ReadFirmwareVersion(device, true).major, 1);
    // The major number is shown in decimal and the minor one as two hexadecimal digits: 0x15 gives
    // 15 and 0xA gives 0a. The label ends with a space.
    EXPECT_EQ(FirmwareLabelText(u"FW ", {2, 0x15}), u"FW V2.15 ");
    EXPECT_EQ(FirmwareLabelText(u"", {10, 0xA}), u"V10.0a ");
}

}  // namespace
}  // namespace corvane

namespace corvane {
namespace {

TEST(ProcessWideConfiguration, StartsWithTheShippedTableAndEverythingElseZero) {
    const ConfigurationData& data = Configuration();
    // Every call returns the same object, so a change made through one reference is seen through
    // all others.
    EXPECT_EQ(&data, &Configuration());
    EXPECT_EQ(data.keyTable[58].usage, 0x04);
    for (const ProfileRecord& p : data.profiles) {
        EXPECT_EQ(p.settings.lightingMode, 0);
        for (const KeyRecord& k : p.keys) EXPECT_EQ(k.kind, kKindDefault);
    }
    EXPECT_EQ(data.storedMacroSets[9][15].stepCount, 0);
}

TEST(ProfileNumbers, OutsideTheKeyboardsFourNothingIsSentOrTouched) {
    auto data = corvane::testing::FreshConfiguration();
    corvane::testing::FakeDeviceLibrary device;
    corvane::testing::RecordingHost host;
    bool saved = false;
    // Profiles run from 0 to 3, so 4 is the first number above the range and -1 below it. Both
    // calls fail before any device call, and the file is not saved either.
    EXPECT_EQ(ApplyProfile(device, host, *data, 4, [&](int) { saved = true; }), ApplyResult::kWriteFailed);
    EXPECT_FALSE(ReadProfileFromKeyboard(device, *data, -1, EnglishMultimediaKeyTexts()));
    EXPECT_TRUE(device.calls.empty());
    EXPECT_FALSE(saved);
}

}  // namespace
}  // namespace corvane
