/*
 * Checks how profiles and macro sets reach the disk: the path and name rules, the bytes of each
 * file, and what applying or resetting a profile does to keyboard, record and file. Fixture tests
 * start with a fresh configuration, a temporary folder with a profile subfolder, and a fake
 * keyboard that logs calls and can be told to refuse a write. Many expected files come from the
 * same image writers, which proves that file and record agree. Literal sizes, offsets and
 * zero-filled strings pin the layout independently.
 */
#include "storage/profile_files.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "fake_device_library.h"
#include "bytes/byte_io.h"
#include "model/macro_image.h"
#include "model/profile_image.h"
#include "model/text_field.h"
#include "model_fixture.h"
#include "storage/profile_apply.h"
#include "tests/support/temp_folder.h"

namespace corvane {
namespace {

using corvane::testing::FakeDeviceLibrary;
using corvane::testing::FreshConfiguration;
using corvane::testing::MacroKey;
using corvane::testing::RecordingHost;
using corvane::testing::SimpleKind;
using corvane::testing::TypingMacro;
using test::TempFolder;

constexpr int kSlotEsc = 0;
constexpr int kSlotA = 58;
// The name field takes 520 bytes from here, so it covers bytes 10 to 529 of the image.
constexpr std::size_t kNameOffset = 10;
// Four bytes before the end of the 83372-byte image.
constexpr std::size_t kLightingModeOffset = 83368;

std::string ImageOf(const ProfileRecord& record) {
    std::string bytes(kProfileImageSize, '\0');
    ByteWriter writer(std::span<uint8_t>(reinterpret_cast<uint8_t*>(bytes.data()), bytes.size()));
    WriteProfileImage(writer, record);
    return bytes;
}

std::string MacroSetImageOf(const MacroSet& set) {
    std::string bytes(kMacroSetImageSize, '\0');
    ByteWriter writer(std::span<uint8_t>(reinterpret_cast<uint8_t*>(bytes.data()), bytes.size()));
    WriteMacroSetImage(writer, set);
    return bytes;
}

// The UTF-16LE bytes of a name field holding text.
std::string NameFieldOf(std::u16string_view text) {
    // 520 bytes are 260 UTF-16 units. Those after the text stay zero, so comparing the whole field
    // also catches remains of an earlier, longer name.
    std::string bytes(520, '\0');
    for (std::size_t i = 0; i < text.size(); ++i) {
        // Low byte first: 'G' is 0x0047 and becomes 47 00.
        bytes[2 * i] = static_cast<char>(text[i] & 0xFF);
        bytes[2 * i + 1] = static_cast<char>(text[i] >> 8);
    }
    return bytes;
}

class ProfileFiles : public ::testing::Test {
  protected:
    // Writing a profile file into a folder that does not exist fails, so the subfolder has to be
    // there before a test writes.
    void SetUp() override { CreateDirectoryW((folder.Path() + L"profile").c_str(), nullptr); }

    // Fills keys and settings with values other than the defaults, so that a file comparison
    // covers more than the name and a reset has something to clear. The macro goes into the
    // working set, which is not tied to the given profile.
    void GiveProfileSomeKeys(int profile) {
        data->workingMacroSet[0] = TypingMacro(u"tap a", kSlotA, 4);
        data->profiles[profile].keys[kSlotEsc] = MacroKey(kSlotEsc, 0, kPlayOnce, 1, u"tap a");
        data->profiles[profile].keys[kSlotA] = SimpleKind(kSlotA, kKindDisabled, data->keyTable);
        data->profiles[profile].settings.reportInterval = kReportInterval250Hz;
        data->profiles[profile].settings.ambientLightTimeout = 20;
        data->profiles[profile].settings.extra[1] = 7;
    }

    TempFolder folder;
    std::unique_ptr<ConfigurationData> data = FreshConfiguration();
    FakeDeviceLibrary device;
    RecordingHost host;
};

TEST_F(ProfileFiles, AutomaticAndMacroFilePaths) {
    EXPECT_EQ(AutomaticProfilePath(L"C:\\Corvane\\", 0), L"C:\\Corvane\\profile\\profile1.oxp");
    EXPECT_EQ(AutomaticProfilePath(L"C:\\Corvane\\", 3), L"C:\\Corvane\\profile\\profile4.oxp");
    // Unlike AutomaticProfilePath, which takes a profile counted from 0, this one takes a number
    // counted from 1: 1 gives 01.
    EXPECT_EQ(ProfileMacroPath(L"C:\\Corvane\\", 1), L"C:\\Corvane\\profile\\ProfileMacro01");
    EXPECT_EQ(ProfileMacroPath(L"C:\\Corvane\\", 4), L"C:\\Corvane\\profile\\ProfileMacro04");
}

TEST_F(ProfileFiles, TheNameIsTheFileNameCutTo259Units) {
    EXPECT_EQ(ProfileNameOfPath(L"C:\\a\\b\\Game set.oxp"), u"Game set.oxp");
    EXPECT_EQ(ProfileNameOfPath(L"plain.oxp"), u"plain.oxp");
    // Of the 300 units 259 are kept, which leaves one of the field's 260 units for a terminating
    // zero.
    EXPECT_EQ(ProfileNameOfPath(L"C:\\a\\" + std::wstring(300, L'x')), std::u16string(259, u'x'));
}

TEST_F(ProfileFiles, AProfileFileIsTheRecordWithItsNameSet) {
    GiveProfileSomeKeys(2);
    // The old name has 28 units and the new one 12, so the field comparison below fails unless the
    // remaining 16 are cleared.
    SetText(data->profiles[2].name, u"an older name that is longer");
    ASSERT_TRUE(WriteProfileFile(folder.Path() + L"profile\\Game set.oxp", data->profiles[2]));
    EXPECT_EQ(TextOf(data->profiles[2].name), u"Game set.oxp");
    const std::string file = folder.ReadFile(L"profile\\Game set.oxp");
    ASSERT_EQ(file.size(), 83372u);
    EXPECT_EQ(file, ImageOf(data->profiles[2]));
    EXPECT_EQ(file.substr(kNameOffset, 520), NameFieldOf(u"Game set.oxp"));
}

TEST_F(ProfileFiles, AFileThatCannotBeWrittenLeavesTheRecordAlone) {
    SetText(data->profiles[0].name, u"kept");
    // The record may take the new name only if the file was written; otherwise memory would name a
    // file that does not exist.
    EXPECT_FALSE(WriteProfileFile(folder.Path() + L"missing\\p.oxp", data->profiles[0]));
    EXPECT_EQ(TextOf(data->profiles[0].name), u"kept");
}

TEST_F(ProfileFiles, MacroFilesAreWrittenForAllFourSetsEvenEmptyOnes) {
    data->storedMacroSets[1][3] = TypingMacro(u"burst", kSlotA, 10);
    data->storedMacroSets[5][0] = TypingMacro(u"not a keyboard profile", kSlotA, 2);
    WriteProfileMacroFiles(folder.Path(), data->storedMacroSets);
    const std::string zeros(72320, '\0');
    EXPECT_EQ(folder.ReadFile(L"profile\\ProfileMacro01"), zeros);
    EXPECT_EQ(folder.ReadFile(L"profile\\ProfileMacro02"), MacroSetImageOf(data->storedMacroSets[1]));
    EXPECT_EQ(folder.ReadFile(L"profile\\ProfileMacro03"), zeros);
    EXPECT_EQ(folder.ReadFile(L"profile\\ProfileMacro04"), zeros);
    // Empty sets get a file too, so the absence of this one shows that writing stops after the set
    // at index 3.
    EXPECT_FALSE(folder.Exists(L"profile\\ProfileMacro05"));
}

TEST_F(ProfileFiles, ApplyingAProfileTwiceRewritesItsFileBothTimes) {
    GiveProfileSomeKeys(1);
    ASSERT_EQ(ApplyProfileWithFile(device, host, *data, 1, folder.Path()), ApplyResult::kApplied);
    const std::string first = folder.ReadFile(L"profile\\profile2.oxp");
    EXPECT_EQ(first.substr(kNameOffset, 520), NameFieldOf(u"profile2.oxp"));
    EXPECT_EQ(first, ImageOf(data->profiles[1]));

    // The name ends up the same after both applies, so a changed setting is needed to tell the
    // second file from the first.
    data->profiles[1].settings.reportInterval = kReportInterval125Hz;
    // Applying must replace this name with the automatic file's name, in the record as well as in
    // the file.
    SetText(data->profiles[1].name, u"renamed in memory");
    ASSERT_EQ(ApplyProfileWithFile(device, host, *data, 1, folder.Path()), ApplyResult::kApplied);
    const std::string second = folder.ReadFile(L"profile\\profile2.oxp");
    EXPECT_NE(second, first);
    EXPECT_EQ(second, ImageOf(data->profiles[1]));
    EXPECT_EQ(second.substr(kNameOffset, 520), NameFieldOf(u"profile2.oxp"));
    EXPECT_EQ(device.currentProfile, 1);
    EXPECT_FALSE(folder.Exists(L"profile\\profile1.oxp"));
}

TEST_F(ProfileFiles, AProfileTheKeyboardRefusedGetsNoFile) {
    GiveProfileSomeKeys(0);
    // The keyboard write decides: when it fails, no file may appear, since the file is meant to
    // mirror what the keyboard holds.
    device.failWriteProfile = true;
    EXPECT_EQ(ApplyProfileWithFile(device, host, *data, 0, folder.Path()), ApplyResult::kWriteFailed);
    EXPECT_FALSE(folder.Exists(L"profile\\profile1.oxp"));
}

TEST_F(ProfileFiles, AMissingProfileFolderDoesNotStopTheApply) {
    // This folder has no profile subfolder. The result is still kApplied, so callers cannot learn
    // from it whether the file was written.
    TempFolder bare;
    EXPECT_EQ(ApplyProfileWithFile(device, host, *data, 0, bare.Path()), ApplyResult::kApplied);
    EXPECT_EQ(device.currentProfile, 0);
}

TEST_F(ProfileFiles, ResetToDefaultLeavesZerosExceptNameAndLightingMode) {
    GiveProfileSomeKeys(3);
    SetText(data->profiles[3].name, u"old name");
    data->profiles[3].header[2] = 9;
    data->storedMacroSets[3][0] = TypingMacro(u"stored", kSlotA, 2);
    // Copied before the reset, because the reset must clear the profile but leave both the working
    // and the stored macros alone.
    const MacroSet working = data->workingMacroSet;

    ASSERT_EQ(ResetProfileToDefault(device, host, *data, 3, folder.Path()), ApplyResult::kApplied);

    // Built from zeros by hand instead of from the record, so a reset that left something behind
    // in both record and file would still be caught. The replacement has the same length as the
    // part it replaces, which keeps the later offset valid.
    std::string expected(83372, '\0');
    expected.replace(kNameOffset, 520, NameFieldOf(u"profile4.oxp"));
    expected[kLightingModeOffset] = 1;
    EXPECT_EQ(folder.ReadFile(L"profile\\profile4.oxp"), expected);
    EXPECT_EQ(ImageOf(data->profiles[3]), expected);
    EXPECT_EQ(TextOf(data->storedMacroSets[3][0].name), u"stored");
    EXPECT_EQ(MacroSetImageOf(data->workingMacroSet), MacroSetImageOf(working));
    // No key calls a macro any more: none are sent, the device record is.
    EXPECT_EQ(device.calls, (std::vector<std::string>{"WriteProfileData 3 968", "SetCurrProfileNumber 3 0"}));
    EXPECT_EQ(device.profiles[3].record[6], 1);
}

TEST_F(ProfileFiles, ResetToDefaultRefusesAProfileTheKeyboardDoesNotHave) {
    SetText(data->profiles[4].name, u"stored only");
    const std::string before = ImageOf(data->profiles[4]);
    // The keyboard has profiles 0 to 3. Profile 4 exists in the configuration but must be refused
    // too, and -1 means the range check has to come before any indexing.
    for (int profile : {-1, 4, 9, 10, 1000}) {
        SCOPED_TRACE(profile);
        EXPECT_EQ(ResetProfileToDefault(device, host, *data, profile, folder.Path()),
                  ApplyResult::kWriteFailed);
    }
    EXPECT_EQ(ImageOf(data->profiles[4]), before);
    // A refusal happens before the first device call, so the keyboard does not even switch
    // profiles.
    EXPECT_TRUE(device.calls.empty());
    EXPECT_FALSE(folder.Exists(L"profile\\profile5.oxp"));
}

}  // namespace
}  // namespace corvane
