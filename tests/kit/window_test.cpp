// The window object: class registration, super classes, centring, opacity, the final
// message, control timers, and the mouse's hover and leave.
#include <gtest/gtest.h>

#include "kit_driver.h"

#include <commctrl.h>

namespace {

// Has to be created with new, because it deletes itself in its final message. What it saw is
// reported through a flag that lives outside the object.
class SelfDeletingWindow : public CWindowWnd {
  public:
    explicit SelfDeletingWindow(bool* finalSeen) : m_finalSeen(finalSeen) {}

  protected:
    const wchar_t* GetWindowClassName() const override { return L"CorvaneKitSelfDeleting"; }
    UINT GetClassStyle() const override { return CS_DBLCLKS; }
    // At this point the handle must be dead or no longer carry the object pointer in its user
    // data; otherwise a late message could reach a deleted object. The flag is written first
    // because m_finalSeen is gone after the delete.
    void OnFinalMessage(HWND hwnd) override {
        *m_finalSeen = !IsWindow(hwnd) || GetWindowLongPtrW(hwnd, GWLP_USERDATA) == 0;
        delete this;
    }

  private:
    // Points at a variable of the test, which must outlive the window.
    bool* m_finalSeen;
};

// Real mouse input, as the system's hover and leave tracking sees it.
void MoveMouseTo(POINT screen) {
    INPUT input{};
    input.type = INPUT_MOUSE;
    input.mi.dx = static_cast<LONG>(screen.x * 65535 / (GetSystemMetrics(SM_CXSCREEN) - 1));
    input.mi.dy = static_cast<LONG>(screen.y * 65535 / (GetSystemMetrics(SM_CYSCREEN) - 1));
    input.mi.dwFlags = MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE;
    SendInput(1, &input, sizeof(input));
}

// Runs the message loop until `done` holds; false when 5 s pass first.
template <typename Condition>
bool PumpUntil(Condition done) {
    const ULONGLONG deadline = GetTickCount64() + 5000;
    while (!done()) {
        if (GetTickCount64() > deadline) return false;
        MsgWaitForMultipleObjects(0, nullptr, FALSE, 20, QS_ALLINPUT);
        kit_test::Pump();
    }
    return true;
}

HWND TooltipOf(HWND owner) {
    HWND tip = FindWindowExW(nullptr, nullptr, TOOLTIPS_CLASSW, nullptr);
    while (tip && GetWindow(tip, GW_OWNER) != owner)
        tip = FindWindowExW(nullptr, tip, TOOLTIPS_CLASSW, nullptr);
    return tip;
}

// After Close and Pump the object may no longer be touched, so the checks at the end use the
// handle and the flag.
TEST(Window, RegistersItsClassAndEndsWithTheFinalMessage) {
    bool finalSeen = false;
    auto* window = new SelfDeletingWindow(&finalSeen);
    HWND hwnd = window->Create(nullptr, L"t", WS_POPUP, 0, 0, 0, 50, 50);
    ASSERT_NE(hwnd, nullptr);
    wchar_t name[64] = {};
    GetClassNameW(hwnd, name, 64);
    EXPECT_STREQ(name, L"CorvaneKitSelfDeleting");
    // Masked, since the class may carry other style bits as well.
    EXPECT_EQ(GetClassLongPtrW(hwnd, GCL_STYLE) & CS_DBLCLKS, static_cast<ULONG_PTR>(CS_DBLCLKS));
    window->Close();
    kit_test::Pump();
    EXPECT_FALSE(IsWindow(hwnd));
    EXPECT_TRUE(finalSeen);
}

// Registers a class of its own name on top of the system's EDIT class.
class EditSuperclass : public CWindowWnd {
  protected:
    const wchar_t* GetWindowClassName() const override { return L"CorvaneKitEditLike"; }
    const wchar_t* GetSuperClassName() const override { return L"EDIT"; }
};

TEST(Window, BuildsOnAnExistingClass) {
    EditSuperclass edit;
    ASSERT_NE(edit.Create(nullptr, L"typed", WS_POPUP, 0, 0, 0, 80, 20), nullptr);
    wchar_t text[16] = {};
    GetWindowTextW(edit, text, 16);
    EXPECT_STREQ(text, L"typed");
    EXPECT_EQ(edit.SendMessage(EM_GETLIMITTEXT), 30000);  // the EDIT class answers
    // The object lives on the stack, so the window is destroyed before it goes out of scope.
    DestroyWindow(edit);
}

TEST(Window, CentresOverItsOwnerAndStaysInTheWorkArea) {
    kit_test::HostWindow owner;
    ASSERT_TRUE(owner.Open(L"<Window size=\"400,300\"><Control/></Window>", 400, 300));
    // Moves without resizing, so the owner covers 400 by 300 from (100, 100) and its centre is
    // (300, 250). Half the popup, 50 by 25, comes off that: (250, 225).
    SetWindowPos(owner, nullptr, 100, 100, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    kit_test::HostWindow popup;
    ASSERT_TRUE(popup.Open(L"<Window size=\"100,50\"><Control/></Window>", 100, 50));
    // For a top-level window this index sets the owner, not a parent.
    SetWindowLongPtrW(popup, GWLP_HWNDPARENT, reinterpret_cast<LONG_PTR>(owner.GetHWND()));
    popup.CenterWindow();
    RECT rc{};
    GetWindowRect(popup, &rc);
    EXPECT_EQ(rc.left, 100 + 200 - 50);
    EXPECT_EQ(rc.top, 100 + 150 - 25);
    // The owner's centre is now (-100, -50), which would put the popup at (-150, -75). It is
    // expected at the corner of the work area instead.
    SetWindowPos(owner, nullptr, -300, -200, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    popup.CenterWindow();
    GetWindowRect(popup, &rc);
    MONITORINFO monitor{};
    monitor.cbSize = sizeof(monitor);
    GetMonitorInfoW(MonitorFromWindow(popup, MONITOR_DEFAULTTOPRIMARY), &monitor);
    EXPECT_EQ(rc.left, monitor.rcWork.left);
    EXPECT_EQ(rc.top, monitor.rcWork.top);
    kit_test::HostWindow alone;  // no owner: the middle of the primary work area
    ASSERT_TRUE(alone.Open(L"<Window size=\"100,50\"><Control/></Window>", 100, 50));
    alone.CenterWindow();
    GetWindowRect(alone, &rc);
    EXPECT_EQ(rc.left, (monitor.rcWork.left + monitor.rcWork.right) / 2 - 50);
    EXPECT_EQ(rc.top, (monitor.rcWork.top + monitor.rcWork.bottom) / 2 - 25);
}

// An alpha of 200 reaches the system unchanged through the layered style. 256 does not fit the
// alpha byte and serves as the value that takes the style off again.
TEST(Window, OpacityMakesTheWindowLayeredAnd256MakesItOpaque) {
    kit_test::HostWindow host;
    ASSERT_TRUE(host.Open(L"<Window size=\"100,50\" alpha=\"200\"><Control/></Window>", 100, 50));
    EXPECT_TRUE(GetWindowLongPtrW(host, GWL_EXSTYLE) & WS_EX_LAYERED);
    BYTE alpha = 0;
    DWORD flags = 0;
    ASSERT_TRUE(GetLayeredWindowAttributes(host, nullptr, &alpha, &flags));
    EXPECT_EQ(alpha, 200);
    host.Manager().SetOpacity(256);
    EXPECT_FALSE(GetWindowLongPtrW(host, GWL_EXSTYLE) & WS_EX_LAYERED);
}

// A control that counts its timer events.
class TickingControl : public CControlUI {
  public:
    // Notes the id the control is told, then hands the event on so that the base class still
    // handles it.
    void DoEvent(UIEvent& event) override {
        if (event.type == UIEventType::Timer) ticks.push_back(static_cast<UINT>(event.wParam));
        CControlUI::DoEvent(event);
    }
    std::vector<UINT> ticks;
};

// A control's timer id and the program's window timer id may both be 12. The control must see its
// own 12, while a WM_TIMER with id 12 sent to the window is left unhandled for the program.
TEST(Window, ControlTimersLeaveTheProgramsOwnTimerIdsAlone) {
    kit_test::HostWindow host;
    ASSERT_TRUE(host.Open(L"<Window size=\"100,50\"><Container/></Window>", 100, 50));
    auto* ticking = new TickingControl;
    // The cast holds because the markup makes a Container the root.
    static_cast<CContainerUI*>(host.Manager().GetRoot())->Add(ticking);
    ASSERT_TRUE(host.Manager().SetTimer(ticking, 12, 10));
    // Four periods of 10 ms leave room for at least one tick. Pending WM_TIMER messages are
    // merged, so the test does not count them.
    Sleep(40);
    kit_test::Pump();
    ASSERT_FALSE(ticking->ticks.empty());
    EXPECT_EQ(ticking->ticks.front(), 12u);
    LRESULT result = 0;
    EXPECT_FALSE(
        host.Manager().MessageHandler(WM_TIMER, 12, 0, result));  // the program's timer 12 is not the kit's
    static_cast<CContainerUI*>(host.Manager().GetRoot())->Remove(ticking);  // its timer goes with it
    // Waits past further periods: a timer still running would now send its event to a control that
    // has been removed.
    Sleep(30);
    kit_test::Pump();
}

TEST(Window, HoverShowsTheControlsTooltip) {
    kit_test::HostWindow host;
    ASSERT_TRUE(host.Open(
        L"<Window size=\"200,100\"><Button name=\"b\" tooltip=\"Please Select \"/></Window>", 200, 100));
    kit_test::MoveMouse(host, 50, 50);
    // Sent by hand, so the test does not depend on the system's hover time.
    SendMessageW(host, WM_MOUSEHOVER, 0, MAKELPARAM(50, 50));
    // Tooltips are top-level windows and other programs have them too, so the search goes on from
    // one to the next until it finds the one this host owns.
    HWND tip = FindWindowExW(nullptr, nullptr, TOOLTIPS_CLASSW, nullptr);
    while (tip && GetWindow(tip, GW_OWNER) != host.GetHWND())
        tip = FindWindowExW(nullptr, tip, TOOLTIPS_CLASSW, nullptr);
    ASSERT_NE(tip, nullptr);
    EXPECT_TRUE(IsWindowVisible(tip));
    TOOLINFOW tool{};
    // The size without the last reserved field, which older versions of the common controls accept
    // as well.
    tool.cbSize = TTTOOLINFOW_V2_SIZE;
    wchar_t text[80] = {};
    tool.lpszText = text;
    tool.hwnd = host.GetHWND();
    SendMessageW(tip, TTM_GETTEXTW, 80, reinterpret_cast<LPARAM>(&tool));
    // The trailing blank from the markup is kept.
    EXPECT_STREQ(text, L"Please Select ");
    SendMessageW(host, WM_MOUSELEAVE, 0, 0);
    EXPECT_FALSE(IsWindowVisible(tip));
}

// While the mouse rests after its hover the window asks the system to follow
// nothing; a mouse that then leaves the window at one jump is still told.
TEST(Window, AMouseThatRestedOnAControlAndJumpsAwayIsToldItsLeave) {
    kit_test::HostWindow host;
    ASSERT_TRUE(
        host.Open(L"<Window size=\"200,100\"><Button name=\"b\" tooltip=\"Rested\"/></Window>", 200, 100));
    SetWindowPos(host, HWND_TOPMOST, 100, 100, 0, 0, SWP_NOSIZE | SWP_SHOWWINDOW);
    SetForegroundWindow(host);
    kit_test::Pump();
    MoveMouseTo({150, 150});
    ASSERT_TRUE(PumpUntil([&] {
        const HWND tip = TooltipOf(host);
        return tip != nullptr && IsWindowVisible(tip);
    })) << "no hover while the mouse rested";
    MoveMouseTo({700, 500});
    EXPECT_TRUE(PumpUntil([&] { return !IsWindowVisible(TooltipOf(host)); })) << "no leave";
}

}  // namespace
