/*
 * Checks how settings read from the keyboard are forced into range and how they map to the option
 * numbers of a choice list. Values outside the known sets fall back to a default instead of being
 * refused, in both parts.
 */
#include "model/device_settings.h"

#include <gtest/gtest.h>

namespace corvane {
namespace {

struct ForceCase {
    ProfileSettings read;
    ProfileSettings forced;
};

// Each row gives the settings as read and as they should be afterwards. Bytes in extra are carried
// along untouched, even 0xFF.
const ForceCase kForceCases[] = {
    {{2, 20, 0, {7, 8, 9}}, {2, 20, 0, {7, 8, 9}}},  // in range, extra bytes carried
    {{4, 60, 1, {}}, {4, 60, 1, {}}},
    {{8, 0, 0, {}}, {8, 0, 0, {}}},
    {{1, 30, 2, {}}, {0, 0, 1, {}}},  // report code 1 shows 1000 Hz
    {{0xFF, 0xFF, 0xFF, {0xFF, 0xFF, 0xFF}}, {0, 0, 1, {0xFF, 0xFF, 0xFF}}},
};

TEST(ForceSettingsIntoRange, OutOfRangeValuesBecomeTheDefaults) {
    for (const ForceCase& c : kForceCases) {
        ProfileSettings s = c.read;
        ForceSettingsIntoRange(s);
        EXPECT_EQ(s.reportInterval, c.forced.reportInterval);
        EXPECT_EQ(s.ambientLightTimeout, c.forced.ambientLightTimeout);
        EXPECT_EQ(s.lightingMode, c.forced.lightingMode);
        for (int i = 0; i < 3; ++i) EXPECT_EQ(s.extra[i], c.forced.extra[i]);
    }
}

// The mapping is not fully reversible: intervals 0 and 1 both give option 3, which goes back to 0.
// An unknown timeout such as 5 falls to option 0.
TEST(SettingOptions, MapBothWays) {
    const uint8_t intervals[] = {8, 4, 2, 0};
    for (int option = 0; option < 4; ++option) {
        EXPECT_EQ(ReportRateOptionOf(intervals[option]), option);
        EXPECT_EQ(ReportIntervalOfOption(option), intervals[option]);
    }
    EXPECT_EQ(ReportRateOptionOf(1), 3);
    EXPECT_EQ(AmbientLightOptionOf(60), 2);
    EXPECT_EQ(AmbientLightTimeoutOfOption(1), 20);
    EXPECT_EQ(AmbientLightOptionOf(5), 0);
}

TEST(SettingOptions, LightingOfferedOnlyWithATimeout) {
    ProfileSettings s = DefaultSettings();
    EXPECT_EQ(s.lightingMode, kLightingSave);
    EXPECT_FALSE(LightingModeOffered(s));
    s.ambientLightTimeout = 20;
    EXPECT_TRUE(LightingModeOffered(s));
}

}  // namespace
}  // namespace corvane
