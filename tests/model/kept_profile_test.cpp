// A profile applied to the keyboard and read back by a fresh program: what
// the keyboard cannot hold comes back from the program's files.
#include "model/kept_profile.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "fake_device_library.h"
#include "model/key_assignment.h"
#include "model/macro_sets.h"
#include "model/profile_operations.h"
#include "model/text_field.h"
#include "model_fixture.h"

namespace corvane {
namespace {

using corvane::testing::DelayStep;
using corvane::testing::FakeDeviceLibrary;
using corvane::testing::FreshConfiguration;
using corvane::testing::KeyStep;
using corvane::testing::MacroKey;
using corvane::testing::MakeMacro;
using corvane::testing::RecordingHost;
using corvane::testing::TypingMacro;

// Slots index both the key table and a profile's keys, so slot 58 here is the key whose shipped
// name is A.
constexpr int kSlotEsc = 0;
constexpr int kSlotF1 = 1;
constexpr int kSlotA = 58;
constexpr int kSlotF = 61;
const MultimediaKeyTexts kTexts = EnglishMultimediaKeyTexts();

// Appends one letter, so n = 3 gives "macro d" and n = 8 "macro i"; n has to stay below 26 to
// remain a letter.
std::u16string Numbered(std::u16string_view base, int n) {
    return std::u16string(base) + static_cast<char16_t>(u'a' + n);
}

// The record carries the virtual key and usage of its own slot beside the path.
KeyRecord LaunchKey(int slot, std::u16string_view path, const KeyTable& keys) {
    const KeyTableEntry& key = keys[slot];
    return MakeKeyRecord(slot, ProgramLaunch{key.virtualKey, key.usage, std::u16string(path)});
}

// A test fills `before`, calls Apply, may then alter or drop the two files, and reads back. The
// files are in-memory copies, and a null pointer stands for a file that does not exist.
class KeptProfile : public ::testing::Test {
  protected:
    // The program of the first run: what it applied and what its files hold.
    std::unique_ptr<ConfigurationData> before = FreshConfiguration();
    // Shared by both runs: what Apply sends here is all that a later read-back can learn from the
    // keyboard itself.
    FakeDeviceLibrary device;
    RecordingHost host;
    std::unique_ptr<ProfileRecord> profileFile;
    std::unique_ptr<MacroSet> macroFile;

    // The profile file is whatever the callback handed to ApplyProfile copies. The assertion
    // leaves only this helper when it fails, so the macro file then stays null while the calling
    // test goes on.
    void Apply() {
        ASSERT_EQ(
            ApplyProfile(device, host, *before, 0,
                         [&](int p) { profileFile = std::make_unique<ProfileRecord>(before->profiles[p]); }),
            ApplyResult::kApplied);
        // The macro file is copied from the stored set, so the working set that the tests fill has
        // to be stored first.
        StoreWorkingMacroSet(*before, 0);
        macroFile = std::make_unique<MacroSet>(before->storedMacroSets[0]);
    }

    // A fresh program reading the keyboard back, with the files as they are.
    std::unique_ptr<ConfigurationData> ReadBack(ReadBackResult* result = nullptr) {
        // Starting from a new configuration keeps anything of `before` from leaking in; what a
        // test sees afterwards came from the device or the files.
        auto after = FreshConfiguration();
        ReadBackInto(*after, result);
        return after;
    }

    // The read-back of a replug: into what the program holds already.
    void ReadBackInto(ConfigurationData& after, ReadBackResult* result = nullptr, bool expectRead = true) {
        ReadBackInputs inputs{true, kTexts, [] { return 0; }};
        // Only profile 0 has files; for the others both pointers stay null. Copies are handed out
        // because the result owns its records, which leaves the fixture's files usable for a
        // second read-back.
        inputs.readKeptFiles = [&](int p) {
            KeptProfileFiles kept;
            if (p == 0 && profileFile) kept.record = std::make_unique<ProfileRecord>(*profileFile);
            if (p == 0 && macroFile) kept.macros = std::make_unique<MacroSet>(*macroFile);
            return kept;
        };
        const ReadBackResult read = ReadBackAllKeyboardData(device, after, inputs);
        // A non-fatal check, so the caller still gets the result when the expectation fails.
        EXPECT_EQ(read.profileRead[0], expectRead);
        if (result != nullptr) *result = read;
    }

    // Fifteen named macros, the fourth called by Esc and the ninth by F1; F launches notepad.
    void MakeFifteenMacrosTwoOnKeysAndALaunchKey() {
        // Macro m has 2 + 2 * m steps, from 2 up to 30, so the step count alone tells which macro
        // ended up in a place.
        for (int m = 0; m < 15; ++m)
            before->workingMacroSet[m] = TypingMacro(Numbered(u"macro ", m), kSlotA + m % 3, 2 + 2 * m);
        // Only places 3 and 8 are called by keys. The other thirteen macros can therefore come
        // back only from the macro file.
        before->profiles[0].keys[kSlotEsc] = MacroKey(kSlotEsc, 3, kPlayOnce, 1, Numbered(u"macro ", 3));
        before->profiles[0].keys[kSlotF1] = MacroKey(kSlotF1, 8, kPlayToggle, 1, Numbered(u"macro ", 8));
        before->profiles[0].keys[kSlotF] = LaunchKey(kSlotF, u"C:\\windows\\notepad.exe", before->keyTable);
    }
};

TEST_F(KeptProfile, LaunchPathsNamesAndMacrosNoKeyCallsComeBackFromTheFiles) {
    MakeFifteenMacrosTwoOnKeysAndALaunchKey();
    Apply();
    ReadBackResult result;
    auto after = ReadBack(&result);
    // Empty notes mean that nothing had to be reported as lost or changed.
    EXPECT_TRUE(result.keptNotes[0].Empty());
    EXPECT_EQ(TextOf(after->profiles[0].keys[kSlotF].text), u"C:\\windows\\notepad.exe");
    for (int m = 0; m < 15; ++m) {
        EXPECT_EQ(TextOf(after->workingMacroSet[m].name), Numbered(u"macro ", m)) << m;
        EXPECT_EQ(after->workingMacroSet[m].stepCount, 2 + 2 * m) << m;
    }
    // Without files the keyboard's two macros land in places 0 and 1, as the next test shows.
    // Finding 3 and 8 here proves that the keys were pointed at the file's places again.
    const MacroCall esc = MacroCallOf(after->profiles[0].keys[kSlotEsc]);
    EXPECT_EQ(esc.macro, 3);
    EXPECT_EQ(esc.name, Numbered(u"macro ", 3));
    const MacroCall f1 = MacroCallOf(after->profiles[0].keys[kSlotF1]);
    EXPECT_EQ(f1.macro, 8);
    EXPECT_EQ(f1.playMode, kPlayToggle);
    EXPECT_EQ(f1.name, Numbered(u"macro ", 8));
}

TEST_F(KeptProfile, WithoutFilesTheKeyboardsProfileIsShownAndTheMissingPathTold) {
    MakeFifteenMacrosTwoOnKeysAndALaunchKey();
    Apply();
    profileFile.reset();
    macroFile.reset();
    ReadBackResult result;
    auto after = ReadBack(&result);
    EXPECT_EQ(TextOf(after->profiles[0].keys[kSlotF].text), u"");
    // The key is still known as a launch key, but its path lived only in the profile file, so the
    // slot is reported.
    EXPECT_EQ(result.keptNotes[0].launchKeysWithoutProgram, (std::vector<int>{kSlotF}));
    EXPECT_TRUE(result.keptNotes[0].profileFileMissing);
    // The two macros the keyboard plays fill the first places under generated names, and the third
    // place stays empty.
    EXPECT_EQ(TextOf(after->workingMacroSet[0].name), u"macro01");
    EXPECT_EQ(TextOf(after->workingMacroSet[1].name), u"macro02");
    EXPECT_EQ(after->workingMacroSet[2].stepCount, 0);
}

TEST_F(KeptProfile, AProfileFileThatNamesNoProgramLeavesThePathEmptyAndSaysSo) {
    MakeFifteenMacrosTwoOnKeysAndALaunchKey();
    Apply();
    // The file exists but its record for F is blank. The slot is reported as in the test before,
    // while profileFileMissing stays false, which keeps the two causes apart.
    profileFile->keys[kSlotF] = KeyRecord{};
    ReadBackResult result;
    auto after = ReadBack(&result);
    EXPECT_EQ(TextOf(after->profiles[0].keys[kSlotF].text), u"");
    EXPECT_EQ(result.keptNotes[0].launchKeysWithoutProgram, (std::vector<int>{kSlotF}));
    EXPECT_FALSE(result.keptNotes[0].profileFileMissing);
}

TEST_F(KeptProfile, AMacroTheKeyboardPlaysAsTheFileHasItKeepsTheFilesCopy) {
    // 150 steps with delays of 20 ms: the keyboard keeps 100 steps of 50 ms.
    std::vector<MacroStep> steps;
    // Each round adds a key step, a delay and a key step: 50 rounds make the 150 steps.
    for (int i = 0; i < 50; ++i) {
        steps.push_back(KeyStep(kSlotA, 1));
        steps.push_back(DelayStep(20));
        steps.push_back(KeyStep(kSlotA, 0));
    }
    before->workingMacroSet[0] = MakeMacro(u"long", steps);
    before->profiles[0].keys[kSlotEsc] = MacroKey(kSlotEsc, 0, kPlayWhileHeld, 1, u"long");
    Apply();
    ReadBackResult result;
    auto after = ReadBack(&result);
    // The keyboard's shortened copy still counts as the same macro, so no change is noted although
    // its steps and delays differ from the file's.
    EXPECT_TRUE(result.keptNotes[0].Empty());
    EXPECT_EQ(after->workingMacroSet[0].stepCount, 150);
    // 20 is the file's delay; the keyboard's copy would give 50 here, and 100 steps above.
    EXPECT_EQ(after->workingMacroSet[0].steps[1].value, 20u);
    EXPECT_EQ(TextOf(after->workingMacroSet[0].name), u"long");
}

TEST_F(KeptProfile, AMacroChangedOnTheKeyboardIsShownAsTheKeyboardsAndNamed) {
    before->workingMacroSet[0] = TypingMacro(u"first", kSlotA, 2);
    before->workingMacroSet[1] = TypingMacro(u"second", kSlotA, 4);
    before->profiles[0].keys[kSlotEsc] = MacroKey(kSlotEsc, 1, kPlayWhileHeld, 1, u"second");
    Apply();
    // The file's copy was edited after the keyboard got it.
    macroFile->at(1) = TypingMacro(u"second", kSlotA + 1, 6);
    ReadBackResult result;
    auto after = ReadBack(&result);
    // The keyboard plays four steps on slot 58, while the edited file has six on slot 59. That is
    // a real difference, so the macro is named in the notes.
    EXPECT_EQ(result.keptNotes[0].macrosChangedOnKeyboard, (std::vector<std::u16string>{u"second"}));
    // The keyboard's steps win, but the name and the place in the set are still those of the file.
    const MacroRecord& shown = after->workingMacroSet[1];
    EXPECT_EQ(TextOf(shown.name), u"second");
    EXPECT_EQ(shown.stepCount, 4);
    EXPECT_EQ(shown.steps[0].value, static_cast<uint32_t>(kSlotA));
    EXPECT_EQ(MacroCallOf(after->profiles[0].keys[kSlotEsc]).macro, 1);
    // No key calls this macro, so it comes from the file and is untouched by the conflict beside
    // it.
    EXPECT_EQ(TextOf(after->workingMacroSet[0].name), u"first");
}

TEST_F(KeptProfile, AKeyboardMacroOfNoFileMacroTakesAFreePlaceUnderAnUnusedName) {
    // Deliberately has the name that the read-back would generate first, so that the keyboard's
    // macro has to avoid it.
    before->workingMacroSet[0] = TypingMacro(u"macro01", kSlotA, 2);
    before->workingMacroSet[1] = TypingMacro(u"typed", kSlotA, 4);
    before->profiles[0].keys[kSlotEsc] = MacroKey(kSlotEsc, 1, kPlayWhileHeld, 1, u"typed");
    Apply();
    // The Esc record in the profile file holds the name "typed", so that file has to go as well.
    profileFile.reset();
    macroFile->at(1) = MacroRecord{};  // the file no longer holds the keyboard's macro
    auto after = ReadBack();
    EXPECT_EQ(TextOf(after->workingMacroSet[0].name), u"macro01");
    EXPECT_EQ(after->workingMacroSet[0].stepCount, 2);
    // Place 0 is taken by the file's macro, so the keyboard's goes to place 1; "macro01" is in
    // use, so it becomes "macro01-2".
    EXPECT_EQ(TextOf(after->workingMacroSet[1].name), u"macro01-2");
    EXPECT_EQ(after->workingMacroSet[1].stepCount, 4);
    EXPECT_EQ(MacroCallOf(after->profiles[0].keys[kSlotEsc]).macro, 1);
}

TEST_F(KeptProfile, MacroKeysOfTheFilePastTheKeyboardsTenAreShownAndNamed) {
    before->workingMacroSet[0] = TypingMacro(u"tap", kSlotA, 2);
    ProfileRecord& p = before->profiles[0];
    // Slots 1 to 11 make eleven macro keys, one more than the keyboard takes; slot 11 is the one
    // left over.
    for (int slot = 1; slot <= 11; ++slot) p.keys[slot] = MacroKey(slot, 0, kPlayWhileHeld, 1, u"tap");
    Apply();
    ReadBackResult result;
    auto after = ReadBack(&result);
    EXPECT_EQ(result.keptNotes[0].macroKeysPastLimit, (std::vector<int>{11}));
    const MacroCall eleventh = MacroCallOf(after->profiles[0].keys[11]);
    // The key is shown as the file has it, still calling place 0, although the keyboard does not
    // play it.
    EXPECT_EQ(after->profiles[0].keys[11].kind, kKindMacro);
    EXPECT_EQ(eleventh.macro, 0);
    EXPECT_EQ(eleventh.name, u"tap");
}

TEST_F(KeptProfile, ASecondReadBackOfTheSameKeyboardGivesTheSameProfile) {
    MakeFifteenMacrosTwoOnKeysAndALaunchKey();
    ProfileRecord& p = before->profiles[0];
    // Esc and F1 with slots 2 to 9 make exactly ten macro keys, so the one on slot 11 is past the
    // limit.
    for (int slot = 2; slot <= 9; ++slot)
        p.keys[slot] = MacroKey(slot, 5, kPlayWhileHeld, 1, Numbered(u"macro ", 5));
    p.keys[11] = MacroKey(11, 6, kPlayOnce, 1, Numbered(u"macro ", 6));  // the eleventh
    Apply();
    ReadBackResult first;
    auto after = ReadBack(&first);
    ASSERT_EQ(first.keptNotes[0].macroKeysPastLimit, (std::vector<int>{11}));
    // Copied before the second read-back, which writes into the same configuration.
    const auto keys = std::make_unique<ProfileRecord>(after->profiles[0]);
    const auto macros = std::make_unique<MacroSet>(after->storedMacroSets[0]);
    ReadBackResult second;
    // Reads into the completed data rather than a fresh configuration, so a macro added twice or
    // moved to another place would show up below.
    ReadBackInto(*after, &second);
    for (int slot = 0; slot < kSlotCount; ++slot) {
        // Compares the assignments, not the raw bytes, so fields that a key's kind ignores do not
        // count.
        EXPECT_EQ(AssignmentOf(after->profiles[0].keys[slot]), AssignmentOf(keys->keys[slot])) << slot;
    }
    for (int m = 0; m < kMacrosPerSet; ++m) {
        EXPECT_EQ(TextOf(after->storedMacroSets[0][m].name), TextOf((*macros)[m].name)) << m;
        EXPECT_EQ(after->storedMacroSets[0][m].stepCount, (*macros)[m].stepCount) << m;
    }
    EXPECT_EQ(second.keptNotes[0].macroKeysPastLimit, first.keptNotes[0].macroKeysPastLimit);
    EXPECT_EQ(MacroCallOf(after->profiles[0].keys[11]).name, Numbered(u"macro ", 6));
}

TEST_F(KeptProfile, AProfileTheKeyboardDoesNotGiveBackKeepsTheFilesMacros) {
    MakeFifteenMacrosTwoOnKeysAndALaunchKey();
    Apply();
    // With the macro index unreadable the profile counts as not read, hence the false passed
    // below, yet the stored set must still be filled from the file.
    device.failMacroIndex = true;
    auto after = FreshConfiguration();
    ReadBackInto(*after, nullptr, false);
    for (int m = 0; m < 15; ++m) EXPECT_EQ(TextOf(after->storedMacroSets[0][m].name), Numbered(u"macro ", m));
}

}  // namespace
}  // namespace corvane
