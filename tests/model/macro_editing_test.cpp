/*
 * Checks the edits that the macro screens make on a single macro, on a set of macros and on the
 * keys that call them. Insertion and removal move the steps behind the position and report a
 * refusal through their result. Removing a macro from a set shifts the later ones down, so
 * ForgetMacroCalls has to lower the numbers held by the keys in the same way. The tests look at
 * the freed places as well, since leftovers there would stay in the record.
 */
#include "model/macro_editing.h"

#include <gtest/gtest.h>

#include <cstring>

#include "model/text_field.h"
#include "model_fixture.h"

namespace corvane {
namespace {

using corvane::testing::DelayStep;
using corvane::testing::FreshConfiguration;
using corvane::testing::KeyStep;
using corvane::testing::MacroKey;
using corvane::testing::MakeMacro;
using corvane::testing::TypingMacro;

constexpr int kSlotA = 58;
constexpr int kSlotS = 59;

// Reads only as far as stepCount, so anything left in the places behind it goes unnoticed here.
std::vector<uint32_t> ValuesOf(const MacroRecord& macro) {
    std::vector<uint32_t> values;
    for (int i = 0; i < macro.stepCount; ++i) values.push_back(macro.steps[i].value);
    return values;
}

TEST(InsertMacroStep, InsertsAtAPositionAppendsAtTheEndAndRefusesBeyondIt) {
    MacroRecord macro = MakeMacro(u"m", {DelayStep(1), DelayStep(2), DelayStep(3)});
    EXPECT_EQ(InsertMacroStep(macro, 1, DelayMacroStep(10)), StepInsert::kInserted);
    // The macro holds four steps by now, so position 4 is the end and appends. Leaving the
    // position out does the same whatever the count.
    EXPECT_EQ(InsertMacroStep(macro, 4, DelayMacroStep(20)), StepInsert::kInserted);
    EXPECT_EQ(InsertMacroStep(macro, std::nullopt, DelayMacroStep(30)), StepInsert::kInserted);
    // With six steps the last accepted position is 6. A negative position is refused in the same
    // way and does not count from the end.
    EXPECT_EQ(InsertMacroStep(macro, 7, DelayMacroStep(40)), StepInsert::kPastTheEnd);
    EXPECT_EQ(InsertMacroStep(macro, -1, DelayMacroStep(40)), StepInsert::kPastTheEnd);
    EXPECT_EQ(ValuesOf(macro), (std::vector<uint32_t>{1, 10, 2, 3, 20, 30}));
    EXPECT_EQ(macro.steps[1].kind, kStepDelay);
}

TEST(InsertMacroStep, AFullMacroTakesNoMoreStepsAnywhere) {
    MacroRecord macro = TypingMacro(u"full", kSlotA, kMacroStepCapacity);
    const MacroRecord before = macro;
    EXPECT_FALSE(HasRoomForSteps(macro, 1));
    EXPECT_EQ(InsertMacroStep(macro, std::nullopt, KeyMacroStep(kSlotS, kKeyDown)), StepInsert::kFull);
    // Position 0 would be valid; it is the missing room that refuses the step.
    EXPECT_EQ(InsertMacroStep(macro, 0, KeyMacroStep(kSlotS, kKeyDown)), StepInsert::kFull);
    // Compares the whole record, because a refused insertion must not have moved any steps before
    // it finds the macro full.
    EXPECT_EQ(std::memcmp(&macro, &before, sizeof macro), 0);

    // Three free places: the check accepts exactly that many and refuses one more.
    MacroRecord almost = TypingMacro(u"almost", kSlotA, kMacroStepCapacity - 3);
    EXPECT_TRUE(HasRoomForSteps(almost, 3));
    EXPECT_FALSE(HasRoomForSteps(almost, 4));
}

TEST(RemoveMacroStep, TheFirstOfThreeLeavesTheOtherTwoAndTheName) {
    MacroRecord macro =
        MakeMacro(u"three", {KeyStep(kSlotA, kKeyDown), DelayStep(50), KeyStep(kSlotA, kKeyUp)});
    ASSERT_TRUE(RemoveMacroStep(macro, 0));
    EXPECT_EQ(macro.stepCount, 2);
    EXPECT_EQ(macro.steps[0].kind, kStepDelay);
    EXPECT_EQ(macro.steps[1].direction, kKeyUp);
    EXPECT_EQ(macro.steps[2].kind, 0) << "the freed place is cleared";
    EXPECT_EQ(TextOf(macro.name), u"three");
    // Two steps are left, so position 2 is already behind the last one.
    EXPECT_FALSE(RemoveMacroStep(macro, 2));
    EXPECT_FALSE(RemoveMacroStep(macro, -1));
}

TEST(RemoveMacroFromSet, LaterMacrosMoveDownAndTheLastUsedPlaceIsCleared) {
    MacroSet set{};
    set[0] = TypingMacro(u"a", kSlotA, 1);
    set[1] = TypingMacro(u"b", kSlotA, 2);
    set[2] = TypingMacro(u"c", kSlotA, 3);
    // The 3 is the number of macros in use. The later ones close the gap, and the last used place
    // is cleared so that c does not appear twice.
    RemoveMacroFromSet(set, 0, 3);
    EXPECT_EQ(TextOf(set[0].name), u"b");
    EXPECT_EQ(TextOf(set[1].name), u"c");
    EXPECT_EQ(set[2].stepCount, 0);
    EXPECT_EQ(TextOf(set[2].name), u"");
    RemoveMacroFromSet(set, 5, 2);  // no such macro
    EXPECT_EQ(TextOf(set[1].name), u"c");
}

TEST(MacroCalls, RenamingReachesTheCallsOfThatMacroOnly) {
    auto data = FreshConfiguration();
    ProfileRecord& profile = data->profiles[0];
    profile.keys[kSlotA] = MacroKey(kSlotA, 1, kPlayOnce, 1, u"old");
    profile.keys[kSlotS] = MacroKey(kSlotS, 2, kPlayOnce, 1, u"other");
    // Calls are found by macro number and not by their text. The 200 characters are cut to
    // kMacroNameEditUnits.
    RenameMacroCalls(profile, 1, std::u16string(200, u'n'));
    EXPECT_EQ(TextOf(profile.keys[kSlotA].text), std::u16string(kMacroNameEditUnits, u'n'));
    EXPECT_EQ(TextOf(profile.keys[kSlotS].text), u"other");
}

// One key for each case: it calls the forgotten macro, a later one or an earlier one.
TEST(MacroCalls, ForgettingAMacroGivesItsKeysTheirDefaultAndMovesLaterCallsDown) {
    auto data = FreshConfiguration();
    ProfileRecord& profile = data->profiles[2];
    profile.keys[kSlotA] = MacroKey(kSlotA, 1, kPlayTimes, 3, u"gone");
    profile.keys[kSlotS] = MacroKey(kSlotS, 2, kPlayOnce, 1, u"later");
    profile.keys[10] = MacroKey(10, 0, kPlayOnce, 1, u"earlier");
    ForgetMacroCalls(profile, data->keyTable, 1);
    EXPECT_EQ(profile.keys[kSlotA].kind, kKindDefault);
    EXPECT_EQ(profile.keys[kSlotA].slot, kSlotA);
    // A default record is more than its kind: the virtual key and usage are filled in again from
    // the key table, replacing the macro number and play mode.
    EXPECT_EQ(profile.keys[kSlotA].first, data->keyTable[kSlotA].virtualKey);
    EXPECT_EQ(profile.keys[kSlotA].second, data->keyTable[kSlotA].usage);
    // Macro 2 has become macro 1 in the set, so this key must follow it or it would play another
    // macro.
    EXPECT_EQ(profile.keys[kSlotS].first, 1);
    EXPECT_EQ(profile.keys[10].first, 0);
}

}  // namespace
}  // namespace corvane
