// The macro popup, the play-option popup and the step list's context menu,
// driven through their windows: their answers arrive at the control they
// were opened from, with the popup result buffer filled.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "corvane_kit/combo.h"
#include "corvane_kit/list.h"
#include "kit_driver.h"
#include "model/key_record.h"
#include "storage/program_state.h"
#include "tests/support/thread_windows.h"
#include "tests/ui/anchor_window.h"
#include "ui/macros/macro_message_wnd.h"
#include "ui/macros/macro_play_option_wnd.h"
#include "ui/macros/menu_placement.h"
#include "ui/macros/menu_wnd.h"
#include "ui/popups/popup_result.h"

namespace corvane {
namespace {

using test::AnchorWindow;
using test::PumpUntilGone;
using test::WindowsOfClass;

// The main window's parts the popups read: the macro combo with two
// macros, the buttons they are opened from and a step list of one row.
const wchar_t* kAnchorLayout =
    L"<Window size=\"400,300\"><VerticalLayout>"
    L"<Combo name=\"macronamecombo\" height=\"20\"><ListLabelElement text=\"first\" />"
    L"<ListLabelElement text=\"second\" /></Combo>"
    L"<Button name=\"macronewbtn\" height=\"20\" /><Option name=\"callmacrooption\" height=\"20\" />"
    L"<List name=\"macroitemlist\" height=\"100\"><ListLabelElement text=\"row\" /></List>"
    L"</VerticalLayout></Window>";

// For tests that expect a window to stay: there is nothing to wait for, so this gives a wrongly
// posted close or answer about 25 ms to take effect before the checks.
void PumpAWhile() {
    for (int i = 0; i < 5; ++i) {
        CPaintManagerUI::PumpMessages();
        Sleep(5);
    }
}

// The visible windows of a class on this thread.
CComboUI* AsCombo(CControlUI* control) {
    // Asks the control for its combo interface by name rather than casting the control itself. The
    // control is dereferenced, so it has to exist.
    return static_cast<CComboUI*>(control->GetInterface(L"Combo"));
}

// Shared by the tests of all three popups. The member window is the popup opened last through
// Open, and Answer waits for that one; menus and notices are not recorded there and have to be
// followed by their own handles.
class MacroPopupsTest : public ::testing::Test {
  protected:
    // Set once before the first fixture object exists, because the anchor window is created as one
    // of its members.
    static void SetUpTestSuite() { CPaintManagerUI::SetInstance(GetModuleHandleW(nullptr)); }
    void SetUp() override {
        SetLanguageIndex(0);
        // The second macro is selected so that a test can tell the selected one from merely the
        // first.
        AsCombo(anchor.Control(L"macronamecombo"))->SelectItem(1, false, false);
    }
    void TearDown() override {
        // Swept by window class, not by handle: a failed test can leave a notice or a menu that
        // the fixture has no handle to.
        for (const wchar_t* name : {L"PopupWnd", L"MacroPlayOptionWnd", kMenuWindowClass}) {
            for (HWND window : WindowsOfClass(name)) DestroyWindow(window);
        }
        SetPopupOpenFlag(0);
    }

    // The anchor's control is looked up by name and the popup placed at the origin. When opening
    // fails, null is returned and window keeps its earlier value, so callers assert the result
    // before using either.
    template <typename Popup>
    Popup* Open(uint32_t kind, const wchar_t* anchorName) {
        Popup* popup = OpenPopup<Popup>(kind, anchor.Control(anchorName), POINT{0, 0});
        if (popup != nullptr) {
            window = popup->GetHWND();
            anchor.WatchPopup(window);
        }
        return popup;
    }
    void ClickButton(CPopupWndBase* popup, const wchar_t* name) {
        CControlUI* button = popup->FindControl(name);
        ASSERT_NE(button, nullptr) << name;
        button->GetManager()->SendNotify(button, L"click");
    }
    // Counts every answer since the last clear, so tests that open one popup after another empty
    // anchor.received in between.
    std::wstring Answer() {
        PumpUntilGone(window);
        return anchor.received.size() == 1 ? anchor.received[0].type : L"<none or several>";
    }

    AnchorWindow anchor{kAnchorLayout};
    HWND window = nullptr;
};

TEST_F(MacroPopupsTest, NewMacroStaysOpenWithoutANameAndHandsBackTheNameTyped) {
    CMacroMessageWnd* popup = Open<CMacroMessageWnd>(CMacroMessageWnd::kNewMacro, L"macronewbtn");
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(PopupOpenFlag(), 1);
    // One popup class serves new, rename and delete; the kind decides which of its controls are
    // visible.
    EXPECT_FALSE(popup->FindControl(L"renamemacrolabel")->IsVisible());
    EXPECT_TRUE(popup->FindControl(L"macropopup_newname_edit")->IsVisible());
    // Enter takes the way of the OK button. With no name typed it must neither close the popup nor
    // answer.
    kit_test::PressKey(window, VK_RETURN);
    PumpAWhile();
    EXPECT_TRUE(IsWindow(window)) << "an empty name keeps the popup";
    EXPECT_TRUE(anchor.received.empty());

    popup->FindControl(L"macropopup_newname_edit")->SetText(L"Greeting");
    kit_test::PressKey(window, VK_RETURN);
    EXPECT_EQ(Answer(), L"macro_new");
    EXPECT_FALSE(anchor.received[0].popupAlive);
    // The result buffer holds UTF-16 text, hence the u literal for a name that was typed as a wide
    // string.
    EXPECT_EQ(PopupResultText(), u"Greeting");
    EXPECT_EQ(PopupOpenFlag(), 0);
}

TEST_F(MacroPopupsTest, EscapeCancelsEachKindWithItsOwnAnswer) {
    const std::pair<uint32_t, const wchar_t*> cases[] = {
        {CMacroMessageWnd::kNewMacro, L"macro_new_cancel"},
        {CMacroMessageWnd::kRenameMacro, L"macro_rename_cancel"},
        {CMacroMessageWnd::kDeleteMacro, L"macro_delete_cancel"}};
    // All three kinds are opened from the same button, so the kind alone accounts for the
    // different answers.
    for (const auto& [kind, cancel] : cases) {
        anchor.received.clear();
        ASSERT_NE(Open<CMacroMessageWnd>(kind, L"macronewbtn"), nullptr);
        kit_test::PressKey(window, VK_ESCAPE);
        EXPECT_EQ(Answer(), cancel);
    }
}

TEST_F(MacroPopupsTest, DeleteAsksForTheSelectedMacroOrTellsThereIsNone) {
    CMacroMessageWnd* popup = Open<CMacroMessageWnd>(CMacroMessageWnd::kDeleteMacro, L"macronewbtn");
    ASSERT_NE(popup, nullptr);
    // The selected macro's name followed by " ? ", read from the main window's combo.
    EXPECT_EQ(popup->FindControl(L"todeletemacronamelabel")->GetText(), L"second ? ");
    EXPECT_FALSE(popup->FindControl(L"macropopup_newname_edit")->IsVisible());
    ClickButton(popup, L"macropopup_ok_btn");
    EXPECT_EQ(Answer(), L"macro_delete");

    // With the combo emptied there is no selection to name. This second popup is not answered;
    // TearDown closes it.
    AsCombo(anchor.Control(L"macronamecombo"))->RemoveAll();
    popup = Open<CMacroMessageWnd>(CMacroMessageWnd::kDeleteMacro, L"macronewbtn");
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->FindControl(L"todeletemacronamelabel")->GetText(),
              L" No find any macro to be deleted ! ");
}

// Adds the two combos of the popup. Both pointers refer to controls of the popup opened last, so
// they are to be used while it is open and are fetched again by the next OpenKeyMode.
class PlayOptionTest : public MacroPopupsTest {
  protected:
    CMacroPlayOptionWnd* OpenKeyMode() {
        CMacroPlayOptionWnd* popup =
            Open<CMacroPlayOptionWnd>(CMacroPlayOptionWnd::kKeyMode, L"callmacrooption");
        if (popup != nullptr) {
            macros = AsCombo(popup->FindControl(L"keyspopup_macro_combo"));
            modes = AsCombo(popup->FindControl(L"macro_playback_combo"));
        }
        return popup;
    }
    CComboUI* macros = nullptr;
    CComboUI* modes = nullptr;
};

TEST_F(PlayOptionTest, ListsTheMainWindowsMacrosAndThePlayModesOfTheLanguage) {
    CMacroPlayOptionWnd* popup = OpenKeyMode();
    ASSERT_NE(popup, nullptr);
    wchar_t name[32] = {};
    GetClassNameW(window, name, 31);
    EXPECT_STREQ(name, L"MacroPlayOptionWnd");
    ASSERT_EQ(macros->GetCount(), 2);
    EXPECT_EQ(macros->GetItemAt(1)->GetText(), L"second");
    ASSERT_EQ(modes->GetCount(), 4);
    EXPECT_EQ(modes->GetItemAt(3)->GetText(), L" Toggle continuous play on/off ");
    // The main window has its second macro selected, yet the popup takes over the list without
    // that selection.
    EXPECT_EQ(macros->GetCurSel(), -1);
    // The repeat edit belongs to play mode 1 alone: hidden with nothing chosen, shown for item 1,
    // hidden again for item 2.
    EXPECT_FALSE(popup->FindControl(L"macro_repeattimes_edit")->IsVisible());
    modes->SelectItem(1);
    EXPECT_TRUE(popup->FindControl(L"macro_repeattimes_edit")->IsVisible());
    EXPECT_EQ(popup->FindControl(L"macro_repeattimes_label")->GetText(), L" Define N : ");
    modes->SelectItem(2);
    EXPECT_FALSE(popup->FindControl(L"macro_repeattimes_edit")->IsVisible());
}

TEST_F(PlayOptionTest, RepeatCountsOutsideOneToNinetyNineShowTheNoticeAndKeepThePopup) {
    struct Case {
        const wchar_t* typed;
        int accepted;  // 0: refused
    };
    // The edit holds two characters: "100" is cut to "10".
    const Case cases[] = {{L"0", 0}, {L"1", 1},  {L"99", 99}, {L"100", 10},
                          {L"x", 0}, {L"-5", 0}, {L"", 0},    {L"7", 7}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(std::wstring(c.typed)));
        anchor.received.clear();
        CMacroPlayOptionWnd* popup = OpenKeyMode();
        ASSERT_NE(popup, nullptr);
        macros->SelectItem(1);
        modes->SelectItem(1);
        popup->FindControl(L"macro_repeattimes_edit")->SetText(c.typed);
        ClickButton(popup, L"macroplay_ok_btn");
        if (c.accepted == 0) {
            PumpAWhile();
            EXPECT_TRUE(IsWindow(window));
            EXPECT_EQ(WindowsOfClass(L"PopupWnd").size(), 1u) << "the repeat count notice";
            ClickButton(popup, L"macroplay_ok_btn");
            PumpAWhile();
            EXPECT_EQ(WindowsOfClass(L"PopupWnd").size(), 1u) << "one notice at a time";
            EXPECT_TRUE(anchor.received.empty());
            DestroyWindow(window);
            for (HWND notice : WindowsOfClass(L"PopupWnd")) DestroyWindow(notice);
            continue;
        }
        EXPECT_EQ(Answer(), L"km_macrokey");
        const KeyRecordValues fields = PackedResultFields();
        EXPECT_EQ(fields.first, 1);
        EXPECT_EQ(fields.second, kPlayTimes);
        EXPECT_EQ(fields.third, c.accepted);
    }
}

TEST_F(PlayOptionTest, PlayOnceSendsOneWhateverTheRepeatEditHolds) {
    CMacroPlayOptionWnd* popup = OpenKeyMode();
    ASSERT_NE(popup, nullptr);
    macros->SelectItem(0);
    popup->FindControl(L"macro_repeattimes_edit")->SetText(L"abc");
    modes->SelectItem(0);
    ClickButton(popup, L"macroplay_ok_btn");
    EXPECT_EQ(Answer(), L"km_macrokey");
    const KeyRecordValues fields = PackedResultFields();
    EXPECT_EQ(fields.first, 0);
    EXPECT_EQ(fields.second, 1);
    EXPECT_EQ(fields.third, 1);
}

TEST_F(PlayOptionTest, TheCombosTakeNoPressesWhileTheNoticeIsOpenAndTheNoticeAnswersThePopup) {
    CMacroPlayOptionWnd* popup = OpenKeyMode();
    ASSERT_NE(popup, nullptr);
    macros->SelectItem(0);
    // The repeat edit is left without a count, so the OK click opens the notice.
    modes->SelectItem(1);
    ClickButton(popup, L"macroplay_ok_btn");
    PumpAWhile();
    ASSERT_EQ(WindowsOfClass(L"PopupWnd").size(), 1u);
    // A real mouse click at the combo's centre, since a selection made in code would not show
    // whether the window lets presses through.
    const POINT combo = kit_test::CenterOf(modes);
    kit_test::Click(window, combo.x, combo.y);
    PumpAWhile();
    EXPECT_EQ(modes->GetDropWindow(), nullptr) << "the press was swallowed";
    // Cancel is ignored as well while the notice is open. The same click answers further down,
    // once the notice has gone.
    ClickButton(popup, L"macroplay_cancel_btn");
    PumpAWhile();
    EXPECT_TRUE(IsWindow(window)) << "nothing but the notice acts while it is open";

    HWND notice = WindowsOfClass(L"PopupWnd").front();
    // Closing the notice has to reach the popup before it acts again, hence the pumping both for
    // the notice's window and after it.
    kit_test::PressKey(notice, VK_RETURN);
    PumpUntilGone(notice);
    PumpAWhile();
    ClickButton(popup, L"macroplay_cancel_btn");
    EXPECT_EQ(Answer(), L"km_macrokey_cancel");
}

// The same popup with the same controls. Just the answers differ, so that the receiver can tell
// which of its parts asked.
TEST_F(PlayOptionTest, PartsModeAnswersForTheParts) {
    CMacroPlayOptionWnd* popup =
        Open<CMacroPlayOptionWnd>(CMacroPlayOptionWnd::kPartsMode, L"callmacrooption");
    ASSERT_NE(popup, nullptr);
    AsCombo(popup->FindControl(L"keyspopup_macro_combo"))->SelectItem(0);
    AsCombo(popup->FindControl(L"macro_playback_combo"))->SelectItem(3);
    ClickButton(popup, L"macroplay_ok_btn");
    EXPECT_EQ(Answer(), L"parts_macrokey");
    EXPECT_EQ(PackedResultFields().second, 4);
    anchor.received.clear();
    popup = Open<CMacroPlayOptionWnd>(CMacroPlayOptionWnd::kPartsMode, L"callmacrooption");
    ASSERT_NE(popup, nullptr);
    ClickButton(popup, L"macroplay_close_btn");
    EXPECT_EQ(Answer(), L"parts_macrokey_cancel");
}

TEST(MenuPlacement, StaysInsideTheWorkAreaNearItsRightAndBottomEdges) {
    const RECT work = {0, 0, 1024, 768};
    // With this size the last position that fits is 1024 - 200 = 824 across and 768 - 82 = 686
    // down. The two axes are limited independently: (1000, 100) becomes (824, 100), and (824, 686)
    // itself stays.
    const SIZE menu = {200, 82};
    struct Case {
        POINT pointer;
        POINT expected;
    };
    const Case cases[] = {
        {{100, 100}, {100, 100}},  {{1000, 100}, {824, 100}}, {{100, 740}, {100, 686}},
        {{1023, 767}, {824, 686}}, {{824, 686}, {824, 686}},
    };
    for (const Case& c : cases) {
        const POINT at = PlaceInWorkArea(c.pointer, menu, work);
        EXPECT_EQ(at.x, c.expected.x) << c.pointer.x << "," << c.pointer.y;
        EXPECT_EQ(at.y, c.expected.y) << c.pointer.x << "," << c.pointer.y;
    }
    // 768 - 900 would put the top at -132, so the upper edge wins and the menu runs out at the
    // bottom.
    const POINT tall = PlaceInWorkArea(POINT{10, 50}, SIZE{200, 900}, work);
    EXPECT_EQ(tall.y, 0) << "taller than the work area: its top";
}

class StepMenuTest : public MacroPopupsTest {
  protected:
    CListUI* List() { return static_cast<CListUI*>(anchor.Control(L"macroitemlist")->GetInterface(L"List")); }
    // Returns the handle instead of storing it in window, so tests wait on the handle and do not
    // use Answer, which would watch another window.
    HWND OpenMenu(POINT at, uint8_t language = 0) {
        CMenuWnd* menu = CMenuWnd::Open(anchor.GetHWND(), List(), at, language);
        PumpAWhile();  // laid out on its first paint
        return menu != nullptr ? menu->GetHWND() : nullptr;
    }
};

TEST_F(StepMenuTest, OpenedAtTheLowerRightCornerItIsShownInsideTheWorkArea) {
    const RECT work = WorkAreaFor(RECT{0, 0, 1, 1});
    // One pixel inside the corner. Unmoved, the menu would reach 199 pixels past the right edge;
    // placed correctly, its right and bottom edges meet those of the work area.
    HWND menu = OpenMenu(POINT{work.right - 1, work.bottom - 1});
    ASSERT_NE(menu, nullptr);
    RECT placed = {};
    GetWindowRect(menu, &placed);
    EXPECT_EQ(placed.right, work.right);
    EXPECT_EQ(placed.bottom, work.bottom);
    EXPECT_EQ(placed.right - placed.left, 200);
}

TEST_F(StepMenuTest, DeleteIsDisabledWithoutASelectedRowAndAnItemAnswersTheStepList) {
    HWND menu = OpenMenu(POINT{200, 200});
    ASSERT_NE(menu, nullptr);
    // Rows of 22 inside an inset of 8: insert, edit, delete.
    kit_test::Click(menu, 100, 8 + 2 * 22 + 11);
    PumpAWhile();
    EXPECT_TRUE(IsWindow(menu)) << "the disabled item does nothing";
    // Row 1 spans 30 to 52, so 8 + 22 + 11 = 41 is its middle. The delete row spans 52 to 74 with
    // its middle at 63.
    kit_test::Click(menu, 100, 8 + 22 + 11);
    PumpUntilGone(menu);
    ASSERT_EQ(anchor.received.size(), 1u);
    EXPECT_EQ(anchor.received[0].type, L"menu_Edit");
    // The answer names the step list as its sender, not the menu, which is gone by then.
    EXPECT_EQ(anchor.received[0].sender, L"macroitemlist");

    // Selected before the menu is opened again; with a row selected the click that did nothing
    // above now answers.
    List()->SelectItem(0);
    anchor.received.clear();
    menu = OpenMenu(POINT{200, 200});
    kit_test::Click(menu, 100, 8 + 2 * 22 + 11);
    PumpUntilGone(menu);
    ASSERT_EQ(anchor.received.size(), 1u);
    EXPECT_EQ(anchor.received[0].type, L"menu_Delete");
}

TEST_F(StepMenuTest, LongerTextsOfALanguageWidenTheMenu) {
    // Opens, measures and destroys a menu per call, so the second measurement does not meet a menu
    // that is still open.
    auto widthIn = [&](uint8_t language) {
        HWND menu = OpenMenu(POINT{100, 100}, language);
        RECT rc = {};
        GetWindowRect(menu, &rc);
        DestroyWindow(menu);
        return rc.right - rc.left;
    };
    EXPECT_EQ(widthIn(0), 200) << "the layout's width where the texts fit";
    // A lower bound and no exact width, because the width of the text depends on the fonts of the
    // machine.
    EXPECT_GT(widthIn(6), 300) << "\" Установить время задержки по умолчанию \"";
}

TEST_F(StepMenuTest, EscapeAndLosingTheFocusCloseItWithoutAnswer) {
    HWND menu = OpenMenu(POINT{200, 200});
    ASSERT_NE(menu, nullptr);
    kit_test::PressKey(menu, VK_ESCAPE);
    PumpUntilGone(menu);
    EXPECT_FALSE(IsWindow(menu));
    menu = OpenMenu(POINT{200, 200});
    ASSERT_NE(menu, nullptr);
    // The message is sent directly, so the test does not depend on whether its windows can get the
    // real focus. The parameter names the window that the focus would move to.
    SendMessageW(menu, WM_KILLFOCUS, reinterpret_cast<WPARAM>(anchor.GetHWND()), 0);
    PumpUntilGone(menu);
    EXPECT_FALSE(IsWindow(menu));
    // Checked once at the end, which covers both ways of closing.
    EXPECT_TRUE(anchor.received.empty());
}

}  // namespace
}  // namespace corvane
