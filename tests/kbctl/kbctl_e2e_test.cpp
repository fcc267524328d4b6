// kbctl.exe against a private keyboard emulator, through talvern_api.dll,
// as a user runs it. The keyboard's records are read back through the
// library directly, so what kbctl wrote is checked by other code than its own.
#include <gtest/gtest.h>

#include <windows.h>

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "emulator_process.h"
#include "kbctl_process.h"
#include "link_name.h"
#include "model/configuration_data.h"
#include "model/text_field.h"
#include "model_fixture.h"
#include "model/relabelling.h"
#include "storage/profile_files.h"
#include "storage/program_folder.h"
#include "storage/settings_store.h"
#include "talvern_library.h"
#include "tests/support/temp_folder.h"

namespace corvane::kbctl {
namespace {

using corvane::testing::MacroKey;
using corvane::testing::TypingMacro;
using talvern::testing::EmulatorProcess;
using talvern::testing::Library;
using test::KbctlProcess;
using test::KbctlRunResult;

constexpr int kEsc = 0;
constexpr int kF1 = 1;
constexpr int kF2 = 2;
constexpr int kF5 = 5;
constexpr int kA = 58;
constexpr int kC = 77;
constexpr int kNum1 = 87;

// What one profile of the keyboard holds, as the library returns it.
struct KeyboardProfile {
    std::vector<uint8_t> record;
    std::vector<uint8_t> index;
    std::vector<uint8_t> block;
    bool operator==(const KeyboardProfile&) const = default;
};
using KeyboardContents = std::array<KeyboardProfile, 4>;

KeyboardContents ReadKeyboard() {
    talvern::testing::TalvernLibrary& lib = Library();
    KeyboardContents contents;
    EXPECT_TRUE(lib.Open_OX_device());
    for (uint8_t p = 0; p < 4; ++p) {
        KeyboardProfile& profile = contents[p];
        profile.record.assign(1024, 0);
        EXPECT_TRUE(lib.ReadProfileData(p, profile.record.data()));
        profile.record.resize(968);
        profile.index.assign(1024, 0);
        EXPECT_TRUE(lib.GetMacroIndexData(p, profile.index.data(), 1024));
        profile.index.resize(55);
        const uint32_t length = profile.index[3] << 8 | profile.index[4];  // high byte first
        profile.block.assign(length + 1, 0);
        EXPECT_TRUE(lib.GetMacroBlockData(p, profile.block.data(), length));
        profile.block.resize(length);
    }
    lib.Close_OX_device();
    return contents;
}

// Profile files and profile macro files as the program writes them, one
// profile of each sort of assignment.
void WriteSeedFiles(const std::wstring& folder) {
    auto seed = corvane::testing::FreshConfiguration();
    const KeyTable& keys = seed->keyTable;
    ProfileRecord& first = seed->profiles[0];
    first.keys[kA] = corvane::testing::SingleKey(kA, kC, kModLeftCtrl, keys);
    first.keys[kF1] = MacroKey(kF1, 0, kPlayTimes, 3, u"boss");
    first.keys[kF2] = MacroKey(kF2, 1, kPlayToggle, 1, u"spin");
    first.settings.reportInterval = kReportInterval500Hz;
    seed->storedMacroSets[0][0] = TypingMacro(u"boss", kC, 40);
    seed->storedMacroSets[0][1] = TypingMacro(u"spin", kA, 4);

    ProfileRecord& second = seed->profiles[1];
    second.keys[kEsc] = corvane::testing::SimpleKind(kEsc, kKindDisabled, keys);
    second.keys[kF5] = corvane::testing::MultimediaKey(kF5, 7);
    second.keys[kNum1] = corvane::testing::SimpleKind(kNum1, kKindLaunchProgram, keys);
    SetText(second.keys[kNum1].text, u"C:\\Tools\\app.exe");
    second.settings.ambientLightTimeout = 60;
    second.settings.lightingMode = kLightingRipple;

    ProfileRecord& third = seed->profiles[2];
    third.keys[kF1] = MacroKey(kF1, 0, kPlayWhileHeld, 1, u"hold");
    third.keys[kC] = corvane::testing::SingleKey(kC, kNum1, kModCtrl | kModShift, keys);
    seed->storedMacroSets[2][0] = TypingMacro(u"hold", kA, 2);

    seed->profiles[3].settings.lightingMode = kLightingSave;
    seed->profiles[3].settings.extra[1] = 7;

    ASSERT_TRUE(CreateFolderPath(folder + L"profile"));
    for (int p = 0; p < 4; ++p)
        ASSERT_TRUE(WriteProfileFile(folder + L"seed" + std::to_wstring(p + 1) + L".oxp", seed->profiles[p]));
    WriteProfileMacroFiles(folder, seed->storedMacroSets);
}

class KbctlEndToEnd : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(Library().Load(talvern::testing::DistFolder() + L"\\talvern_api.dll"));
        ASSERT_TRUE(kbctl.Installed()) << "kbctl.exe and talvern_api.dll in dist";
        ASSERT_TRUE(emulator.Start());
        SetEnvironmentVariableW(talvern::kPipeNameVariable, emulator.pipe_name().c_str());
    }

    std::wstring Path(const std::wstring& relative) const { return L"\"" + files.Path() + relative + L"\""; }

    KbctlRunResult Kbctl(const std::wstring& arguments) const { return kbctl.Run(arguments); }

    void ApplySeed() {
        WriteSeedFiles(files.Path());
        for (int n = 1; n <= 4; ++n) {
            const std::wstring number = std::to_wstring(n);
            const KbctlRunResult applied =
                Kbctl(L"apply " + number + L" " + Path(L"seed" + number + L".oxp") + L" --macros " +
                      Path(L"profile\\ProfileMacro0" + number));
            ASSERT_EQ(applied.exitCode, 0) << applied.err;
            EXPECT_EQ(applied.out, "profile " + std::to_string(n) + ": applied\n");
        }
    }

    corvane::test::TempFolder programFolder;
    corvane::test::TempFolder files;
    KbctlProcess kbctl{talvern::testing::DistFolder(), programFolder.Path()};
    EmulatorProcess emulator;
};

TEST_F(KbctlEndToEnd, BackupThenRestoreIntoAFactoryResetKeyboardGivesTheSameRecordsByteForByte) {
    ApplySeed();
    const KeyboardContents seeded = ReadKeyboard();
    ASSERT_FALSE(seeded[0].block.empty());
    ASSERT_FALSE(seeded[2].block.empty());

    const KbctlRunResult backup = Kbctl(L"backup " + Path(L"backup"));
    ASSERT_EQ(backup.exitCode, 0) << backup.err;
    EXPECT_EQ(backup.out,
              "profile 1: 3 keys assigned, 2 macros\n"
              "profile 2: 3 keys assigned, 0 macros\n"
              "profile 3: 2 keys assigned, 1 macros\n"
              "profile 4: 0 keys assigned, 0 macros\n");

    ASSERT_TRUE(emulator.Control("factory-reset\n").ok);
    ASSERT_NE(ReadKeyboard(), seeded);

    const KbctlRunResult restore = Kbctl(L"restore " + Path(L"backup"));
    ASSERT_EQ(restore.exitCode, 0) << restore.err;
    EXPECT_EQ(ReadKeyboard(), seeded);
    EXPECT_TRUE(programFolder.Exists(L"profile\\profile4.oxp"));
}

TEST_F(KbctlEndToEnd, ShowListsTheKeysAsTheKeyboardHoldsThem) {
    ApplySeed();
    const KbctlRunResult first = Kbctl(L"show 1");
    ASSERT_EQ(first.exitCode, 0) << first.err;
    EXPECT_EQ(first.out,
              "Profile 1\n"
              "Report rate: 500 Hz\n"
              "Ambient light timeout: off\n"
              "Lighting mode: ripple\n"
              "F1: macro 'macro01' play 3 times\n"
              "F2: macro 'macro02' toggle\n"
              "A: Ctrl+C\n");
    const KbctlRunResult second = Kbctl(L"show 2");
    EXPECT_EQ(second.out,
              "Profile 2\n"
              "Report rate: 1000 Hz\n"
              "Ambient light timeout: 60 s\n"
              "Lighting mode: ripple\n"
              "ESC: disabled\n"
              "F5: multimedia Volume +\n"
              "Num_1: launch\n");
    const KbctlRunResult third = Kbctl(L"show 3 --json");
    EXPECT_NE(third.out.find("{\"slot\":77,\"key\":\"C\",\"kind\":\"key\",\"modifiers\":[\"Ctrl\",\"Shift\"],"
                             "\"target\":\"Num_1\""),
              std::string::npos)
        << third.out;
}

TEST_F(KbctlEndToEnd, KeysFollowTheLayoutOfTheProgramsLanguage) {
    constexpr int kY = 43;          // " Z " in the German layout, usage 0x1D
    constexpr int kZ = 75;          // " Y ", usage 0x1C
    constexpr int kBackslash = 50;  // " # ", usage 0x32
    SettingsStore(programFolder.Path()).WriteLanguage(kLanguageGerman);
    auto german = corvane::testing::FreshConfiguration();
    RelabelForLayout(german->keyTable, kLayoutGerman);
    ProfileRecord& profile = german->profiles[0];
    profile.keys[kY] = corvane::testing::SingleKey(kY, kZ, kModLeftCtrl, german->keyTable);
    profile.keys[kBackslash] = corvane::testing::SimpleKind(kBackslash, kKindDisabled, german->keyTable);
    ASSERT_TRUE(WriteProfileFile(files.Path() + L"german.oxp", profile));

    const KbctlRunResult applied = Kbctl(L"apply 1 " + Path(L"german.oxp"));
    ASSERT_EQ(applied.exitCode, 0) << applied.err;
    const std::vector<uint8_t> record = ReadKeyboard()[0].record;
    const auto entry = [&](int usage) {
        return std::vector<uint8_t>(&record[8 + 4 * usage], &record[12 + 4 * usage]);
    };
    EXPECT_EQ(entry(0x32), (std::vector<uint8_t>{0x80, 0, 0, 0}));
    EXPECT_EQ(entry(0x1D), (std::vector<uint8_t>{0x10, 0xE0, 0x1C, 0}));

    const KbctlRunResult shown = Kbctl(L"show 1");
    EXPECT_NE(shown.out.find("Z: Ctrl+Y\n#: disabled\n"), std::string::npos) << shown.out;
}

TEST_F(KbctlEndToEnd, RefusedFilesLeaveTheKeyboardAsItWas) {
    ApplySeed();
    const KeyboardContents before = ReadKeyboard();
    files.WriteFile(L"short.oxp", std::string(83000, '\0'));
    const KbctlRunResult shortFile = Kbctl(L"apply 2 " + Path(L"short.oxp"));
    EXPECT_EQ(shortFile.exitCode, 4);
    EXPECT_NE(shortFile.err.find("wrong size for a profile file: 83000 bytes instead of 83372"),
              std::string::npos)
        << shortFile.err;

    files.WriteFile(L"profile\\ProfileMacro02", std::string(72319, '\0'));
    const KbctlRunResult truncated =
        Kbctl(L"apply 2 " + Path(L"seed1.oxp") + L" --macros " + Path(L"profile\\ProfileMacro02"));
    EXPECT_EQ(truncated.exitCode, 4);

    const KbctlRunResult missing = Kbctl(L"restore " + Path(L"nowhere"));
    EXPECT_EQ(missing.exitCode, 3);
    EXPECT_NE(missing.err.find("profile1.oxp' cannot be opened"), std::string::npos) << missing.err;
    EXPECT_EQ(ReadKeyboard(), before);
}

TEST_F(KbctlEndToEnd, StatusFollowsThePlug) {
    const KbctlRunResult connected = Kbctl(L"status");
    EXPECT_EQ(connected.exitCode, 0) << connected.err;
    EXPECT_EQ(connected.out.rfind("Keyboard: connected\nFirmware: V1.05\n", 0), 0u) << connected.out;

    ASSERT_TRUE(emulator.Control("unplug\n").ok);
    const KbctlRunResult unplugged = Kbctl(L"status");
    EXPECT_EQ(unplugged.exitCode, 2);
    EXPECT_EQ(unplugged.out, "Keyboard: not found\n");
    const KbctlRunResult backup = Kbctl(L"backup " + Path(L"backup"));
    EXPECT_EQ(backup.exitCode, 2);
    EXPECT_NE(backup.err.find("no keyboard answers"), std::string::npos) << backup.err;
}

TEST_F(KbctlEndToEnd, HelpAndUsageNeedNoKeyboard) {
    const KbctlRunResult help = Kbctl(L"--help");
    EXPECT_EQ(help.exitCode, 0);
    EXPECT_EQ(help.out.rfind("kbctl: back up, restore", 0), 0u) << help.out;
    const KbctlRunResult wrong = Kbctl(L"show 9");
    EXPECT_EQ(wrong.exitCode, 1);
    EXPECT_EQ(wrong.err,
              "kbctl: show: profile must be 1, 2, 3 or 4, not '9'\nRun 'kbctl show --help' for usage.\n");
}

}  // namespace
}  // namespace corvane::kbctl
