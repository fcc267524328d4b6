/*
 * Checks how UnsavedProfiles tells a profile that differs from what the keyboard holds, and that
 * encoding a profile with ImageOfProfile leaves the configuration alone. MarkOnKeyboard sets the
 * state to compare with, Update compares the present data with it, and Has, Mask and Any report
 * the outcome. The macros are passed beside the data, so a test can choose the working set or a
 * stored one.
 */
#include "ui/save/unsaved_profiles.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <memory>

#include "model/text_field.h"
#include "model_fixture.h"

namespace corvane {
namespace {

constexpr int kSlotA = 58, kSlotS = 59, kSlotD = 60;

// Profile 0 as the keyboard holds it: A calls macro 0, D launches a program,
// macro 1 is one no key calls.
std::unique_ptr<ConfigurationData> HeldProfile() {
    auto data = testing::FreshConfiguration();
    data->workingMacroSet[0] = testing::TypingMacro(u"called", kSlotS, 6);
    // Stays unbound, so that changing it shows that only macros a key calls count.
    data->workingMacroSet[1] = testing::TypingMacro(u"spare", kSlotS, 4);
    data->profiles[0].keys[kSlotA] = testing::MacroKey(kSlotA, 0, kPlayOnce, 1, u"called");
    data->profiles[0].keys[kSlotD] = testing::SimpleKind(kSlotD, kKindLaunchProgram, data->keyTable);
    // Set after the key itself, because the assignment above replaces the whole key, its text
    // included.
    SetText(data->profiles[0].keys[kSlotD].text, u"C:\\Tools\\a.exe");
    data->profiles[0].settings.reportInterval = kReportInterval500Hz;
    return data;
}

TEST(UnsavedProfiles, AChangeIsUnsavedExactlyWhenASaveWouldChangeWhatItWrites) {
    const struct {
        const char* change;
        std::function<void(ConfigurationData&)> make;
        bool unsaved;
    } cases[] = {
        {"nothing", [](ConfigurationData&) {}, false},
        {"a setting",
         [](ConfigurationData& d) { d.profiles[0].settings.reportInterval = kReportInterval125Hz; }, true},
        {"a setting and back",
         [](ConfigurationData& d) {
             // Two edits that cancel out: the result depends on the content compared, not on
             // whether something was edited.
             d.profiles[0].settings.reportInterval = kReportInterval125Hz;
             d.profiles[0].settings.reportInterval = kReportInterval500Hz;
         },
         false},
        {"a key",
         [](ConfigurationData& d) {
             d.profiles[0].keys[kSlotS] = testing::SimpleKind(kSlotS, kKindDisabled, d.keyTable);
         },
         true},
        {"a step of the macro a key calls",
         [](ConfigurationData& d) { d.workingMacroSet[0] = testing::TypingMacro(u"called", kSlotS, 8); },
         true},
        {"a macro no key calls",
         [](ConfigurationData& d) { d.workingMacroSet[1] = testing::TypingMacro(u"spare", kSlotS, 8); },
         false},
        {"a launch path",
         [](ConfigurationData& d) { SetText(d.profiles[0].keys[kSlotD].text, u"C:\\Tools\\b.exe"); }, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.change);
        // Fresh data and a fresh tracker for each case, so no mark or edit carries over to the
        // next.
        auto data = HeldProfile();
        UnsavedProfiles unsaved;
        unsaved.MarkOnKeyboard(*data, 0, data->workingMacroSet);
        c.make(*data);
        EXPECT_EQ(unsaved.Update(*data, 0, data->workingMacroSet), c.unsaved);
        EXPECT_EQ(unsaved.Has(0), c.unsaved);
        // Bit p stands for profile p, so profile 0 alone gives 1.
        EXPECT_EQ(unsaved.Mask(), c.unsaved ? 1 : 0);
        // Marked again once the keyboard holds it.
        unsaved.MarkOnKeyboard(*data, 0, data->workingMacroSet);
        EXPECT_FALSE(unsaved.Any());
        // The record handed back must be the edited one, so the second mark has to replace the
        // first.
        const auto held = std::make_unique<ProfileRecord>();
        ASSERT_TRUE(unsaved.OnKeyboardRecord(0, *held));
        EXPECT_EQ(std::memcmp(held.get(), &data->profiles[0], sizeof(ProfileRecord)), 0);
    }
}

TEST(UnsavedProfiles, NothingIsKnownOfAProfileNeverMarkedAndOthersKeepTheirMarks) {
    auto data = HeldProfile();
    UnsavedProfiles unsaved;
    data->profiles[2].settings.reportInterval = kReportInterval125Hz;
    // Profile 2 was edited but never marked: with nothing to compare with, it is not reported as
    // unsaved.
    EXPECT_FALSE(unsaved.Update(*data, 2, data->storedMacroSets[2]));
    const auto held = std::make_unique<ProfileRecord>();
    // A value planted beforehand, which shows that a refused call does not write to the record.
    held->settings.reportInterval = kReportInterval125Hz;
    EXPECT_FALSE(unsaved.OnKeyboardRecord(2, *held));
    EXPECT_EQ(held->settings.reportInterval, kReportInterval125Hz) << "left as it was";
    unsaved.MarkOnKeyboard(*data, 0, data->workingMacroSet);
    unsaved.MarkOnKeyboard(*data, 1, data->storedMacroSets[1]);
    data->profiles[1].settings.lightingMode = kLightingSave;
    EXPECT_TRUE(unsaved.Update(*data, 1, data->storedMacroSets[1]));
    // Updating profile 0 must not clear what was found for profile 1; the mask below still has bit
    // 1, 0b0010.
    EXPECT_FALSE(unsaved.Update(*data, 0, data->workingMacroSet));
    EXPECT_EQ(unsaved.Mask(), 0b0010);
    EXPECT_FALSE(unsaved.Update(*data, 7, data->workingMacroSet)) << "no keyboard profile";
}

TEST(KeyboardImage, LeavesWhatTheProgramKeepsAsItWas) {
    auto data = HeldProfile();
    // Odd values planted in the records beside the profile, so that an encoding which rewrote them
    // would show.
    data->deviceRecords[0].entries[3].bytes[0] = 0x77;
    data->slotRecords[0][2].repeatCount = 9;
    const MacroSet working = data->workingMacroSet;
    const DeviceRecord record = data->deviceRecords[0];
    // The macro set of a fresh configuration, without the two macros HeldProfile adds, so the two
    // images have to differ.
    const MacroSet other = testing::FreshConfiguration()->workingMacroSet;
    const KeyboardImage withOther = ImageOfProfile(*data, 0, other);
    const KeyboardImage withOwn = ImageOfProfile(*data, 0, working);
    EXPECT_NE(withOther, withOwn) << "the macros given are the ones encoded";
    EXPECT_EQ(std::memcmp(&data->workingMacroSet, &working, sizeof(MacroSet)), 0);
    EXPECT_EQ(std::memcmp(&data->deviceRecords[0], &record, sizeof(DeviceRecord)), 0);
    EXPECT_EQ(data->slotRecords[0][2].repeatCount, 9);
    // Profiles run from 0 to 3; index 4 is the first outside and gives an empty image.
    EXPECT_TRUE(ImageOfProfile(*data, 4, working).empty());
}

}  // namespace
}  // namespace corvane
