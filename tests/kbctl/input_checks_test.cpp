/*
 * Tests the checks that stand between a file and the records made from it. A valid profile or
 * macro set is built as a record and turned into file bytes by ImageOf, often with one thing
 * spoiled before or after that step. TakeProfileFile, TakeProfileMacroFile and CheckMacroFile
 * return nothing when they accept the bytes and otherwise the problem as text, which is compared
 * in full. Valid but unusual content is passed too, to fix where the checks must stay lenient.
 */
#include "tools/kbctl/input_checks.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

#include "bytes/byte_io.h"
#include "model/macro_image.h"
#include "model/profile_image.h"
#include "model_fixture.h"

namespace corvane::kbctl {
namespace {

constexpr int kA = 58;
constexpr int kF1 = 1;

std::vector<uint8_t> ImageOf(const ProfileRecord& record) {
    std::vector<uint8_t> bytes(kProfileImageSize);
    ByteWriter writer(bytes);
    WriteProfileImage(writer, record);
    return bytes;
}

std::vector<uint8_t> ImageOf(const MacroSet& set) {
    std::vector<uint8_t> bytes(kMacroSetImageSize);
    ByteWriter writer(bytes);
    WriteMacroSetImage(writer, set);
    return bytes;
}

// A profile as the program leaves it: one key of every kind.
std::unique_ptr<ProfileRecord> SaneProfile() {
    auto data = corvane::testing::FreshConfiguration();
    auto record = std::make_unique<ProfileRecord>();
    const KeyTable& keys = data->keyTable;
    record->keys[kA] = corvane::testing::SingleKey(kA, 77, kModCtrl, keys);
    // Macro 15 here and function 18 on the next line must pass; the refusal cases use the next
    // numbers, 16 and 19.
    record->keys[kF1] = corvane::testing::MacroKey(kF1, 15, kPlayToggle, 1, u"m");
    record->keys[5] = corvane::testing::MultimediaKey(5, 18);
    record->keys[87] = corvane::testing::SimpleKind(87, kKindLaunchProgram, keys);
    record->keys[0] = corvane::testing::SimpleKind(0, kKindDisabled, keys);
    // A toggle read back from the keyboard carries no repeat count.
    record->keys[3] = corvane::testing::MacroKey(3, 2, kPlayToggle, 0, u"macro01");
    record->keys[4] = corvane::testing::ModifiersOnly(4, kModAlt);
    record->settings = {kReportInterval125Hz, 60, kLightingRipple, {0, 7, 0xFF}};
    return record;
}

// Built at the first call and kept until the program ends, so the returned reference stays valid
// from test to test.
const KeyTable& Keys() {
    static const auto data = corvane::testing::FreshConfiguration();
    return data->keyTable;
}

TEST(InputChecks, AProfileAsTheProgramWritesItIsTakenWhole) {
    const auto sane = SaneProfile();
    auto taken = std::make_unique<ProfileRecord>();
    EXPECT_EQ(TakeProfileFile(ImageOf(*sane), Keys(), *taken), std::nullopt);
    // Images are compared rather than single fields, so whatever the image holds must survive the
    // trip through the file.
    EXPECT_EQ(ImageOf(*taken), ImageOf(*sane));
}

struct ProfileBreakage {
    const char* what;
    std::function<void(ProfileRecord&)> breakIt;
    std::u16string problem;
};

TEST(InputChecks, ProfileContentTheProgramNeverWritesIsRefusedAndNothingTaken) {
    // The number in a key record message is the slot: A is 58, F1 is 1. A repeat count of 0 is
    // refused for kPlayTimes although SaneProfile has a toggle with 0 that must pass, so the check
    // depends on the play mode.
    const std::vector<ProfileBreakage> cases = {
        {"header", [](ProfileRecord& r) { r.header[9] = 1; }, u"not a profile file: its header is not zero"},
        {"kind", [](ProfileRecord& r) { r.keys[kA].kind = 6; }, u"key record 58: unknown kind 6"},
        {"slot byte", [](ProfileRecord& r) { r.keys[kA].slot = 59; }, u"key record 58: slot byte 59"},
        {"macro number", [](ProfileRecord& r) { r.keys[kF1].first = 16; }, u"key record 1: macro number 16"},
        {"function", [](ProfileRecord& r) { r.keys[5].second = 19; }, u"key record 5: function number 19"},
        {"report interval", [](ProfileRecord& r) { r.settings.reportInterval = 77; },
         u"report interval 77 is not 0, 2, 4 or 8"},
        {"light timeout", [](ProfileRecord& r) { r.settings.ambientLightTimeout = 33; },
         u"ambient light timeout 33 is not 0, 20 or 60"},
        {"lighting mode", [](ProfileRecord& r) { r.settings.lightingMode = 9; },
         u"lighting mode 9 is not 0 or 1"},
        {"play mode 0", [](ProfileRecord& r) { r.keys[kF1].second = 0; },
         u"key record 1: play mode 0 is not 1 to 4"},
        {"play mode 9", [](ProfileRecord& r) { r.keys[kF1].second = 9; },
         u"key record 1: play mode 9 is not 1 to 4"},
        {"repeat count 0",
         [](ProfileRecord& r) { r.keys[kF1] = corvane::testing::MacroKey(kF1, 0, kPlayTimes, 0, u"m"); },
         u"key record 1: repeat count 0 is not 1 to 99"},
        {"repeat count 65535",
         [](ProfileRecord& r) { r.keys[kF1] = corvane::testing::MacroKey(kF1, 0, kPlayOnce, 65535, u"m"); },
         u"key record 1: repeat count 65535 is not 1 to 99"},
        {"target usage", [](ProfileRecord& r) { r.keys[kA].second = 0xFFFF; },
         u"key record 58: target usage 65535 is no key's"},
    };
    for (const ProfileBreakage& c : cases) {
        // A new profile for every case, so that one breakage never hides another.
        auto broken = SaneProfile();
        c.breakIt(*broken);
        auto taken = std::make_unique<ProfileRecord>();
        // 42 is no lighting mode the broken profiles hold, so a refused file that still wrote its
        // settings would show in the last check.
        taken->settings.lightingMode = 42;
        EXPECT_EQ(TakeProfileFile(ImageOf(*broken), Keys(), *taken), c.problem) << c.what;
        EXPECT_EQ(taken->settings.lightingMode, 42) << c.what << ": the record is left as it was";
    }
}

TEST(InputChecks, AFileOfTheOldGermanCodesPutsTheHashKeysAssignmentOnItsOwnKey) {
    auto record = SaneProfile();
    // "#" beside Enter disabled when the German layout showed it on slot 50
    // with the ISO key's usage.
    record->keys[50] = corvane::testing::SimpleKind(50, kKindDisabled, Keys());
    // Replaces the values SimpleKind set, so that the record looks like one from such a file.
    record->keys[50].first = 0x4D;
    record->keys[50].second = 0x32;
    auto taken = std::make_unique<ProfileRecord>();
    EXPECT_EQ(TakeProfileFile(ImageOf(*record), Keys(), *taken), std::nullopt);
    // The assignment moves from slot 50 to 114 with its slot byte rewritten to match, and slot 50
    // falls back to the default.
    EXPECT_EQ(taken->keys[114].kind, kKindDisabled);
    EXPECT_EQ(taken->keys[114].slot, 114);
    EXPECT_EQ(taken->keys[50].kind, kKindDefault);
    EXPECT_EQ(taken->keys[kA].second, record->keys[kA].second) << "everything else as it was";
}

TEST(InputChecks, ADefaultKeyMayKeepWhatEarlierAssignmentsLeft) {
    auto record = SaneProfile();
    record->keys[kA].kind = kKindDefault;  // slot byte and values stay
    // On an assigned key a slot byte that differs from the slot is refused, as 59 on key 58 is
    // above; with the default kind even 200 passes.
    record->keys[kA].slot = 200;
    auto taken = std::make_unique<ProfileRecord>();
    EXPECT_EQ(TakeProfileFile(ImageOf(*record), Keys(), *taken), std::nullopt);
}

TEST(InputChecks, MacroSetsAndMacroFilesMustBeWholeAndHoldPossibleStepCounts) {
    auto set = std::make_unique<MacroSet>();
    (*set)[0] = corvane::testing::TypingMacro(u"boss", kA, 333);
    std::vector<uint8_t> image = ImageOf(*set);
    auto taken = std::make_unique<MacroSet>();
    EXPECT_EQ(TakeProfileMacroFile(image, *taken), std::nullopt);
    EXPECT_EQ((*taken)[0].stepCount, 333);

    std::vector<uint8_t> tooMany = image;
    // Macro 4 starts three images in, with its count at byte 520, low byte first: 0x4E + 0x01 *
    // 256 = 78 + 256 = 334. That is one more than the 333 accepted above.
    tooMany[kMacroImageSize * 3 + 520] = 0x4E;  // macro 4: step count 334
    tooMany[kMacroImageSize * 3 + 521] = 0x01;
    EXPECT_EQ(TakeProfileMacroFile(tooMany, *taken), u"macro 4: step count 334 is more than a macro holds");

    struct StepBreakage {
        MacroStep step;
        std::u16string problem;
    };
    // Messages count from 1, so index 1 of the set is macro 2 and step index 6 is step 7.
    const StepBreakage steps[] = {
        {{kStepKey, {}, 116, kKeyDown, {}}, u"macro 2: step 7: key slot 116 is no key"},
        {{kStepKey, {}, kA, 7, {}}, u"macro 2: step 7: direction 7 is not 0 or 1"},
        {{9, {}, 0, 0, {}}, u"macro 2: step 7: kind 9 is no step"},
    };
    for (const StepBreakage& b : steps) {
        auto broken = std::make_unique<MacroSet>(*set);
        (*broken)[1] = corvane::testing::TypingMacro(u"spin", kA, 10);
        (*broken)[1].steps[6] = b.step;
        EXPECT_EQ(TakeProfileMacroFile(ImageOf(*broken), *taken), b.problem);
    }
    // Slot 255 passes where 116 is refused above, so the slot check is not a plain upper limit.
    auto fits = std::make_unique<MacroSet>(*set);
    (*fits)[1] = corvane::testing::MakeMacro(
        u"edges", {corvane::testing::KeyStep(255, kKeyUp), corvane::testing::DelayStep(4000000000u),
                   MacroStep{kStepMouseButton, {}, 1, 0, {}}});
    EXPECT_EQ(TakeProfileMacroFile(ImageOf(*fits), *taken), std::nullopt)
        << "a key outside the table, a delay sent as the longest, a mouse step";

    // The first macro's image out of the set is a complete macro file of its own.
    const std::vector<uint8_t> one(image.begin(), image.begin() + kMacroImageSize);
    EXPECT_EQ(CheckMacroFile(one), std::nullopt);
    EXPECT_EQ(CheckMacroFile(std::span(one).first(kMacroImageSize - 1)),
              u"wrong size for a macro file: 4519 bytes instead of 4520");
    EXPECT_EQ(CheckMacroFile({}), u"wrong size for a macro file: 0 bytes instead of 4520");
}

}  // namespace
}  // namespace corvane::kbctl
