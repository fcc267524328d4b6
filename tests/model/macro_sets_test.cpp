/*
 * Checks how a macro held in a device slot is taken over into the stored set of its profile, and
 * how sets are copied to and from the working set. TakeOverSlotMacro looks for an equal stored
 * macro first, then for a free place, and returns the index the key should call. On the way it
 * settles the play mode and name of the slot record. Slots are numbered from 1 in the call but
 * from 0 in slotRecords.
 */
#include "model/macro_sets.h"

#include <gtest/gtest.h>

#include "model/text_field.h"
#include "model_fixture.h"

namespace corvane {
namespace {

using corvane::testing::DelayStep;
using corvane::testing::FreshConfiguration;
using corvane::testing::KeyStep;
using corvane::testing::MakeMacro;
using corvane::testing::TypingMacro;

constexpr int kSlotA = 58;
constexpr int kSlotS = 59;

TEST(TakeOverSlotMacro, NewMacroTakesTheFirstFreePlaceNamedAfterItsSlot) {
    auto data = FreshConfiguration();
    data->storedMacroSets[1][0] = TypingMacro(u"kept", kSlotS, 3);
    // Index 3 is slot 4 in the call below, and that number also forms the name macro04.
    data->slotRecords[1][3] = {kSlotInUse, kPlayOnce, 1, TypingMacro(u"", kSlotA, 2)};
    EXPECT_EQ(TakeOverSlotMacro(*data, 1, 4, kRepeatStyleCounted), 1);
    EXPECT_EQ(TextOf(data->storedMacroSets[1][1].name), u"macro04");
    EXPECT_EQ(data->storedMacroSets[1][1].stepCount, 2);
    // The counted style leaves the play mode that came with the slot.
    EXPECT_EQ(data->slotRecords[1][3].playMode, kPlayOnce);
}

TEST(TakeOverSlotMacro, AnEqualMacroIsTheStoredOne) {
    auto data = FreshConfiguration();
    data->storedMacroSets[0][0] = MakeMacro(u"first", {KeyStep(kSlotS, kKeyDown), DelayStep(500)});
    // Equality is about the steps: the missing name does not matter, and the slot takes over the
    // name of the stored macro.
    data->slotRecords[0][9] = {kSlotInUse, 0, 0, MakeMacro(u"", {KeyStep(kSlotS, kKeyDown), DelayStep(500)})};
    EXPECT_EQ(TakeOverSlotMacro(*data, 0, 10, kRepeatStyleToggle), 0);
    EXPECT_EQ(TextOf(data->slotRecords[0][9].macro.name), u"first");
    // The slot had no play mode, so it comes from the repeat style in the key's entry.
    EXPECT_EQ(data->slotRecords[0][9].playMode, kPlayToggle);
    EXPECT_EQ(data->storedMacroSets[0][1].stepCount, 0);
}

TEST(TakeOverSlotMacro, SamePatternOfPressesWithOtherKeysIsAnotherMacro) {
    auto data = FreshConfiguration();
    data->storedMacroSets[0][0] = MakeMacro(u"first", {KeyStep(kSlotS, kKeyDown), DelayStep(500)});
    // Kinds, directions and the delay match the stored macro; only the key differs, which must be
    // enough to keep the two apart.
    data->slotRecords[0][1] = {kSlotInUse, 0, 0, MakeMacro(u"", {KeyStep(kSlotA, kKeyDown), DelayStep(500)})};
    EXPECT_EQ(TakeOverSlotMacro(*data, 0, 2, kRepeatStyleCounted), 1);
    EXPECT_EQ(TextOf(data->storedMacroSets[0][1].name), u"macro02");
    EXPECT_EQ(data->storedMacroSets[0][1].steps[0].value, uint32_t(kSlotA));
}

TEST(TakeOverSlotMacro, AnEmptySlotHoldsNoMacroAndAFullSetGivesTheSlotIndex) {
    auto data = FreshConfiguration();
    data->slotRecords[2][4].playMode = kPlayOnce;
    // An empty slot stores nothing and gives no index, yet its play mode and name are still set,
    // as the next two checks show.
    EXPECT_EQ(TakeOverSlotMacro(*data, 2, 5, kRepeatStyleWhileHeld), std::nullopt);
    EXPECT_EQ(data->slotRecords[2][4].playMode, kPlayWhileHeld);
    EXPECT_EQ(TextOf(data->slotRecords[2][4].macro.name), u"macro05");
    EXPECT_EQ(data->storedMacroSets[2][0].stepCount, 0);

    for (int i = 0; i < kMacrosPerSet; ++i) data->storedMacroSets[2][i] = TypingMacro(u"full", kSlotS, 1);
    data->slotRecords[2][6] = {kSlotInUse, kPlayOnce, 1, TypingMacro(u"", kSlotA, 2)};
    // The set has neither an equal macro nor a free place, so the result falls back to the slot's
    // own index, 7 - 1 = 6, without a stored copy.
    EXPECT_EQ(TakeOverSlotMacro(*data, 2, 7, kRepeatStyleCounted), 6);
}

TEST(MacroSets, ClearAndWorkingSetCopies) {
    auto data = FreshConfiguration();
    data->storedMacroSets[3][5] = TypingMacro(u"m", kSlotA, 2);
    LoadWorkingMacroSet(*data, 3);
    EXPECT_EQ(data->workingMacroSet[5].stepCount, 2);
    // Changes the working copy alone; storing it into set 0 shows that this copy is what gets
    // written.
    data->workingMacroSet[5].stepCount = 1;
    StoreWorkingMacroSet(*data, 0);
    EXPECT_EQ(data->storedMacroSets[0][5].stepCount, 1);
    ClearStoredMacroSets(*data);
    for (const MacroSet& set : data->storedMacroSets)
        for (const MacroRecord& m : set) EXPECT_EQ(m.stepCount, 0);
    // Clearing reaches the stored sets but not the working set.
    EXPECT_EQ(data->workingMacroSet[5].stepCount, 1);
}

}  // namespace
}  // namespace corvane
