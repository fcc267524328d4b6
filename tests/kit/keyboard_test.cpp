// A kit window used from the keyboard: the focus order a layout gets, Tab
// and the arrows through it, keys that act on the focused control, Esc and
// Enter for the layout's cancel and default controls, the focus mark, and
// what a screen reader is told about the controls.
#include <gtest/gtest.h>

#include <oleacc.h>

#include <string>
#include <vector>

#include "corvane_kit/kit.h"
#include "kit_driver.h"

namespace {

using kit_test::HostWindow;
using Names = std::vector<std::wstring>;

// The thread's keyboard state with Shift held or not (posted keys leave it as it is).
void HoldShift(bool held) {
    // The high bit of an entry marks a key as held. All other entries are cleared, so any other
    // key held before counts as released too.
    BYTE state[256] = {};
    if (held) state[VK_SHIFT] = 0x80;
    SetKeyboardState(state);
}

// Floats placed out of their layout order; a group of three options, one of
// them selected; a hidden and a disabled button; a label; `taborder` moving
// the list last.
constexpr wchar_t kForm[] =
    LR"(
<Window size="300,200" focuscolor="#FF00FF00" cancel="cancel" default="ok">
  <Container>
    <List name="steps" float="true" pos="10,150,290,190" taborder="1">
      <ListLabelElement name="row0" text="first" height="20" />
      <ListLabelElement name="row1" text="second" height="20" />
    </List>
    <Button name="ok" float="true" pos="200,100,260,130" text="OK" />
    <Button name="cancel" float="true" pos="120,100,180,130" text="Cancel" />
    <Edit name="field" float="true" pos="10,10,140,30" />
    <Option name="r1" group="rate" float="true" pos="10,50,30,70" />
    <Option name="r2" group="rate" float="true" pos="40,50,60,70" selected="true" />
    <Option name="r3" group="rate" float="true" pos="10,75,30,95" />
    <Option name="check" float="true" pos="200,50,220,70" label="checktext" />
    <Button name="checktext" float="true" pos="225,50,290,70" text="Remember" tabstop="false" />
    <Button name="hidden" float="true" pos="150,10,200,30" visible="false" />
    <Button name="off" float="true" pos="220,10,280,30" enabled="false" text="Later" />
    <Label name="caption" float="true" pos="10,100,100,130" text="Question?" />
  </Container>
</Window>)";

class KitKeyboard : public testing::Test {
  protected:
    // Pumping after the activation and clearing the log last keeps what opening the window causes
    // out of the tests. A failed ASSERT here makes GoogleTest skip the test body.
    void SetUp() override {
        ASSERT_TRUE(host.Open(kForm, 300, 200)) << host.Error().ToString();
        host.Manager().UpdateLayout();
        SetForegroundWindow(host.GetHWND());
        kit_test::Pump();
        host.ClearLog();
    }
    std::wstring Focused() {
        CControlUI* focus = host.Manager().GetFocus();
        return focus != nullptr ? focus->GetName() : L"<none>";
    }
    // The focus after each press of the key.
    Names FocusAfter(UINT key, int presses) {
        // The target is chosen again for each press: while the field has the focus, keys go to its
        // native edit window, otherwise to the main window. A run of Tabs crosses between the two,
        // so one fixed handle would not do.
        Names seen;
        for (int i = 0; i < presses; ++i) {
            kit_test::PressKey(
                host.Manager().GetFocus() && host.Find<CEditUI>(L"field") == host.Manager().GetFocus()
                    ? host.Find<CEditUI>(L"field")->GetNativeWindow()
                    : host.GetHWND(),
                key);
            seen.push_back(Focused());
        }
        return seen;
    }
    Names Clicks() {
        Names clicks;
        // The prefix with its colon is six characters long, so what remains is the name of the
        // clicked control.
        for (const std::wstring& entry : host.Log())
            if (entry.rfind(L"click:", 0) == 0) clicks.push_back(entry.substr(6));
        return clicks;
    }

    HostWindow host;
};

// Rows are read from the top: field at 10, then r2 and check at 50, then cancel and ok at 100,
// each row from left to right.
TEST_F(KitKeyboard, TabGoesByPositionAndTabOrderWithAGroupAsOneStopAndAroundAtTheEnds) {
    Names order;
    for (CControlUI* stop : host.Manager().GetFocusOrder()) order.push_back(stop->GetName());
    EXPECT_EQ(order, (Names{L"field", L"r2", L"check", L"cancel", L"ok", L"steps"}))
        << "row by row, the group at its selected option, the list moved last, hidden, disabled and "
           "tabstop=false left out";
    // Six stops and seven presses, starting with no focus: the first press reaches field and the
    // seventh comes back to it. Shift and Tab then go from field around the other end to steps.
    EXPECT_EQ(FocusAfter(VK_TAB, 7),
              (Names{L"field", L"r2", L"check", L"cancel", L"ok", L"steps", L"field"}));
    HoldShift(true);
    EXPECT_EQ(FocusAfter(VK_TAB, 2), (Names{L"steps", L"ok"}));
    // The keyboard state belongs to the thread, not to the window, so Shift left held would reach
    // the tests that follow.
    HoldShift(false);
    EXPECT_TRUE(host.Manager().IsFocusMarkShown());
}

TEST_F(KitKeyboard, ArrowsWalkTheGroupKeyByKeyAndRowByRowWithoutChoosing) {
    // The group lies in two rows: r1 and r2 side by side at 50, r3 below r1 at 75. From r1, Down
    // therefore meets r3, while Left from r3 goes back to r2.
    host.Find(L"r2")->SetFocus();
    EXPECT_EQ(FocusAfter(VK_LEFT, 1), (Names{L"r1"}));
    EXPECT_EQ(FocusAfter(VK_DOWN, 1), (Names{L"r3"})) << "the option below";
    EXPECT_EQ(FocusAfter(VK_DOWN, 1), (Names{L"r3"})) << "no row below";
    EXPECT_EQ(FocusAfter(VK_LEFT, 1), (Names{L"r2"})) << "back to the end of the row above";
    EXPECT_EQ(FocusAfter(VK_RIGHT, 1), (Names{L"r3"})) << "on from a row's end to the next row";
    EXPECT_TRUE(host.Find<COptionUI>(L"r2")->IsSelected()) << "moving chooses nothing";
    // Space is what chooses: until then r2 has stayed selected while the focus moved. The single
    // click entry shows that the arrows clicked nothing on the way.
    kit_test::PressKey(host.GetHWND(), VK_SPACE);
    EXPECT_TRUE(host.Find<COptionUI>(L"r3")->IsSelected());
    EXPECT_EQ(Clicks(), (Names{L"r3"}));
}

// A focused button comes before the layout's controls: Enter on cancel clicks cancel, not the
// default ok. An option gives way: Enter on r2 goes to ok, while Space still presses the option
// itself.
TEST_F(KitKeyboard, SpaceAndEnterPressTheFocusedButtonEscAndEnterElseThoseOfTheLayout) {
    const struct {
        const wchar_t* focus;
        UINT key;
        const wchar_t* clicked;
    } cases[] = {
        {L"cancel", VK_SPACE, L"cancel"}, {L"cancel", VK_RETURN, L"cancel"}, {L"ok", VK_SPACE, L"ok"},
        {L"r2", VK_ESCAPE, L"cancel"},    {L"r2", VK_RETURN, L"ok"},         {L"check", VK_SPACE, L"check"},
    };
    for (const auto& c : cases) {
        // Clicks reads the whole log, so the entry of the previous case has to go first.
        host.ClearLog();
        host.Find(c.focus)->SetFocus();
        kit_test::PressKey(host.GetHWND(), c.key);
        EXPECT_EQ(Clicks(), (Names{c.clicked})) << c.focus << " " << c.key;
    }
    // Without a default control Enter is the focused option's.
    host.Manager().SetDefaultControl(L"");
    // The empty name set just above leaves the window without a default control, so Enter now
    // falls to r1 itself.
    host.ClearLog();
    host.Find(L"r1")->SetFocus();
    kit_test::PressKey(host.GetHWND(), VK_RETURN);
    EXPECT_EQ(Clicks(), (Names{L"r1"}));
}

// No row is selected at first, so the first Down gives index 0. Two more would lead to 2, but the
// list has only two rows and stops at 1; Home goes back to 0.
TEST_F(KitKeyboard, ArrowsChooseTheRowsOfAFocusedList) {
    auto* list = host.Find<CListUI>(L"steps");
    list->SetFocus();
    kit_test::PressKey(host.GetHWND(), VK_DOWN);
    EXPECT_EQ(list->GetCurSel(), 0);
    kit_test::PressKey(host.GetHWND(), VK_DOWN);
    kit_test::PressKey(host.GetHWND(), VK_DOWN);
    EXPECT_EQ(list->GetCurSel(), 1) << "the last row stays chosen";
    kit_test::PressKey(host.GetHWND(), VK_HOME);
    EXPECT_EQ(list->GetCurSel(), 0);
}

TEST_F(KitKeyboard, TabLeavesAFieldWithWhatWasTypedAndTheMarkIsDrawnInTheLayoutsColour) {
    host.Find(L"field")->SetFocus();
    HWND native = host.Find<CEditUI>(L"field")->GetNativeWindow();
    ASSERT_NE(native, nullptr);
    kit_test::TypeText(native, L"42");
    kit_test::PressKey(native, VK_TAB);
    EXPECT_EQ(host.Find(L"field")->GetText(), L"42");
    EXPECT_EQ(Focused(), L"r2");
    const kit_test::Pixels shown = kit_test::PaintToPixels(host.Manager(), 300, 200, 0);
    // r2 covers 40..60 × 50..70: the mark lies two pixels outside, two wide.
    EXPECT_EQ(shown.At(37, 60), 0x0000FF00u);
    // The top of r2 is at 50, so 47 lies in the upper side of the mark, just as 37 lies in the
    // left side next to the edge at 40.
    EXPECT_EQ(shown.At(50, 47), 0x0000FF00u);
    // The press lands on the ok button. The pixel that was green before must now have another
    // colour, although the focus has been moved by the same press.
    kit_test::Click(host.GetHWND(), 230, 115);  // a press with the mouse takes the mark away
    const kit_test::Pixels after = kit_test::PaintToPixels(host.Manager(), 300, 200, 0);
    EXPECT_NE(after.At(37, 60), 0x0000FF00u);
}

// The identifier spelled out: the import library's symbol resolves to another one here.
constexpr IID kIidAccessible = {0x618736e0, 0x3c3d, 0x11cf, {0x81, 0x0c, 0x00, 0xaa, 0x00, 0x38, 0x9b, 0x71}};

// What one child reports. Values the child does not supply keep their defaults: an empty name,
// role 0 and state 0.
struct Element {
    std::wstring name;
    long role = 0;
    long state = 0;
};

// Asks the window for its accessible object and reads its children by number. They count from 1,
// because 0 stands for the object itself. If the object cannot be had the list is empty, which the
// caller's check of the size then shows.
std::vector<Element> Elements(HWND window) {
    std::vector<Element> found;
    // A screen reader's thread has COM; the marshalled object is released before it goes.
    const HRESULT com = CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    // Uninitialises COM on every way out, but only if the initialisation succeeded. S_FALSE, given
    // when the thread already had COM, counts as success and needs its own matching call.
    struct ComScope {
        HRESULT status;
        ~ComScope() {
            if (SUCCEEDED(status)) CoUninitialize();
        }
    } scope{com};
    IAccessible* client = nullptr;
    if (FAILED(AccessibleObjectFromWindow(window, static_cast<DWORD>(OBJID_CLIENT), kIidAccessible,
                                          reinterpret_cast<void**>(&client))))
        return found;
    long count = 0;
    client->get_accChildCount(&count);
    for (long id = 1; id <= count; ++id) {
        VARIANT child{};
        child.vt = VT_I4;
        child.lVal = id;
        Element element;
        BSTR name = nullptr;
        // Anything but S_OK, such as S_FALSE for a child without a name, can leave the string
        // null, and a wstring must not be made from that. Freeing a null string afterwards does
        // nothing.
        if (client->get_accName(child, &name) == S_OK) element.name = name;
        SysFreeString(name);
        VARIANT value{};
        if (client->get_accRole(child, &value) == S_OK) element.role = value.lVal;
        if (client->get_accState(child, &value) == S_OK) element.state = value.lVal;
        found.push_back(element);
    }
    // Released by hand before the return, because the scope object closes COM as the function
    // ends.
    client->Release();
    return found;
}

TEST_F(KitKeyboard, AScreenReaderFindsEveryShownControlWithNameRoleAndState) {
    host.Find(L"check")->SetFocus();
    const std::vector<Element> elements = Elements(host.GetHWND());
    // A name that is not found gives an element with role 0 and a telling name, so the checks
    // below fail without reading past the list.
    auto find = [&](const std::wstring& name) {
        for (const Element& e : elements)
            if (e.name == name) return e;
        return Element{L"<missing " + name + L">"};
    };
    EXPECT_EQ(elements.size(), 13u)
        << "field, 3 options, check, its title, 2 buttons, the disabled one, the label, "
           "the list and its 2 rows; not the hidden button";
    EXPECT_EQ(find(L"OK").role, ROLE_SYSTEM_PUSHBUTTON);
    EXPECT_EQ(find(L"Question?").role, ROLE_SYSTEM_STATICTEXT);
    // The title button carries the text Remember too, and find returns the first match, so the
    // check for the role also needs check to be listed ahead of its title.
    const Element check = find(L"Remember");
    EXPECT_EQ(check.role, ROLE_SYSTEM_CHECKBUTTON) << "named by its label control";
    EXPECT_TRUE(check.state & STATE_SYSTEM_FOCUSED);
    EXPECT_EQ(find(L"second").role, ROLE_SYSTEM_LISTITEM);
    // The state is a set of bits, so a single one is tested and others may be set beside it.
    EXPECT_TRUE(find(L"Later").state & STATE_SYSTEM_UNAVAILABLE);
}

}  // namespace
