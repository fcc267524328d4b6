// Windows built from inline layouts, driven with synthesized mouse and key messages.
#include <gtest/gtest.h>

#include "kit_driver.h"

namespace {

using kit_test::HostWindow;
using Log = std::vector<std::wstring>;

// The first two buttons share one rectangle, and the hidden one comes later. Tests use fixed
// points from these positions: 150,20 is inside okbtn, 60,25 is the middle of the shared
// rectangle, and 250,150 is bare container.
constexpr wchar_t kButtons[] =
    LR"(
<Window size="300,200">
  <Container bkcolor="#FFFFFFFF">
    <Button name="under" float="true" pos="10,10,110,40" />
    <Button name="hiddenbtn" float="true" pos="10,10,110,40" visible="false" />
    <Button name="okbtn" float="true" pos="120,10,220,40" />
    <Button name="offbtn" float="true" pos="10,50,110,80" enabled="false" />
    <Label name="caption" float="true" pos="120,50,220,80" text="x" />
  </Container>
</Window>)";

// GoogleTest makes a new fixture for each test, so the window, its log and its handler never carry
// over from one test to the next.
class KitWindow : public testing::Test {
  protected:
    // The order matters: the layout is brought up to date so that positions can be used, waiting
    // messages are handled, and only then is the log cleared, which leaves out whatever opening
    // the window reported. A failed ASSERT here leaves this helper only, not the test that called
    // it.
    void Open(const wchar_t* layout, int width = 300, int height = 200) {
        ASSERT_TRUE(host.Open(layout, width, height)) << host.Error().ToString();
        host.Manager().UpdateLayout();
        kit_test::Pump();
        host.ClearLog();
    }
    // Aims at the centre of the control's current rectangle, so after a change of layout
    // UpdateLayout has to run first. As in Open, a missing name ends only the helper.
    void ClickOn(const wchar_t* name) {
        CControlUI* control = host.Find(name);
        ASSERT_NE(control, nullptr) << name;
        const POINT pt = kit_test::CenterOf(control);
        kit_test::Click(host.GetHWND(), pt.x, pt.y);
    }
    // The log without focus changes, which every press brings.
    Log Events() {
        Log filtered;
        // Searching backwards from position 0 can match at the start only, so this is a test for a
        // prefix.
        for (const std::wstring& entry : host.Log())
            if (entry.rfind(L"setfocus:", 0) != 0 && entry.rfind(L"killfocus:", 0) != 0)
                filtered.push_back(entry);
        return filtered;
    }
    // The colon is part of the prefix, so a type must match whole: asking for item would not
    // return itemclick:row0. The cast is there because the method is const; the log is only read.
    Log Only(const std::wstring& type) const {
        Log filtered;
        for (const std::wstring& entry : const_cast<HostWindow&>(host).Log())
            if (entry.rfind(type + L":", 0) == 0) filtered.push_back(entry);
        return filtered;
    }

    HostWindow host;
};

// Uses the host directly, because the fixture's Open clears the log and would take the windowinit
// entry with it. The second paint is forced at once and must add no further entry.
TEST_F(KitWindow, FirstPaintAnnouncesTheWindowOnce) {
    ASSERT_TRUE(host.Open(kButtons, 300, 200));
    kit_test::Pump();
    InvalidateRect(host.GetHWND(), nullptr, FALSE);
    UpdateWindow(host.GetHWND());
    EXPECT_EQ(Only(L"windowinit").size(), 1u);
}

TEST_F(KitWindow, ClickReachesTheControlUnderThePointOnly) {
    Open(kButtons);
    ClickOn(L"okbtn");
    kit_test::Click(host.GetHWND(), 60, 25);  // where the hidden button is: the one underneath takes it
    ClickOn(L"offbtn");                       // disabled: nobody clicks
    ClickOn(L"caption");                      // a label raises no click
    // Four clicks give two entries, in the order they were made; the disabled button and the label
    // leave none.
    EXPECT_EQ(Only(L"click"), (Log{L"click:okbtn", L"click:under"}));
}

// The press lands in okbtn, which spans 120 to 220 across, and the release at 250,150 is over no
// button. Besides the missing click, the button must not be left looking pushed.
TEST_F(KitWindow, ReleasingOutsideTheButtonCancelsTheClick) {
    Open(kButtons);
    kit_test::PressLeft(host.GetHWND(), 150, 20);
    kit_test::MoveMouse(host.GetHWND(), 250, 150);
    kit_test::ReleaseLeft(host.GetHWND(), 250, 150);
    EXPECT_TRUE(Only(L"click").empty());
    EXPECT_FALSE(host.Find<CButtonUI>(L"okbtn")->IsPushed());
}

TEST_F(KitWindow, LosingTheMouseWhilePressedCancelsTheClick) {
    Open(kButtons);
    kit_test::PressLeft(host.GetHWND(), 150, 20);
    EXPECT_TRUE(host.Find<CButtonUI>(L"okbtn")->IsPushed());
    // Windows sends WM_CAPTURECHANGED during this call, so the pushed state can be checked
    // straight afterwards without pumping messages.
    ReleaseCapture();  // as when another window takes the mouse
    EXPECT_FALSE(host.Find<CButtonUI>(L"okbtn")->IsPushed());
    // The release does come over the button, but the press it belonged to has already ended, so it
    // must not count as a click.
    kit_test::ReleaseLeft(host.GetHWND(), 150, 20);
    EXPECT_TRUE(Only(L"click").empty());
    ClickOn(L"okbtn");  // the next click works
    EXPECT_EQ(Only(L"click"), (Log{L"click:okbtn"}));
}

// Once visible, hiddenbtn covers the same rectangle as the button named under. It is the later of
// the two in the layout, so it takes the click that went to the other one before.
TEST_F(KitWindow, ControlsEnabledAgainTakeClicks) {
    Open(kButtons);
    host.Find(L"offbtn")->SetEnabled(true);
    host.Find(L"hiddenbtn")->SetVisible(true);
    host.Manager().UpdateLayout();
    ClickOn(L"offbtn");
    ClickOn(L"hiddenbtn");
    EXPECT_EQ(Only(L"click"), (Log{L"click:offbtn", L"click:hiddenbtn"}));
}

// Options a and b exclude each other, check has no group and toggles on its own, and other starts
// selected in a group of one, to show that groups do not affect each other.
constexpr wchar_t kOptions[] =
    LR"(
<Window size="300,200">
  <HorizontalLayout>
    <Option name="a" group="tabs" width="50" />
    <Option name="b" group="tabs" width="50" />
    <Option name="check" width="50" />
    <Option name="other" group="other" width="50" selected="true" />
  </HorizontalLayout>
</Window>)";

TEST_F(KitWindow, GroupedOptionsAreExclusiveAndReportEveryChange) {
    Open(kOptions);
    ClickOn(L"a");
    ClickOn(L"b");
    ClickOn(L"b");  // already selected: only the click
    // Each click comes before the change it causes. Choosing b first reports a, which loses the
    // selection, and then b; the third click changes nothing and so adds no selectchanged.
    EXPECT_EQ(Events(), (Log{L"click:a", L"selectchanged:a", L"click:b", L"selectchanged:a",
                             L"selectchanged:b", L"click:b"}));
    EXPECT_FALSE(host.Find<COptionUI>(L"a")->IsSelected());
    EXPECT_TRUE(host.Find<COptionUI>(L"b")->IsSelected());
    EXPECT_TRUE(host.Find<COptionUI>(L"other")->IsSelected());  // another group is untouched
}

TEST_F(KitWindow, OptionTogglesAfterItsClickNotification) {
    Open(kOptions);
    auto* check = host.Find<COptionUI>(L"check");
    std::vector<bool> stateDuringClick;
    // The program's pattern: set the opposite of the wanted end state while handling the click.
    host.SetHandler([&](TNotifyUI& msg) {
        if (msg.sType == L"click") {
            stateDuringClick.push_back(check->IsSelected());
            // Sets the state to true without a notification. The option's own toggle runs after
            // the handler and turns that to false, so the end state is unselected and the only
            // selectchanged comes from the toggle.
            check->Selected(true, false);
        }
    });
    ClickOn(L"check");
    // False shows that the option had not toggled yet when its click was reported.
    EXPECT_EQ(stateDuringClick, (std::vector<bool>{false}));
    EXPECT_FALSE(check->IsSelected());
    EXPECT_EQ(Events(), (Log{L"click:check", L"selectchanged:check"}));
}

// An option still has its toggle to do after the click notification. Here the handler has removed
// it by then, so the toggle must be given up, and no selectchanged may follow.
TEST_F(KitWindow, AClickHandlerMayRemoveTheClickedControl) {
    Open(kOptions);
    host.SetHandler([&](TNotifyUI& msg) {
        if (msg.sType == L"click") static_cast<CContainerUI*>(msg.pSender->GetParent())->Remove(msg.pSender);
    });
    ClickOn(L"check");
    EXPECT_EQ(host.Find(L"check"), nullptr);
    EXPECT_EQ(Only(L"selectchanged"), Log{});
}

// The false argument silences the whole change, including the deselection of the other option in
// the group. Without it both are reported, first b, which loses the selection, then a.
TEST_F(KitWindow, SelectingFromCodeNotifiesOnlyWhenAsked) {
    Open(kOptions);
    host.Find<COptionUI>(L"a")->Selected(true, false);
    host.Find<COptionUI>(L"b")->Selected(true, false);
    EXPECT_TRUE(Events().empty());
    EXPECT_FALSE(host.Find<COptionUI>(L"a")->IsSelected());
    host.Find<COptionUI>(L"a")->Selected(true);
    EXPECT_EQ(Events(), (Log{L"selectchanged:b", L"selectchanged:a"}));
}

// The height of 600 in dropboxsize is far more than three rows need, so the tests can tell a limit
// from a fixed size. The spaces around the item texts are part of the text and must survive.
constexpr wchar_t kCombo[] =
    LR"(
<Window size="300,200">
  <VerticalLayout>
    <Combo name="combo" height="24" dropboxsize="0,600" itemhottextcolor="#FFFF3C3C">
      <ListLabelElement text=" English " />
      <ListLabelElement text=" Deutsch " />
      <ListLabelElement text=" Russia " />
    </Combo>
    <Control />
  </VerticalLayout>
</Window>)";

TEST_F(KitWindow, ComboSelectionFromCodeNotifiesBeforeReturning) {
    Open(kCombo);
    auto* combo = host.Find<CComboUI>(L"combo");
    ASSERT_TRUE(combo->SelectItem(1));
    EXPECT_EQ(Events(), (Log{L"itemselect:combo"}));  // no message pumping needed
    // The notification carries the new index in wParam.
    EXPECT_EQ(host.Records()[0].wParam, 1u);
    EXPECT_EQ(combo->GetText(), L" Deutsch ");
    combo->SelectItem(1);  // no change, no notification
    // The items have the indexes 0 to 2, so 3 is refused; neither this call nor the repeated
    // choice before it may add to the log.
    EXPECT_FALSE(combo->SelectItem(3));
    EXPECT_EQ(Events().size(), 1u);
}

TEST_F(KitWindow, ComboDropDownChoosesAnItem) {
    Open(kCombo);
    auto* combo = host.Find<CComboUI>(L"combo");
    ClickOn(L"combo");
    // Kept in a local because the combo gives null once its drop window has closed, and the handle
    // is needed for the last check.
    HWND drop = combo->GetDropWindow();
    ASSERT_NE(drop, nullptr);
    RECT dropRect{};
    GetClientRect(drop, &dropRect);
    EXPECT_EQ(dropRect.bottom, 3 * combo->GetItemHeight() + 2);  // rows only, below the 600 limit
    // One pixel of border, two whole rows and five pixels more lead into the third row, which has
    // index 2.
    kit_test::Click(drop, 20, 1 + 2 * combo->GetItemHeight() + 5);
    kit_test::Pump();
    EXPECT_EQ(Events(), (Log{L"itemselect:combo"}));
    EXPECT_EQ(combo->GetCurSel(), 2);
    // Two separate things are checked: the combo has forgotten the window, and the window itself
    // has been destroyed.
    EXPECT_EQ(combo->GetDropWindow(), nullptr);
    EXPECT_FALSE(IsWindow(drop));
}

// The header is no row: row0 has index 0. Four rows of 20 and the header of 20 make 100, which
// fits into the height of 120, so nothing scrolls until a test adds rows.
constexpr wchar_t kList[] =
    LR"(
<Window size="300,300">
  <VerticalLayout>
    <List name="steps" height="120" vscrollbar="true" itemselectedbkcolor="#FF3C3C3C">
      <ListHeader height="20"><ListHeaderItem text="step" width="200" /></ListHeader>
      <ListContainerElement name="row0" height="20">
        <Label name="macro_type_name" float="true" pos="76,4,0,0" width="240" height="14" text="zero" />
      </ListContainerElement>
      <ListLabelElement name="row1" text="one" height="20" />
      <ListLabelElement name="row2" text="two" height="20" />
      <ListLabelElement name="row3" text="three" height="20" />
    </List>
    <Control />
  </VerticalLayout>
</Window>)";

// The label lies inside row0 and takes no click for itself, so pressing it must act on the row.
// Each click gives two notifications with different senders: itemselect from the list and
// itemclick from the row.
TEST_F(KitWindow, ListRowsSelectByClickEvenOnTheirLabels) {
    Open(kList);
    auto* list = host.Find<CListUI>(L"steps");
    ClickOn(L"macro_type_name");
    EXPECT_EQ(list->GetCurSel(), 0);
    ClickOn(L"row2");
    EXPECT_EQ(list->GetCurSel(), 2);
    EXPECT_EQ(Only(L"itemselect"), (Log{L"itemselect:steps", L"itemselect:steps"}));
    EXPECT_EQ(Only(L"itemclick"), (Log{L"itemclick:row0", L"itemclick:row2"}));
    // The search starts at the given row, not at the window, which is how one row's label can be
    // read by a name that other rows might use too.
    EXPECT_EQ(host.Manager().FindSubControlByName(list->GetItemAt(0), L"macro_type_name")->GetText(),
              L"zero");
}

TEST_F(KitWindow, RightClickOnARowSelectsItAndAsksTheListForAMenu) {
    Open(kList);
    auto* list = host.Find<CListUI>(L"steps");
    const POINT pt = kit_test::CenterOf(host.Find(L"row3"));
    kit_test::RightClick(host.GetHWND(), pt.x, pt.y);
    EXPECT_EQ(list->GetCurSel(), 3);
    EXPECT_EQ(Only(L"menu"), (Log{L"menu:steps"}));
    // The menu request must be the last record, so a handler that opens a menu already finds the
    // clicked row selected.
    EXPECT_EQ(host.Records().back().type, L"menu");
}

// The row is gone before the click has been fully handled. The count drops from 4 to 3, and the
// selection that would have followed is dropped, so the current index stays -1 and no itemselect
// is sent.
TEST_F(KitWindow, AnItemClickHandlerMayRemoveTheRow) {
    Open(kList);
    auto* list = host.Find<CListUI>(L"steps");
    host.SetHandler([&](TNotifyUI& msg) {
        if (msg.sType == L"itemclick") list->Remove(msg.pSender);
    });
    ClickOn(L"row2");
    EXPECT_EQ(list->GetCount(), 3);
    EXPECT_EQ(list->GetCurSel(), -1);
    EXPECT_TRUE(Only(L"itemselect").empty());
}

// The selection belongs to a row, not to an index. With row2 selected at 2, removing row0 moves it
// to 1; removing index 1 then takes the selected row itself and leaves -1.
TEST_F(KitWindow, RemovingRowsKeepsTheSelectionOnItsRow) {
    Open(kList);
    auto* list = host.Find<CListUI>(L"steps");
    list->SelectItem(2);
    ASSERT_TRUE(list->RemoveAt(0));
    EXPECT_EQ(list->GetCurSel(), 1);
    EXPECT_EQ(list->GetItemAt(list->GetCurSel())->GetName(), L"row2");
    ASSERT_TRUE(list->RemoveAt(1));
    EXPECT_EQ(list->GetCurSel(), -1);
    // Two rows are left at this point, so 5 is out of range and must change nothing.
    EXPECT_FALSE(list->RemoveAt(5));
    host.Manager().UpdateLayout();
    ClickOn(L"row3");  // rows keep working after removal
    // The remaining rows are row1 and row3, so row3 now has index 1. The layout was updated before
    // the click because the row had moved up.
    EXPECT_EQ(list->GetCurSel(), 1);
    list->RemoveAll();
    EXPECT_EQ(list->GetCount(), 0);
    EXPECT_EQ(list->GetCurSel(), -1);
}

// Twenty more rows bring the list to 24, or 480 pixels at 20 each, in a height of 120, so the bar
// must appear. Rows are added without a name, as only the scrolling matters.
TEST_F(KitWindow, ListScrollsWhenRowsOverflow) {
    Open(kList);
    auto* list = host.Find<CListUI>(L"steps");
    for (int i = 0; i < 20; ++i) {
        auto* row = new CListLabelElementUI;
        row->SetText(L"more");
        row->SetFixedHeight(20);
        list->Add(row);
    }
    host.Manager().UpdateLayout();
    ASSERT_NE(list->GetVerticalScrollBar(), nullptr);
    EXPECT_TRUE(list->GetVerticalScrollBar()->IsVisible());
    // The point lies over the list, and -1 turns the wheel towards the user, which moves the view
    // down. How far is left open; the check asks only for more than 0.
    kit_test::Wheel(host.GetHWND(), 50, 60, -1);
    EXPECT_GT(list->GetScrollPos(), 0);
    list->SelectItem(0);
    EXPECT_EQ(list->GetScrollPos(), 0);  // selecting shows the row
    // Dragging the thumb down scrolls; the whole track height is the whole range.
    const RECT bar = list->GetVerticalScrollBar()->GetPos();
    const int x = (bar.left + bar.right) / 2;
    // Selecting row 0 has put the list back at the top, so the thumb is at the upper end of the
    // track and two pixels below the bar's top is on it.
    kit_test::MoveMouse(host.GetHWND(), x, bar.top + 2);
    kit_test::PressLeft(host.GetHWND(), x, bar.top + 2);
    // The drag goes 50 pixels past the end of the bar. The list must keep following the mouse
    // there and stop exactly at the scroll range, not beyond it.
    kit_test::MoveMouse(host.GetHWND(), x, bar.bottom + 50);
    kit_test::ReleaseLeft(host.GetHWND(), x, bar.bottom + 50);
    EXPECT_EQ(list->GetScrollPos(), list->GetVerticalScrollBar()->GetScrollRange());
}

// The last argument of SendNotify, true here, posts the notification. The handler therefore
// finishes first, and even after the click has returned the entry is absent until the messages are
// pumped.
TEST_F(KitWindow, PostedNotificationsArriveAfterTheHandlerReturned) {
    Open(kButtons);
    std::vector<std::wstring> order;
    host.SetHandler([&](TNotifyUI& msg) {
        // A press also moves the focus; those entries would only blur the order that is checked
        // here.
        if (msg.sType == L"setfocus" || msg.sType == L"killfocus") return;
        order.push_back(msg.sType);
        if (msg.sType == L"click") {
            host.Manager().SendNotify(msg.pSender, L"exit_program", 0, 0, true);
            order.push_back(L"handler done");
        }
    });
    ClickOn(L"okbtn");
    EXPECT_EQ(order, (Log{L"click", L"handler done"}));
    kit_test::Pump();
    EXPECT_EQ(order, (Log{L"click", L"handler done", L"exit_program"}));
    EXPECT_EQ(Events().back(), L"exit_program:okbtn");
}

// Both notifications are waiting when row1 is removed. The one it sent must be dropped, since its
// sender is no longer there, while the list's own must still arrive.
TEST_F(KitWindow, PostedNotificationOfARemovedControlIsDropped) {
    Open(kList);
    auto* list = host.Find<CListUI>(L"steps");
    host.Manager().SendNotify(list->GetItemAt(1), L"late", 0, 0, true);
    host.Manager().SendNotify(list, L"kept", 0, 0, true);
    list->RemoveAt(1);
    kit_test::Pump();
    EXPECT_EQ(Events(), (Log{L"kept:steps"}));
}

// Notes the code of each key press it is shown, whether or not it swallows it. Other messages
// leave bHandled as it came.
class KeyFilter : public IMessageFilterUI {
  public:
    LRESULT MessageHandler(UINT uMsg, WPARAM wParam, LPARAM, bool& bHandled) override {
        if (uMsg == WM_KEYDOWN) {
            seen.push_back(static_cast<UINT>(wParam));
            bHandled = swallow == wParam;
        }
        return 0;
    }
    std::vector<UINT> seen;
    // The key to swallow. No virtual key has the code 0, so by default every key passes.
    WPARAM swallow = 0;
};

// The text starts as old, three letters, and the limit is five, so typing seven letters shows
// where the limit cuts.
constexpr wchar_t kEdit[] =
    LR"(
<Window size="300,200">
  <VerticalLayout>
    <Edit name="name_edit" height="24" maxchar="5" nativebkcolor="#FF000000" textcolor="#00FFFFFF" text="old" />
    <Button name="okbtn" height="30" />
  </VerticalLayout>
</Window>)";

// SetFocus creates the native edit before it returns, so its handle can be used straight away.
// Enter destroys it again, and the typed text must remain in the control.
TEST_F(KitWindow, FocusedEditIsANativeEditUntilEnter) {
    Open(kEdit);
    auto* edit = host.Find<CEditUI>(L"name_edit");
    edit->SetFocus();
    HWND native = edit->GetNativeWindow();
    ASSERT_NE(native, nullptr);
    EXPECT_EQ(SendMessageW(native, EM_GETLIMITTEXT, 0, 0), 5);
    // Removes the old text first; otherwise the limit of five would count its letters as well, and
    // abcde could not be the result.
    SetWindowTextW(native, L"");
    kit_test::TypeText(native, L"abcdefg");
    EXPECT_EQ(edit->GetText(), L"abcde");
    kit_test::PressKey(native, VK_RETURN);
    EXPECT_EQ(edit->GetNativeWindow(), nullptr);
    EXPECT_EQ(edit->GetText(), L"abcde");
    EXPECT_EQ(Only(L"return"), (Log{L"return:name_edit"}));
    // Only the presence of textchanged is checked, because clearing the field and typing several
    // letters can raise it more than once.
    EXPECT_FALSE(Only(L"textchanged").empty());
}

// Editing starts with a click here, where the test above uses SetFocus. One typed letter is enough
// to make the native text differ from old before Escape discards it.
TEST_F(KitWindow, EscapeInAnEditPutsTheOldTextBack) {
    Open(kEdit);
    auto* edit = host.Find<CEditUI>(L"name_edit");
    ClickOn(L"name_edit");
    HWND native = edit->GetNativeWindow();
    ASSERT_NE(native, nullptr);
    kit_test::TypeText(native, L"x");
    kit_test::PressKey(native, VK_ESCAPE);
    EXPECT_EQ(edit->GetNativeWindow(), nullptr);
    EXPECT_EQ(edit->GetText(), L"old");
}

// Losing the focus ends editing as Enter does, by keeping the text, where Escape would throw it
// away.
TEST_F(KitWindow, ClickingElsewhereEndsEditingAndKeepsTheText) {
    Open(kEdit);
    auto* edit = host.Find<CEditUI>(L"name_edit");
    edit->SetFocus();
    SetWindowTextW(edit->GetNativeWindow(), L"new");
    ClickOn(L"okbtn");
    EXPECT_EQ(edit->GetNativeWindow(), nullptr);
    EXPECT_EQ(edit->GetText(), L"new");
}

TEST_F(KitWindow, MessageFiltersSeeKeysBeforeControls) {
    Open(kEdit);
    KeyFilter filter;
    host.Manager().AddPreMessageFilter(&filter);
    auto* edit = host.Find<CEditUI>(L"name_edit");
    edit->SetFocus();
    HWND native = edit->GetNativeWindow();
    ASSERT_NE(native, nullptr);
    filter.swallow = VK_RETURN;
    kit_test::PressKey(native, VK_RETURN);  // taken by the filter: the edit never sees it
    // The native edit being still there proves that the swallowed Enter did not end editing.
    EXPECT_NE(edit->GetNativeWindow(), nullptr);
    EXPECT_TRUE(Only(L"return").empty());
    kit_test::PressKey(host.GetHWND(), VK_ESCAPE);  // keys of the window itself pass the filter too
    // Escape is not the key to swallow, yet it is recorded as well: the filter sees keys sent to
    // the native edit and to the main window alike.
    EXPECT_EQ(filter.seen, (std::vector<UINT>{VK_RETURN, VK_ESCAPE}));
    // From here the same Enter reaches the edit and ends editing, and the filter's record stays at
    // two entries.
    host.Manager().RemovePreMessageFilter(&filter);
    kit_test::PressKey(edit->GetNativeWindow(), VK_RETURN);
    EXPECT_EQ(Only(L"return"), (Log{L"return:name_edit"}));
    EXPECT_EQ(filter.seen.size(), 2u);
}

// Only the press is marked as handled; the release still gets through. Without a press before it,
// the release must not be taken for a click.
TEST_F(KitWindow, FiltersCanSwallowMousePressesBeforeControls) {
    Open(kButtons);
    struct PressFilter : IMessageFilterUI {
        LRESULT MessageHandler(UINT uMsg, WPARAM, LPARAM, bool& bHandled) override {
            bHandled = uMsg == WM_LBUTTONDOWN;
            return 0;
        }
    } filter;
    host.Manager().AddPreMessageFilter(&filter);
    ClickOn(L"okbtn");
    EXPECT_TRUE(Only(L"click").empty());
}

// The window has already painted during Open, before the observers are added, so their counts
// start from 0. One paint brings both to 1; after first is removed, another takes only second to
// 2.
TEST_F(KitWindow, AfterPaintObserversAreToldOfEachPaintUntilRemoved) {
    struct PaintCounter : IAfterPaintUI {
        int paints = 0;
        void AfterPaint() override { ++paints; }
    } first, second;
    Open(kButtons);
    ASSERT_TRUE(host.Manager().AddAfterPaint(&first));
    EXPECT_FALSE(host.Manager().AddAfterPaint(&first)) << "told once per paint, however often added";
    ASSERT_TRUE(host.Manager().AddAfterPaint(&second));
    // UpdateWindow sends the paint message at once, so each call has painted by the time it
    // returns.
    auto paint = [&] {
        InvalidateRect(host.GetHWND(), nullptr, FALSE);
        UpdateWindow(host.GetHWND());
    };
    paint();
    EXPECT_EQ(first.paints, 1);
    EXPECT_EQ(second.paints, 1);
    EXPECT_TRUE(host.Manager().RemoveAfterPaint(&first));
    paint();
    EXPECT_EQ(first.paints, 1);
    EXPECT_EQ(second.paints, 2);
}

constexpr wchar_t kTabs[] =
    LR"(
<Window size="300,200">
  <TabLayout name="Tabs" selectedid="1">
    <Container><Button name="page0btn" /></Container>
    <Container><Button name="page1btn" /></Container>
  </TabLayout>
</Window>)";

// Both buttons fill their page, so the same point, 100,100, hits whichever page is shown: first
// the one at index 1, set by selectedid, then the one at index 0. With two pages, index 2 is
// refused.
TEST_F(KitWindow, TabLayoutShowsOnePageAtATime) {
    Open(kTabs);
    auto* tabs = host.Find<CTabLayoutUI>(L"Tabs");
    EXPECT_EQ(tabs->GetCurSel(), 1);
    kit_test::Click(host.GetHWND(), 100, 100);
    EXPECT_EQ(Only(L"click"), (Log{L"click:page1btn"}));
    ASSERT_TRUE(tabs->SelectItem(0));
    host.Manager().UpdateLayout();
    kit_test::Click(host.GetHWND(), 100, 100);
    EXPECT_EQ(Only(L"click"), (Log{L"click:page1btn", L"click:page0btn"}));
    EXPECT_FALSE(tabs->SelectItem(2));
}

// The points follow the layout: 150,20 is in okbtn, 150,60 is in the label, and 250,150 is over no
// child, so the container itself is the answer and not null.
TEST_F(KitWindow, FindsControlsByNameDepthFirstAndByPoint) {
    Open(kButtons);
    CPaintManagerUI& pm = host.Manager();
    EXPECT_EQ(pm.FindControl(L"okbtn")->GetClass(), L"ButtonUI");
    EXPECT_EQ(pm.FindControl(L"nothing"), nullptr);
    EXPECT_EQ(pm.FindControl(POINT{150, 20}), pm.FindControl(L"okbtn"));
    EXPECT_EQ(pm.FindControl(POINT{150, 60})->GetClass(), L"LabelUI");
    EXPECT_EQ(pm.FindControl(POINT{250, 150})->GetClass(), L"ContainerUI");
}

// With right and bottom given as 0, the size comes from width and height: 200 plus 40 gives 240,
// and 100 plus 30 gives 130. The new rectangle holds after UpdateLayout, for clicks as well as for
// GetPos.
TEST_F(KitWindow, AttributesSetAtRunTimeMoveControls) {
    Open(kButtons);
    CControlUI* ok = host.Find(L"okbtn");
    ok->SetAttribute(L"pos", L"200,100,0,0");
    ok->SetAttribute(L"width", L"40");
    ok->SetAttribute(L"height", L"30");
    host.Manager().UpdateLayout();
    EXPECT_EQ(ok->GetPos().left, 200);
    EXPECT_EQ(ok->GetPos().top, 100);
    EXPECT_EQ(ok->GetPos().right, 240);
    EXPECT_EQ(ok->GetPos().bottom, 130);
    kit_test::Click(host.GetHWND(), 210, 110);
    EXPECT_EQ(Only(L"click"), (Log{L"click:okbtn"}));
}

}  // namespace
