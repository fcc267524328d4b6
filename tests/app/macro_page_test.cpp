// The macro page in the real main window, driven by synthesized mouse and
// key input: what reaches the working set, the key records, the files of
// the macro library, the message boxes and the file dialogs.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/corvane_wnd.h"
#include "corvane_kit/button.h"
#include "corvane_kit/combo.h"
#include "corvane_kit/list.h"
#include "model/key_assignment.h"
#include "model/macro_editing.h"
#include "model/text_field.h"
#include "platform/file_dialogs.h"
#include "storage/list_file.h"
#include "storage/program_state.h"
#include "storage/wide_text.h"
#include "tests/support/recording_host_services.h"
#include "tests/support/temp_folder.h"
#include "tests/support/thread_windows.h"
#include "tests/app/window_program_folder.h"
#include "ui/macros/step_list.h"
#include "ui/popups/popup_message_wnd.h"
#include "ui/popups/popup_result.h"

namespace corvane {
namespace {

using test::TempFolder;
using test::WindowsOfClass;

// Indexes into the key table and into a profile's keys. A key step carries the same number in its
// value, which is what the tests compare.
constexpr uint8_t kSlotA = 58, kSlotS = 59, kSlotD = 60, kSlotLeftCtrl = 90, kSlotC = 77;

// Handling one message may post another, so a single pass could stop too early. Five passes with 5
// ms between them also take what arrives shortly after.
void Pump() {
    for (int i = 0; i < 5; ++i) {
        CPaintManagerUI::PumpMessages();
        Sleep(5);
    }
}

// Gives up after ten seconds without reporting it, so the caller has to check the awaited state
// itself. The condition is tested before the first pass and may hold at once.
void PumpUntil(const std::function<bool()>& done) {
    const ULONGLONG end = GetTickCount64() + 10000;
    while (!done() && GetTickCount64() < end) {
        CPaintManagerUI::PumpMessages();
        Sleep(5);
    }
    // The condition can become true in the middle of a chain of messages; the rest of the chain is
    // handled before the test looks at the result.
    Pump();
}

// Null stands for no window and also for two or more. A popup left over from an earlier step
// therefore fails the caller's check instead of being taken for the new one.
HWND OnlyWindowOfClass(const wchar_t* className) {
    const std::vector<HWND> found = WindowsOfClass(className);
    return found.size() == 1 ? found.front() : nullptr;
}

// Answers the file dialogs with a path (or a cancel) and keeps what was asked.
class FakeFileDialogs final : public FileDialogs {
  public:
    std::optional<std::wstring> ChooseFileToOpen(const FileDialogRequest& request) override {
        opened.push_back(request);
        return answer;
    }
    std::optional<std::wstring> ChooseFileToSave(const FileDialogRequest& request) override {
        saved.push_back(request);
        return answer;
    }
    // Serves both dialogs. It is empty until a test sets it, so a dialog that a test did not
    // prepare for counts as cancelled.
    std::optional<std::wstring> answer;
    std::vector<FileDialogRequest> opened;
    std::vector<FileDialogRequest> saved;
};

MacroStep Key(uint8_t slot, uint8_t direction) {
    return KeyMacroStep(slot, direction);
}

// Starts from a zeroed record, so the step count begins at 0. Each step is inserted without a
// position, which appends it and keeps the order of the list.
MacroRecord Macro(std::u16string_view name, std::initializer_list<MacroStep> steps) {
    MacroRecord macro{};
    SetText(macro.name, name);
    for (const MacroStep& step : steps) InsertMacroStep(macro, std::nullopt, step);
    return macro;
}

// macro is the place in the profile's own set, counted from 0. The key keeps a copy of the name in
// its text besides that place, which is why renaming and deleting a macro have to reach the keys
// too.
KeyRecord CallOf(uint8_t slot, uint16_t macro, std::u16string_view name) {
    return MakeKeyRecord(slot, MacroCall{macro, kPlayOnce, 1, std::u16string(name)});
}

// Each test drives a newly created main window over its own temporary folder. The configuration is
// one object shared by the whole process, so tests read and write the model directly while their
// clicks go through the window.
class MacroPageTest : public ::testing::Test {
  protected:
    static void SetUpTestSuite() { CPaintManagerUI::SetInstance(GetModuleHandleW(nullptr)); }

    void SetUp() override {
        // The previous test's macros and keys would still be there otherwise. The fresh value is
        // built on the heap and then copied over the shared one.
        Configuration() = *std::make_unique<ConfigurationData>();
        // Folder, host services and dialogs are put in place before the window is created, so that
        // whatever it does while it opens already meets the test's versions.
        test::UseAsWindowProgramFolder(folder);
        window.SetHostServices(&host);
        window.SetFileDialogs(&dialogs);
        hwnd = window.Create(nullptr, L" Orvex Talvern Utility ", WS_VISIBLE | WS_OVERLAPPEDWINDOW, 0, 0, 0,
                             1025, 701);
        ASSERT_NE(hwnd, nullptr);
        Pump();
        ClickControl(L"macromanagebtn");
        // A failed ASSERT in ClickControl leaves only ClickControl, so the page is checked here
        // before a test relies on it.
        ASSERT_EQ(window.State().CurrentTab(), Tab::kMacros);
    }

    void TearDown() override {
        // Popups go before the main window, and the open flag is cleared by hand because they are
        // destroyed here without being answered.
        for (const wchar_t* name : {L"PopupWnd", L"MacroPlayOptionWnd", L"KeysPopupWnd", L"MenuWnd"}) {
            for (HWND popup : WindowsOfClass(name)) DestroyWindow(popup);
        }
        SetPopupOpenFlag(0);
        DestroyWindow(hwnd);
        Pump();
        MSG msg;
        // A WM_QUIT left in the thread's queue would be met by the next test's message pumping,
        // since all tests share this thread.
        PeekMessageW(&msg, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE);
    }

    // The macros of profile p as the keyboard's read-back leaves them, shown
    // by the profile button.
    void GiveProfileMacros(uint8_t profile, std::initializer_list<MacroRecord> macros) {
        ConfigurationData& data = Configuration();
        int slot = 0;
        // Only the places given are overwritten, starting at 0; later places keep what they held.
        // The list must not be longer than kMacrosPerSet.
        for (const MacroRecord& macro : macros) data.storedMacroSets[profile][slot++] = macro;
        // Showing another profile writes the working set back into the stored set of the one being
        // left. Making both equal first keeps an older working set from replacing the macros just
        // stored.
        data.workingMacroSet = data.storedMacroSets[window.State().CurrentProfile()];
        ShowProfile(profile);
    }
    // A click on the profile's button, on the key page.
    void ShowProfile(uint8_t profile) {
        ClickControl(L"keysmanagebtn");
        // Profiles count from 0 and the buttons from 1, so profile 0 is shown by kprofile1option.
        ClickControl((L"kprofile" + std::to_wstring(profile + 1) + L"option").c_str());
        PumpUntil([&] { return !window.State().KeyboardBusy(); });  // the switch ends
        ClickControl(L"macromanagebtn");
        ASSERT_EQ(window.State().CurrentProfile(), profile);
    }
    // Three macros of three steps each; "second" is shown.
    void GiveThreeMacrosAndShowTheSecond() {
        GiveProfileMacros(
            0, {Macro(u"first", {Key(kSlotA, kKeyDown), Key(kSlotA, kKeyUp)}),
                Macro(u"second", {Key(kSlotS, kKeyDown), DelayMacroStep(50), Key(kSlotS, kKeyUp)}),
                Macro(u"third", {Key(kSlotD, kKeyDown), DelayMacroStep(20), Key(kSlotD, kKeyUp)})});
        // Items count from 0. Showing a macro selects none of its rows, so tests that need a row
        // click it afterwards.
        SelectMacro(1);
    }

    CControlUI* Control(const wchar_t* name) { return window.PaintManager().FindControl(name); }
    // The control is not checked for null, so the name must exist in the window's layout and
    // belong to a combo.
    CComboUI* Combo(const wchar_t* name) {
        return static_cast<CComboUI*>(Control(name)->GetInterface(L"Combo"));
    }
    StepList Steps() {
        return StepList(static_cast<CListUI*>(Control(L"macroitemlist")->GetInterface(L"List")));
    }
    // A reference into the shared working set. Writing through it changes the model behind the
    // page's back: the rows on show are not rebuilt by it.
    MacroRecord& Working(int slot) { return Configuration().workingMacroSet[slot]; }
    KeyRecord& KeyOf(int profile, int slot) { return Configuration().profiles[profile].keys[slot]; }

    // Takes client coordinates. The move puts the pointer over the control before the button goes
    // down; the final pump handles what the click has posted.
    void ClickAt(POINT pt) {
        const LPARAM at = MAKELPARAM(pt.x, pt.y);
        SendMessageW(hwnd, WM_MOUSEMOVE, 0, at);
        SendMessageW(hwnd, WM_LBUTTONDOWN, MK_LBUTTON, at);
        SendMessageW(hwnd, WM_LBUTTONUP, 0, at);
        Pump();
    }
    POINT CentreOf(CControlUI* control) {
        // After a page change or a scroll the stored rectangles may be out of date, so the layout
        // is brought up to date before the centre is computed.
        window.PaintManager().UpdateLayout();
        const RECT& rc = control->GetPos();
        return POINT{(rc.left + rc.right) / 2, (rc.top + rc.bottom) / 2};
    }
    void ClickControl(const wchar_t* name) {
        CControlUI* control = Control(name);
        ASSERT_NE(control, nullptr) << name;
        ClickAt(CentreOf(control));
    }
    // The user picks an item of a combo's drop-down.
    void SelectMacro(int item) { Combo(L"macronamecombo")->SelectItem(item); }
    // Choosing only sets the combo; the insert button beside it does the work. The choice stays,
    // so a second click on that button inserts the same command again.
    void SelectCommand(const wchar_t* combo, int item) { Combo(combo)->SelectItem(item); }
    void ClickRow(int row) {
        CListUI* list = Steps().Control();
        // A row scrolled out of view has no place where a click could hit it. It is scrolled in
        // first and the layout redone, so that its rectangle is the visible one.
        list->EnsureVisible(row);
        window.PaintManager().UpdateLayout();
        ClickAt(CentreOf(list->GetItemAt(row)));
    }
    // Sets the control's text directly, without key messages or focus.
    void Type(const wchar_t* edit, const wchar_t* text) { Control(edit)->SetText(text); }

    // Opens the step list's menu with a right click and picks item 0..2.
    void ChooseFromMenu(int item) {
        CControlUI* list = Control(L"macroitemlist");
        POINT pt = CentreOf(list);
        const LPARAM at = MAKELPARAM(pt.x, pt.y);
        SendMessageW(hwnd, WM_RBUTTONDOWN, MK_RBUTTON, at);
        // The button message takes client coordinates and WM_CONTEXTMENU screen coordinates. The
        // packed client point was made before pt is converted here.
        ClientToScreen(hwnd, &pt);
        SendMessageW(hwnd, WM_CONTEXTMENU, reinterpret_cast<WPARAM>(hwnd), MAKELPARAM(pt.x, pt.y));
        Pump();
        HWND menu = OnlyWindowOfClass(L"MenuWnd");
        ASSERT_NE(menu, nullptr);
        // Each item is 22 high below a margin of 8, and 11 more reaches its middle: y is 19 for
        // item 0, 41 for item 1 and 63 for item 2.
        const LPARAM itemAt = MAKELPARAM(100, 8 + 22 * item + 11);
        SendMessageW(menu, WM_MOUSEMOVE, 0, itemAt);
        SendMessageW(menu, WM_LBUTTONDOWN, MK_LBUTTON, itemAt);
        SendMessageW(menu, WM_LBUTTONUP, 0, itemAt);
        PumpUntil([menu] { return !IsWindow(menu); });
    }

    // The macro popup opened by button, answered with name (Enter) or, for
    // the delete question, with OK.
    void AnswerMacroPopup(const wchar_t* button, const wchar_t* name) {
        ClickControl(button);
        HWND popup = OnlyWindowOfClass(L"PopupWnd");
        ASSERT_NE(popup, nullptr) << button;
        if (name != nullptr) {
            // The name edit lies at (96,50) of the second row, 100 below the top.
            const LPARAM editAt = MAKELPARAM(300, 161);
            // The edit gets its native EDIT child only when it is clicked, so the click has to
            // come before the search for that child. The y of 161 is the row's 100, the edit's 50
            // and 11 more to be inside it.
            SendMessageW(popup, WM_LBUTTONDOWN, MK_LBUTTON, editAt);
            SendMessageW(popup, WM_LBUTTONUP, 0, editAt);
            HWND native = FindWindowExW(popup, nullptr, L"EDIT", nullptr);
            ASSERT_NE(native, nullptr);
            SetWindowTextW(native, name);
        }
        // Posted rather than sent, so that Enter passes through the message loop as a real key
        // does and the popup closes while PumpUntil is running.
        PostMessageW(popup, WM_KEYDOWN, VK_RETURN, 0);
        PumpUntil([popup] { return !IsWindow(popup); });
    }

    std::vector<std::wstring> RowTexts() {
        std::vector<std::wstring> texts;
        StepList steps = Steps();
        for (int i = 0; i < steps.Count(); ++i) texts.push_back(steps.RowText(i));
        return texts;
    }
    // Holds everything told since host.notices was last cleared, in order. Tests that look at one
    // step alone clear it just before that step.
    std::vector<std::wstring> Notices() {
        std::vector<std::wstring> texts;
        for (const test::RecordedNotice& notice : host.notices) texts.push_back(notice.text);
        return texts;
    }

    // Members are destroyed in reverse order. The window comes after the host and the dialogs
    // because it is given pointers to both, so they outlive it.
    TempFolder folder;
    test::RecordingHostServices host;
    FakeFileDialogs dialogs;
    CCorvaneSEWnd window;
    HWND hwnd = nullptr;
};

TEST_F(MacroPageTest, ShowingAProfileListsItsMacrosAndChoosingOneShowsItsSteps) {
    GiveThreeMacrosAndShowTheSecond();
    ASSERT_EQ(Combo(L"macronamecombo")->GetCount(), 3);
    // A key's down and up steps have the same row text; only the step's direction tells them
    // apart. The 50 ms delay is shown in seconds.
    EXPECT_EQ(RowTexts(), (std::vector<std::wstring>{L" S ", L"0.050 Seconds delay ", L" S "}));

    // The working set goes back into profile 1's set when profile 2 is shown.
    SetEditedMacroName(Working(1), u"changed");
    // Profile 2 is not on show, so its macros are placed straight in its stored set; the working
    // set still belongs to profile 1.
    Configuration().storedMacroSets[1][0] = Macro(u"other", {Key(kSlotC, kKeyDown)});
    ShowProfile(1);
    EXPECT_EQ(TextOf(Configuration().storedMacroSets[0][1].name), u"changed");
    EXPECT_EQ(Combo(L"macronamecombo")->GetCount(), 1);
    EXPECT_EQ(Steps().Count(), 0) << "no macro is chosen after a profile is shown";
}

TEST_F(MacroPageTest, CopyInsertedAfterRowTwoBecomesStepsThreeToSixWithRowSixSelected) {
    GiveProfileMacros(0, {Macro(u"m", {Key(kSlotA, kKeyDown), Key(kSlotA, kKeyUp), Key(kSlotS, kKeyDown),
                                       Key(kSlotS, kKeyUp)})});
    SelectMacro(0);
    ClickRow(2);
    // Item 1 is Copy: Ctrl down, C down, C up, Ctrl up. Inserted after row 2 it takes places 3 to
    // 6, and the old step 3, S up, moves to 7. That makes 4 + 4 = 8 steps, with the last new row
    // selected.
    SelectCommand(L"basiccommandcombo", 1);
    ClickControl(L"insertbasiccmdbtn");
    const MacroRecord& macro = Working(0);
    ASSERT_EQ(macro.stepCount, 8);
    const struct {
        uint8_t slot, direction;
    } expected[] = {{kSlotLeftCtrl, kKeyDown}, {kSlotC, kKeyDown}, {kSlotC, kKeyUp}, {kSlotLeftCtrl, kKeyUp}};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(macro.steps[3 + i].value, expected[i].slot) << i;
        EXPECT_EQ(macro.steps[3 + i].direction, expected[i].direction) << i;
    }
    EXPECT_EQ(macro.steps[7].value, kSlotS);
    EXPECT_EQ(Steps().Selection(), 6);
    EXPECT_EQ(Steps().RowText(3), L" Ctrl ");
    SelectMacro(0);
    // Going through -1, no item, makes the next choice a real change of selection, so the rows are
    // built again from the record.
    SelectMacro(-1);
    SelectMacro(0);
    EXPECT_EQ(Steps().RowText(3), L"L_Ctrl") << "rebuilt rows show the key table's names";
}

TEST_F(MacroPageTest, CommandsWithoutASelectedRowAreAppendedAndWithoutAMacroNothingHappens) {
    GiveProfileMacros(0, {Macro(u"m", {Key(kSlotA, kKeyDown)})});
    SelectCommand(L"additionalcommandcombo", 0);
    ClickControl(L"insertadditioncmdbtn");
    EXPECT_EQ(Working(0).stepCount, 1) << "after a refill no macro is chosen";
    EXPECT_EQ(Working(1).stepCount, 0) << "and the first free place is not written";
    SelectMacro(0);
    // The command chosen before is still set in the combo. With a macro on show but no row
    // selected its four steps are appended: 1 + 4 = 5.
    ClickControl(L"insertadditioncmdbtn");
    EXPECT_EQ(Working(0).stepCount, 5);
    EXPECT_EQ(Steps().Count(), 5);
    EXPECT_EQ(Steps().RowText(4), L" Alt ");
}

TEST_F(MacroPageTest, DelaysFromTheEditAreCheckedAndLabelledAsInserted) {
    GiveThreeMacrosAndShowTheSecond();
    struct Case {
        const wchar_t* typed;
        const wchar_t* notice;  // null: inserted
    };
    // Zero and negative numbers share one notice. "12a" is refused as a whole although it begins
    // with digits.
    const Case cases[] = {{L"0", L"Please the inputted number should not be 0 ."},
                          {L"-3", L"Please the inputted number should not be 0 ."},
                          {L"12a", L"Please input the number word ."},
                          {L"50", nullptr}};
    // One click serves all cases: the refused inputs leave row 0 selected, so the accepted 50
    // becomes step 1.
    ClickRow(0);
    for (const Case& c : cases) {
        host.notices.clear();
        Type(L"insertdelaytimeedit", c.typed);
        ClickControl(L"insertdelaytimebtn");
        if (c.notice != nullptr) {
            ASSERT_EQ(Notices(), std::vector<std::wstring>{c.notice})
                << testing::PrintToString(std::wstring(c.typed));
            EXPECT_EQ(host.notices[0].caption, L"Notice by APP");
        } else {
            EXPECT_TRUE(host.notices.empty());
        }
    }
    ASSERT_EQ(Working(1).stepCount, 4);
    EXPECT_EQ(Working(1).steps[1].value, 50u);
    // A freshly inserted delay row has two blanks before and after "Seconds delay"; a rebuilt one
    // has a single blank. Showing another macro and coming back forces the rebuild checked below.
    EXPECT_EQ(Steps().RowText(1), L"0.050  Seconds delay  ");
    EXPECT_EQ(Steps().Selection(), 1);
    SelectMacro(0);
    SelectMacro(1);
    EXPECT_EQ(Steps().RowText(1), L"0.050 Seconds delay ");

    // No row selected: nothing, and no notice.
    SelectMacro(0);
    host.notices.clear();
    Type(L"insertdelaytimeedit", L"70");
    ClickControl(L"insertdelaytimebtn");
    // The command buttons append when no row is selected; the delay button leaves the macro as it
    // was.
    EXPECT_EQ(Working(0).stepCount, 2);
    EXPECT_TRUE(host.notices.empty());
}

TEST_F(MacroPageTest, TheDefaultDelayOfTheMenuRefusesNegativeAndNonNumericValues) {
    GiveThreeMacrosAndShowTheSecond();
    ClickRow(0);
    for (const wchar_t* typed : {L"-1", L"abc"}) {
        Type(L"defaultdelaytimeedit", typed);
        ChooseFromMenu(0);
    }
    // The notices are not cleared inside the loop, so they stand in the order the values were
    // typed: "-1" first, then "abc".
    EXPECT_EQ(Notices(), (std::vector<std::wstring>{L"Please the inputted number should not be 0 .",
                                                    L"Please input the number word ."}));
    EXPECT_EQ(Working(1).stepCount, 3);
    // The first item of the menu takes its delay from this edit, not from the one beside the
    // insert button. 1500 is a multiple of 50, so no rounding notice joins the two above.
    Type(L"defaultdelaytimeedit", L"1500");
    ChooseFromMenu(0);
    ASSERT_EQ(Working(1).stepCount, 4);
    EXPECT_EQ(Working(1).steps[1].value, 1500u);
    EXPECT_EQ(Steps().RowText(1), L"1.500  Seconds delay  ");
}

TEST_F(MacroPageTest, DeletingTheFirstOfThreeStepsKeepsTheOtherTwoAndTheName) {
    GiveThreeMacrosAndShowTheSecond();
    ClickRow(0);
    ChooseFromMenu(2);
    ASSERT_EQ(Working(1).stepCount, 2);
    // The remaining steps move down one place: the delay from 1 to 0 and S up from 2 to 1.
    EXPECT_EQ(Working(1).steps[0].kind, kStepDelay);
    EXPECT_EQ(Working(1).steps[1].direction, kKeyUp);
    EXPECT_EQ(TextOf(Working(1).name), u"second");
    EXPECT_EQ(RowTexts(), (std::vector<std::wstring>{L"0.050 Seconds delay ", L" S "}));
}

TEST_F(MacroPageTest, EditingADelayStepThroughItsPopupChangesTheStepAndItsRow) {
    GiveThreeMacrosAndShowTheSecond();
    ClickRow(1);
    // The second item of the menu edits the selected step. Row 1 is the delay, so the popup offers
    // a delay edit.
    ChooseFromMenu(1);
    ASSERT_TRUE(window.State().Popups().IsOpen(PopupKind::StepEdit));
    HWND popup = OnlyWindowOfClass(L"KeysPopupWnd");
    ASSERT_NE(popup, nullptr);
    HWND native = FindWindowExW(popup, nullptr, L"EDIT", nullptr);
    ASSERT_NE(native, nullptr) << "the delay edit has the focus";
    SetWindowTextW(native, L"1250");
    // Lets the popup take in the new text before Enter closes it.
    Pump();
    PostMessageW(popup, WM_KEYDOWN, VK_RETURN, 0);
    PumpUntil([popup] { return !IsWindow(popup); });
    EXPECT_FALSE(window.State().Popups().AnyOpen());
    EXPECT_EQ(Working(1).steps[1].value, 1250u);
    EXPECT_EQ(Steps().RowText(1), L"1.250  Seconds delay  ");
}

TEST_F(MacroPageTest, AKeyStepEditAnsweringNoKeyChangesNothing) {
    GiveThreeMacrosAndShowTheSecond();
    ClickRow(0);
    for (uint16_t slot : {uint16_t{kNoSlot}, uint16_t{kSlotD}}) {
        // No popup is opened here. Its answer is written into the shared result, which is cleared
        // first so that nothing is left from the round before, and the notification is then sent
        // to the list by hand.
        ClearPopupResult();
        SetResultSlot(1, slot);
        window.PaintManager().SendNotify(Control(L"macroitemlist"), L"km_singlekey_edit");
    }
    EXPECT_EQ(Working(1).steps[0].value, kSlotD);
    // The answer replaces only the slot; the step's direction stays as it was.
    EXPECT_EQ(Working(1).steps[0].direction, kKeyDown);
    EXPECT_EQ(Steps().RowText(0), L" D ");
}

TEST_F(MacroPageTest, FirstAndLastStepButtonsSelectTheEdgeRows) {
    GiveThreeMacrosAndShowTheSecond();
    // Jumps to the last row, not one row on: of three rows it selects 2, and the other button
    // selects 0.
    ClickControl(L"mr_forward_btn");
    EXPECT_EQ(Steps().Selection(), 2);
    ClickControl(L"mr_backward_btn");
    EXPECT_EQ(Steps().Selection(), 0);
}

TEST_F(MacroPageTest, TheTwoDelayOptionsAreNeverBothSelected) {
    auto* ignore = static_cast<COptionUI*>(Control(L"ignoredelayoption")->GetInterface(L"Option"));
    auto* insert = static_cast<COptionUI*>(Control(L"insertdelayoption")->GetInterface(L"Option"));
    ClickControl(L"ignoredelayoption_title");
    EXPECT_TRUE(ignore->IsSelected());
    ClickControl(L"insertdelayoption");
    EXPECT_TRUE(insert->IsSelected());
    EXPECT_FALSE(ignore->IsSelected());
    // A click on the title works like one on the option itself and turns a selected one off, so
    // having neither selected is a valid state.
    ClickControl(L"insertdelayoption_title");
    EXPECT_FALSE(insert->IsSelected());
    EXPECT_FALSE(ignore->IsSelected());
}

TEST_F(MacroPageTest, ANewMacroJoinsTheComboAndTheSeventeenthIsRefused) {
    AnswerMacroPopup(L"macronewbtn", L"Greeting");
    EXPECT_FALSE(window.State().Popups().AnyOpen());
    CComboUI* names = Combo(L"macronamecombo");
    ASSERT_EQ(names->GetCount(), 1);
    EXPECT_EQ(names->GetCurSel(), 0);
    EXPECT_EQ(TextOf(Working(0).name), u"Greeting");
    SelectCommand(L"basiccommandcombo", 2);
    ClickControl(L"insertbasiccmdbtn");
    EXPECT_EQ(Working(0).stepCount, 4) << "the new macro takes the steps";

    // Sends the notification of an answered popup with an empty result, as if the popup had closed
    // without a name.
    ClearPopupResult();
    window.PaintManager().SendNotify(Control(L"macronewbtn"), L"macro_new");
    EXPECT_EQ(names->GetCount(), 1) << "an answer without a name adds no macro";

    // Starts at 1 because "Greeting" holds place 0: m1 to m15 fill the other fifteen.
    for (int i = 1; i < kMacrosPerSet; ++i)
        AnswerMacroPopup(L"macronewbtn", (L"m" + std::to_wstring(i)).c_str());
    ASSERT_EQ(names->GetCount(), kMacrosPerSet);
    host.notices.clear();
    // The popup still opens and takes a name when the set is full; the refusal comes only with the
    // answer.
    AnswerMacroPopup(L"macronewbtn", L"one too many");
    EXPECT_EQ(names->GetCount(), kMacrosPerSet);
    EXPECT_EQ(Notices(), std::vector<std::wstring>{L"A profile can hold at most 16 macros."});
}

TEST_F(MacroPageTest, AFullMacroRefusesFurtherStepsWithANotice) {
    MacroRecord full{};
    SetText(full.name, u"full");
    // Leaves two free places, 331 of 333 steps: too few for the command, enough for two single
    // delays.
    for (int i = 0; i < kMacroStepCapacity - 2; ++i) InsertMacroStep(full, std::nullopt, DelayMacroStep(10));
    GiveProfileMacros(0, {full});
    SelectMacro(0);
    SelectCommand(L"basiccommandcombo", 0);
    ClickControl(L"insertbasiccmdbtn");
    EXPECT_EQ(Working(0).stepCount, kMacroStepCapacity - 2) << "a command goes in whole or not at all";
    ClickRow(0);
    Type(L"insertdelaytimeedit", L"50");
    ClickControl(L"insertdelaytimebtn");
    ClickControl(L"insertdelaytimebtn");
    ClickControl(L"insertdelaytimebtn");
    EXPECT_EQ(Working(0).stepCount, kMacroStepCapacity);
    // One notice for the command that did not fit and one for the third delay; the first two
    // delays filled steps 332 and 333.
    EXPECT_EQ(Notices(), (std::vector<std::wstring>(2, L"A macro can hold at most 333 steps.")));
    EXPECT_EQ(Steps().Count(), kMacroStepCapacity);
}

TEST_F(MacroPageTest, ADelayTheKeyboardRoundsAndAMacroPastTheStepsItPlaysAreToldAtTheInsert) {
    GiveProfileMacros(0, {Macro(u"m", {Key(kSlotA, kKeyDown), Key(kSlotA, kKeyUp)})});
    SelectMacro(0);
    const struct {
        const wchar_t* typed;
        std::vector<std::wstring> notices;
    } cases[] = {
        {L"1274", {L"The keyboard keeps delays in steps of 50 ms: 1274 ms will be stored as 1.250 s."}},
        {L"1276", {L"The keyboard keeps delays in steps of 50 ms: 1276 ms will be stored as 1.300 s."}},
        {L"20", {L"The keyboard keeps delays in steps of 50 ms: 20 ms will be stored as 0.050 s."}},
        {L"1250", {}},
    };
    // 1274 / 50 is 25.48 and rounds to 25, thus 1250; 1276 / 50 is 25.52 and rounds to 26, thus
    // 1300. 20 would round to 0 but is raised to one step of 50. 1250 fits exactly and gets no
    // notice.
    for (const auto& c : cases) {
        host.notices.clear();
        // An insert moves the selection to the new row, so row 0 is clicked again in each round.
        ClickRow(0);
        Type(L"insertdelaytimeedit", c.typed);
        ClickControl(L"insertdelaytimebtn");
        EXPECT_EQ(Notices(), c.notices) << testing::PrintToString(std::wstring(c.typed));
    }
    EXPECT_EQ(Working(0).stepCount, 6) << "a rounded delay is inserted as typed";

    // From the 101st step on the keyboard plays nothing: told when the macro passes it, once.
    while (Working(0).stepCount < 98) InsertMacroStep(Working(0), std::nullopt, DelayMacroStep(50));
    SelectMacro(0);
    host.notices.clear();
    SelectCommand(L"basiccommandcombo", 1);
    // Four steps on top of 98 make 102, so this insert passes the hundredth step. The next one
    // starts beyond it and stays silent.
    ClickControl(L"insertbasiccmdbtn");
    EXPECT_EQ(Notices(),
              std::vector<std::wstring>{L"The keyboard plays the first 100 steps of a macro. This macro "
                                        L"now has 102: the steps after the 100th are kept here but not "
                                        L"played."});
    host.notices.clear();
    ClickControl(L"insertbasiccmdbtn");
    EXPECT_TRUE(Notices().empty());
}

TEST_F(MacroPageTest, RenamingReachesTheKeysOfItsOwnProfileOnly) {
    GiveProfileMacros(1,
                      {Macro(u"first", {Key(kSlotA, kKeyDown)}), Macro(u"second", {Key(kSlotS, kKeyDown)})});
    // Keys name a macro by its place, and each profile has its own set. Place 1 on the key of
    // profile 3 is therefore another macro than place 1 here.
    KeyOf(1, kSlotA) = CallOf(kSlotA, 1, u"second");
    KeyOf(1, kSlotD) = CallOf(kSlotD, 0, u"first");
    KeyOf(2, kSlotA) = CallOf(kSlotA, 1, u"of profile 3");
    SelectMacro(1);
    AnswerMacroPopup(L"macrorenamebtn", L"renamed");
    EXPECT_EQ(Combo(L"macronamecombo")->GetItemAt(1)->GetText(), L"renamed");
    EXPECT_EQ(TextOf(Working(1).name), u"renamed");
    EXPECT_EQ(TextOf(KeyOf(1, kSlotA).text), u"renamed");
    EXPECT_EQ(TextOf(KeyOf(1, kSlotD).text), u"first");
    EXPECT_EQ(TextOf(KeyOf(2, kSlotA).text), u"of profile 3");
}

TEST_F(MacroPageTest, DeletingTheLastOfThreeMacrosShowsTheSecondAndSavesTheLibrary) {
    GiveThreeMacrosAndShowTheSecond();
    SelectMacro(2);
    AnswerMacroPopup(L"macrodeletebtn", nullptr);
    CComboUI* names = Combo(L"macronamecombo");
    ASSERT_EQ(names->GetCount(), 2);
    // Place 2 no longer exists, so the choice falls back to the new last macro. Had one in the
    // middle gone, the next macro would have moved into its place.
    EXPECT_EQ(names->GetCurSel(), 1);
    EXPECT_EQ(RowTexts(), (std::vector<std::wstring>{L" S ", L"0.050 Seconds delay ", L" S "}));
    // An empty name marks a free place in a set.
    EXPECT_EQ(TextOf(Configuration().storedMacroSets[0][2].name), u"") << "the set is stored without it";
    EXPECT_EQ(TextOf(Configuration().storedMacroSets[0][1].name), u"second");
    const std::optional<std::u16string> list = ReadListFile(folder.Path() + L"profile\\Macros");
    ASSERT_TRUE(list.has_value());
    // The list file counts from 01, so macro_02 is place 1.
    EXPECT_NE(list->find(u"macro_02=second"), std::u16string::npos);
    EXPECT_EQ(list->find(u"third"), std::u16string::npos);
    EXPECT_TRUE(folder.Exists(L"profile\\second"));
}

TEST_F(MacroPageTest, DeletingAMacroResetsTheKeysOfItsProfileThatCallItAndLeavesOtherProfilesAlone) {
    GiveThreeMacrosAndShowTheSecond();
    KeyOf(0, kSlotA) = CallOf(kSlotA, 1, u"second");
    KeyOf(0, kSlotD) = CallOf(kSlotD, 2, u"third");
    KeyOf(3, kSlotA) = CallOf(kSlotA, 1, u"profile 4's");
    // Gives the macro a file of its own before the delete, so that its removal can be seen. 4520
    // bytes is also the size of an exported macro file.
    folder.WriteFile(L"profile\\second", std::string(4520, '\0'));
    AnswerMacroPopup(L"macrodeletebtn", nullptr);
    // A key that called the deleted macro goes back to its default, the usage from the key table,
    // rather than calling whichever macro moves into place 1.
    EXPECT_EQ(KeyOf(0, kSlotA).kind, kKindDefault);
    EXPECT_EQ(KeyOf(0, kSlotA).second, Configuration().keyTable[kSlotA].usage);
    EXPECT_EQ(KeyOf(0, kSlotD).first, 1) << "the later macro moved down one place";
    EXPECT_EQ(KeyOf(3, kSlotA).kind, kKindMacro);
    EXPECT_EQ(KeyOf(3, kSlotA).first, 1);
    EXPECT_EQ(TextOf(Working(1).name), u"third");
    EXPECT_EQ(Combo(L"macronamecombo")->GetCurSel(), 1);
    EXPECT_FALSE(folder.Exists(L"profile\\second")) << "its own file is gone";
}

TEST_F(MacroPageTest, ExportWithoutExtensionWritesAnAmcpFileAndTheMacrosBesideIt) {
    GiveThreeMacrosAndShowTheSecond();
    CreateDirectoryW((folder.Path() + L"backup").c_str(), nullptr);
    // Without an extension, so that the export has to add .amcp itself. The folder was created
    // above and is not left to the export.
    dialogs.answer = folder.Path() + L"backup\\lib";
    ClickControl(L"macroexportbtn");
    ASSERT_EQ(dialogs.saved.size(), 1u);
    EXPECT_EQ(dialogs.saved[0].defaultExtension, L"amcp");
    EXPECT_EQ(dialogs.saved[0].filter, L"All Macro profile (*.amcp)|*.amcp|");
    EXPECT_EQ(dialogs.saved[0].initialFolder, folder.Path() + L"macro_files\\");
    EXPECT_EQ(dialogs.saved[0].owner, hwnd);
    EXPECT_TRUE(folder.Exists(L"backup\\lib.amcp"));
    EXPECT_FALSE(folder.Exists(L"backup\\lib"));
    EXPECT_EQ(folder.ReadFile(L"backup\\third").size(), 4520u);
    EXPECT_TRUE(folder.Exists(L"profile\\Macros")) << "the own library is written too";
}

TEST_F(MacroPageTest, SavesOfTheLibraryThatCannotBeWrittenSayWhatIsKept) {
    GiveThreeMacrosAndShowTheSecond();
    // An export into a folder that is not there.
    dialogs.answer = folder.Path() + L"missing\\lib.amcp";
    ClickControl(L"macroexportbtn");
    ASSERT_EQ(Notices().size(), 1u);
    EXPECT_EQ(Notices()[0], L"The macros could not be exported to the chosen file. Nothing else changed.");
    // The own list is a folder: no list file can replace it.
    DeleteFileW((folder.Path() + L"profile\\Macros").c_str());
    ASSERT_TRUE(CreateDirectoryW((folder.Path() + L"profile\\Macros").c_str(), nullptr));
    AnswerMacroPopup(L"macrodeletebtn", nullptr);
    // The export's notice was not cleared, so the one from the delete is the second.
    ASSERT_EQ(Notices().size(), 2u);
    EXPECT_NE(
        Notices()[1].find(L"could not be written to their files in the profile folder. They are kept in "
                          L"the window"),
        std::wstring::npos);
    EXPECT_EQ(Combo(L"macronamecombo")->GetCount(), 2) << "the window keeps what the user did";
}

TEST_F(MacroPageTest, ImportOfALibraryOfTwentyMacrosKeepsSixteenAndSaysSo) {
    CreateDirectoryW((folder.Path() + L"big").c_str(), nullptr);
    std::wstring list = L"[macro list]\r\n";
    for (int i = 1; i <= 20; ++i) {
        wchar_t line[64] = {};
        swprintf(line, 64, L"macro_%2.2d=big%d\r\n", i, i);
        list += line;
        const std::wstring name = L"big" + std::to_wstring(i);
        const MacroRecord macro = Macro(Utf16Of(name), {Key(kSlotA, kKeyDown)});
        // A macro file is the bare memory image of a MacroRecord, so a change to that struct
        // changes the file format as well.
        folder.WriteFile(L"big\\" + name, std::string(reinterpret_cast<const char*>(&macro), sizeof macro));
    }
    list += L"macro_selected=01\r\n";
    ASSERT_TRUE(WriteListFile(folder.Path() + L"big\\lib.amcp", Utf16Of(list)));
    dialogs.answer = folder.Path() + L"big\\lib.amcp";
    GiveProfileMacros(0, {});
    ClickControl(L"macroimportbtn");
    ASSERT_EQ(dialogs.opened.size(), 1u);
    EXPECT_TRUE(dialogs.opened[0].fileMustExist);
    EXPECT_EQ(dialogs.opened[0].defaultExtension, L"amcp");
    EXPECT_EQ(Combo(L"macronamecombo")->GetCount(), kMacrosPerSet);
    EXPECT_EQ(TextOf(Working(15).name), u"big16");
    // Four macros, big17 to big20, are left out, but the user is told once and not once for each.
    EXPECT_EQ(Notices(), std::vector<std::wstring>{L"A profile can hold at most 16 macros."});
    EXPECT_EQ(Steps().Count(), 1) << "the step list shows the selected macro";
    EXPECT_TRUE(folder.Exists(L"profile\\big16"));
}

TEST_F(MacroPageTest, TheCallMacroOptionOpensThePlayOptionPopupWithTheProfilesMacros) {
    GiveThreeMacrosAndShowTheSecond();
    ClickControl(L"keysmanagebtn");
    const KeyRect& key = Configuration().keyTable[kSlotA].rect;
    // The key table's rectangles are in the window's client coordinates, so the middle of one can
    // be clicked directly. This chooses the key that the call is meant for.
    ClickAt(POINT{(key.left + key.right) / 2, (key.top + key.bottom) / 2});
    // Only the mark is set and no popup is made; the mark alone must keep the play option popup
    // closed.
    window.State().Popups().MarkOpen(PopupKind::RenameMacro, hwnd);
    ClickControl(L"callmacrooption");
    EXPECT_EQ(OnlyWindowOfClass(L"MacroPlayOptionWnd"), nullptr) << "a macro popup keeps it closed";
    window.State().Popups().Clear(PopupKind::RenameMacro);
    ClickControl(L"callmacrooption");
    EXPECT_NE(OnlyWindowOfClass(L"MacroPlayOptionWnd"), nullptr);
    EXPECT_TRUE(window.State().Popups().IsOpen(PopupKind::KeyPlayOption));
}

}  // namespace
}  // namespace corvane
