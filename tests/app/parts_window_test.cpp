// The parts window beside the main window of this process, driven by
// synthesized clicks and mouse moves.
#include <gtest/gtest.h>

#include "app/corvane_wnd.h"
#include "corvane_kit/combo.h"
#include "corvane_kit/control.h"
#include "corvane_kit/list.h"
#include "storage/program_state.h"
#include "tests/support/temp_folder.h"
#include "tests/support/wine_paths.h"
#include "tests/ui/notify_test_support.h"
#include "ui/popups/popup_message_wnd.h"
#include "ui/popups/popup_result.h"
#include "ui/popups/program_popups.h"

namespace corvane {
namespace {

using test::PumpMessagesUntil;
using test::WindowsPath;

// Runs five rounds, each handling the waiting messages and then sleeping 5 ms, so a message posted
// by a handler in one round can still be handled in a later one before the test looks at the
// result.
void Pump() {
    for (int i = 0; i < 5; ++i) {
        CPaintManagerUI::PumpMessages();
        Sleep(5);
    }
}

RECT WindowRectOf(HWND hwnd) {
    RECT rc = {};
    GetWindowRect(hwnd, &rc);
    return rc;
}

class PartsWindowTest : public ::testing::Test {
  protected:
    static void SetUpTestSuite() { CPaintManagerUI::SetInstance(GetModuleHandleW(nullptr)); }

    void SetUp() override {
        // CopyFileW creates no folders, so both skin folders have to exist before the masks are
        // copied. Names are joined to Path() without a separator, which means Path() must end in a
        // backslash.
        for (const wchar_t* skin : {L"TalvernSkin", L"TalvernSkin1"}) {
            CreateDirectoryW((folder.Path() + skin).c_str(), nullptr);
        }
        for (const wchar_t* file : {L"TalvernSkin\\Background_mask.bmp", L"TalvernSkin1\\OX_Part_Mask.bmp"}) {
            CopyFileW((WindowsPath(CORVANE_DIST_DIR) + L"\\" + file).c_str(), (folder.Path() + file).c_str(),
                      FALSE);
        }
        SetProgramFolder(folder.Path());
        SetLanguageIndex(0);
        hwnd = window.Create(nullptr, L" Orvex Talvern Utility ", WS_VISIBLE | WS_OVERLAPPEDWINDOW, 0, 0, 0,
                             1025, 701);
        ASSERT_NE(hwnd, nullptr);
        // A known place for the tests to calculate from. Docking puts the parts window 135 to the
        // left and 130 down, here at (165, 230), which is on the screen, so the main window need
        // not move.
        SetWindowPos(hwnd, nullptr, 300, 100, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
        Pump();
    }

    void TearDown() override {
        if (hwnd != nullptr) DestroyWindow(hwnd);
        SetPopupOpenFlag(0);
        Pump();
        MSG msg;
        PeekMessageW(&msg, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE);
    }

    CControlUI* Control(const wchar_t* name) { return window.PaintManager().FindControl(name); }

    // Sends the messages straight to target with pt in its client coordinates, so the real pointer
    // plays no part. SendMessageW returns once each message is handled; Pump then deals with
    // whatever the handlers posted.
    void ClickAt(HWND target, POINT pt) {
        const LPARAM at = MAKELPARAM(pt.x, pt.y);
        SendMessageW(target, WM_MOUSEMOVE, 0, at);
        SendMessageW(target, WM_LBUTTONDOWN, MK_LBUTTON, at);
        SendMessageW(target, WM_LBUTTONUP, 0, at);
        Pump();
    }

    void ClickControl(const wchar_t* name) {
        CControlUI* control = Control(name);
        // A failed ASSERT leaves only this helper, not the test that called it. That is why tests
        // check the handle from OpenPartsWindow for null themselves.
        ASSERT_NE(control, nullptr) << name;
        const RECT rc = control->GetPos();
        ClickAt(hwnd, POINT{(rc.left + rc.right) / 2, (rc.top + rc.bottom) / 2});
    }

    HWND OpenPartsWindow() {
        ClickControl(L"ox_part_btn");
        return window.Parts().Window();
    }

    test::TempFolder folder;
    test::RecordingNotifyArea area;
    CCorvaneSEWnd window{area};
    HWND hwnd = nullptr;
};

TEST_F(PartsWindowTest, OpensOnceDockedLeftOfTheMainWindowWhichMovesBesideIt) {
    // Too near the screen's left edge: the parts window opens at its edge and the main window moves.
    SetWindowPos(hwnd, nullptr, 100, 100, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    HWND parts = OpenPartsWindow();
    ASSERT_NE(parts, nullptr);
    EXPECT_TRUE(IsWindowVisible(parts));
    EXPECT_EQ(GetWindow(parts, GW_OWNER), hwnd);
    wchar_t name[32] = {};
    GetClassNameW(parts, name, 31);
    EXPECT_STREQ(name, L"PopupWnd");
    const RECT partsRect = WindowRectOf(parts);
    // Docking at 100 - 135 = -35 would be off the screen, so the parts window stops at 2 and the
    // main window goes to 2 + 135 = 137. Only the left edge gives way; the top stays at 100.
    EXPECT_EQ(partsRect.left, 2);
    EXPECT_EQ(partsRect.top, 100 + 130);
    EXPECT_EQ(WindowRectOf(hwnd).left, 137);
    EXPECT_EQ(WindowRectOf(hwnd).top, 100);
    // The mask shapes it.
    win::Region region(CreateRectRgn(0, 0, 0, 0));
    // GetWindowRgn copies into a region that already exists, hence the empty one made above, and
    // returns ERROR for a window that has no region.
    EXPECT_NE(GetWindowRgn(parts, region.get()), ERROR);

    EXPECT_EQ(OpenPartsWindow(), parts) << "a second click opens nothing more";

    // It stays docked when the main window moves.
    SetWindowPos(hwnd, nullptr, 400, 150, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    EXPECT_EQ(WindowRectOf(parts).left, 400 - 135);
    EXPECT_EQ(WindowRectOf(parts).top, 150 + 130);
}

TEST_F(PartsWindowTest, ShownOnlyOnTheKeyPage) {
    HWND parts = OpenPartsWindow();
    ASSERT_NE(parts, nullptr);
    window.PaintManager().SendNotify(Control(L"macromanagebtn"), L"selectchanged");
    // The same handle is checked on both pages: leaving the key page hides the window without
    // destroying it, and coming back shows that very window.
    EXPECT_FALSE(IsWindowVisible(parts));
    window.PaintManager().SendNotify(Control(L"keysmanagebtn"), L"selectchanged");
    EXPECT_TRUE(IsWindowVisible(parts));
}

TEST_F(PartsWindowTest, ItsHideButtonClosesItAndCentresTheMainWindow) {
    HWND parts = OpenPartsWindow();
    ASSERT_NE(parts, nullptr);
    ClickAt(parts, POINT{18, 80});  // hide_part_btn, the tab along the left edge
    // The window may still exist when the click returns, so its end is waited for, up to 3
    // seconds.
    EXPECT_TRUE(PumpMessagesUntil([&] { return !IsWindow(parts); }, 3000));
    EXPECT_EQ(window.Parts().Window(), nullptr);
    // 300 is the left edge given in SetUp. The check is that the window moved from there, not that
    // it reached an exact centre.
    EXPECT_NE(WindowRectOf(hwnd).left, 300 + 0) << "centred again";
    EXPECT_NE(OpenPartsWindow(), nullptr) << "it opens again";
}

TEST_F(PartsWindowTest, ClosingItWithTheProgramsPopupsLeavesNoStaleReference) {
    HWND parts = OpenPartsWindow();
    ASSERT_NE(parts, nullptr);
    CloseProgramPopups();
    // Nothing is pumped before these checks, so the window has to be gone, and Parts() has to have
    // dropped its handle, by the time CloseProgramPopups returns.
    EXPECT_FALSE(IsWindow(parts));
    EXPECT_EQ(window.Parts().Window(), nullptr);
    EXPECT_NE(OpenPartsWindow(), nullptr);
}

TEST_F(PartsWindowTest, PartsTakeClicksOnlyWhileTheModuleIsAttached) {
    HWND parts = OpenPartsWindow();
    ASSERT_NE(parts, nullptr);
    ClickAt(parts, POINT{60, 30});  // part 0
    // Without the module the click leaves the optional empty. Once the module is present, the same
    // kind of click stores the index of the part under the pointer.
    EXPECT_FALSE(window.Parts().PendingPart().has_value());
    window.State().SetPartsModulePresent(true);
    ClickAt(parts, POINT{140, 70});  // part 7
    EXPECT_EQ(window.Parts().PendingPart(), 7);
}

TEST_F(PartsWindowTest, PointingAtAPartShowsItsAssignment) {
    HWND parts = OpenPartsWindow();
    ASSERT_NE(parts, nullptr);
    PartAssignment& assignment = window.Parts().Assignments()[20];
    assignment = PartAssignment{3, 2, 5, L"boss"};
    SendMessageW(parts, WM_MOUSEMOVE, 0, MAKELPARAM(60, 200));  // part 20: row 6, which has no option
    Pump();
    EXPECT_EQ(Control(L"keyinfo_textlabel")->GetText(), L"boss + 5");
    EXPECT_EQ(Control(L"keyinfo_iconlabel")->GetBkImage(), L"file='PlayNKeyClick.bmp' mask='0xffffffff' ");
    EXPECT_EQ(Control(L"keyinfo1_iconlabel")->GetBkImage(), L"file='MacroKey.bmp' mask='0xffffffff' ");
    EXPECT_EQ(Control(L"keyinfo2_iconlabel")->GetBkImage(), L"file='KeyLeftArrow.bmp' mask='0xff000000' ");
    assignment.playMode = 1;
    SendMessageW(parts, WM_MOUSEMOVE, 0, MAKELPARAM(61, 201));
    Pump();
    EXPECT_EQ(Control(L"keyinfo_textlabel")->GetText(), L"boss");
    EXPECT_EQ(Control(L"keyinfo_iconlabel")->GetBkImage(), L"file='Play1KeyClick.bmp' mask='0xffffffff' ");
    // A part without a way of playing shows no macro icon.
    assignment.playMode = 0;
    SendMessageW(parts, WM_MOUSEMOVE, 0, MAKELPARAM(60, 200));
    Pump();
    EXPECT_EQ(Control(L"keyinfo1_iconlabel")->GetBkImage(), L"file='' mask='0xffffffff' ");
}

TEST_F(PartsWindowTest, APartTakesTheMacroChosenInThePlayOptionPopup) {
    auto* names = static_cast<CComboUI*>(Control(L"macronamecombo")->GetInterface(L"Combo"));
    ASSERT_NE(names, nullptr);
    // Replaces the list with two known names, so "boss" is at index 1. The assignment further down
    // holds macro 2 for it, which shows that macros are counted from 1 there.
    names->RemoveAll();
    for (const wchar_t* name : {L"intro", L"boss"}) {
        auto* item = new CListLabelElementUI;
        item->SetText(name);
        names->Add(item);
    }
    window.State().SetPartsModulePresent(true);
    HWND parts = OpenPartsWindow();
    ASSERT_NE(parts, nullptr);
    ClickAt(parts, POINT{60, 70});  // part 4
    HWND popup = FindWindowW(L"MacroPlayOptionWnd", nullptr);
    ASSERT_NE(popup, nullptr);
    EXPECT_TRUE(window.State().Popups().IsOpen(PopupKind::PartPlayOption));
    // Clicking part 5 while the popup for part 4 is open changes the pending part and keeps the
    // popup, so the answer below goes to part 5.
    ClickAt(parts, POINT{86, 70});
    EXPECT_EQ(window.Parts().PendingPart(), 5) << "the next part click names the part";
    // The search goes on from the popup already found, so a result here would be a second window
    // of the class.
    EXPECT_EQ(FindWindowExW(nullptr, popup, L"MacroPlayOptionWnd", nullptr), nullptr) << "one popup only";

    // The popup's answer for "boss", played 5 times (its own tests show it gives this).
    ClearPopupResult();
    SetResultSlot(0, 1);
    SetResultSlot(2, 2);
    SetResultSlot(4, 5);
    DestroyWindow(popup);
    // Tells the main window that the answer is ready. The result slots have to be filled before
    // this, and Pump lets the handling finish before the assignment is read.
    window.PaintManager().SendNotify(Control(L"ox_part_btn"), L"parts_macrokey", 0, 0, true);
    Pump();
    EXPECT_FALSE(window.State().Popups().AnyOpen());
    const PartAssignment& assignment = window.Parts().Assignments()[5];
    EXPECT_EQ(assignment.macro, 2);
    EXPECT_EQ(assignment.playMode, 2);
    EXPECT_EQ(assignment.repeatCount, 5);
    EXPECT_EQ(assignment.name, L"boss");
    SendMessageW(parts, WM_MOUSEMOVE, 0, MAKELPARAM(90, 75));
    Pump();
    EXPECT_EQ(Control(L"keyinfo_textlabel")->GetText(), L"boss + 5");
}

TEST_F(PartsWindowTest, AssignmentsAreKeptInTheFilesAndShownAgainAfterARestart) {
    auto* names = static_cast<CComboUI*>(Control(L"macronamecombo")->GetInterface(L"Combo"));
    ASSERT_NE(names, nullptr);
    names->RemoveAll();
    for (const wchar_t* name : {L"intro", L"boss, final"}) {
        auto* item = new CListLabelElementUI;
        item->SetText(name);
        names->Add(item);
    }
    window.State().SetPartsModulePresent(true);
    HWND parts = OpenPartsWindow();
    ASSERT_NE(parts, nullptr);
    ClickAt(parts, POINT{86, 70});  // part 5
    HWND popup = FindWindowW(L"MacroPlayOptionWnd", nullptr);
    ASSERT_NE(popup, nullptr);
    ClearPopupResult();
    SetResultSlot(0, 1);
    SetResultSlot(2, 2);
    SetResultSlot(4, 7);
    DestroyWindow(popup);
    window.PaintManager().SendNotify(Control(L"ox_part_btn"), L"parts_macrokey", 0, 0, true);
    Pump();
    DestroyWindow(hwnd);
    hwnd = nullptr;
    // A new process starts without a popup.
    SetPopupOpenFlag(0);
    Pump();

    // The program starts again in the same folder: the module itself holds nothing.
    test::RecordingNotifyArea otherArea;
    CCorvaneSEWnd again{otherArea};
    HWND second = again.Create(nullptr, L" Orvex Talvern Utility ", WS_VISIBLE | WS_OVERLAPPEDWINDOW, 0, 0, 0,
                               1025, 701);
    ASSERT_NE(second, nullptr);
    SetWindowPos(second, nullptr, 300, 100, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    Pump();
    again.PaintManager().UpdateLayout();
    const PartAssignment& kept = again.Parts().Assignments()[5];
    EXPECT_EQ(kept.macro, 2);
    EXPECT_EQ(kept.playMode, 2);
    EXPECT_EQ(kept.repeatCount, 7);
    EXPECT_EQ(kept.name, L"boss, final");
    EXPECT_EQ(again.Parts().Assignments()[4].macro, 0);
    CControlUI* button = again.PaintManager().FindControl(L"ox_part_btn");
    ASSERT_NE(button, nullptr);
    const RECT rc = button->GetPos();
    ClickAt(second, POINT{(rc.left + rc.right) / 2, (rc.top + rc.bottom) / 2});
    ASSERT_NE(again.Parts().Window(), nullptr);
    SendMessageW(again.Parts().Window(), WM_MOUSEMOVE, 0, MAKELPARAM(90, 75));
    Pump();
    EXPECT_EQ(again.PaintManager().FindControl(L"keyinfo_textlabel")->GetText(), L"boss, final + 7");
    DestroyWindow(second);
    Pump();
}

}  // namespace
}  // namespace corvane
