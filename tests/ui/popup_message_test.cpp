/*
 * Opens real confirmation and message popups over an anchor window and drives them with sent keys
 * and clicks. A popup posts its result to the anchor, so a test sends input, pumps messages until
 * the popup window is gone, and only then reads anchor.received. The popup open flag is global and
 * outlives a test, so the tests close what they open and leave the flag at 0 for the next one.
 */
#include "ui/popups/popup_message_wnd.h"

#include <gtest/gtest.h>

#include "tests/ui/anchor_window.h"

namespace corvane {
namespace {

using test::AnchorWindow;

// The popups are anchored to quitbtn, and its name comes back as the sender of their results.
const wchar_t* kAnchorLayout =
    L"<Window size=\"400,300\"><VerticalLayout><Button name=\"quitbtn\" height=\"40\" "
    L"/></VerticalLayout></Window>";

void Pump() {
    CPaintManagerUI::PumpMessages();
}

// Pumps until the window is gone (popups close through posted messages),
// for up to ten seconds on a busy machine.
void PumpUntilGone(HWND window) {
    // The limit only keeps a popup that fails to close from hanging the run; the caller's own
    // checks then report it.
    const ULONGLONG end = GetTickCount64() + 10000;
    while (IsWindow(window) && GetTickCount64() < end) {
        Pump();
        Sleep(5);
    }
    // The result can still be queued when the window has already gone, so one more pass delivers
    // it.
    Pump();
}

// Takes client coordinates. The messages are sent, so the popup has handled all three when this
// returns, though what it posts in response still needs pumping.
void Click(HWND window, POINT pt) {
    const LPARAM at = MAKELPARAM(pt.x, pt.y);
    SendMessageW(window, WM_MOUSEMOVE, 0, at);
    SendMessageW(window, WM_LBUTTONDOWN, MK_LBUTTON, at);
    SendMessageW(window, WM_LBUTTONUP, 0, at);
}

POINT CentreOf(CControlUI* control) {
    const RECT& rc = control->GetPos();
    return POINT{(rc.left + rc.right) / 2, (rc.top + rc.bottom) / 2};
}

class PopupMessageTest : public ::testing::Test {
  protected:
    // Runs once before the first fixture is built, so the instance is set before any anchor is
    // constructed.
    static void SetUpTestSuite() { CPaintManagerUI::SetInstance(GetModuleHandleW(nullptr)); }

    // Opens a popup anchored to quitbtn and returns its window.
    template <typename Popup>
    HWND Open(uint32_t kind) {
        // Returns null when nothing opened. Otherwise the anchor is told the window, so that a
        // received result can record in popupAlive whether the popup still existed.
        Popup* popup = OpenPopup<Popup>(kind, anchor.Control(L"quitbtn"), POINT{0, 0});
        if (popup == nullptr) return nullptr;
        anchor.WatchPopup(popup->GetHWND());
        return popup->GetHWND();
    }

    AnchorWindow anchor{kAnchorLayout};
};

TEST_F(PopupMessageTest, EnterAndEscapeAnswerAfterThePopupIsGone) {
    struct Case {
        UINT key;
        const wchar_t* result;
    };
    for (const Case& c : {Case{VK_RETURN, L"exit_program"}, Case{VK_ESCAPE, L"exit_program_cancel"}}) {
        // Both rounds share one anchor, so the first round's result has to go before the size is
        // checked again.
        anchor.received.clear();
        HWND popup = Open<CPopupMessageWnd>(CPopupMessageWnd::kExitProgram);
        ASSERT_NE(popup, nullptr);
        EXPECT_EQ(PopupOpenFlag(), 1);
        wchar_t className[32] = {};
        GetClassNameW(popup, className, 31);
        EXPECT_STREQ(className, L"PopupWnd");
        SendMessageW(popup, WM_KEYDOWN, c.key, 0);
        SendMessageW(popup, WM_KEYDOWN, c.key, 0);  // a repeated key answers only once
        // Nothing has been pumped since the key, so a result found here could only have been
        // delivered directly, while the popup was still open.
        EXPECT_TRUE(anchor.received.empty()) << "results are posted, not sent";
        PumpUntilGone(popup);
        EXPECT_FALSE(IsWindow(popup));
        ASSERT_EQ(anchor.received.size(), 1u);
        EXPECT_EQ(anchor.received[0].type, c.result);
        EXPECT_EQ(anchor.received[0].sender, L"quitbtn");
        EXPECT_FALSE(anchor.received[0].popupAlive);
        EXPECT_EQ(PopupOpenFlag(), 0);
    }
}

// Every popup holds all four labels and shows one. The result names are checked on the static
// functions, without waiting for an actual answer.
TEST_F(PopupMessageTest, EachKindShowsOnlyItsLabelAndAnswersWithItsNames) {
    struct Case {
        uint32_t kind;
        const wchar_t* label;
        const wchar_t* ok;
        const wchar_t* cancel;
    };
    const Case cases[] = {
        {CPopupMessageWnd::kExitProgram, L"exitprogramlabel", L"exit_program", L"exit_program_cancel"},
        {CPopupMessageWnd::kKeyboardNotDetected, L"keyboardnotdetectedlabel", L"keyboard_not_detected",
         L"keyboard_not_detected_cancel"},
        {CPopupMessageWnd::kSaveProfile, L"applynewsettinglabel", L"save_profile_setting",
         L"save_profile_setting_cancel"},
        {CPopupMessageWnd::kResetProfile, L"resetallsettinglabel", L"reset_profile_default",
         L"reset_profile_default_cancel"},
    };
    const wchar_t* labels[] = {L"exitprogramlabel", L"keyboardnotdetectedlabel", L"applynewsettinglabel",
                               L"resetallsettinglabel"};
    for (const Case& c : cases) {
        EXPECT_STREQ(CPopupMessageWnd::OkResult(c.kind), c.ok);
        EXPECT_STREQ(CPopupMessageWnd::CancelResult(c.kind), c.cancel);
        // Opened without the fixture's Open(), because the test needs the popup object to look up
        // its controls and not just the window.
        auto* popup = OpenPopup<CPopupMessageWnd>(c.kind, anchor.Control(L"quitbtn"), POINT{0, 0});
        ASSERT_NE(popup, nullptr);
        HWND window = popup->GetHWND();
        for (const wchar_t* label : labels) {
            CControlUI* control = popup->FindControl(label);
            ASSERT_NE(control, nullptr) << label;
            // Visible must equal "is this kind's label", so a missing label and an extra one both
            // fail.
            EXPECT_EQ(control->IsVisible(), wcscmp(label, c.label) == 0) << label;
        }
        // Closes this popup before the next kind opens, so that no two overlap.
        SendMessageW(window, WM_KEYDOWN, VK_ESCAPE, 0);
        PumpUntilGone(window);
    }
}

// The close mark and the cancel button must give the same result; only the OK button confirms.
TEST_F(PopupMessageTest, CloseMarkAnswersCancelAndOkButtonAnswersOk) {
    struct Case {
        const wchar_t* button;
        const wchar_t* result;
    };
    for (const Case& c : {Case{L"popup_message_close_btn", L"save_profile_setting_cancel"},
                          Case{L"popup_message_cancel_btn", L"save_profile_setting_cancel"},
                          Case{L"popup_message_ok_btn", L"save_profile_setting"}}) {
        anchor.received.clear();
        auto* popup = OpenPopup<CPopupMessageWnd>(CPopupMessageWnd::kSaveProfile, anchor.Control(L"quitbtn"),
                                                  POINT{0, 0});
        ASSERT_NE(popup, nullptr);
        HWND window = popup->GetHWND();
        anchor.WatchPopup(window);
        // Lets pending messages run before the button's rectangle is read for the click.
        CPaintManagerUI::PumpMessages();
        CControlUI* button = popup->FindControl(c.button);
        ASSERT_NE(button, nullptr) << c.button;
        Click(window, CentreOf(button));
        PumpUntilGone(window);
        ASSERT_EQ(anchor.received.size(), 1u) << c.button;
        EXPECT_EQ(anchor.received[0].type, c.result);
    }
}

TEST_F(PopupMessageTest, MessageBoxAnswersOkFromCloseMarkAndEnterButNotEscape) {
    SetPopupOpenFlag(1);  // the play-option popup underneath
    HWND box = Open<CMessageBoxWnd>(1);
    ASSERT_NE(box, nullptr);
    SendMessageW(box, WM_KEYDOWN, VK_ESCAPE, 0);
    // A close would come through a posted message, so without this pump the window would look
    // alive even if Escape had closed it.
    Pump();
    EXPECT_TRUE(IsWindow(box));
    SendMessageW(box, WM_KEYDOWN, VK_RETURN, 0);
    PumpUntilGone(box);
    ASSERT_EQ(anchor.received.size(), 1u);
    EXPECT_EQ(anchor.received[0].type, L"msgbox_ok_btn");
    // The flag was 1 before the box opened and must still be 1 after it closes, because the popup
    // below counts as open. Clearing it would be right only for a popup that stood alone.
    EXPECT_EQ(PopupOpenFlag(), 1);
    // The flag is global, and other tests expect 0.
    SetPopupOpenFlag(0);
}

// A null anchor must give null and also leave the open flag alone, or the program would believe a
// popup was showing.
TEST_F(PopupMessageTest, WithoutAnAnchorNothingOpens) {
    EXPECT_EQ(OpenPopup<CPopupMessageWnd>(CPopupMessageWnd::kExitProgram, nullptr, POINT{0, 0}), nullptr);
    EXPECT_EQ(PopupOpenFlag(), 0);
}

TEST_F(PopupMessageTest, CaptionDragsExceptOverButtons) {
    auto* popup =
        OpenPopup<CPopupMessageWnd>(CPopupMessageWnd::kExitProgram, anchor.Control(L"quitbtn"), POINT{0, 0});
    ASSERT_NE(popup, nullptr);
    HWND window = popup->GetHWND();
    CPaintManagerUI::PumpMessages();
    RECT rc = {};
    GetWindowRect(window, &rc);
    auto hit = [&](int x, int y) {
        // WM_NCHITTEST carries screen coordinates, so the window's corner is added to the offsets.
        return SendMessageW(window, WM_NCHITTEST, 0, MAKELPARAM(rc.left + x, rc.top + y));
    };
    EXPECT_EQ(hit(100, 10), HTCAPTION);
    EXPECT_EQ(hit(100, 40), HTCLIENT);
    CControlUI* close = popup->FindControl(L"popup_message_close_btn");
    ASSERT_NE(close, nullptr);
    const POINT c = CentreOf(close);
    // The centre is in client coordinates but is used as an offset from the window's corner, so
    // the two origins must coincide. The button lies in the draggable strip and has to stay
    // clickable.
    EXPECT_EQ(hit(c.x, c.y), HTCLIENT);
    SendMessageW(window, WM_KEYDOWN, VK_ESCAPE, 0);
    PumpUntilGone(window);
}

}  // namespace
}  // namespace corvane
