/*
 * Checks how a tray message is turned into actions, without a window or a real timer.
 * HandleTrayMessage tells the sender apart by wParam: the program's own display requests, the
 * icon, or anything else. Clicks on the icon are gathered in clickState, which the caller keeps
 * between calls, and DecideTrayClick later turns them into a menu or the main window and sets the
 * state back to 0. The tests call DecideTrayClick where the timer would run out and compare the
 * recorded actions with their order.
 */
#include "ui/tray/tray_message.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ui/tray/tray_icon.h"

namespace corvane {
namespace {

// Writes down each action as a short text, so that one comparison covers which actions ran, how
// often and in what order.
class RecordingTrayActions final : public TrayActions {
  public:
    bool DisplayEnabled() const override { return displayEnabled; }
    void ShowProfileDisplay() override { calls.push_back("display"); }
    void ShowPulledOutBalloon() override { calls.push_back("balloon"); }
    void StartClickTimer() override { calls.push_back("start timer"); }
    void StopClickTimer() override { calls.push_back("stop timer"); }
    void ShowMainWindow() override { calls.push_back("show window"); }
    void ShowMenu() override { calls.push_back("menu"); }

    bool displayEnabled = true;
    std::vector<std::string> calls;
};

using Calls = std::vector<std::string>;

class TrayMessageTest : public ::testing::Test {
  protected:
    // A mouse message from the icon itself, using the fixture's click state, so that successive
    // calls build up one click sequence.
    LRESULT Icon(LPARAM mouseMessage) {
        return HandleTrayMessage(actions, clickState, kTrayIconId, mouseMessage, handled);
    }

    RecordingTrayActions actions;
    uint32_t clickState = 0;
    bool handled = false;
};

TEST_F(TrayMessageTest, OwnRequestsShowDisplayOrBalloonOnlyWithTheDisplayOptionOn) {
    struct Case {
        bool enabled;
        LPARAM request;
        Calls calls;
    } cases[] = {
        {true, kShowProfileDisplay, {"display"}}, {true, kShowPulledOutBalloon, {"balloon"}}, {true, 2, {}},
        {false, kShowProfileDisplay, {}},         {false, kShowPulledOutBalloon, {}},
    };
    for (const Case& c : cases) {
        RecordingTrayActions own;
        own.displayEnabled = c.enabled;
        // Starts as true, so that the check below sees the function clear it. Own requests return
        // 1 and count as not handled even when they showed something.
        bool ownHandled = true;
        EXPECT_EQ(HandleTrayMessage(own, clickState, kOwnDisplayRequest, c.request, ownHandled), 1);
        EXPECT_FALSE(ownHandled);
        // Request 2 is neither of the two known ones and does nothing, even with the option on.
        EXPECT_EQ(own.calls, c.calls) << c.enabled << " " << c.request;
    }
}

TEST_F(TrayMessageTest, OtherSendersAreNotHandled) {
    // 127 and 129 are the neighbours of the icon id 128. A right-button release is used because
    // from the icon it would open the menu at once.
    for (WPARAM sender : {WPARAM{0}, WPARAM{2}, WPARAM{127}, WPARAM{129}}) {
        handled = true;
        EXPECT_EQ(HandleTrayMessage(actions, clickState, sender, WM_RBUTTONUP, handled), 1);
        EXPECT_FALSE(handled);
    }
    EXPECT_TRUE(actions.calls.empty());
}

TEST_F(TrayMessageTest, ASingleClickStartsTheTimerAndOpensTheMenuWhenItRunsOut) {
    EXPECT_EQ(Icon(WM_LBUTTONUP), 0);
    EXPECT_TRUE(handled);
    EXPECT_EQ(actions.calls, Calls{"start timer"});
    EXPECT_EQ(clickState, 1u);
    DecideTrayClick(actions, clickState);
    // The timer is stopped before the menu opens. An open menu runs its own message loop, in which
    // a timer left running could fire again.
    EXPECT_EQ(actions.calls, (Calls{"start timer", "stop timer", "menu"}));
    EXPECT_EQ(clickState, 0u);
}

TEST_F(TrayMessageTest, ADoubleClickShowsTheWindowAndNoMenu) {
    Icon(WM_LBUTTONUP);
    Icon(WM_LBUTTONDBLCLK);
    Icon(WM_LBUTTONUP);
    // Two releases count 2, and the double click adds the bit 0x80, which gives 0x82. When the
    // decision is made the bit outweighs the count.
    EXPECT_EQ(clickState, 0x82u);
    DecideTrayClick(actions, clickState);
    EXPECT_EQ(actions.calls, (Calls{"start timer", "stop timer", "show window"}));
    EXPECT_EQ(clickState, 0u);
}

TEST_F(TrayMessageTest, ThreeQuickClicksOpenTheMenuOnce) {
    // Only the first release starts the timer; the other two find a click already counted and just
    // raise the number.
    for (int i = 0; i < 3; ++i) Icon(WM_LBUTTONUP);
    DecideTrayClick(actions, clickState);
    EXPECT_EQ(actions.calls, (Calls{"start timer", "stop timer", "menu"}));
}

TEST_F(TrayMessageTest, ARightClickOpensTheMenuAtOnce) {
    EXPECT_EQ(Icon(WM_RBUTTONUP), 0);
    EXPECT_TRUE(handled);
    EXPECT_EQ(actions.calls, Calls{"menu"});
    // The right button leaves the click state alone, so no decision is pending and no timer was
    // started.
    EXPECT_EQ(clickState, 0u);
}

// These come from the icon, so they are reported as handled with result 0, but neither an action
// nor the click state follows from them.
TEST_F(TrayMessageTest, OtherMouseMessagesOnTheIconDoNothingButAreHandled) {
    for (LPARAM message : {WM_MOUSEMOVE, WM_LBUTTONDOWN, WM_RBUTTONDOWN, WM_RBUTTONDBLCLK}) {
        handled = false;
        EXPECT_EQ(Icon(message), 0);
        EXPECT_TRUE(handled);
    }
    EXPECT_TRUE(actions.calls.empty());
    EXPECT_EQ(clickState, 0u);
}

TEST_F(TrayMessageTest, ATimerWithoutClicksOnlyStopsItself) {
    DecideTrayClick(actions, clickState);
    // With a click state of 0 there is nothing to decide: the timer is stopped, and neither menu
    // nor window appears.
    EXPECT_EQ(actions.calls, Calls{"stop timer"});
}

// However many releases arrive before the decision, they never read as a
// double click.
TEST_F(TrayMessageTest, TheClickCountNeverRunsIntoTheDoubleClickBit) {
    for (int i = 0; i < 300; ++i) Icon(WM_LBUTTONUP);
    EXPECT_EQ(clickState & kTrayDoubleClickSeen, 0u);
    DecideTrayClick(actions, clickState);
    EXPECT_EQ(actions.calls, (Calls{"start timer", "stop timer", "menu"}));
}

}  // namespace
}  // namespace corvane
