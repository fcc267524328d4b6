#include "tools/kbctl/profile_listing.h"

#include <gtest/gtest.h>

#include "model/text_field.h"
#include "model_fixture.h"

namespace corvane::kbctl {
namespace {

using corvane::testing::FreshConfiguration;

// Slot numbers, used both as indexes into a profile's keys and as positions in the key table. The
// JSON test shows them unchanged, for example slot 58 with the name A.
constexpr int kEsc = 0;
constexpr int kF1 = 1;
constexpr int kF5 = 5;
constexpr int kA = 58;
constexpr int kC = 77;
constexpr int kNum1 = 87;
constexpr int kLeftShift = 74;

// One key of each kind a user can give, the rest at their default.
class ProfileListing : public ::testing::Test {
  protected:
    void SetUp() override {
        const KeyTable& keys = data->keyTable;
        ProfileRecord& p = data->profiles[1];
        // The slots are filled out of order here, with 58 first and 0 last, so the expected
        // listing can only come out right if it follows slot order and not the order of
        // assignment.
        p.keys[kA] = corvane::testing::SingleKey(kA, kC, kModLeftCtrl, keys);
        p.keys[kF1] = corvane::testing::MacroKey(kF1, 2, kPlayTimes, 3, u"boss");
        p.keys[kF5] = corvane::testing::MultimediaKey(kF5, 7);
        p.keys[kNum1] = corvane::testing::SimpleKind(kNum1, kKindLaunchProgram, keys);
        // The path is stored separately from the kind. Without this line the key would read just
        // "launch".
        SetText(p.keys[kNum1].text, u"C:\\Tools\\app.exe");
        p.keys[kEsc] = corvane::testing::SimpleKind(kEsc, kKindDisabled, keys);
        p.settings.reportInterval = kReportInterval500Hz;
        p.settings.ambientLightTimeout = 20;
        p.settings.lightingMode = kLightingRipple;
    }

    std::u16string Text(const KeyRecord& record) const { return KeyAssignmentText(record, data->keyTable); }

    // GoogleTest constructs a new fixture for each test, so this is rebuilt before every SetUp and
    // a test may change profiles freely without affecting the next.
    std::unique_ptr<ConfigurationData> data = FreshConfiguration();
};

TEST_F(ProfileListing, TextListsTheSettingsAndEveryAssignedKeyInSlotOrder) {
    // The index passed is zero-based and the heading is one-based, so 1 prints as "Profile 2".
    // Keys left at their default produce no line, which is why just five keys follow the settings.
    EXPECT_EQ(ProfileListingText(1, data->profiles[1], data->keyTable),
              u"Profile 2\n"
              u"Report rate: 500 Hz\n"
              u"Ambient light timeout: 20 s\n"
              u"Lighting mode: ripple\n"
              u"ESC: disabled\n"
              u"F1: macro 'boss' play 3 times\n"
              u"F5: multimedia Volume +\n"
              u"A: Ctrl+C\n"
              u"Num_1: launch C:\\Tools\\app.exe\n");
}

TEST_F(ProfileListing, AProfileOfDefaultsSaysSo) {
    // SetUp does not touch index 3, so no key is assigned and one sentence stands in for the key
    // lines. The untouched timeout reads "off" and not a number of seconds.
    ProfileRecord& p = data->profiles[3];
    p.settings.lightingMode = kLightingSave;
    EXPECT_EQ(ProfileListingText(3, p, data->keyTable),
              u"Profile 4\n"
              u"Report rate: 1000 Hz\n"
              u"Ambient light timeout: off\n"
              u"Lighting mode: save\n"
              u"All keys do their default.\n");
}

TEST_F(ProfileListing, CombinationsNameModifiersLeftOrRightThenTheTargetByItsUsage) {
    const KeyTable& keys = data->keyTable;
    // The side of a modifier is dropped: right Ctrl, left Shift and right Alt print as plain names
    // joined by plus signs.
    EXPECT_EQ(Text(corvane::testing::SingleKey(kA, kC, kModRightCtrl | kModLeftShift | kModRightAlt, keys)),
              u"Ctrl+Shift+Alt+C");
    // Here Shift is the target and not a modifier flag, so its name comes from the key table and
    // keeps its side.
    EXPECT_EQ(Text(corvane::testing::SingleKey(kA, kLeftShift, 0, keys)), u"L_Shift");
    EXPECT_EQ(Text(corvane::testing::ModifiersOnly(kA, kModCtrl | kModAlt)), u"Ctrl+Alt");
    // An empty modifier mask without a target still needs a visible text.
    EXPECT_EQ(Text(corvane::testing::ModifiersOnly(kA, 0)), u"no key");
    KeyRecord unknownTarget = corvane::testing::SingleKey(kA, kC, kModLeftCtrl, keys);
    // The second field holds the target's usage, and the name is looked up from it. When the
    // lookup fails, the number is printed in hex and the modifiers stay in front.
    unknownTarget.second = 0xE7;  // no slot carries it
    EXPECT_EQ(Text(unknownTarget), u"Ctrl+usage 0xE7");
}

TEST_F(ProfileListing, EveryPlayModeAndFunctionReads) {
    EXPECT_EQ(Text(corvane::testing::MacroKey(kF1, 0, kPlayOnce, 1, u"a")), u"macro 'a' play once");
    // A count of 1 takes the singular, against "3 times" in the full listing. The other modes are
    // given a count too, but their text leaves it out.
    EXPECT_EQ(Text(corvane::testing::MacroKey(kF1, 0, kPlayTimes, 1, u"a")), u"macro 'a' play 1 time");
    EXPECT_EQ(Text(corvane::testing::MacroKey(kF1, 0, kPlayWhileHeld, 1, u"a")),
              u"macro 'a' play while held");
    EXPECT_EQ(Text(corvane::testing::MacroKey(kF1, 0, kPlayToggle, 1, u"a")), u"macro 'a' toggle");
    // A mode outside the four named ones falls back to its number.
    EXPECT_EQ(Text(corvane::testing::MacroKey(kF1, 0, 9, 1, u"a")), u"macro 'a' play mode 9");
    EXPECT_EQ(Text(corvane::testing::MultimediaKey(kF5, 1)), u"multimedia Calculator");
    // Functions 15 and 16 lie on either side of the point where names stop, so an off-by-one in
    // the name lookup would show in this pair.
    EXPECT_EQ(Text(corvane::testing::MultimediaKey(kF5, 15)), u"multimedia Web: Favorites");
    EXPECT_EQ(Text(corvane::testing::MultimediaKey(kF5, 16)), u"multimedia function 16");
}

TEST_F(ProfileListing, LaunchKeysReadBackFromTheKeyboardHaveNoPath) {
    EXPECT_EQ(Text(corvane::testing::SimpleKind(kNum1, kKindLaunchProgram, data->keyTable)), u"launch");
}

TEST_F(ProfileListing, UnknownKindsAreShownNotHidden) {
    KeyRecord odd = corvane::testing::SimpleKind(kA, 7, data->keyTable);
    EXPECT_EQ(Text(odd), u"unknown kind 7");
}

TEST_F(ProfileListing, JsonCarriesEachKindsFields) {
    // The profile number is one-based and the slots are zero-based. Codes stand beside their
    // readable form, such as interval code 2 beside 500 Hz. Four backslashes in this literal are
    // two in the JSON, which escape the single one in the path.
    EXPECT_EQ(
        ProfileListingJson(1, data->profiles[1], data->keyTable),
        u"{\"profile\":2,\"reportIntervalCode\":2,\"reportRateHz\":500,\"ambientLightTimeoutSeconds\":20,"
        u"\"lightingMode\":\"ripple\",\"lightingModeCode\":0,\"extraSettingBytes\":[0,0,0],\"keys\":["
        u"{\"slot\":0,\"key\":\"ESC\",\"kind\":\"disabled\",\"text\":\"disabled\"},"
        u"{\"slot\":1,\"key\":\"F1\",\"kind\":\"macro\",\"macro\":2,\"name\":\"boss\",\"playMode\":\"times\","
        u"\"repeatCount\":3,\"text\":\"macro 'boss' play 3 times\"},"
        u"{\"slot\":5,\"key\":\"F5\",\"kind\":\"multimedia\",\"function\":7,\"name\":\"Volume +\","
        u"\"text\":\"multimedia Volume +\"},"
        u"{\"slot\":58,\"key\":\"A\",\"kind\":\"key\",\"modifiers\":[\"Ctrl\"],\"target\":\"C\","
        u"\"targetUsage\":6,\"text\":\"Ctrl+C\"},"
        u"{\"slot\":87,\"key\":\"Num_1\",\"kind\":\"launch\",\"path\":\"C:\\\\Tools\\\\app.exe\","
        u"\"text\":\"launch C:\\\\Tools\\\\app.exe\"}]}\n");
}

TEST_F(ProfileListing, JsonOfModifiersOnlyAndUnnamedFunctionsUsesNull) {
    ProfileRecord& p = data->profiles[0];
    p.keys[kA] = corvane::testing::ModifiersOnly(kA, kModShift);
    p.keys[kF5] = corvane::testing::MultimediaKey(kF5, 17);
    // Interval code 1 matches no known rate, so the rate becomes null where code 2 gave 500.
    p.settings.reportInterval = 1;
    const std::u16string json = ProfileListingJson(0, p, data->keyTable);
    EXPECT_NE(json.find(u"\"reportRateHz\":null"), std::u16string::npos);
    EXPECT_NE(json.find(u"\"modifiers\":[\"Shift\"],\"target\":null"), std::u16string::npos);
    EXPECT_NE(json.find(u"\"function\":17,\"name\":null"), std::u16string::npos);
}

TEST_F(ProfileListing, KeyNamesLoseTheirBlanksAndKeepTheirCharacters) {
    EXPECT_EQ(KeyName(data->keyTable, 37), u"Tab");
    EXPECT_EQ(KeyName(data->keyTable, 16), u"`");
    EXPECT_EQ(KeyName(data->keyTable, 113), u"無變換");
    EXPECT_EQ(KeyName(data->keyTable, 114), u"#");
    EXPECT_EQ(KeyName(data->keyTable, 115), u"slot 115");
}

}  // namespace
}  // namespace corvane::kbctl
