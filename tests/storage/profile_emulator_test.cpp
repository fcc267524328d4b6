// Applying a profile to the keyboard emulator through the real device
// library leaves the automatic profile file in the program's profile folder.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "device/device_library_binding.h"
#include "emulator_process.h"
#include "link_name.h"
#include "bytes/byte_io.h"
#include "model/device_record_codec.h"
#include "model/host_services.h"
#include "model/profile_image.h"
#include "model/text_field.h"
#include "model_fixture.h"
#include "storage/profile_apply.h"
#include "storage/profile_files.h"
#include "storage/snapshot_transfer.h"
#include "tests/support/recording_host_services.h"
#include "tests/support/temp_folder.h"

namespace corvane {
namespace {

using corvane::testing::FreshConfiguration;
using corvane::testing::MacroKey;
using corvane::testing::SimpleKind;
using corvane::testing::TypingMacro;

constexpr int kSlotEsc = 0;
constexpr int kSlotA = 58;

// The string gets its full size first, because the writer fills its existing bytes in place
// through the span.
std::string ImageOf(const ProfileRecord& record) {
    std::string bytes(kProfileImageSize, '\0');
    ByteWriter writer(std::span<uint8_t>(reinterpret_cast<uint8_t*>(bytes.data()), bytes.size()));
    WriteProfileImage(writer, record);
    return bytes;
}

// A private emulator, the real device library opened on it, and a program
// folder with its profile folder.
class ProfileOnTheEmulator : public ::testing::Test {
  protected:
    // The order matters: the pipe name comes from the started emulator and has to be in the
    // environment before the library is bound and opened. A failed assertion here skips the test
    // body, but TearDown still runs.
    void SetUp() override {
        ASSERT_TRUE(emulator.Start());
        SetEnvironmentVariableW(talvern::kPipeNameVariable, emulator.pipe_name().c_str());
        ASSERT_EQ(device.Bind(talvern::testing::DistFolder() + L"\\talvern_api.dll", host, L"Notice by App"),
                  BindResult::Bound);
        ASSERT_TRUE(device.OpenOxDevice());
        CreateDirectoryW((programFolder.Path() + L"profile").c_str(), nullptr);
    }
    void TearDown() override { device.CloseOxDevice(); }

    // Members are destroyed in reverse order, so the device goes before the host and the emulator
    // it was working with.
    talvern::testing::EmulatorProcess emulator;
    test::RecordingHostServices host;
    DeviceLibraryBinding device;
    test::TempFolder programFolder;
};

TEST_F(ProfileOnTheEmulator, ApplyingLeavesTheAutomaticProfileFile) {
    std::unique_ptr<ConfigurationData> data = FreshConfiguration();
    data->workingMacroSet[0] = TypingMacro(u"tap a", kSlotA, 4);
    // The key carries the same name as the macro placed in slot 0 of the working set.
    data->profiles[2].keys[kSlotEsc] = MacroKey(kSlotEsc, 0, kPlayOnce, 1, u"tap a");
    data->profiles[2].keys[kSlotA] = SimpleKind(kSlotA, kKindDisabled, data->keyTable);

    ASSERT_EQ(ApplyProfileWithFile(device, host, *data, 2, programFolder.Path()), ApplyResult::kApplied);

    // Profiles count from 0 in the code and from 1 in file names, so profile 2 is found in
    // profile3.oxp.
    const std::string file = programFolder.ReadFile(L"profile\\profile3.oxp");
    EXPECT_EQ(file.size(), 83372u);
    // The expected image is built after the apply, because applying writes the file name into the
    // record; an image taken earlier would differ in its name field.
    EXPECT_EQ(file, ImageOf(data->profiles[2]));
    EXPECT_EQ(TextOf(data->profiles[2].name), u"profile3.oxp");
    // What the file mirrors is what the keyboard now holds.
    std::vector<uint8_t> held(kProfileReadBufferSize, 0);
    ASSERT_TRUE(device.ReadProfileData(2, held.data()));
    const DeviceRecordBytes sent = EncodeDeviceRecordBytes(data->deviceRecords[2]);
    // This form of std::equal compares only as many bytes as were sent, so whatever the larger
    // read buffer holds after the record is ignored.
    EXPECT_TRUE(std::equal(sent.begin(), sent.end(), held.begin()));
}

// The keyboard's three records of profile p, byte for byte.
std::vector<uint8_t> Held(DeviceLibrary& device, int p) {
    const std::optional<KeyboardRecords> records = ReadKeyboardRecords(device, p);
    // A failed read gives an empty vector instead of failing the test here; the comparison in the
    // caller has to notice it.
    if (!records) return {};
    std::vector<uint8_t> bytes(records->deviceRecord.begin(), records->deviceRecord.end());
    bytes.insert(bytes.end(), records->macroIndex.begin(), records->macroIndex.end());
    bytes.insert(bytes.end(), records->macroBlock.begin(), records->macroBlock.end());
    return bytes;
}

// Runs in five steps: apply two profiles, capture them, overwrite keyboard and files, restore,
// then attempt a second restore over a failing link. The readings taken before the capture are the
// reference for the later comparisons.
TEST_F(ProfileOnTheEmulator, ASnapshotPutBackGivesTheKeyboardAndTheFilesWhatTheyHeld) {
    // Profiles 1 and 3 hold macros; a snapshot of them, then both changed.
    std::unique_ptr<ConfigurationData> data = FreshConfiguration();
    for (const int p : {0, 2}) {
        // The last argument is 4 for profile 0 and 6 for profile 2, so the two are set up
        // differently and a restore that swapped them would be noticed.
        data->workingMacroSet[0] = TypingMacro(u"tap a", kSlotA, 4 + p);
        data->profiles[p].keys[kSlotEsc] = MacroKey(kSlotEsc, 0, kPlayOnce, 1, u"tap a");
        ASSERT_EQ(ApplyProfileWithFile(device, host, *data, p, programFolder.Path()), ApplyResult::kApplied);
    }
    data->storedMacroSets[0][0] = TypingMacro(u"tap a", kSlotA, 4);
    WriteProfileMacroFiles(programFolder.Path(), data->storedMacroSets);
    const std::vector<uint8_t> first = Held(device, 0), third = Held(device, 2);
    const std::string firstFile = programFolder.ReadFile(L"profile\\profile1.oxp");
    const std::string macroFile = programFolder.ReadFile(L"profile\\ProfileMacro01");
    constexpr int kBoth[] = {0, 2};
    // The capture takes both the device and the folder, since a restore has to bring back the
    // keyboard's records and the files. It must come after the macro files are written and before
    // anything is changed.
    const std::optional<ConfigurationSnapshot> kept =
        CaptureProfiles(device, programFolder.Path(), kBoth, ChangeSource::kWindowSave);
    ASSERT_TRUE(kept.has_value());

    for (const int p : {0, 2}) {
        data->workingMacroSet[0] = TypingMacro(u"other", kSlotEsc, 8);
        data->profiles[p].keys[kSlotA] = SimpleKind(kSlotA, kKindDisabled, data->keyTable);
        ASSERT_EQ(ApplyProfileWithFile(device, host, *data, p, programFolder.Path()), ApplyResult::kApplied);
    }
    data->storedMacroSets[0][0] = TypingMacro(u"other", kSlotEsc, 8);
    WriteProfileMacroFiles(programFolder.Path(), data->storedMacroSets);
    // Guards the checks below: if the second apply had changed nothing, a restore that did nothing
    // would pass them as well.
    ASSERT_NE(Held(device, 0), first);

    ASSERT_EQ(RestoreSnapshot(device, host, programFolder.Path(), *kept), RestoreResult::kRestored);
    EXPECT_EQ(Held(device, 0), first);
    EXPECT_EQ(Held(device, 2), third);
    EXPECT_EQ(programFolder.ReadFile(L"profile\\profile1.oxp"), firstFile);
    EXPECT_EQ(programFolder.ReadFile(L"profile\\ProfileMacro01"), macroFile);

    // A keyboard that stops answering leaves every profile as it was.
    const std::vector<uint8_t> restoredFirst = Held(device, 0);
    ConfigurationSnapshot changed = *kept;
    // The offset is 8 + 4 * 41 = 172. Altering the copy makes it differ from what the keyboard
    // holds, so a partly written restore would be visible afterwards.
    changed.profiles[0].keyboard->deviceRecord[8 + 4 * 0x29] = 0x80;  // ESC disabled
    // Snapshot entries follow the order of the captured list, not the profile number: entry 1 is
    // profile 2.
    changed.profiles[1].keyboard->deviceRecord[8 + 4 * 0x29] = 0x80;
    ASSERT_TRUE(emulator.Control("drop-link-after 1\n").ok);
    EXPECT_EQ(RestoreSnapshot(device, host, programFolder.Path(), changed), RestoreResult::kKeyboardRefused);
    // The link was dropped on purpose, so the device is closed and reopened before the keyboard's
    // contents can be read again.
    device.CloseOxDevice();
    ASSERT_TRUE(device.OpenOxDevice());
    EXPECT_EQ(Held(device, 0), restoredFirst);
    EXPECT_EQ(Held(device, 2), third);
}

}  // namespace
}  // namespace corvane
