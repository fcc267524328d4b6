// Text typed on the real keyboard into the main window's fields and its
// popups: clicks and keys go through the test run's X display (xdotool) to
// the focused window, as the user's do, and the test checks what reached
// the macros.
#include <gtest/gtest.h>

#include <string>

#include "model/text_field.h"
#include "tests/app/macro_window_driver.h"
#include "tests/support/x_input.h"

namespace corvane {
namespace {

using test::MacroOf;
using test::PumpFor;
using test::PumpUntil;

constexpr uint8_t kSlotA = 58;

// The main window runs on the test's own thread, while the input comes from outside through the
// display. Nothing typed or clicked takes effect until the test pumps messages, so the tests wait
// with PumpUntil for a result before checking it.
class TypedInputTest : public ::testing::Test {
  protected:
    static void SetUpTestSuite() { CPaintManagerUI::SetInstance(GetModuleHandleW(nullptr)); }
    void SetUp() override {
        ASSERT_TRUE(test::HasXInput()) << "needs DISPLAY and xdotool (scripts/test-windows)";
        // The configuration is shared by the whole process, so it is reset here to keep the macros
        // of one test out of the next.
        Configuration() = *std::make_unique<ConfigurationData>();
        ui.Open(folder);
        ASSERT_NE(ui.hwnd, nullptr);
        // One macro with one step: step counts in the tests start from 1, and the next free macro
        // slot is 1.
        ui.GiveProfileMacros(0, {MacroOf(u"first", {KeyMacroStep(kSlotA, kKeyDown)})});
        ui.SelectMacro(0);
        // xdotool's keys go to whichever window has the focus, so the window must be in front
        // before a test types.
        SetForegroundWindow(ui.hwnd);
        PumpFor(50);
    }
    void TearDown() override { ui.Close(); }

    bool Click(const wchar_t* control) {
        // A pending layout would leave GetPos with an outdated rectangle, and the click would land
        // beside the control.
        ui.window.PaintManager().UpdateLayout();
        return test::ClickOnDisplay(ui.hwnd, ui.Control(control)->GetPos());
    }
    static bool Type(const std::wstring& text) { return test::RunXdotool(L"type --delay 40 " + text); }
    // Takes xdotool key names separated by spaces, such as "Down Down Return", pressed one after
    // another.
    static bool Keys(const std::wstring& keys) { return test::RunXdotool(L"key --delay 60 " + keys); }
    const MacroRecord& Macro(int slot) { return Configuration().workingMacroSet[slot]; }
    std::wstring Focused() {
        // With no focus the result is a text that matches no control name used here, so TabTo goes
        // on pressing Tab.
        CControlUI* focus = ui.window.PaintManager().GetFocus();
        return focus != nullptr ? focus->GetName() : std::wstring(L"<none>");
    }
    // Tab until the focus is on the control, at most forty times.
    bool TabTo(const std::wstring& control) {
        // The focus is compared before a Tab is sent, so a control that already has it is not
        // tabbed past.
        for (int i = 0; i < 40 && Focused() != control; ++i) {
            if (!Keys(L"Tab")) return false;
        }
        return Focused() == control;
    }

    test::TempFolder folder;
    test::MacroWindowDriver ui;
};

TEST_F(TypedInputTest, ADelayTypedInTheFieldIsInsertedByTheButtonWithoutEnter) {
    const struct {
        const wchar_t* typed;
        uint32_t milliseconds;
        const wchar_t* row;
    } cases[] = {{L"1500", 1500, L"1.500  Seconds delay  "}, {L"200", 200, L"0.200  Seconds delay  "}};
    int steps = 1;
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::PrintToString(std::wstring(c.typed)));
        // The insertion goes after the selected row. With row 0 selected, the new delay lands at
        // index 1 in both passes; the second pass pushes the 1500 step on to index 2 as the count
        // goes from 2 to 3.
        ui.Steps().Select(0);
        ASSERT_TRUE(Click(L"insertdelaytimeedit"));
        ASSERT_TRUE(Type(c.typed));
        ASSERT_TRUE(Click(L"insertdelaytimebtn"));
        ASSERT_TRUE(PumpUntil([&] { return Macro(0).stepCount == steps + 1; }));
        ++steps;
        EXPECT_EQ(Macro(0).steps[1].kind, kStepDelay);
        EXPECT_EQ(Macro(0).steps[1].value, c.milliseconds);
        EXPECT_EQ(ui.RowTexts()[1], c.row);
        // The field keeps its text after the insertion. In the second pass this also shows that
        // typing "200" replaced the "1500" left there instead of adding to it.
        EXPECT_EQ(ui.Control(L"insertdelaytimeedit")->GetText(), c.typed);
    }
}

TEST_F(TypedInputTest, TypingRightAfterNewNamesTheMacroAndTheFirstReturnTakesTheName) {
    ASSERT_TRUE(Click(L"macronewbtn"));
    ASSERT_TRUE(PumpUntil([] { return !test::WindowsOfClass(kPopupWindowClass).empty(); }));
    PumpFor(100);
    // Typed without a click first: the popup must have taken the focus by itself.
    ASSERT_TRUE(Type(L"alpha"));
    ASSERT_TRUE(Keys(L"Return"));
    ASSERT_TRUE(PumpUntil([&] { return TextOf(Macro(1).name) == u"alpha"; }))
        << "the typed name reached no macro";
    EXPECT_TRUE(test::WindowsOfClass(kPopupWindowClass).empty()) << "the popup closed with the name";
    EXPECT_EQ(ui.Combo(L"macronamecombo")->GetText(), L"alpha");
}

TEST_F(TypedInputTest, TheDelayEditOfAStepShowsItsDelaySelectedAndTypingReplacesIt) {
    ui.Steps().Select(0);
    ASSERT_TRUE(Click(L"insertdelaytimeedit"));
    ASSERT_TRUE(Type(L"750"));
    ASSERT_TRUE(Click(L"insertdelaytimebtn"));
    ASSERT_TRUE(PumpUntil([&] { return Macro(0).stepCount == 2; }));
    // The step menu of the delay row from the keyboard's menu key, its Edit item from the arrows.
    auto openDelayEdit = [&] {
        ui.Steps().Select(1);
        // The menu key acts on the focused control, so selecting the row is not enough.
        ui.Control(L"macroitemlist")->SetFocus();
        ASSERT_TRUE(Keys(L"Menu"));
        ASSERT_TRUE(PumpUntil([] { return !test::WindowsOfClass(kContextMenuWindowClass).empty(); }));
        ASSERT_TRUE(Keys(L"Down Down Return"));
        ASSERT_TRUE(PumpUntil([] { return !test::WindowsOfClass(L"KeysPopupWnd").empty(); }));
        PumpFor(100);
    };
    auto closed = [] { return test::WindowsOfClass(L"KeysPopupWnd").empty(); };
    // Return alone answers with the delay the popup shows: the step's own.
    openDelayEdit();
    ASSERT_TRUE(Keys(L"Return"));
    ASSERT_TRUE(PumpUntil(closed)) << "the popup showed no delay to confirm";
    // The value was 750 before as well, so the proof that the popup held a valid delay is that it
    // closed on Return.
    EXPECT_EQ(Macro(0).steps[1].value, 750u);
    // Typing replaces the selected delay.
    openDelayEdit();
    ASSERT_TRUE(Type(L"2500"));
    ASSERT_TRUE(Keys(L"Return"));
    ASSERT_TRUE(PumpUntil(closed));
    // Had the old text not been selected, the digits would have been added to 750 and not given
    // 2500.
    EXPECT_EQ(Macro(0).steps[1].value, 2500u);
}

TEST_F(TypedInputTest, ACommandChosenInItsComboFromTheKeyboardIsInsertedByItsButton) {
    auto* combo = ui.Combo(L"basiccommandcombo");
    // Down needs a following entry to move to.
    ASSERT_GT(combo->GetCount(), 2);
    const int before = combo->GetCurSel();
    ui.Steps().Select(0);
    ASSERT_TRUE(TabTo(L"basiccommandcombo")) << "the focus is on " << testing::PrintToString(Focused());
    // Opened with Space, the next command marked with Down and chosen with Enter.
    ASSERT_TRUE(Keys(L"space"));
    ASSERT_TRUE(PumpUntil([] { return !test::WindowsOfClass(L"CorvaneKitComboDrop").empty(); }));
    PumpFor(100);
    ASSERT_TRUE(Keys(L"Down Return"));
    ASSERT_TRUE(PumpUntil([&] { return combo->GetCurSel() == before + 1; })) << combo->GetCurSel();
    // The button is reached by Tab as well, so the whole path works without a mouse.
    ASSERT_TRUE(TabTo(L"insertbasiccmdbtn"));
    ASSERT_TRUE(Keys(L"Return"));
    // Only growth is checked, because the number of steps depends on the command chosen.
    ASSERT_TRUE(PumpUntil([&] { return Macro(0).stepCount > 1; })) << "the command's steps were inserted";
}

}  // namespace
}  // namespace corvane
