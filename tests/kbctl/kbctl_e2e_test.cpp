// kbctl.exe against a private keyboard emulator, through talvern_api.dll,
// as a user runs it. The keyboard's records are read back through the
// library directly, so what kbctl wrote is checked by other code than its own.
#include <gtest/gtest.h>

#include <windows.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <fstream>
#include <map>
#include <cstdio>
#include <cwchar>
#include <memory>
#include <string>
#include <thread>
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
#include "tests/support/folder_contents.h"
#include "tests/support/temp_folder.h"

namespace corvane::kbctl {
namespace {

using corvane::test::ContentsOf;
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
    // 968 bytes: 8 at the front, then room for 240 entries of 4 bytes ordered by key usage, not by
    // slot.
    std::vector<uint8_t> record;
    std::vector<uint8_t> index;
    std::vector<uint8_t> block;
    bool operator==(const KeyboardProfile&) const = default;
};
using KeyboardContents = std::array<KeyboardProfile, 4>;

// Opens the device, copies out all four profiles and closes it again. EXPECT is used because
// ASSERT needs a function that returns void; a failed read is reported and the function goes on.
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
        // Bytes 0x01 and 0x2C make 256 + 44 = 300.
        const uint32_t length = profile.index[3] << 8 | profile.index[4];  // high byte first
        // One byte more than needed, so data() points at real storage even when the length is 0;
        // the resize below then leaves an empty block.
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
    // The backup test's counts come from these profiles: 3 keys and 2 macros, 3 and 0, 2 and 1, 0
    // and 0. Other tests expect the names, step counts and settings, so a change here means
    // changing their texts too.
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

    // The macro files are read back from this subfolder, so it has to exist before they are
    // written. A failed ASSERT ends this function only, not the test that called it.
    ASSERT_TRUE(CreateFolderPath(folder + L"profile"));
    for (int p = 0; p < 4; ++p)
        ASSERT_TRUE(WriteProfileFile(folder + L"seed" + std::to_wstring(p + 1) + L".oxp", seed->profiles[p]));
    WriteProfileMacroFiles(folder, seed->storedMacroSets);
}

// Gives each test its own emulator, a fresh program folder for kbctl's settings and files, and a
// second folder for files the test makes. Kbctl runs one command and returns its exit code and
// outputs; ReadKeyboard then tells what the command did to the keyboard. Exit codes seen in these
// tests: 0 done, 1 wrong usage or text, 2 no keyboard, 3 nothing found to open, 4 bad file, 5 more
// than a macro or profile holds, 7 path too long, 8 keyboard busy.
class KbctlEndToEnd : public ::testing::Test {
  protected:
    // GoogleTest skips the test body when an ASSERT fails here. The pipe name goes into the
    // environment once the emulator runs and before a test body opens the library or starts kbctl.
    void SetUp() override {
        ASSERT_TRUE(Library().Load(talvern::testing::DistFolder() + L"\\talvern_api.dll"));
        ASSERT_TRUE(kbctl.Installed()) << "kbctl.exe and talvern_api.dll in dist";
        ASSERT_TRUE(emulator.Start());
        SetEnvironmentVariableW(talvern::kPipeNameVariable, emulator.pipe_name().c_str());
    }

    // Quoted so that a folder with spaces stays one argument. The relative part must not be empty
    // or end in a backslash: by the usual Windows argument rules a backslash before the closing
    // quote escapes it.
    std::wstring Path(const std::wstring& relative) const { return L"\"" + files.Path() + relative + L"\""; }

    KbctlRunResult Kbctl(const std::wstring& arguments) const { return kbctl.Run(arguments); }

    // Puts all four seed profiles on the keyboard through kbctl itself, which also fills the
    // program folder and leaves four entries in the history. The history test relies on that when
    // it asks for entry 5.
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
    // Must stay below programFolder: members are built in order of declaration, and this one takes
    // that folder's path.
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
    // Shows that the reset really changed something; otherwise the restore could pass by doing
    // nothing.
    ASSERT_NE(ReadKeyboard(), seeded);

    const KbctlRunResult restore = Kbctl(L"restore " + Path(L"backup"));
    ASSERT_EQ(restore.exitCode, 0) << restore.err;
    EXPECT_EQ(ReadKeyboard(), seeded);
    EXPECT_TRUE(programFolder.Exists(L"profile\\profile4.oxp"));
}

TEST_F(KbctlEndToEnd, ShowListsTheKeysAsTheKeyboardHoldsThem) {
    ApplySeed();
    // Keys come in slot order, 1, 2 and 58, and keys at their default are left out. The repeat
    // count is shown for F1, which plays a set number of times, but not for the toggle on F2.
    const KbctlRunResult first = Kbctl(L"show 1");
    ASSERT_EQ(first.exitCode, 0) << first.err;
    EXPECT_EQ(first.out,
              "Profile 1\n"
              "Report rate: 500 Hz\n"
              "Ambient light timeout: off\n"
              "Lighting mode: ripple\n"
              "F1: macro 'boss' play 3 times\n"
              "F2: macro 'spin' toggle\n"
              "A: Ctrl+C\n");
    const KbctlRunResult second = Kbctl(L"show 2");
    EXPECT_EQ(second.out,
              "Profile 2\n"
              "Report rate: 1000 Hz\n"
              "Ambient light timeout: 60 s\n"
              "Lighting mode: ripple\n"
              "ESC: disabled\n"
              "F5: multimedia Volume +\n"
              "Num_1: launch C:\\Tools\\app.exe\n");
    const KbctlRunResult third = Kbctl(L"show 3 --json");
    EXPECT_NE(third.out.find("{\"slot\":77,\"key\":\"C\",\"kind\":\"key\",\"modifiers\":[\"Ctrl\",\"Shift\"],"
                             "\"target\":\"Num_1\""),
              std::string::npos)
        << third.out;
}

TEST_F(KbctlEndToEnd, KeysAreNamedInTheProgramsLayoutAndStayOnTheirPositions) {
    constexpr int kUpperZ = 43;    // " Z " on the German board, the US board's Y position (usage 0x1C)
    constexpr int kLowerY = 75;    // " Y ", usage 0x1D
    constexpr int kHashKey = 114;  // " # " beside Enter, usage 0x32
    SettingsStore(programFolder.Path()).WriteLanguage(kLanguageGerman);
    auto german = corvane::testing::FreshConfiguration();
    RelabelForLayout(german->keyTable, kLayoutGerman);
    ProfileRecord& profile = german->profiles[0];
    profile.keys[kUpperZ] = corvane::testing::SingleKey(kUpperZ, kLowerY, kModLeftCtrl, german->keyTable);
    profile.keys[kHashKey] = corvane::testing::SimpleKind(kHashKey, kKindDisabled, german->keyTable);
    ASSERT_TRUE(WriteProfileFile(files.Path() + L"german.oxp", profile));

    const KbctlRunResult applied = Kbctl(L"apply 1 " + Path(L"german.oxp"));
    ASSERT_EQ(applied.exitCode, 0) << applied.err;
    const std::vector<uint8_t> record = ReadKeyboard()[0].record;
    // Cuts the 4 bytes of one usage out of the record: usage 0x1C is 28, so bytes 120 to 123.
    const auto entry = [&](int usage) {
        return std::vector<uint8_t>(&record[8 + 4 * usage], &record[12 + 4 * usage]);
    };
    // The disabled key must land on 0x32 while 0x31 stays all zero. The entry at 0x1C carries
    // 0xE0, left Ctrl in the HID usage table, and the target 0x1D, the usage of slot 75.
    EXPECT_EQ(entry(0x32), (std::vector<uint8_t>{0x80, 0, 0, 0}));
    EXPECT_EQ(entry(0x31), (std::vector<uint8_t>{0, 0, 0, 0}));
    EXPECT_EQ(entry(0x1C), (std::vector<uint8_t>{0x10, 0xE0, 0x1D, 0}));

    const KbctlRunResult shown = Kbctl(L"show 1");
    EXPECT_NE(shown.out.find("Z: Ctrl+Y\n#: disabled\n"), std::string::npos) << shown.out;
    // A German board with an English window: the names of the layout chosen.
    SettingsStore(programFolder.Path()).WriteLanguage(0);
    SettingsStore(programFolder.Path()).WriteLayoutChoice(2);
    EXPECT_NE(Kbctl(L"show 1").out.find("Z: Ctrl+Y\n#: disabled\n"), std::string::npos);
    // With choice 0 the same record reads differently: position 43 is named Y and its target Z.
    // Nothing is applied between these runs, so only the names can change.
    SettingsStore(programFolder.Path()).WriteLayoutChoice(0);
    EXPECT_NE(Kbctl(L"show 1").out.find("Y: Ctrl+Z\n#: disabled\n"), std::string::npos);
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

    // One byte short of 16 macros of 4520 bytes, 72320. The profile file beside it is valid, so
    // the macro file alone must stop the apply, and before the profile is written.
    files.WriteFile(L"profile\\ProfileMacro02", std::string(72319, '\0'));
    const KbctlRunResult truncated =
        Kbctl(L"apply 2 " + Path(L"seed1.oxp") + L" --macros " + Path(L"profile\\ProfileMacro02"));
    EXPECT_EQ(truncated.exitCode, 4);

    const KbctlRunResult missing = Kbctl(L"restore " + Path(L"nowhere"));
    EXPECT_EQ(missing.exitCode, 3);
    EXPECT_NE(missing.err.find("profile1.oxp' cannot be opened"), std::string::npos) << missing.err;
    // One look after all three refusals, so none of them may have written anything.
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

TEST_F(KbctlEndToEnd, UseMakesAProfileTheKeyboardsCurrentOneAndTheOneTheProgramStartsWith) {
    // Profiles count from 1 on the command line and from 0 in the library and the settings, so 3
    // is read back as 2.
    const KbctlRunResult used = Kbctl(L"use 3");
    ASSERT_EQ(used.exitCode, 0) << used.err;
    EXPECT_EQ(used.out, "profile 3: in use\n");
    uint8_t current = 0;
    ASSERT_TRUE(Library().Open_OX_device());
    EXPECT_TRUE(Library().GetCurrProfileNumber(&current));
    Library().Close_OX_device();
    EXPECT_EQ(current, 2);
    EXPECT_EQ(SettingsStore(programFolder.Path()).ReadLastProfile(), 2u);

    // With the keyboard gone, the stored starting profile must not move either: it stays 2 and
    // does not become 0.
    ASSERT_TRUE(emulator.Control("unplug\n").ok);
    EXPECT_EQ(Kbctl(L"use 1").exitCode, 2);
    EXPECT_EQ(SettingsStore(programFolder.Path()).ReadLastProfile(), 2u);
}

// The steps of a macro file, as key slots with their directions and delays.
std::string StepsOfMacroFile(const std::string& bytes) {
    std::string steps;
    // The full 4520 bytes hold the header and up to 333 steps: 524 + 12 * 333 = 4520.
    if (bytes.size() != 4520) return "not a macro file";
    // char may be signed, so a byte such as 0xFF would turn into -1 without the cast.
    const auto at = [&](std::size_t i) { return static_cast<uint8_t>(bytes[i]); };
    const int count = at(520) | at(521) << 8;
    for (int i = 0; i < count; ++i) {
        const std::size_t step = 524 + 12 * static_cast<std::size_t>(i);
        // Three bytes are put together, low byte first, so delays up to 16777215 come out right.
        // For key steps this field is the slot: bytes 63, 0, 0 give 63.
        const uint32_t value = at(step + 4) | at(step + 5) << 8 | at(step + 6) << 16;
        // Kind 4 is a delay. Other steps are printed as the slot with v for down and ^ for up, so
        // slot 63 pressed and released reads 63v 63^.
        steps += at(step) == 4 ? "delay " + std::to_string(value) + " "
                               : std::to_string(value) + (at(step + 8) ? "v " : "^ ");
    }
    return steps;
}

// The program's files of the profiles, by name, as kbctl leaves them in its folder.
std::map<std::wstring, std::string> ProgramFiles(const corvane::test::TempFolder& folder) {
    std::map<std::wstring, std::string> files;
    // Files that are not there are left out of the map, so equal maps mean the same files are
    // present as well as the same bytes in them.
    for (const wchar_t* name :
         {L"profile\\profile1.oxp", L"profile\\profile2.oxp", L"profile\\profile3.oxp",
          L"profile\\profile4.oxp", L"profile\\ProfileMacro01", L"profile\\ProfileMacro02",
          L"profile\\ProfileMacro03", L"profile\\ProfileMacro04", L"config.ini"})
        if (folder.Exists(name)) files[name] = folder.ReadFile(name);
    return files;
}

TEST_F(KbctlEndToEnd, AnExportImportedAfterAWipeGivesTheSameKeyboardAndFilesAndACutOneChangesNothing) {
    ApplySeed();
    // Changes a setting too, so the import has to bring back more than profiles and macros.
    SettingsStore(programFolder.Path()).WriteLanguage(kLanguageGerman);
    const KeyboardContents seeded = ReadKeyboard();
    const auto kept = ProgramFiles(programFolder);
    const KbctlRunResult exported = Kbctl(L"export " + Path(L"setup.cvs"));
    ASSERT_EQ(exported.exitCode, 0) << exported.err;
    const std::string setup = files.ReadFile(L"setup.cvs");

    // A cut file at every eighth of its length, and one changed in the middle: refused, nothing changed.
    ASSERT_TRUE(emulator.Control("factory-reset\n").ok);
    const KeyboardContents wiped = ReadKeyboard();
    for (int eighth = 1; eighth < 8; ++eighth) {
        // Multiplied before dividing, so 800 bytes at eighth 3 give 300. The loop stops at 7, so
        // the file is never whole.
        files.WriteFile(L"cut.cvs", setup.substr(0, setup.size() * eighth / 8));
        const KbctlRunResult cut = Kbctl(L"import " + Path(L"cut.cvs"));
        EXPECT_EQ(cut.exitCode, 4) << eighth;
        EXPECT_NE(cut.err.find("nothing was changed"), std::string::npos) << cut.err;
    }
    std::string changed = setup;
    // XOR with a bit set always gives a different byte, whatever was there. The length stays
    // right, so the content itself must be checked.
    changed[changed.size() / 2] ^= 0x20;
    files.WriteFile(L"changed.cvs", changed);
    EXPECT_NE(Kbctl(L"import " + Path(L"changed.cvs")).err.find("is damaged"), std::string::npos);
    EXPECT_EQ(ReadKeyboard(), wiped);

    // The wiped program folder and keyboard get everything back.
    for (const auto& [name, bytes] : kept) DeleteFileW((programFolder.Path() + name).c_str());
    const KbctlRunResult imported = Kbctl(L"import " + Path(L"setup.cvs"));
    ASSERT_EQ(imported.exitCode, 0) << imported.err;
    EXPECT_EQ(ReadKeyboard(), seeded);
    EXPECT_EQ(ProgramFiles(programFolder), kept);
    EXPECT_EQ(SettingsStore(programFolder.Path()).ReadLanguage(), kLanguageGerman);
}

TEST_F(KbctlEndToEnd, EveryApplyIsKeptInTheHistoryWhichSaysWhatChangedAndPutsItBack) {
    ApplySeed();
    const KeyboardContents seeded = ReadKeyboard();
    const auto kept = ProgramFiles(programFolder);
    // Profile 1 gets profile 2's keys: its macro keys go, ESC is disabled.
    const KbctlRunResult applied = Kbctl(L"apply 1 " + Path(L"seed2.oxp"));
    ASSERT_EQ(applied.exitCode, 0) << applied.err;
    ASSERT_NE(ReadKeyboard(), seeded);

    const KbctlRunResult history = Kbctl(L"history");
    ASSERT_EQ(history.exitCode, 0) << history.err;
    EXPECT_NE(history.out.find("5  "), std::string::npos) << history.out;
    EXPECT_NE(history.out.find("before kbctl apply  profile 1\n"), std::string::npos) << history.out;

    // Entry 5 holds the state before the fifth apply, so the left of each arrow is the seed and
    // the right the present state.
    const KbctlRunResult diff = Kbctl(L"diff 5");
    ASSERT_EQ(diff.exitCode, 0) << diff.err;
    EXPECT_NE(diff.out.find("Profile 1\n"), std::string::npos) << diff.out;
    // The three bytes are the UTF-8 form of the arrow U+2192. The space after them ends the last
    // escape; a letter d straight after it would be read as another hex digit.
    EXPECT_NE(diff.out.find("  ESC: default \xE2\x86\x92 disabled\n"), std::string::npos) << diff.out;
    EXPECT_NE(diff.out.find("  F1: macro 'boss' play 3 times \xE2\x86\x92 default\n"), std::string::npos)
        << diff.out;
    EXPECT_NE(diff.out.find("  Report rate: 500 Hz \xE2\x86\x92 1000 Hz\n"), std::string::npos) << diff.out;

    const KbctlRunResult reverted = Kbctl(L"revert 5");
    ASSERT_EQ(reverted.exitCode, 0) << reverted.err;
    EXPECT_EQ(ReadKeyboard(), seeded);
    EXPECT_EQ(ProgramFiles(programFolder), kept);
    // The entry is still there after the revert and now matches the present state.
    EXPECT_EQ(Kbctl(L"diff 5").out, "No differences.\n");
    EXPECT_EQ(Kbctl(L"revert 99").exitCode, 3);
}

TEST_F(KbctlEndToEnd, MacroTextAddsTheKeysThatTypeATextAndRefusesWhatTheLayoutCannotType) {
    // Shift held around the capital, a delay between the two characters.
    const KbctlRunResult typed = Kbctl(L"macro text " + Path(L"greeting") + L" Hi --delay 120");
    ASSERT_EQ(typed.exitCode, 0) << typed.err;
    // Four steps for H with Shift on slot 74 held around slot 63, one delay, and two for i on slot
    // 45 make 7.
    EXPECT_EQ(typed.out, "macro 'greeting': 7 steps added for the us layout, 7 in all\n");
    EXPECT_EQ(StepsOfMacroFile(files.ReadFile(L"greeting")), "74v 63v 63^ 74^ delay 120 45v 45^ ");
    // The file starts with the name, two bytes a character. The count of 16 is needed because a
    // plain literal would end at the first zero byte.
    EXPECT_EQ(files.ReadFile(L"greeting").substr(0, 16), std::string("g\0r\0e\0e\0t\0i\0n\0g\0", 16));

    // German: the key printed Z is where a US board has Y; @ is AltGr+Q.
    ASSERT_EQ(Kbctl(L"macro text " + Path(L"greeting") + L" z@ --layout de").exitCode, 0);
    // The new steps follow the 7 old ones. Z is slot 43, as in the layout test; AltGr on 94 is
    // held around Q on 38. No --delay is given this time, so none stands between z and @.
    EXPECT_EQ(StepsOfMacroFile(files.ReadFile(L"greeting")),
              "74v 63v 63^ 74^ delay 120 45v 45^ 43v 43^ 94v 38v 38^ 94^ ");

    const std::string before = files.ReadFile(L"greeting");
    // One character the layout lacks stops the whole text, though c, a and f could be typed.
    const KbctlRunResult untypable = Kbctl(L"macro text " + Path(L"greeting") + L" caf\u00e9");
    EXPECT_EQ(untypable.exitCode, 1);
    EXPECT_NE(untypable.err.find("the us layout has no key for"), std::string::npos) << untypable.err;
    EXPECT_NE(untypable.err.find("(U+00E9)"), std::string::npos) << untypable.err;
    // The file holds 13 steps of 333, so 320 are free; each a takes two, down and up, which makes
    // 160 characters. The text is refused as a whole, not cut to fit.
    const KbctlRunResult tooLong = Kbctl(L"macro text " + Path(L"greeting") + L" " + std::wstring(200, L'a'));
    EXPECT_EQ(tooLong.exitCode, 5);
    EXPECT_NE(tooLong.err.find("has room for 160 of the 200 characters"), std::string::npos) << tooLong.err;
    EXPECT_EQ(files.ReadFile(L"greeting"), before);

    files.WriteFile(L"notes.txt", "not a macro");
    EXPECT_EQ(Kbctl(L"macro text " + Path(L"notes.txt") + L" a").exitCode, 4);
    EXPECT_EQ(files.ReadFile(L"notes.txt"), "not a macro");
}

// The emulator's count of reports received so far.
unsigned long long ReportsReceived(const EmulatorProcess& emulator) {
    // Callers subtract two readings to learn how many reports one command took. The result is 0
    // when the line is missing or does not hold both numbers; the sent count is read just to check
    // the line's form.
    const std::string status = emulator.Control("status\n").text;
    unsigned long long received = 0, sent = 0;
    const std::size_t at = status.find("reports received");
    if (at == std::string::npos ||
        std::sscanf(status.c_str() + at, "reports received %llu, sent %llu", &received, &sent) != 2)
        return 0;
    return received;
}

// Cut-off points: every one when CORVANE_CUT_STRIDE is 1 (the full sweep,
// run by hand), otherwise every stride-th and the first and last few, where
// a transfer begins and where the apply's record commits.
std::vector<unsigned long long> CutPoints(unsigned long long reports) {
    wchar_t value[16] = {};
    // The length is 0 when the variable is not set and more than 16 when it does not fit; the
    // stride is then 5. A value that is no number reads as 0 and is raised to 1, since the stride
    // is a divisor below.
    const DWORD length = GetEnvironmentVariableW(L"CORVANE_CUT_STRIDE", value, 16);
    const unsigned long long stride =
        length > 0 && length < 16 ? std::max(1ull, std::wcstoull(value, nullptr, 10)) : 5;
    std::vector<unsigned long long> points;
    // For 20 reports at stride 5 the points are 1, 2, 5, 10, 15, 17, 18, 19 and 20.
    for (unsigned long long cut = 1; cut <= reports; ++cut)
        if (cut % stride == 0 || cut <= 2 || cut + 3 >= reports) points.push_back(cut);
    return points;
}

TEST_F(KbctlEndToEnd, ARestoreCutOffAtItsReportsLeavesTheOldProfileOrTheNew) {
    ApplySeed();
    ASSERT_EQ(Kbctl(L"backup " + Path(L"new")).exitCode, 0);
    // Profile 1 as the seed left it is the new state; the third seed's files, applied over it,
    // make the old one.
    const KeyboardProfile fresh = ReadKeyboard()[0];
    const std::wstring makeOld =
        L"apply 1 " + Path(L"seed3.oxp") + L" --macros " + Path(L"profile\\ProfileMacro03");
    ASSERT_EQ(Kbctl(makeOld).exitCode, 0);
    const KeyboardProfile old = ReadKeyboard()[0];
    ASSERT_NE(old.block, fresh.block);

    const std::wstring restore = L"restore " + Path(L"new") + L" --profile 1";
    // An uncut restore is run once to count its reports, and the count is taken before
    // ReadKeyboard talks to the emulator. The old profile is then put back for the first cut.
    const unsigned long long before = ReportsReceived(emulator);
    ASSERT_EQ(Kbctl(restore).exitCode, 0);
    const unsigned long long reports = ReportsReceived(emulator) - before;
    ASSERT_EQ(ReadKeyboard()[0], fresh);
    ASSERT_EQ(Kbctl(makeOld).exitCode, 0);

    int olds = 0, news = 0;
    for (unsigned long long cut : CutPoints(reports)) {
        // Armed straight before the restore: another command in between would use up the reports
        // meant for it.
        ASSERT_TRUE(emulator.Control("drop-link-after " + std::to_string(cut) + "\n").ok);
        const KbctlRunResult cutOff = Kbctl(restore);
        const KeyboardProfile held = ReadKeyboard()[0];
        ASSERT_TRUE(held == old || held == fresh) << "a mix after " << cut << " of " << reports << " reports";
        // Success must mean the new profile. A failure may go with either state, because the cut
        // can come after the new profile has taken over.
        if (cutOff.exitCode == 0) {
            EXPECT_EQ(held, fresh) << "reported applied after " << cut;
        }
        if (held == fresh) {
            ++news;
            ASSERT_EQ(Kbctl(makeOld).exitCode, 0);
        } else {
            ++olds;
        }
    }
    std::printf("restore cut-off: %llu reports, %d old, %d new, 0 mixed\n", reports, olds, news);
    // Both outcomes must occur, which shows the cuts lie on both sides of the point where the new
    // profile takes over.
    EXPECT_GT(olds, 0);
    EXPECT_GT(news, 0);
}

// Two writers at once take turns: two applies with macros both land, and a
// restore of every profile racing an apply ends with the whole backup.
TEST_F(KbctlEndToEnd, TwoWritersAtOnceBothFinish) {
    ApplySeed();
    ASSERT_EQ(Kbctl(L"backup " + Path(L"new")).exitCode, 0);
    const KeyboardContents fresh = ReadKeyboard();
    // The two applies cross over: profile 1 gets the third seed's files and profile 3 the first's,
    // so a mix-up between the writers would show.
    const std::wstring first =
        L"apply 1 " + Path(L"seed3.oxp") + L" --macros " + Path(L"profile\\ProfileMacro03");
    const std::wstring second =
        L"apply 3 " + Path(L"seed1.oxp") + L" --macros " + Path(L"profile\\ProfileMacro01");
    KbctlRunResult one, other;
    std::thread racer([&] { other = Kbctl(second); });
    one = Kbctl(first);
    racer.join();
    EXPECT_EQ(one.exitCode, 0) << one.err;
    EXPECT_EQ(other.exitCode, 0) << other.err;
    const KeyboardContents both = ReadKeyboard();
    EXPECT_EQ(both[0].block, fresh[2].block) << "profile 1 holds the third seed's macros";
    EXPECT_EQ(both[2].block, fresh[0].block) << "profile 3 holds the first seed's macros";

    KbctlRunResult restored, applied;
    std::thread writer([&] { applied = Kbctl(first); });
    restored = Kbctl(L"restore " + Path(L"new"));
    writer.join();
    EXPECT_EQ(restored.exitCode, 0) << restored.err;
    EXPECT_EQ(applied.exitCode, 0) << applied.err;
    const KeyboardContents after = ReadKeyboard();
    // Profiles 2 to 4 are written by the restore alone, so they must equal the backup. Profile 1
    // is written by both commands and the later one decides, so either result is accepted.
    for (int p = 1; p < 4; ++p) EXPECT_EQ(after[p], fresh[p]) << "profile " << p + 1 << " is the backup's";
    EXPECT_TRUE(after[0] == fresh[0] || after[0].block == fresh[2].block) << "profile 1: one writer's, whole";
}

// Another program that keeps the keyboard past the wait: kbctl says so and writes nothing.
TEST_F(KbctlEndToEnd, AKeyboardBusyWithAnotherProgramIsToldAndLeftAlone) {
    ApplySeed();
    const KeyboardContents before = ReadKeyboard();
    talvern::testing::TalvernLibrary& lib = Library();
    // This test plays the other program: it opens the device and takes the writing turn, and keeps
    // both until kbctl has given up.
    ASSERT_TRUE(lib.Open_OX_device());
    uint32_t status = 1;
    ASSERT_TRUE(lib.Begin_OX_writes(0, &status));
    // Stays set for both runs below. No ASSERT may stand between here and the line that removes
    // the variable, or a failure would leave it set for later tests.
    SetEnvironmentVariableW(L"KBCTL_BUSY_WAIT_MS", L"200");
    const std::wstring apply =
        L"apply 1 " + Path(L"seed3.oxp") + L" --macros " + Path(L"profile\\ProfileMacro03");
    const KbctlRunResult busy = Kbctl(apply);
    lib.End_OX_writes();
    lib.Close_OX_device();
    const KbctlRunResult freed = Kbctl(apply);
    SetEnvironmentVariableW(L"KBCTL_BUSY_WAIT_MS", nullptr);
    EXPECT_EQ(busy.exitCode, 8);
    EXPECT_EQ(busy.err, "kbctl: the keyboard is busy with another program; nothing was written\n");
    EXPECT_EQ(freed.exitCode, 0) << freed.err;
    const KeyboardContents after = ReadKeyboard();
    EXPECT_EQ(after[1], before[1]);
    EXPECT_EQ(after[0].block, before[2].block) << "the apply once the turn was free";
}

TEST_F(KbctlEndToEnd, ABackupIntoAnEarlierOneCutOffAtEveryReportLeavesTheEarlierOne) {
    ApplySeed();
    ASSERT_EQ(Kbctl(L"backup " + Path(L"backup")).exitCode, 0);
    const auto earlier = ContentsOf(files.Path() + L"backup");
    ASSERT_TRUE(earlier.count(L"backup.manifest"));
    // Changes profile 4, so a later backup differs from the earlier one and an overwritten folder
    // would be noticed.
    ASSERT_EQ(
        Kbctl(L"apply 4 " + Path(L"seed1.oxp") + L" --macros " + Path(L"profile\\ProfileMacro01")).exitCode,
        0);

    const unsigned long long before = ReportsReceived(emulator);
    ASSERT_EQ(Kbctl(L"backup " + Path(L"other")).exitCode, 0);
    const unsigned long long reports = ReportsReceived(emulator) - before;
    // Tries every cut, without a stride. Unlike the restore, a backup that lost its link must fail
    // each time, even at the last report, and leave no backup.kbctl-new behind.
    for (unsigned long long cut = 1; cut <= reports; ++cut) {
        ASSERT_TRUE(emulator.Control("drop-link-after " + std::to_string(cut) + "\n").ok);
        const KbctlRunResult cutOff = Kbctl(L"backup " + Path(L"backup"));
        EXPECT_NE(cutOff.exitCode, 0) << "cut after " << cut << " of " << reports;
        EXPECT_TRUE(ContentsOf(files.Path() + L"backup") == earlier) << "cut after " << cut;
        EXPECT_FALSE(files.Exists(L"backup.kbctl-new")) << cut;
    }
    std::printf("backup cut-off: %llu reports, each left the earlier backup whole\n", reports);
    const KeyboardContents keyboard = ReadKeyboard();
    // After all the failures an uncut backup must work, replace the earlier one and be good enough
    // to restore from.
    const KbctlRunResult whole = Kbctl(L"backup " + Path(L"backup"));
    ASSERT_EQ(whole.exitCode, 0) << whole.err;
    EXPECT_TRUE(ContentsOf(files.Path() + L"backup") != earlier);
    ASSERT_TRUE(emulator.Control("factory-reset\n").ok);
    const KbctlRunResult restore = Kbctl(L"restore " + Path(L"backup"));
    ASSERT_EQ(restore.exitCode, 0) << restore.err;
    EXPECT_EQ(ReadKeyboard(), keyboard);
}

// kbctl.exe itself with folders past the platform's path limit, where the
// temporary file's name once overran a fixed buffer.
TEST_F(KbctlEndToEnd, LongFoldersAreRefusedCleanlyAndThoseUnderTheLimitWork) {
    ApplySeed();
    const std::wstring parent = files.FolderOfLength(200);
    // Padded to 250 characters in all. The longest path in a backup adds 31, which gives the 281
    // in the message.
    const std::wstring tooLong = parent + std::wstring(250 - parent.size(), L'b');
    const KbctlRunResult refused = Kbctl(L"backup \"" + tooLong + L"\"");
    EXPECT_EQ(refused.exitCode, 7) << refused.err;
    EXPECT_NE(refused.err.find("is too long: a backup there needs paths of 281 characters"),
              std::string::npos)
        << refused.err;
    WIN32_FIND_DATAW found;
    HANDLE search = FindFirstFileW((parent + L"*").c_str(), &found);
    int entries = 0;
    if (search != INVALID_HANDLE_VALUE) {
        // The search has already returned its first entry, so that one is looked at before the
        // next is asked for. Names that begin with a dot, such as the folder itself and its
        // parent, are not counted.
        do entries += found.cFileName[0] != L'.';
        while (FindNextFileW(search, &found));
        FindClose(search);
    }
    EXPECT_EQ(entries, 0) << "no folder, no temporary file";
    CreateDirectoryW(tooLong.c_str(), nullptr);
    EXPECT_EQ(Kbctl(L"restore \"" + tooLong + L"\"").exitCode, 3);

    // 259 is the longest path that fits MAX_PATH, 260 with its closing zero. The folder gets 259 -
    // 31 = 228 characters, so the longest path in it comes to exactly 259.
    const std::wstring longest = parent + std::wstring(259 - 31 - parent.size(), L'b');
    const KbctlRunResult backup = Kbctl(L"backup \"" + longest + L"\"");
    ASSERT_EQ(backup.exitCode, 0) << backup.err;
    const KeyboardContents seeded = ReadKeyboard();
    ASSERT_TRUE(emulator.Control("factory-reset\n").ok);
    const KbctlRunResult restore = Kbctl(L"restore \"" + longest + L"\"");
    ASSERT_EQ(restore.exitCode, 0) << restore.err;
    EXPECT_EQ(ReadKeyboard(), seeded);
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

TEST_F(KbctlEndToEnd, AutoSetInAFolderTheWindowNeverRanInMakesWhatItNeeds) {
    // The test proves something only if the profile folder is not there beforehand.
    ASSERT_FALSE(programFolder.Exists(L"profile"));
    const KbctlRunResult set = Kbctl(L"auto set game.exe 2");
    ASSERT_EQ(set.exitCode, 0) << set.err;
    EXPECT_TRUE(programFolder.Exists(L"profile\\AutoProfiles"));
    const KbctlRunResult list = Kbctl(L"auto list");
    ASSERT_EQ(list.exitCode, 0) << list.err;
    EXPECT_NE(list.out.find("game.exe"), std::string::npos) << list.out;
}

TEST_F(KbctlEndToEnd, AProfileFileWithElevenMacroKeysIsRefusedWithTheKeysPastTheTenthNamed) {
    auto seed = corvane::testing::FreshConfiguration();
    // All eleven keys call this one macro, so it is the number of keys that goes over the limit,
    // not the number of macros.
    seed->storedMacroSets[0][0] = TypingMacro(u"tap", kA, 2);
    // Slots 1 to 11 are F1 to F11. The tenth macro key is F10, which leaves F11 as the one the
    // message must name.
    for (int slot = kF1; slot <= 11; ++slot)
        seed->profiles[0].keys[slot] = MacroKey(slot, 0, kPlayWhileHeld, 1, u"tap");
    ASSERT_TRUE(CreateFolderPath(files.Path() + L"profile"));
    ASSERT_TRUE(WriteProfileFile(files.Path() + L"eleven.oxp", seed->profiles[0]));
    WriteProfileMacroFiles(files.Path(), seed->storedMacroSets);
    const KeyboardContents before = ReadKeyboard();
    const KbctlRunResult applied =
        Kbctl(L"apply 1 " + Path(L"eleven.oxp") + L" --macros " + Path(L"profile\\ProfileMacro01"));
    EXPECT_EQ(applied.exitCode, 5);
    EXPECT_NE(applied.err.find("more than ten macro keys"), std::string::npos) << applied.err;
    EXPECT_NE(applied.err.find("past the tenth: F11"), std::string::npos) << applied.err;
    EXPECT_EQ(ReadKeyboard(), before) << "nothing was written";
}

}  // namespace
}  // namespace corvane::kbctl
