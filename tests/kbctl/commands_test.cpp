/*
 * Runs kbctl's commands in process against a fake keyboard and real temporary folders, then
 * compares exit codes, printed text, files and device records. SetUp gives the keyboard four known
 * profiles; most tests back these up, alter the backup or the device, and then restore or apply
 * into a second, blank fake. Each KbctlRun bundles one device with its own output, configuration
 * and program folder, so runs share nothing but the device and the backup folder. Refusals are
 * proved by an empty call list on the target, and backups by the absence of write calls.
 */
#include "tools/kbctl/commands.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "fake_device_library.h"
#include "bytes/byte_io.h"
#include "model/macro_image.h"
#include "model/profile_image.h"
#include "model/profile_operations.h"
#include "model/text_field.h"
#include "model_fixture.h"
#include "recording_output.h"
#include "storage/wide_text.h"
#include "tests/support/folder_contents.h"
#include "tests/support/temp_folder.h"
#include "tools/kbctl/console_notices.h"

namespace corvane::kbctl {
namespace {

using corvane::test::ContentsOf;
using corvane::test::FolderContents;
using corvane::testing::FakeDeviceLibrary;
using corvane::testing::FreshConfiguration;
using corvane::testing::MacroKey;
using corvane::testing::TypingMacro;

// Key slots, used as indexes into ProfileRecord::keys and printed as such: slot 58 appears in 'key
// record 58' and slot 87 as Num_1 in the JSON output. They are not the codes used to find a key
// inside the device record.
constexpr int kEsc = 0;
constexpr int kF1 = 1;
constexpr int kF2 = 2;
constexpr int kF5 = 5;
constexpr int kA = 58;
constexpr int kC = 77;
constexpr int kNum1 = 87;

class NoKeyboard : public FakeDeviceLibrary {
  public:
    // Overriding the open call alone is enough, as commands must stop there without going on to
    // read or write.
    bool OpenOxDevice() override { return false; }
};

// A keyboard that returns its first profile and then fails, as one pulled mid-backup.
class GoneAfterTheFirstProfile : public FakeDeviceLibrary {
  public:
    // Profiles count from zero here, so the first read goes to the base class and the reads of
    // profiles 1 to 3 fail.
    bool ReadProfileData(uint8_t profile, uint8_t* buffer) override {
        return profile == 0 && FakeDeviceLibrary::ReadProfileData(profile, buffer);
    }
};

// A keyboard that refuses the device record of profile 3: once (a later
// write is taken), or from then on, as one that went away.
class RefusesTheThirdRecord : public FakeDeviceLibrary {
  public:
    // Set by the test before the run. False means the keyboard recovers after one refusal, so
    // profiles can be put back; true means that each write after the refusal fails too.
    bool gone = false;
    bool WriteProfileData(uint8_t profile, const uint8_t* record) override {
        // Checked first so that, once the keyboard is gone, writes to the earlier profiles fail as
        // well. In a restore, profiles 0 and 1 are taken, 2 is refused and sets refused_, and from
        // then on the outcome depends on gone.
        if (refused_ && gone) return false;
        if (profile == 2 && !refused_) {
            refused_ = true;
            return false;
        }
        return FakeDeviceLibrary::WriteProfileData(profile, record);
    }

  private:
    // Latches for the object's lifetime, so each case needs a new device.
    bool refused_ = false;
};

// Anything that changes what the keyboard holds.
bool WroteToKeyboard(const FakeDeviceLibrary& device) {
    // The fake logs each call by name, and rfind with position 0 is a starts-with test. Reads
    // therefore do not count, while selecting a profile does, since that changes the keyboard's
    // state.
    for (const std::string& call : device.calls)
        if (call.rfind("Write", 0) == 0 || call.rfind("SetCurr", 0) == 0) return true;
    return false;
}

// Compares the key record, the macro index and the macro block of the four profiles. The selected
// profile is left out, because a restore may end on a different one than the source had.
bool HoldsTheSameRecords(const FakeDeviceLibrary& a, const FakeDeviceLibrary& b) {
    for (int p = 0; p < 4; ++p) {
        if (a.profiles[p].record != b.profiles[p].record) return false;
        if (a.profiles[p].index != b.profiles[p].index) return false;
        if (a.profiles[p].block != b.profiles[p].block) return false;
    }
    return true;
}

// A kbctl run against a fake keyboard, with its own program folder.
struct KbctlRun {
    // Pauses asked for by the notices are recorded instead of waited out, which keeps the tests
    // fast. The callback captures this, so the object must stay where it was built, and output
    // must be declared ahead of notices, whose constructor receives it.
    explicit KbctlRun(FakeDeviceLibrary& device)
        : device(device), notices(output, [this](uint32_t ms) { sleeps.push_back(ms); }) {}

    CommandContext Context() { return {device, notices, *data, output, programFolder.Path()}; }

    FakeDeviceLibrary& device;
    test::RecordingOutput output;
    std::vector<uint32_t> sleeps;
    ConsoleNotices notices;
    // Starts from fresh settings, not from the seed used in SetUp, so whatever a command knows of
    // the profiles must come from the keyboard or from files.
    std::unique_ptr<ConfigurationData> data = FreshConfiguration();
    corvane::test::TempFolder programFolder;
};

// The sane keyboard every test starts from: the four profiles as the
// program would have applied them, macros included.
class KbctlCommands : public ::testing::Test {
  protected:
    // The profiles go through the program's own ApplyProfile, so the expected device bytes are
    // those the program produces and are not written out by hand. One macro set serves all four
    // calls and has to be refilled or emptied between them to match the profile being applied. A
    // failed ASSERT here keeps the test body from running.
    void SetUp() override {
        auto seed = FreshConfiguration();
        const KeyTable& keys = seed->keyTable;
        corvane::testing::RecordingHost host;

        ProfileRecord& first = seed->profiles[0];
        first.keys[kA] = corvane::testing::SingleKey(kA, kC, kModLeftCtrl, keys);
        // The second argument is the macro's position in the set: 0 pairs with 'boss' and 1 with
        // 'spin' below. Messages count from one, so these become macro 1 and macro 2.
        first.keys[kF1] = MacroKey(kF1, 0, kPlayTimes, 3, u"boss");
        first.keys[kF2] = MacroKey(kF2, 1, kPlayToggle, 1, u"spin");
        first.settings.reportInterval = kReportInterval500Hz;
        seed->workingMacroSet[0] = TypingMacro(u"boss", kC, 6);
        seed->workingMacroSet[1] = TypingMacro(u"spin", kA, 4);
        ASSERT_EQ(ApplyProfile(keyboard, host, *seed, 0, [](int) {}), ApplyResult::kApplied);

        ProfileRecord& second = seed->profiles[1];
        second.keys[kEsc] = corvane::testing::SimpleKind(kEsc, kKindDisabled, keys);
        second.keys[kF5] = corvane::testing::MultimediaKey(kF5, 7);
        second.settings.ambientLightTimeout = 20;
        second.settings.lightingMode = kLightingRipple;
        // Emptied so that the first profile's macros do not travel with the second, which has no
        // macro key. Tests rely on profile 2 being usable without a macro file.
        seed->workingMacroSet = MacroSet{};
        ASSERT_EQ(ApplyProfile(keyboard, host, *seed, 1, [](int) {}), ApplyResult::kApplied);

        ProfileRecord& third = seed->profiles[2];
        third.keys[kNum1] = corvane::testing::SimpleKind(kNum1, kKindLaunchProgram, keys);
        // The path has no place in what the keyboard returns: the show test reads this key back
        // with an empty path.
        SetText(third.keys[kNum1].text, u"C:\\Tools\\app.exe");
        third.keys[kF1] = MacroKey(kF1, 0, kPlayWhileHeld, 1, u"hold");
        seed->workingMacroSet[0] = TypingMacro(u"hold", kA, 2);
        ASSERT_EQ(ApplyProfile(keyboard, host, *seed, 2, [](int) {}), ApplyResult::kApplied);

        seed->profiles[3].settings.lightingMode = kLightingSave;
        ASSERT_EQ(ApplyProfile(keyboard, host, *seed, 3, [](int) {}), ApplyResult::kApplied);
        // Forgets the writes made while seeding; otherwise WroteToKeyboard would be true before
        // the command under test had run.
        keyboard.calls.clear();
    }

    // Path() is joined without a separator here, so it has to end with one. The folder itself is
    // not created, which leaves that to the backup.
    std::wstring Backup() const { return backupFolder.Path() + L"backup"; }

    // Uses a run of its own whose output is dropped on return. A test that checks the messages of
    // a backup builds its own KbctlRun instead.
    ExitCode BackUp() {
        KbctlRun run(keyboard);
        CommandContext context = run.Context();
        return RunBackup(context, Backup());
    }

    // Binary mode keeps the bytes as given, with no line-end translation that would change sizes,
    // and an existing file is replaced.
    void WriteFile(const std::wstring& path, const std::string& bytes) {
        std::ofstream(std::filesystem::path(path), std::ios::binary) << bytes;
    }

    FakeDeviceLibrary keyboard;
    corvane::test::TempFolder backupFolder;
};

TEST_F(KbctlCommands, BackupThenRestoreIntoAFactoryKeyboardGivesTheSameRecordsByteForByte) {
    // Without macro data in the source, the comparison of the blocks below would hold for a
    // restore that drops macros.
    ASSERT_FALSE(keyboard.profiles[0].block.empty());
    ASSERT_EQ(BackUp(), kExitOk);
    EXPECT_FALSE(WroteToKeyboard(keyboard));

    FakeDeviceLibrary factory;
    KbctlRun run(factory);
    CommandContext context = run.Context();
    ASSERT_EQ(RunRestore(context, Backup(), std::nullopt), kExitOk) << WideOf(run.output.messages);
    EXPECT_TRUE(HoldsTheSameRecords(keyboard, factory));
    // Each profile applied the way the program applies it, its automatic profile file included, and
    // its macros kept for the program's next read-back.
    for (int n = 1; n <= 4; ++n) {
        EXPECT_TRUE(run.programFolder.Exists(L"profile\\profile" + std::to_wstring(n) + L".oxp"));
        EXPECT_EQ(run.programFolder.ReadFile(L"profile\\ProfileMacro0" + std::to_wstring(n)),
                  backupFolder.ReadFile(L"backup\\ProfileMacro0" + std::to_wstring(n)));
    }
    // Results use the user's numbering and come in profile order, one line for each profile.
    EXPECT_EQ(run.output.results,
              u"profile 1: applied\nprofile 2: applied\nprofile 3: applied\nprofile 4: applied\n");
}

// A restore that the keyboard stops at profile 3 writes profiles 1 and 2
// back as they were, and says so; when they cannot be written back it names them.
TEST_F(KbctlCommands, ARestoreStoppedAtAProfilePutsBackTheProfilesBeforeIt) {
    ASSERT_EQ(BackUp(), kExitOk);
    struct Case {
        bool gone;
        std::u16string_view told;
    };
    for (const Case& c :
         {Case{false,
               u"kbctl: the keyboard did not take profile 3; the profiles written before it "
               u"were put back: the keyboard is as it was\n"},
          Case{true,
               u"kbctl: the keyboard did not take profile 3; profile(s) 1, 2 could not be put "
               u"back and hold the backup's data, the others are as they were\n"}}) {
        // A new device per case, since the refusal happens once per object. It starts with the
        // source's profiles, altered below, so that 'put back' and 'restored' give different
        // bytes.
        RefusesTheThirdRecord target;
        target.gone = c.gone;
        target.profiles = keyboard.profiles;
        // Flipping the top bit of byte 24 (8 + 4 * 4) changes the value whatever it was, so each
        // record is sure to differ from the backup's.
        for (auto& profile : target.profiles) profile.record[8 + 4 * 0x04] ^= 0x80;  // unlike the backup
        const auto before = target.profiles;
        KbctlRun run(target);
        CommandContext context = run.Context();
        // Both cases end with the same exit code; the message alone tells the user whether the
        // keyboard is unchanged or mixed.
        EXPECT_EQ(RunRestore(context, Backup(), std::nullopt), kExitDeviceFailed);
        EXPECT_EQ(run.output.messages, c.told);
        // Put back, or (the keyboard gone) still the backup's.
        for (int p = 0; p < 2; ++p)
            EXPECT_EQ(target.profiles[p].record, c.gone ? keyboard.profiles[p].record : before[p].record)
                << "profile " << p + 1;
        // Profile 3 was refused and profile 4 comes after it, so neither may change in either
        // case.
        EXPECT_EQ(target.profiles[2].record, before[2].record) << "the refused profile";
        EXPECT_EQ(target.profiles[3].record, before[3].record) << "never reached";
    }
}

TEST_F(KbctlCommands, BackupWritesProfileFilesMacroSetsAndImportableLibraries) {
    ASSERT_EQ(BackUp(), kExitOk);
    const corvane::test::TempFolder& f = backupFolder;
    // Each profile gives three things: the profile file, a macro set file of fixed size, and a
    // folder with a library list that exists even when there are no macros to list.
    for (int n = 1; n <= 4; ++n) {
        const std::wstring number = std::to_wstring(n);
        EXPECT_EQ(f.ReadFile(L"backup\\profile" + number + L".oxp").size(), kProfileImageSize);
        EXPECT_EQ(f.ReadFile(L"backup\\ProfileMacro0" + number).size(), kMacroSetImageSize);
        EXPECT_TRUE(f.Exists(L"backup\\macros" + number + L"\\macros" + number + L".amcp"));
    }
    // The read-back names macros after their device slots.
    EXPECT_EQ(f.ReadFile(L"backup\\macros1\\macro01").size(), kMacroImageSize);
    EXPECT_EQ(f.ReadFile(L"backup\\macros1\\macro02").size(), kMacroImageSize);
    EXPECT_EQ(f.ReadFile(L"backup\\macros3\\macro01").size(), kMacroImageSize);
    // Profile 2 has no macros, so its library folder holds the list but no macro file.
    EXPECT_FALSE(f.Exists(L"backup\\macros2\\macro01"));
}

// Goes by way of the .amcp list and its single macro files, whereas the next test uses the macro
// set file. Both must lead to the same device bytes.
TEST_F(KbctlCommands, ApplyTakesALibraryWrittenByBackup) {
    ASSERT_EQ(BackUp(), kExitOk);
    FakeDeviceLibrary factory;
    KbctlRun run(factory);
    CommandContext context = run.Context();
    EXPECT_EQ(RunApply(context, 0, Backup() + L"\\profile1.oxp", Backup() + L"\\macros1\\macros1.amcp"),
              kExitOk)
        << WideOf(run.output.messages);
    EXPECT_EQ(factory.profiles[0].record, keyboard.profiles[0].record);
    EXPECT_EQ(factory.profiles[0].block, keyboard.profiles[0].block);
    // Applying also selects the profile on the keyboard, here the first.
    EXPECT_EQ(factory.currentProfile, 0);
}

TEST_F(KbctlCommands, ApplyToAnotherProfileMovesTheProfileThere) {
    ASSERT_EQ(BackUp(), kExitOk);
    KbctlRun run(keyboard);
    CommandContext context = run.Context();
    // The index 3 is the user's profile 4, while the files are those of profile 1. The file's
    // number does not decide where it goes; the argument does.
    EXPECT_EQ(RunApply(context, 3, Backup() + L"\\profile1.oxp", Backup() + L"\\ProfileMacro01"), kExitOk);
    EXPECT_EQ(keyboard.profiles[3].record, keyboard.profiles[0].record);
    EXPECT_EQ(keyboard.profiles[3].block, keyboard.profiles[0].block);
    EXPECT_EQ(keyboard.currentProfile, 3);
}

TEST_F(KbctlCommands, RestoreOfOneProfileWritesOnlyThatOne) {
    ASSERT_EQ(BackUp(), kExitOk);
    FakeDeviceLibrary factory;
    KbctlRun run(factory);
    CommandContext context = run.Context();
    // Counts from zero, so this is the third profile. The fake leaves the record of a profile that
    // was not written empty, which the checks below use.
    ASSERT_EQ(RunRestore(context, Backup(), 2), kExitOk);
    EXPECT_EQ(factory.profiles[2].record, keyboard.profiles[2].record);
    EXPECT_TRUE(factory.profiles[0].record.empty());
    EXPECT_TRUE(factory.profiles[3].record.empty());
}

// One way to damage a finished backup, with the exit code and a fragment of the message expected
// from the restore.
struct Breakage {
    const char* what;
    std::wstring file;    // inside the backup folder
    std::string content;  // what it then holds; empty content with remove removes it
    bool remove;
    ExitCode code;
    std::u16string message;  // part of the message
};

// WithParamInterface adds the parameter alone. TestWithParam would bring in a second
// ::testing::Test base next to the one from KbctlCommands.
class KbctlRefusesABrokenBackup : public KbctlCommands, public ::testing::WithParamInterface<Breakage> {};

TEST_P(KbctlRefusesABrokenBackup, WithAClearMessageAndWritesNothing) {
    ASSERT_EQ(BackUp(), kExitOk);
    const Breakage& b = GetParam();
    const std::wstring path = Backup() + L"\\" + b.file;
    if (b.remove)
        DeleteFileW(path.c_str());
    else
        WriteFile(path, b.content);

    FakeDeviceLibrary factory;
    KbctlRun run(factory);
    CommandContext context = run.Context();
    EXPECT_EQ(RunRestore(context, Backup(), std::nullopt), b.code) << b.what;
    EXPECT_NE(run.output.messages.find(b.message), std::u16string::npos)
        << b.what << ": " << WideOf(run.output.messages);
    EXPECT_NE(run.output.messages.find(Utf16Of(b.file)), std::u16string::npos) << b.what;
    // Stricter than WroteToKeyboard: not even a read may be logged, so all files have to be
    // checked before the keyboard is used. With one bad file among the four profiles, the good
    // ones are not written either.
    EXPECT_TRUE(factory.calls.empty()) << b.what;
    EXPECT_FALSE(run.programFolder.Exists(L"profile\\profile1.oxp")) << b.what;
}

// Encodes the record with the model's own writer, so a file made here has the right size and
// layout, and what is refused is the value put into it.
std::string ProfileImage(const ProfileRecord& record) {
    const std::vector<uint8_t> bytes = ProfileImageBytes(record);
    return std::string(bytes.begin(), bytes.end());
}

std::string MacroSetImage(const MacroSet& set) {
    const std::vector<uint8_t> bytes = MacroSetImageBytes(set);
    return std::string(bytes.begin(), bytes.end());
}

// The slot is set to match the key's position, which leaves the kind as the fault to be found. A
// file of the right size must still be refused for its contents.
std::string KindNineOnA() {
    auto record = std::make_unique<ProfileRecord>();
    record->keys[kA].kind = 9;
    record->keys[kA].slot = kA;
    return ProfileImage(*record);
}

// The damage also contradicts the backup's manifest, yet the expected message and code describe
// the file's own fault, so that has to be reported in preference. The truncated macro set holds
// exactly one macro image of 4520 bytes, where a full set is sixteen of them, 72320 bytes; ending
// on a macro boundary does not make it acceptable.
INSTANTIATE_TEST_SUITE_P(
    Cases, KbctlRefusesABrokenBackup,
    ::testing::Values(
        Breakage{"profile file one byte short", L"profile3.oxp", std::string(kProfileImageSize - 1, '\0'),
                 false, kExitBadFile, u"wrong size for a profile file: 83371 bytes instead of 83372"},
        Breakage{"profile file missing", L"profile4.oxp", "", true, kExitFileMissing, u"cannot be opened"},
        Breakage{"profile file with a kind the program never writes", L"profile2.oxp", KindNineOnA(), false,
                 kExitBadFile, u"key record 58: unknown kind 9"},
        Breakage{"macro set truncated", L"ProfileMacro02", std::string(4520, '\0'), false, kExitBadFile,
                 u"wrong size for a profile macro file: 4520 bytes instead of 72320"},
        Breakage{"macro set missing", L"ProfileMacro03", "", true, kExitFileMissing, u"cannot be opened"}));

class KbctlApply : public KbctlCommands {
  protected:
    // The target is always index 0, which is why messages in these tests speak of profile 1 even
    // when the file came from another profile.
    ExitCode Apply(const std::wstring& file, std::optional<std::wstring> macros) {
        CommandContext context = run.Context();
        return RunApply(context, 0, file, macros);
    }

    // Applying the backup's first profile with its macro library is refused
    // with the message, and nothing reaches the keyboard.
    void ExpectBackupLibraryRefused(ExitCode code, std::u16string_view message) {
        EXPECT_EQ(Apply(Backup() + L"\\profile1.oxp", Backup() + L"\\macros1\\macros1.amcp"), code);
        EXPECT_NE(run.output.messages.find(message), std::u16string::npos) << WideOf(run.output.messages);
        EXPECT_TRUE(factory.calls.empty());
    }

    // Must stay declared before run, which binds a reference to it. One device and one run serve
    // all Apply calls of a test, so an empty call list at the end covers each of them.
    FakeDeviceLibrary factory;
    KbctlRun run{factory};
};

TEST_F(KbctlApply, RefusesALibraryWithATruncatedMacroFile) {
    ASSERT_EQ(BackUp(), kExitOk);
    // The list still names macro02, so the fault lies in the file it leads to. The message gives
    // the found and the needed size.
    WriteFile(Backup() + L"\\macros1\\macro02", std::string(100, 'x'));
    ExpectBackupLibraryRefused(kExitBadFile,
                               u"macro02': wrong size for a macro file: 100 bytes instead of 4520");
}

TEST_F(KbctlApply, RefusesALibraryNamingAMissingFile) {
    ASSERT_EQ(BackUp(), kExitOk);
    const std::wstring missing = Backup() + L"\\macros1\\macro01";
    DeleteFileW(missing.c_str());
    // The message names the list as well as the missing file, because the user passed the list and
    // may not know what it refers to.
    ExpectBackupLibraryRefused(kExitFileMissing, u"macro01' cannot be opened (listed in '");
}

TEST_F(KbctlApply, RefusesALibraryWhoseMacroNamesItselfWithAnAsterisk) {
    ASSERT_EQ(BackUp(), kExitOk);
    // The string gets its full size first because the writer fills this buffer in place. Size and
    // layout are then valid, and the asterisk, which Windows does not allow in file names, is what
    // remains to be refused.
    std::string image(kMacroImageSize, '\0');
    ByteWriter writer(std::span<uint8_t>(reinterpret_cast<uint8_t*>(image.data()), image.size()));
    WriteMacroImage(writer, TypingMacro(u"*spin", kA, 4));
    WriteFile(Backup() + L"\\macros1\\macro02", image);
    ExpectBackupLibraryRefused(kExitBadFile, u"macro02': the macro's name cannot be a file name");
}

TEST_F(KbctlApply, RefusesALibraryNamingAPathInsteadOfAFile) {
    ASSERT_EQ(BackUp(), kExitOk);
    // Followed literally, the entry would lead two folders up from the list. Library entries have
    // to be plain file names next to the list.
    const std::u16string list = u"[macro list]\r\nmacro_01=..\\..\\secret\r\n";
    std::string bytes = "\xFF\xFE";
    // Writes each unit low byte first, after the UTF-16LE mark: 'm' becomes 6D 00. Appending a
    // list of two chars keeps the zero bytes, which a C string append would stop at.
    for (char16_t unit : list) bytes += {static_cast<char>(unit & 0xFF), static_cast<char>(unit >> 8)};
    WriteFile(Backup() + L"\\evil.amcp", bytes);
    EXPECT_EQ(Apply(Backup() + L"\\profile1.oxp", Backup() + L"\\evil.amcp"), kExitBadFile);
    EXPECT_NE(run.output.messages.find(u"names '..\\..\\secret', which is not a plain file name"),
              std::u16string::npos)
        << WideOf(run.output.messages);
    EXPECT_TRUE(factory.calls.empty());
}

TEST_F(KbctlApply, RefusesMacroKeysWithoutTheirMacros) {
    ASSERT_EQ(BackUp(), kExitOk);
    // Leaving out the option is a usage error, while passing a set that lacks a needed macro is a
    // bad file. Profile 3's set has a macro in its first place but none in its second, so F1
    // passes and F2 is the key reported.
    EXPECT_EQ(Apply(Backup() + L"\\profile1.oxp", std::nullopt), kExitUsage);
    EXPECT_NE(run.output.messages.find(u"key F1 calls macro 1, which needs --macros"), std::u16string::npos)
        << WideOf(run.output.messages);
    // A macro set without the second macro the profile calls.
    EXPECT_EQ(Apply(Backup() + L"\\profile1.oxp", Backup() + L"\\ProfileMacro03"), kExitBadFile);
    EXPECT_NE(run.output.messages.find(u"key F2 calls macro 2, which '"), std::u16string::npos)
        << WideOf(run.output.messages);
    EXPECT_TRUE(factory.calls.empty());
}

TEST_F(KbctlApply, AProfileWithoutMacroKeysNeedsNoMacros) {
    ASSERT_EQ(BackUp(), kExitOk);
    EXPECT_EQ(Apply(Backup() + L"\\profile2.oxp", std::nullopt), kExitOk);
    // The file made from profile 2 lands in the first profile, and its bytes must equal the
    // source's second record.
    EXPECT_EQ(factory.profiles[0].record, keyboard.profiles[1].record);
}

// The macro exists and has a step, but a mouse wheel step is nothing the keyboard can play. It
// therefore counts as empty, and a check for the macro's presence alone would let it through.
TEST_F(KbctlApply, AKeyCallingAnEmptyMacroIsRefusedAndNothingWritten) {
    auto record = std::make_unique<ProfileRecord>();
    record->keys[kF1] = MacroKey(kF1, 0, kPlayOnce, 1, u"wheel");
    auto macros = std::make_unique<MacroSet>();
    (*macros)[0] = corvane::testing::MakeMacro(u"wheel", {MacroStep{kStepMouseWheel, {}, 1, 0, {}}});
    WriteFile(backupFolder.Path() + L"wheel.oxp", ProfileImage(*record));
    WriteFile(backupFolder.Path() + L"wheel.macros", MacroSetImage(*macros));
    EXPECT_EQ(Apply(backupFolder.Path() + L"wheel.oxp", backupFolder.Path() + L"wheel.macros"), kExitBadFile);
    EXPECT_NE(
        run.output.messages.find(u"key F1 of profile 1 calls macro 1 'wheel', which has no key or delay "
                                 u"step the keyboard can play; nothing was written"),
        std::u16string::npos)
        << WideOf(run.output.messages);
    EXPECT_TRUE(factory.calls.empty());
    // The automatic profile file must not appear either, or the program's folder would claim a
    // profile that the keyboard never received.
    EXPECT_FALSE(run.programFolder.Exists(L"profile\\profile1.oxp"));
}

// Each value below would reach the keyboard verbatim: the file is refused
// as a whole, before the keyboard is opened.
TEST_F(KbctlApply, EveryFieldOutOfItsRangeIsRefusedAndNothingWritten) {
    // Each entry breaks one field and leaves the rest valid. Valid neighbours appear in SetUp: a
    // light timeout of 20 and a repeat count of 3 are accepted there, while 33, 0 and 65535 are
    // refused here.
    const std::vector<std::pair<const char*, std::function<void(ProfileRecord&)>>> cases = {
        {"report interval 77", [](ProfileRecord& r) { r.settings.reportInterval = 77; }},
        {"light timeout 33", [](ProfileRecord& r) { r.settings.ambientLightTimeout = 33; }},
        {"lighting mode 9", [](ProfileRecord& r) { r.settings.lightingMode = 9; }},
        {"repeat count 0", [](ProfileRecord& r) { r.keys[kF1] = MacroKey(kF1, 0, kPlayTimes, 0, u"m"); }},
        {"repeat count 65535",
         [](ProfileRecord& r) { r.keys[kF1] = MacroKey(kF1, 0, kPlayTimes, 65535, u"m"); }},
        {"play mode 0", [](ProfileRecord& r) { r.keys[kF1] = MacroKey(kF1, 0, 0, 1, u"m"); }},
        {"play mode 9", [](ProfileRecord& r) { r.keys[kF1] = MacroKey(kF1, 0, 9, 1, u"m"); }},
        {"target usage 0xFFFF", [](ProfileRecord& r) { r.keys[kA].second = 0xFFFF; }},
    };
    // Gives the macro key cases a playable macro in the first place, so they cannot be refused for
    // a missing macro instead of the bad count or mode.
    auto macros = std::make_unique<MacroSet>();
    (*macros)[0] = TypingMacro(u"m", kC, 2);
    WriteFile(backupFolder.Path() + L"m.macros", MacroSetImage(*macros));
    for (const auto& [what, breakIt] : cases) {
        // A new record for each case keeps faults from piling up. Key A starts as a valid Ctrl+C,
        // so the last case changes nothing but its target usage.
        auto record = std::make_unique<ProfileRecord>();
        record->keys[kA] = corvane::testing::SingleKey(kA, kC, kModLeftCtrl, FreshConfiguration()->keyTable);
        breakIt(*record);
        WriteFile(backupFolder.Path() + L"broken.oxp", ProfileImage(*record));
        EXPECT_EQ(Apply(backupFolder.Path() + L"broken.oxp", backupFolder.Path() + L"m.macros"), kExitBadFile)
            << what;
        EXPECT_TRUE(factory.calls.empty()) << what;
    }
    EXPECT_FALSE(run.programFolder.Exists(L"profile\\profile1.oxp"));
}

TEST_F(KbctlApply, AFarTooLargeFileIsRefusedNotMissing) {
    // 2 << 20 is 2,097,152 bytes, against 83,372 for a profile file. The reader gives up on such a
    // size, and that must not be reported as a file that cannot be opened.
    WriteFile(backupFolder.Path() + L"huge.oxp", std::string(2 << 20, '\0'));
    EXPECT_EQ(Apply(backupFolder.Path() + L"huge.oxp", std::nullopt), kExitBadFile);
    EXPECT_NE(run.output.messages.find(u"huge.oxp' is far too large"), std::u16string::npos)
        << WideOf(run.output.messages);
    EXPECT_TRUE(factory.calls.empty());
}

TEST_F(KbctlApply, AKeyboardRefusingTheRecordIsReported) {
    ASSERT_EQ(BackUp(), kExitOk);
    // The files are good, so the failure comes from the write itself. The automatic profile file
    // is saved only after the keyboard has accepted the record, hence its absence.
    factory.failWriteProfile = true;
    EXPECT_EQ(Apply(Backup() + L"\\profile2.oxp", std::nullopt), kExitDeviceFailed);
    EXPECT_NE(run.output.messages.find(u"the keyboard did not take profile 1"), std::u16string::npos);
    EXPECT_FALSE(run.programFolder.Exists(L"profile\\profile1.oxp"));
}

TEST_F(KbctlCommands, ShowListsWhatTheKeyboardHolds) {
    KbctlRun run(keyboard);
    CommandContext context = run.Context();
    ASSERT_EQ(RunShow(context, 0, false), kExitOk);
    // Keys come in slot order, 1, 2 and 58, and those left at their default are not listed. The
    // macros appear as macro01 and macro02 instead of 'boss' and 'spin', since names are not read
    // back.
    EXPECT_EQ(run.output.results,
              u"Profile 1\n"
              u"Report rate: 500 Hz\n"
              u"Ambient light timeout: off\n"
              u"Lighting mode: ripple\n"
              u"F1: macro 'macro01' play 3 times\n"
              u"F2: macro 'macro02' toggle\n"
              u"A: Ctrl+C\n");
    EXPECT_FALSE(WroteToKeyboard(keyboard));

    KbctlRun third(keyboard);
    CommandContext thirdContext = third.Context();
    ASSERT_EQ(RunShow(thirdContext, 2, true), kExitOk);
    // The JSON keeps the empty path field, so a reader of the output sees that the key launches
    // something whose path the keyboard does not hold.
    EXPECT_NE(third.output.results.find(u"{\"slot\":87,\"key\":\"Num_1\",\"kind\":\"launch\",\"path\":\"\""),
              std::u16string::npos)
        << WideOf(third.output.results);
}

TEST_F(KbctlCommands, EveryCommandWithoutAKeyboardSaysSoAndWritesNothing) {
    NoKeyboard absent;
    // Made from the working keyboard, so the restore below has a whole backup to read and can fail
    // for nothing but the absent device.
    ASSERT_EQ(BackUp(), kExitOk);
    KbctlRun run(absent);
    CommandContext context = run.Context();
    EXPECT_EQ(RunStatus(context), kExitNoKeyboard);
    // For status the missing keyboard is the answer, so it goes to results; the other commands
    // report it among the messages.
    EXPECT_EQ(run.output.results, u"Keyboard: not found\n");
    EXPECT_EQ(RunShow(context, 0, false), kExitNoKeyboard);
    EXPECT_EQ(RunBackup(context, backupFolder.Path() + L"other"), kExitNoKeyboard);
    EXPECT_EQ(RunRestore(context, Backup(), std::nullopt), kExitNoKeyboard);
    EXPECT_NE(run.output.messages.find(u"no keyboard answers"), std::u16string::npos);
    EXPECT_FALSE(WroteToKeyboard(absent));
    // The keyboard is tried before the target folder appears, so a failed backup leaves no empty
    // folder that could be taken for a backup.
    EXPECT_FALSE(backupFolder.Exists(L"other"));
}

TEST_F(KbctlCommands, StatusTellsTheFirmwareVersion) {
    KbctlRun run(keyboard);
    CommandContext context = run.Context();
    EXPECT_EQ(RunStatus(context), kExitOk);
    // What the device does not tell is printed as 'not known', and the command still succeeds.
    EXPECT_EQ(run.output.results,
              u"Keyboard: connected\nFirmware: V2.15\nCurrent profile: not known\nParts module: not known\n");
}

TEST_F(KbctlCommands, ABackupFolderThatCannotBeMadeIsReported) {
    // A file occupies the name the backup folder needs, so the backup must fail without removing
    // it or writing to the keyboard.
    backupFolder.WriteFile(L"backup", "a file, not a folder");
    EXPECT_EQ(BackUp(), kExitWriteFailed);
    EXPECT_FALSE(WroteToKeyboard(keyboard));
}

TEST_F(KbctlCommands, AProfileTheKeyboardDoesNotReturnIsLeftOutOfTheBackup) {
    // The profile's macro index cannot be read although its record can. A profile file without its
    // macros would be an incomplete backup, so none is kept.
    keyboard.failMacroIndex = true;
    EXPECT_EQ(BackUp(), kExitDeviceFailed);
    EXPECT_FALSE(backupFolder.Exists(L"backup\\profile1.oxp"));
}

// Nothing a backup leaves beside its folder while it works.
void ExpectNoLeftovers(const corvane::test::TempFolder& folder) {
    // A backup is built under the -new name and the earlier one is moved to -old while they change
    // places. Both names must be gone afterwards, whether the backup succeeded or was refused.
    EXPECT_FALSE(folder.Exists(L"backup.kbctl-new"));
    EXPECT_FALSE(folder.Exists(L"backup.kbctl-old"));
}

TEST_F(KbctlCommands, ABackupIntoAnEarlierOneReplacesItWhole) {
    ASSERT_EQ(BackUp(), kExitOk);
    const FolderContents earlier = ContentsOf(Backup());
    EXPECT_TRUE(earlier.count(L"backup.manifest"));

    // Gives profile 4 the keys and macros of profile 1, so the second backup differs from the
    // first and needs macro files that the first did not have.
    keyboard.profiles[3] = keyboard.profiles[0];
    ASSERT_EQ(BackUp(), kExitOk);
    const FolderContents later = ContentsOf(Backup());
    EXPECT_TRUE(later != earlier);
    // The two files may differ in their leading bytes, so the comparison starts at offset 530 and
    // covers the rest.
    constexpr std::size_t kKeyRecords = 530;  // past header and name
    EXPECT_TRUE(later.at(L"profile4.oxp").substr(kKeyRecords) ==
                later.at(L"profile1.oxp").substr(kKeyRecords));
    EXPECT_TRUE(later.count(L"macros4\\macro02")) << "profile 4's new macros";
    ExpectNoLeftovers(backupFolder);

    FakeDeviceLibrary factory;
    KbctlRun run(factory);
    CommandContext context = run.Context();
    ASSERT_EQ(RunRestore(context, Backup(), std::nullopt), kExitOk) << WideOf(run.output.messages);
    EXPECT_TRUE(HoldsTheSameRecords(keyboard, factory));
}

TEST_F(KbctlCommands, ABackupCutOffAfterItsFirstProfileLeavesTheEarlierOneAsItWas) {
    ASSERT_EQ(BackUp(), kExitOk);
    const FolderContents earlier = ContentsOf(Backup());
    GoneAfterTheFirstProfile pulled;
    pulled.profiles = keyboard.profiles;
    // Changes a profile that can still be read. If the backup were written into the existing
    // folder file by file, profile1.oxp would already differ when the second read fails.
    pulled.profiles[0].record[8 + 4 * 0x04] = 0x80;  // A disabled: the backup would differ
    KbctlRun run(pulled);
    CommandContext context = run.Context();
    EXPECT_EQ(RunBackup(context, Backup()), kExitDeviceFailed);
    EXPECT_NE(run.output.messages.find(u"did not return profile 2; no backup was written"),
              std::u16string::npos)
        << WideOf(run.output.messages);
    // Compares all files of the folder with their contents, which also shows that nothing was
    // added or removed.
    EXPECT_TRUE(ContentsOf(Backup()) == earlier);
    ExpectNoLeftovers(backupFolder);
}

TEST_F(KbctlCommands, AFolderHoldingOtherFilesIsNotReplacedByABackup) {
    backupFolder.WriteFile(L"backup", "");
    DeleteFileW(Backup().c_str());
    CreateDirectoryW(Backup().c_str(), nullptr);
    // A file that no backup writes marks the folder as the user's own. Replacing a backup swaps
    // the whole folder, so going ahead here would lose the file.
    backupFolder.WriteFile(L"backup\\thesis.docx", "years of work");
    EXPECT_EQ(BackUp(), kExitWriteFailed);
    EXPECT_EQ(backupFolder.ReadFile(L"backup\\thesis.docx"), "years of work");
    EXPECT_FALSE(WroteToKeyboard(keyboard));
    ExpectNoLeftovers(backupFolder);
}

TEST_F(KbctlCommands, WhatAnInterruptedBackupLeftIsRefusedByRestoreAndClearedByTheNextBackup) {
    ASSERT_EQ(BackUp(), kExitOk);
    // Cut off before its manifest: every file there, no manifest.
    const std::wstring leftover = Backup() + L".kbctl-new";
    // Rebuilds by hand the state left by an interruption; the copy is recursive because the macro
    // libraries sit in subfolders.
    std::filesystem::copy(std::filesystem::path(Backup()), std::filesystem::path(leftover),
                          std::filesystem::copy_options::recursive);
    DeleteFileW((leftover + L"\\backup.manifest").c_str());

    FakeDeviceLibrary factory;
    KbctlRun run(factory);
    CommandContext context = run.Context();
    // All data files are present and good, so the missing manifest is the one sign that the backup
    // was not finished. That is why it has to be written last.
    EXPECT_EQ(RunRestore(context, leftover, std::nullopt), kExitBadFile);
    EXPECT_NE(run.output.messages.find(u"is not a whole backup: its manifest"), std::u16string::npos)
        << WideOf(run.output.messages);
    EXPECT_TRUE(factory.calls.empty());

    // Cut off between its two renames: the earlier backup waits aside.
    ASSERT_TRUE(MoveFileW(Backup().c_str(), (Backup() + L".kbctl-old").c_str()));
    // At this point there is an unfinished -new folder and a whole -old one, but no backup under
    // the proper name. The next backup must cope with both and remove them.
    ASSERT_EQ(BackUp(), kExitOk);
    EXPECT_TRUE(ContentsOf(Backup()).count(L"backup.manifest"));
    ExpectNoLeftovers(backupFolder);
}

struct ManifestBreakage {
    const char* what;
    // Receives the backup folder's path with a trailing backslash, so the lambdas can append file
    // names directly.
    std::function<void(const std::wstring& backup)> breakIt;
    std::u16string message;  // part of the message
};

class KbctlRefusesABackupItsManifestDoesNotVouchFor : public KbctlCommands,
                                                      public ::testing::WithParamInterface<ManifestBreakage> {
};

// Unlike the cases above, most of these files would pass their own checks. The manifest is what
// shows that they are not the ones the backup wrote.
TEST_P(KbctlRefusesABackupItsManifestDoesNotVouchFor, AndWritesNothing) {
    ASSERT_EQ(BackUp(), kExitOk);
    GetParam().breakIt(Backup() + L"\\");
    FakeDeviceLibrary factory;
    KbctlRun run(factory);
    CommandContext context = run.Context();
    EXPECT_EQ(RunRestore(context, Backup(), std::nullopt), kExitBadFile) << GetParam().what;
    EXPECT_NE(run.output.messages.find(GetParam().message), std::u16string::npos)
        << GetParam().what << ": " << WideOf(run.output.messages);
    EXPECT_TRUE(factory.calls.empty()) << GetParam().what;
}

void Replace(const std::wstring& path, const std::string& bytes) {
    std::ofstream(std::filesystem::path(path), std::ios::binary | std::ios::trunc) << bytes;
}

// A file that cannot be opened gives an empty string, not an error.
std::string Read(const std::wstring& path) {
    std::ifstream in(std::filesystem::path(path), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The manifest's text with one line changed, as UTF-16LE with its mark.
void EditManifest(const std::wstring& backup, const std::u16string& from, const std::u16string& to) {
    std::string bytes = Read(backup + L"backup.manifest");
    std::u16string text;
    // Starts at 2 to skip the byte mark and joins the low byte with the high one. The casts to
    // uint8_t matter because a char above 7F may be negative and would fill the upper bits.
    for (std::size_t i = 2; i + 1 < bytes.size(); i += 2)
        text +=
            static_cast<char16_t>(static_cast<uint8_t>(bytes[i]) | static_cast<uint8_t>(bytes[i + 1]) << 8);
    const std::size_t at = text.find(from);
    ASSERT_NE(at, std::u16string::npos);
    text.replace(at, from.size(), to);
    std::string out = "\xFF\xFE";
    for (char16_t unit : text) out += {static_cast<char>(unit & 0xFF), static_cast<char>(unit >> 8)};
    Replace(backup + L"backup.manifest", out);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, KbctlRefusesABackupItsManifestDoesNotVouchFor,
    ::testing::Values(
        ManifestBreakage{"no manifest",
                         [](const std::wstring& b) { DeleteFileW((b + L"backup.manifest").c_str()); },
                         u"is not a whole backup: its manifest"},
        ManifestBreakage{
            "a whole profile file of another profile",
            [](const std::wstring& b) { Replace(b + L"profile1.oxp", Read(b + L"profile2.oxp")); },
            u"profile1.oxp' does not match its manifest"},
        ManifestBreakage{
            "a library macro file changed",
            [](const std::wstring& b) { Replace(b + L"macros1\\macro01", Read(b + L"macros1\\macro02")); },
            u"macro01' does not match its manifest"},
        ManifestBreakage{"a library macro file missing",
                         [](const std::wstring& b) { DeleteFileW((b + L"macros3\\macro01").c_str()); },
                         u"macro01', which its manifest lists, cannot be read"},
        ManifestBreakage{
            "a manifest listing a file elsewhere",
            [](const std::wstring& b) { EditManifest(b, u"macros1\\macro01", u"..\\..\\secret"); },
            u"lists '..\\..\\secret', which is no file of a backup"},
        ManifestBreakage{"a manifest cut short",
                         [](const std::wstring& b) {
                             // Two bytes are one UTF-16 unit, so the text stays well formed and
                             // simply lacks its last character. Even that small a loss has to be
                             // noticed.
                             const std::string bytes = Read(b + L"backup.manifest");
                             Replace(b + L"backup.manifest", bytes.substr(0, bytes.size() - 2));
                         },
                         u"its manifest '"}));

// A backup beside its folder needs TARGET.kbctl-new\macros4\macros4.amcp:
// 31 characters more than the target, within the platform's 259.
constexpr std::size_t kLongestBackupFolder = 259 - 31;

TEST_F(KbctlCommands, BackupAndRestoreOfFoldersPastThePlatformsLimitAreRefusedAndThoseUnderItWork) {
    // The parent takes up 200 characters, and the lambda pads with 'b' to the exact total: a
    // target of 228 gets 28 of them.
    const std::wstring parent = backupFolder.FolderOfLength(200);
    const auto targetOfLength = [&](std::size_t length) {
        return parent + std::wstring(length - parent.size(), L'b');
    };
    // 229 is one past the longest folder allowed. 250 would fit by itself, but with the 31
    // characters of the deepest file it comes to 281; 300 is beyond the limit before anything is
    // added.
    for (std::size_t length : {kLongestBackupFolder + 1, std::size_t{250}, std::size_t{300}}) {
        KbctlRun run(keyboard);
        CommandContext context = run.Context();
        EXPECT_EQ(RunBackup(context, targetOfLength(length)), kExitWriteFailed) << length;
        EXPECT_NE(run.output.messages.find(u"is too long: a backup there needs paths of"),
                  std::u16string::npos)
            << WideOf(run.output.messages);
        EXPECT_TRUE(ContentsOf(parent).empty()) << length << ": nothing written, no temporary file";
        EXPECT_FALSE(WroteToKeyboard(keyboard));
    }
    // 228 + 31 is exactly 259, so the deepest temporary path just fits. Restoring from the same
    // folder shows that the files written there can be read back.
    const std::wstring longest = targetOfLength(kLongestBackupFolder);
    {
        KbctlRun run(keyboard);
        CommandContext context = run.Context();
        ASSERT_EQ(RunBackup(context, longest), kExitOk) << WideOf(run.output.messages);
    }
    FakeDeviceLibrary factory;
    KbctlRun run(factory);
    CommandContext context = run.Context();
    ASSERT_EQ(RunRestore(context, longest, std::nullopt), kExitOk) << WideOf(run.output.messages);
    EXPECT_TRUE(HoldsTheSameRecords(keyboard, factory));

    // Here '\profile1.oxp' adds 13 characters, giving 263. The message must name the length as the
    // cause, although the exit code is the one for a missing file.
    const std::wstring tooLong = targetOfLength(250);
    CreateDirectoryW(tooLong.c_str(), nullptr);
    EXPECT_EQ(RunRestore(context, tooLong, std::nullopt), kExitFileMissing);
    EXPECT_NE(run.output.messages.find(u"profile1.oxp' is longer than the 259 characters a path may have"),
              std::u16string::npos)
        << WideOf(run.output.messages);
}

}  // namespace
}  // namespace corvane::kbctl
