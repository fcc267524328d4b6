#include "tools/kbctl/input_checks.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

#include "model/byte_io.h"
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
    record->keys[kF1] = corvane::testing::MacroKey(kF1, 15, kPlayToggle, 1, u"m");
    record->keys[5] = corvane::testing::MultimediaKey(5, 18);
    record->keys[87] = corvane::testing::SimpleKind(87, kKindLaunchProgram, keys);
    record->keys[0] = corvane::testing::SimpleKind(0, kKindDisabled, keys);
    record->keys[3].kind = kKindMacro;  // a read-back can leave the play mode 0
    record->keys[3].slot = 3;
    record->settings.extra[2] = 0xFF;
    return record;
}

TEST(InputChecks, AProfileAsTheProgramWritesItIsTakenWhole) {
    const auto sane = SaneProfile();
    auto taken = std::make_unique<ProfileRecord>();
    EXPECT_EQ(TakeProfileFile(ImageOf(*sane), *taken), std::nullopt);
    EXPECT_EQ(ImageOf(*taken), ImageOf(*sane));
}

struct ProfileBreakage {
    const char* what;
    std::function<void(ProfileRecord&)> breakIt;
    std::u16string problem;
};

TEST(InputChecks, ProfileContentTheProgramNeverWritesIsRefusedAndNothingTaken) {
    const std::vector<ProfileBreakage> cases = {
        {"header", [](ProfileRecord& r) { r.header[9] = 1; }, u"not a profile file: its header is not zero"},
        {"kind", [](ProfileRecord& r) { r.keys[kA].kind = 6; }, u"key record 58: unknown kind 6"},
        {"slot byte", [](ProfileRecord& r) { r.keys[kA].slot = 59; }, u"key record 58: slot byte 59"},
        {"macro number", [](ProfileRecord& r) { r.keys[kF1].first = 16; }, u"key record 1: macro number 16"},
        {"function", [](ProfileRecord& r) { r.keys[5].second = 19; }, u"key record 5: function number 19"},
    };
    for (const ProfileBreakage& c : cases) {
        auto broken = SaneProfile();
        c.breakIt(*broken);
        auto taken = std::make_unique<ProfileRecord>();
        taken->settings.lightingMode = 42;
        EXPECT_EQ(TakeProfileFile(ImageOf(*broken), *taken), c.problem) << c.what;
        EXPECT_EQ(taken->settings.lightingMode, 42) << c.what << ": the record is left as it was";
    }
}

TEST(InputChecks, ADefaultKeyMayKeepWhatEarlierAssignmentsLeft) {
    auto record = SaneProfile();
    record->keys[kA].kind = kKindDefault;  // slot byte and values stay
    record->keys[kA].slot = 200;
    auto taken = std::make_unique<ProfileRecord>();
    EXPECT_EQ(TakeProfileFile(ImageOf(*record), *taken), std::nullopt);
}

TEST(InputChecks, MacroSetsAndMacroFilesMustBeWholeAndHoldPossibleStepCounts) {
    auto set = std::make_unique<MacroSet>();
    (*set)[0] = corvane::testing::TypingMacro(u"boss", kA, 333);
    std::vector<uint8_t> image = ImageOf(*set);
    auto taken = std::make_unique<MacroSet>();
    EXPECT_EQ(TakeProfileMacroFile(image, *taken), std::nullopt);
    EXPECT_EQ((*taken)[0].stepCount, 333);

    std::vector<uint8_t> tooMany = image;
    tooMany[kMacroImageSize * 3 + 520] = 0x4E;  // macro 4: step count 334
    tooMany[kMacroImageSize * 3 + 521] = 0x01;
    EXPECT_EQ(TakeProfileMacroFile(tooMany, *taken), u"macro 4: step count 334 is more than a macro holds");

    const std::vector<uint8_t> one(image.begin(), image.begin() + kMacroImageSize);
    EXPECT_EQ(CheckMacroFile(one), std::nullopt);
    EXPECT_EQ(CheckMacroFile(std::span(one).first(kMacroImageSize - 1)),
              u"wrong size for a macro file: 4519 bytes instead of 4520");
    EXPECT_EQ(CheckMacroFile({}), u"wrong size for a macro file: 0 bytes instead of 4520");
}

}  // namespace
}  // namespace corvane::kbctl
