/*
 * Checks the text shown when registering for device notifications fails, for a code the system can
 * describe and one it cannot, and that a successful registration gives no notice.
 */
#include "device/device_notifications.h"

#include <gtest/gtest.h>

#include "model/host_services.h"
#include "tests/support/recording_host_services.h"

namespace corvane {
namespace {

TEST(DeviceNotifications, FailureTextCarriesTheSystemMessageWithoutItsLineBreak) {
    const std::wstring text = DeviceNotificationFailureText(ERROR_ACCESS_DENIED);
    // Searching backwards from position 0 can match only at the start, so this is a prefix test.
    EXPECT_EQ(text.rfind(L"Can't register device notification: ", 0), 0u);
    // The system's wording depends on its language, so only its presence is checked.
    EXPECT_GT(text.size(), std::wstring(L"Can't register device notification: ").size());
    EXPECT_NE(text.back(), L'\n');
    EXPECT_NE(text.back(), L'\r');
}

TEST(DeviceNotifications, UnknownCodesAreShownInHex) {
    EXPECT_EQ(DeviceNotificationFailureText(0x2FFFFFFF),
              L"Can't register device notification: Unknown error 0x2FFFFFFF");
}

TEST(DeviceNotifications, RegisteringAWindowShowsNothing) {
    HWND window =
        CreateWindowExW(0, L"STATIC", L"", WS_POPUP, 0, 0, 1, 1, nullptr, nullptr, nullptr, nullptr);
    ASSERT_NE(window, nullptr);
    test::RecordingHostServices notices;
    RegisterDeviceNotifications(window, notices, L"CorvaneSE");
    EXPECT_TRUE(notices.notices.empty());
    DestroyWindow(window);
}

}  // namespace
}  // namespace corvane
