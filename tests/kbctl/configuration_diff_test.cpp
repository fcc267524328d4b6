/*
 * Compares the text ConfigurationDiffText makes from two snapshots with the full text expected. A
 * case builds the shared starting state anew, changes one thing in it and takes a snapshot, so
 * cases cannot affect one another and an extra line fails as surely as a missing one. Identical
 * states and states that keep different profiles are checked after the cases.
 */
#include "tools/kbctl/configuration_diff.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "model/macro_image.h"
#include "model/profile_image.h"
#include "model/text_field.h"
#include "model_fixture.h"

namespace corvane::kbctl {
namespace {

using corvane::testing::MacroKey;
using corvane::testing::SimpleKind;
using corvane::testing::SingleKey;
using corvane::testing::TypingMacro;

constexpr int kA = 58, kC = 77, kF1 = 1, kEsc = 0;

struct State {
    std::unique_ptr<ConfigurationData> data = corvane::testing::FreshConfiguration();
    // Turns the state into image bytes, so a change must come before the snapshot that is to show
    // it. The index picks the profile and its macro set together.
    ConfigurationSnapshot Snapshot(uint8_t profile = 0) const {
        ConfigurationSnapshot snapshot;
        SnapshotProfile& kept = snapshot.profiles.emplace_back();
        kept.profile = profile;
        kept.profileImage = ProfileImageBytes(data->profiles[profile]);
        kept.macroSetImage = MacroSetImageBytes(data->storedMacroSets[profile]);
        return snapshot;
    }
};

// The sane state each case starts from: a few keys and a macro on one of them.
State SaneState() {
    State state;
    ProfileRecord& profile = state.data->profiles[0];
    profile.keys[kF1] = MacroKey(kF1, 0, kPlayOnce, 1, u"copy");
    // The slot comes first, then the target: C sends Ctrl+A, which the second case expects on the
    // left of the arrow.
    profile.keys[kC] = SingleKey(kC, kA, kModLeftCtrl, state.data->keyTable);
    state.data->storedMacroSets[0][0] = TypingMacro(u"copy", kA, 4);
    return state;
}

TEST(ConfigurationDiff, EachChangeIsOneLineInTheListingsWords) {
    const struct {
        const char* what;
        std::function<void(ConfigurationData&)> change;
        std::u16string lines;
    } cases[] = {
        {"a key disabled",
         [](ConfigurationData& d) { d.profiles[0].keys[kA] = SimpleKind(kA, kKindDisabled, d.keyTable); },
         u"  A: default \u2192 disabled\n"},
        {"a key back to its default", [](ConfigurationData& d) { d.profiles[0].keys[kC] = KeyRecord{}; },
         u"  C: Ctrl+A \u2192 default\n"},
        {"a setting",
         [](ConfigurationData& d) { d.profiles[0].settings.reportInterval = kReportInterval500Hz; },
         u"  Report rate: 1000 Hz \u2192 500 Hz\n"},
        {"a macro grown", [](ConfigurationData& d) { d.storedMacroSets[0][0] = TypingMacro(u"copy", kA, 6); },
         u"  macro 'copy': 4 steps \u2192 6 steps\n"},
        {"a macro of other keys",
         [](ConfigurationData& d) { d.storedMacroSets[0][0] = TypingMacro(u"copy", kC, 4); },
         u"  macro 'copy': other steps (4 steps)\n"},
        {"a macro no key calls made",
         [](ConfigurationData& d) { d.storedMacroSets[0][3] = TypingMacro(u"spare", kEsc, 2); },
         u"  macro 'spare': none \u2192 2 steps\n"},
    };
    // Shared by the cases and not changed, so each text shows just its own case's change.
    const State before = SaneState();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        State after = SaneState();
        c.change(*after.data);
        EXPECT_EQ(ConfigurationDiffText(before.Snapshot(), after.Snapshot(), before.data->keyTable),
                  u"Profile 1\n" + c.lines);
    }
    EXPECT_EQ(ConfigurationDiffText(before.Snapshot(), SaneState().Snapshot(), before.data->keyTable),
              u"No differences.\n");
    // Index 0 is printed as profile 1 and index 2 as profile 3; a profile kept on one side only
    // gets a single line instead of a comparison.
    EXPECT_EQ(ConfigurationDiffText(before.Snapshot(0), SaneState().Snapshot(2), before.data->keyTable),
              u"Profile 1: only in the first state\nProfile 3: only in the second state\n");
}

}  // namespace
}  // namespace corvane::kbctl
