#include "ui/tray/tray_controller.h"

#include <gtest/gtest.h>

#include <vector>

#include "notify_test_support.h"
#include "storage/program_state.h"
#include "tests/support/recording_host_services.h"
#include "tests/support/temp_folder.h"
#include "ui/profile_display/tray_tip_message_dlg.h"

namespace corvane {
namespace {

// Records the flags of each animation and returns at once; Hold does not wait either, so a whole
// slide in, hold and slide out takes no test time.
class CountingAnimator final : public DisplayAnimator {
  public:
    void Animate(HWND, DWORD, DWORD flags) override { flagsSeen.push_back(flags); }
    void Hold(DWORD) override {}
    std::vector<DWORD> flagsSeen;
};

// The main window's state as the tray sees it, in plain fields the tests set.
struct FieldsState final : TrayWindowState {
    uint8_t CurrentProfile() const override { return currentProfile; }
    bool DisplayOptionOn() const override { return displayOption == 1; }
    void SetWindowShown(bool shown) override { windowShown = shown ? 1 : 0; }

    uint8_t windowShown = 0;
    uint8_t currentProfile = 1;
    uint8_t displayOption = 1;
};

struct TrackedMenu {
    int checkedProfile = -1;
    bool startWithWindowsChecked = false;
};

// A scheduler that holds the names it is given.
class NamesOnlyLogonTasks final : public LogonTasks {
  public:
    HRESULT Register(const LogonTask& task) override {
        name = task.name;
        return S_OK;
    }
    HRESULT Remove(const std::wstring&) override {
        name.clear();
        return S_OK;
    }
    bool IsRegistered(const std::wstring& asked) override { return !name.empty() && asked == name; }
    std::wstring name;
};

// A main window stand-in that passes the tray message and timer 12 to the
// controller, as the program's main window does.
class TrayControllerTest : public ::testing::Test {
  protected:
    void SetUp() override {
        SetLanguageIndex(0);
        display.PrepareDisplay(GetModuleHandleW(nullptr), folder.Path(), nullptr);
        tray.Attach(window.hwnd(), state, GetModuleHandleW(nullptr), &display);
        tray.StartsWithWindows().SetTasks(tasks);
    }

    bool OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) {
        if (message == kTrayMessageId) {
            bool handled = false;
            result = tray.OnTrayMessage(wParam, lParam, handled);
            return true;
        }
        if (message == WM_TIMER && wParam == kTrayClickTimer) {
            tray.OnClickTimer();
            return true;
        }
        if (message == TaskbarCreatedMessage()) tray.OnTaskbarCreated();
        return false;
    }

    // Sends the message the way the notification area reports the mouse: icon id in wParam, mouse
    // message in lParam.
    void Mouse(LPARAM mouseMessage) {
        SendMessageW(window.hwnd(), kTrayMessageId, kTrayIconId, mouseMessage);
    }

    // Finds the checked profile by command id, as the profile items have consecutive ids: with
    // profile 3 current, the item kFirstProfileCommand + 3 carries the check.
    int CheckedProfileOf(HMENU menu) {
        for (int profile = 0; profile < 4; ++profile) {
            if (GetMenuState(menu, kFirstProfileCommand + profile, MF_BYCOMMAND) & MF_CHECKED) return profile;
        }
        return -1;
    }

    test::TempFolder folder;
    test::TestWindow window{[this](UINT m, WPARAM w, LPARAM l, LRESULT& r) { return OnMessage(m, w, l, r); }};
    test::RecordingNotifyArea area;
    std::vector<TrackedMenu> menus;
    TrayController tray{
        area, [this](HMENU menu, POINT, HWND) {
            const bool start = (GetMenuState(menu, kStartWithWindowsCommand, MF_BYCOMMAND) & MF_CHECKED) != 0;
            menus.push_back({CheckedProfileOf(menu), start});
        }};
    NamesOnlyLogonTasks tasks;
    CountingAnimator animator;
    CTrayTipMessageDlg display{animator};
    FieldsState state;
};

TEST_F(TrayControllerTest, IconGetsTheLanguagesTooltip) {
    SetLanguageIndex(3);
    tray.AddIcon();
    ASSERT_EQ(area.requests.size(), 1u);
    EXPECT_EQ(area.requests[0].message, static_cast<DWORD>(NIM_ADD));
    EXPECT_EQ(area.requests[0].record.hWnd, window.hwnd());
    EXPECT_STREQ(area.requests[0].record.szTip, L"Orvex Talvern KeyBoard - Talvern Profil 02");
}

TEST_F(TrayControllerTest, TheTooltipFollowsTheCurrentProfile) {
    SetLanguageIndex(0);
    tray.ShowCurrentProfile();
    EXPECT_TRUE(area.requests.empty()) << "no icon to change";
    tray.AddIcon();
    for (const uint8_t profile : {3, 0}) {
        state.currentProfile = profile;
        tray.ShowCurrentProfile();
        ASSERT_EQ(area.requests.back().message, static_cast<DWORD>(NIM_MODIFY));
        EXPECT_EQ(area.requests.back().record.uFlags, static_cast<UINT>(NIF_TIP));
        EXPECT_EQ(std::wstring(area.requests.back().record.szTip),
                  L"Orvex Talvern KeyBoard - Talvern Profile 0" + std::to_wstring(profile + 1));
    }
}

TEST_F(TrayControllerTest, ASingleClickOpensTheMenuAfterTheTimerOnce) {
    Mouse(WM_LBUTTONUP);
    EXPECT_TRUE(menus.empty());
    // The condition is never true, so this simply runs the message loop for 300 ms. The menu must
    // still be closed then, because a second click could yet make it a double click.
    test::PumpMessagesUntil([] { return false; }, 300);
    EXPECT_TRUE(menus.empty());
    EXPECT_TRUE(test::PumpMessagesUntil([&] { return !menus.empty(); }, 3000));
    // The timer is gone: no second menu follows.
    test::PumpMessagesUntil([] { return false; }, 1300);
    // Exactly one menu after a further 1300 ms of messages shows that the timer was stopped and
    // does not fire again.
    ASSERT_EQ(menus.size(), 1u);
    EXPECT_EQ(menus[0].checkedProfile, 1);
    EXPECT_EQ(tray.ClickState(), 0u);
}

TEST_F(TrayControllerTest, ADoubleClickShowsTheWindowAndOpensNoMenu) {
    // Windows reports a double click as release, double click, release; the button-down message is
    // left out here. The last release must not be taken for a new single click.
    Mouse(WM_LBUTTONUP);
    Mouse(WM_LBUTTONDBLCLK);
    Mouse(WM_LBUTTONUP);
    EXPECT_TRUE(test::PumpMessagesUntil([&] { return state.windowShown == 1; }, 3000));
    EXPECT_TRUE(IsWindowVisible(window.hwnd()));
    EXPECT_TRUE(menus.empty());
    EXPECT_EQ(tray.ClickState(), 0u);
}

TEST_F(TrayControllerTest, ARightClickOpensTheMenuAtOnceWithTheCurrentProfileChecked) {
    state.currentProfile = 3;
    Mouse(WM_RBUTTONUP);
    ASSERT_EQ(menus.size(), 1u);
    EXPECT_EQ(menus[0].checkedProfile, 3);
}

TEST_F(TrayControllerTest, ProfileRequestShowsTheDisplayOnlyWithTheOptionOn) {
    state.currentProfile = 2;
    SendMessageW(window.hwnd(), kTrayMessageId, kOwnDisplayRequest, kShowProfileDisplay);
    // One request gives two animations, in and then out, and both are over when SendMessageW
    // returns.
    EXPECT_EQ(animator.flagsSeen, (std::vector<DWORD>{kDisplaySlideIn, kDisplaySlideOut}));
    EXPECT_EQ(display.ProfileShown(), 2u);
    state.displayOption = 0;
    SendMessageW(window.hwnd(), kTrayMessageId, kOwnDisplayRequest, kShowProfileDisplay);
    // Still the two entries of the first request: with the option off nothing was animated.
    EXPECT_EQ(animator.flagsSeen.size(), 2u);
}

TEST_F(TrayControllerTest, BalloonRequestModifiesTheIconOnlyWithTheOptionOn) {
    tray.AddIcon();
    state.displayOption = 0;
    SendMessageW(window.hwnd(), kTrayMessageId, kOwnDisplayRequest, kShowPulledOutBalloon);
    // The one request is the NIM_ADD of AddIcon; the balloon added none.
    EXPECT_EQ(area.requests.size(), 1u);
    state.displayOption = 1;
    SendMessageW(window.hwnd(), kTrayMessageId, kOwnDisplayRequest, kShowPulledOutBalloon);
    ASSERT_EQ(area.requests.size(), 2u);
    EXPECT_EQ(area.requests[1].message, static_cast<DWORD>(NIM_MODIFY));
    EXPECT_NE(area.requests[1].record.uFlags & NIF_INFO, 0u);
}

// The shell tells every top-level window when it starts again, as a
// broadcast; an icon that was never added (hide_icon) stays away.
TEST_F(TrayControllerTest, TheIconComesBackWhenTheShellStartsAgain) {
    DWORD_PTR answer = 0;
    auto shellStarted = [&] {
        SendMessageTimeoutW(window.hwnd(), TaskbarCreatedMessage(), 0, 0, SMTO_BLOCK, 5000, &answer);
    };
    shellStarted();
    EXPECT_TRUE(area.requests.empty()) << "no icon was added";

    SetLanguageIndex(0);
    tray.AddIcon();
    shellStarted();
    ASSERT_EQ(area.requests.size(), 2u);
    EXPECT_EQ(area.requests[1].message, static_cast<DWORD>(NIM_ADD));
    EXPECT_EQ(area.requests[1].record.uID, kTrayIconId);
    EXPECT_STREQ(area.requests[1].record.szTip, L"Orvex Talvern KeyBoard - Talvern Profile 02");
}

TEST_F(TrayControllerTest, TheMenuShowsWhetherTheUsersLogonTaskIsThere) {
    test::RecordingHostServices notices;
    for (const bool on : {true, false, true}) {
        ASSERT_TRUE(tray.StartsWithWindows().Set(on, notices));
        Mouse(WM_RBUTTONUP);
        ASSERT_FALSE(menus.empty());
        EXPECT_EQ(menus.back().startWithWindowsChecked, on);
    }
    EXPECT_TRUE(notices.notices.empty());
}

TEST_F(TrayControllerTest, RemovalDeletesTheIcon) {
    tray.AddIcon();
    tray.RemoveIcon();
    ASSERT_EQ(area.requests.size(), 2u);
    EXPECT_EQ(area.requests[1].message, static_cast<DWORD>(NIM_DELETE));
}

}  // namespace
}  // namespace corvane
