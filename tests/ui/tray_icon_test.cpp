/*
 * Checks the records a TrayIcon passes to the notification area when the icon is added, changed
 * for a balloon and removed. The fixture tests use a recording area and compare the fields; the
 * TrayIconSystem tests leave the area out of the constructor and talk to the system's own. In
 * both, Attach must come first, as it supplies the window that each request names.
 */
#include "ui/tray/tray_icon.h"

#include <gtest/gtest.h>

#include <string>

#include "notify_test_support.h"
#include "win/scoped_win.h"

namespace corvane {
namespace {

class TrayIconTest : public ::testing::Test {
  protected:
    void SetUp() override { icon.Attach(window.hwnd(), GetModuleHandleW(nullptr)); }

    test::TestWindow window;
    test::RecordingNotifyArea area;
    TrayIcon icon{area};
};

TEST_F(TrayIconTest, AddedWithMessageIconAndTip) {
    icon.Add(L"Orvex Talvern KeyBoard");
    // The reference below points into the recorded requests, so it needs an element to exist and
    // no further request while it is in use.
    ASSERT_EQ(area.requests.size(), 1u);
    const test::NotifyRequest& added = area.requests[0];
    EXPECT_EQ(added.message, static_cast<DWORD>(NIM_ADD));
    EXPECT_EQ(added.record.cbSize, sizeof(NOTIFYICONDATAW));
    EXPECT_EQ(added.record.hWnd, window.hwnd());
    EXPECT_EQ(added.record.uID, 128u);
    // 7 is NIF_MESSAGE (1), NIF_ICON (2) and NIF_TIP (4): the fields for callback, icon and
    // tooltip are all valid.
    EXPECT_EQ(added.record.uFlags, 7u);
    EXPECT_EQ(added.record.uCallbackMessage, 1129u);
    EXPECT_STREQ(added.record.szTip, L"Orvex Talvern KeyBoard");
    ASSERT_NE(added.record.hIcon, nullptr);
    ICONINFO info = {};
    ASSERT_TRUE(GetIconInfo(added.record.hIcon, &info));
    // GetIconInfo creates two new bitmaps that the caller must delete. These owners do so at the
    // end of the test, also when a check fails.
    const win::Bitmap colourBitmap(info.hbmColor), maskBitmap(info.hbmMask);
    BITMAP colour = {};
    GetObjectW(info.hbmColor, sizeof(colour), &colour);
    EXPECT_EQ(colour.bmWidth, 16);
    EXPECT_EQ(colour.bmHeight, 16);
}

TEST_F(TrayIconTest, BalloonTellsThePullOutWithoutSoundAndKeepsItsTooltip) {
    icon.Add(L"Orvex Talvern KeyBoard");
    icon.ShowPulledOutBalloon();
    ASSERT_EQ(area.requests.size(), 2u);
    const NOTIFYICONDATAW& balloon = area.requests[1].record;
    EXPECT_EQ(area.requests[1].message, static_cast<DWORD>(NIM_MODIFY));
    // 0x17 is the 7 of the added icon plus NIF_INFO (0x10), which makes the change show a balloon.
    EXPECT_EQ(balloon.uFlags, 0x17u);
    EXPECT_EQ(balloon.uID, 128u);
    EXPECT_EQ(balloon.uCallbackMessage, 1129u);
    // The change carries a tooltip of its own, different from the one given to Add, and the icon's
    // record holds that text afterwards.
    EXPECT_STREQ(balloon.szTip, L"Orvex Corvane KeyBoard");
    EXPECT_STREQ(balloon.szInfo, L" Keyboard have been pulled out ! ");
    EXPECT_STREQ(balloon.szInfoTitle, L" Corvane Keyboard Information ");
    EXPECT_EQ(balloon.uTimeout, 2000u);
    // 0x10 is NIIF_NOSOUND, with no icon kind set beside it.
    EXPECT_EQ(balloon.dwInfoFlags, 0x10u);
    EXPECT_NE(balloon.hIcon, nullptr);
    EXPECT_STREQ(icon.Record().szTip, L"Orvex Corvane KeyBoard");
}

// Remove does not look whether the icon was added: the delete request goes out anyway, identified
// by window and id.
TEST_F(TrayIconTest, RemovalIsAskedForAlsoWithoutAnIcon) {
    icon.Remove();
    ASSERT_EQ(area.requests.size(), 1u);
    EXPECT_EQ(area.requests[0].message, static_cast<DWORD>(NIM_DELETE));
    EXPECT_EQ(area.requests[0].record.hWnd, window.hwnd());
    EXPECT_EQ(area.requests[0].record.uID, 128u);
}

TEST_F(TrayIconTest, ALongTooltipIsCutToTheField) {
    const std::wstring longTip(300, L'x');
    icon.Add(longTip.c_str());
    const NOTIFYICONDATAW& added = area.requests[0].record;
    // szTip has room for 128 characters including the terminating null, so 127 of the 300 remain.
    EXPECT_EQ(std::wstring(added.szTip), std::wstring(127, L'x'));
}

// The notification area of the Xvfb display: the icon comes and goes.
TEST(TrayIconSystem, AddBalloonAndRemoveInTheSystemsNotificationArea) {
    test::TestWindow window;
    TrayIcon icon;
    icon.Attach(window.hwnd(), GetModuleHandleW(nullptr));
    ASSERT_TRUE(icon.Add(L"Orvex Talvern KeyBoard"));
    EXPECT_TRUE(icon.ShowPulledOutBalloon());
    icon.Remove();
    // Gone: a second change finds no icon.
    EXPECT_FALSE(icon.ShowPulledOutBalloon());
}

TEST(TrayIconSystem, WithoutAnIconTheBalloonFailsQuietly) {
    test::TestWindow window;
    TrayIcon icon;
    icon.Attach(window.hwnd(), GetModuleHandleW(nullptr));
    // Changing an icon that was never added is refused by the system, and the caller sees this
    // only as false.
    EXPECT_FALSE(icon.ShowPulledOutBalloon());
}

}  // namespace
}  // namespace corvane
