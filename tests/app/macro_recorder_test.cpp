// The macro recorder in the real main window: keys typed on the test run's
// X display reach it as raw input, also while another window has the
// focus; records of a test's own reader show the full macro and reads of
// the wrong size; the keyboard emulator shows what the keyboard is told.
#include <gtest/gtest.h>

#include <cstring>
#include <initializer_list>
#include <ostream>
#include <string>
#include <vector>

#include "tests/app/emulated_keyboard.h"
#include "model/macro_balance.h"
#include "storage/list_file.h"
#include "tests/app/macro_window_driver.h"
#include "tests/support/x_input.h"
#include "ui/texts/macro_step_texts.h"

namespace corvane {
namespace {

using test::MacroOf;
using test::PumpFor;
using test::PumpUntil;

// Steps hold keyboard slots, not virtual-key codes: xdotool's a and a synthetic record with
// virtual key 'A' (65) must both give 58.
constexpr uint8_t kSlotA = 58;
// Handed to DelayLabel, so the expected row is put together by the same function as the label.
constexpr const wchar_t* kSeconds = L" Seconds delay ";

struct Step {
    uint8_t kind;
    uint32_t value;
    uint8_t direction;
    // Compares all three fields, so a delay matches Delay() only if StepsOf has cleared its value
    // first.
    bool operator==(const Step&) const = default;
};

// gtest finds this by argument-dependent lookup, so it must stay in the namespace of Step. A
// failed comparison then reads "down 58" or "delay" instead of raw bytes.
void PrintTo(const Step& step, std::ostream* out) {
    *out << (step.kind == kStepDelay ? "delay" : step.direction == kKeyDown ? "down " : "up ");
    if (step.kind == kStepKey) *out << int(step.value);
}

// Takes just the first stepCount entries of the fixed array; what lies behind them does not count
// as part of the macro.
std::vector<Step> StepsOf(const MacroRecord& macro) {
    std::vector<Step> steps;
    for (int i = 0; i < macro.stepCount; ++i) {
        const MacroStep& s = macro.steps[i];
        // The value of a delay becomes 0 because measured times differ from run to run. The
        // direction is kept as recorded.
        steps.push_back({s.kind, s.kind == kStepKey ? s.value : 0, s.direction});
    }
    return steps;
}

Step KeyDown(uint8_t slot) {
    return {kStepKey, slot, kKeyDown};
}
Step KeyUp(uint8_t slot) {
    return {kStepKey, slot, kKeyUp};
}
// Delays are compared by kind only; their values are checked on their own.
Step Delay() {
    // The direction is 0 as well, so a recorded delay must carry direction 0 to compare equal.
    return {kStepDelay, 0, 0};
}

// Hands the window raw-input records of its own: the handle of a message
// names the key (low byte) and the window message of the key (above it).
class SyntheticRawInput final : public RawInputReader {
  public:
    // Packs both parts into one number: WM_KEYDOWN (0x100) and 'A' (0x41) give 0x10041, which Read
    // splits again with & 0xFF and >> 8.
    static LPARAM Key(UINT message, uint8_t virtualKey) {
        return static_cast<LPARAM>(message) << 8 | virtualKey;
    }

    // The handle is used as a number and is not looked up, so a test can send WM_INPUT without
    // real input behind it.
    RawInputRead Read(HRAWINPUT input) override {
        const auto code = reinterpret_cast<uintptr_t>(input);
        // Zeroed, so scan code and flags stay 0 and the virtual key and the message alone describe
        // the key.
        RAWINPUT record = {};
        record.header.dwType = RIM_TYPEKEYBOARD;
        record.header.dwSize = sizeof(record);
        record.data.keyboard.VKey = static_cast<USHORT>(code & 0xFF);
        record.data.keyboard.Message = static_cast<UINT>(code >> 8);
        RawInputRead read;
        read.bytes.resize(sizeof(record));
        std::memcpy(read.bytes.data(), &record, sizeof(record));
        // A short read changes this flag alone; the bytes are still the whole record, which lets a
        // test check that the key is used in spite of the notice.
        read.sizeAsAnnounced = !shortReads;
        return read;
    }
    bool shortReads = false;
};

// A clock that stands still until the test moves it; microseconds.
class SetClock final : public RecorderClock {
  public:
    int64_t Ticks() override { return now; }
    int64_t TicksPerSecond() override { return 1000000; }
    int64_t now = 0;
};

class MacroRecorderTest : public ::testing::Test {
  protected:
    static void SetUpTestSuite() { CPaintManagerUI::SetInstance(GetModuleHandleW(nullptr)); }
    void SetUp() override {
        // The configuration is shared by the whole process, so it is replaced before the window
        // opens, or macros of an earlier test would still be there. The temporary is built on the
        // heap, not on the stack.
        Configuration() = *std::make_unique<ConfigurationData>();
        ui.Open(folder);
        ASSERT_NE(ui.hwnd, nullptr);
        // The first macro holds a step and the second none. Selecting item 1, counted from 0,
        // makes each recording start in the empty one.
        ui.GiveProfileMacros(0,
                             {MacroOf(u"first", {KeyMacroStep(kSlotA, kKeyDown)}), MacroOf(u"second", {})});
        ui.SelectMacro(1);
    }
    void TearDown() override { ui.Close(); }

    bool Recording() { return ui.window.State().Recording(); }
    // Refers to the live slot and not to a copy, so a wait can watch stepCount grow while keys
    // arrive. The index must match the SelectMacro(1) of SetUp.
    const MacroRecord& Recorded() { return Configuration().workingMacroSet[1]; }
    // A failed ASSERT leaves this helper, not the test that called it; the same holds for
    // StopAndCheck and TypeAndWait.
    void Record() {
        ui.ClickControl(L"mr_record_btn");
        ASSERT_TRUE(Recording());
    }
    void StopAndCheck() {
        ui.ClickControl(L"mr_stop_btn");
        ASSERT_FALSE(Recording());
    }
    // Types with xdotool and waits until the recording holds steps steps.
    void TypeAndWait(const std::wstring& xdotool, int steps) {
        ASSERT_TRUE(test::HasXInput()) << "needs DISPLAY and xdotool (scripts/test-windows)";
        ASSERT_TRUE(test::RunXdotool(xdotool));
        // The keys may still be on their way when xdotool has ended, so messages are handled until
        // the count is reached, for ten seconds at most.
        EXPECT_TRUE(PumpUntil([&] { return Recorded().stepCount >= steps; }));
        // Gives surplus steps time to arrive; without it the exact comparisons of the tests could
        // run before an unwanted extra step shows up.
        PumpFor(100);
    }
    void ChooseOption(const wchar_t* option) { ui.Option(option)->Selected(true); }

    test::TempFolder folder;
    test::MacroWindowDriver ui;
};

TEST_F(MacroRecorderTest, CopyShortcutWithMeasuredDelaysGivesSevenStepsStartingWithAKey) {
    Record();
    TypeAndWait(L"keydown Control_L sleep 0.1 keydown c sleep 0.2 keyup c sleep 0.1 keyup Control_L", 7);
    StopAndCheck();
    constexpr uint8_t kSlotLeftCtrl = 90, kSlotC = 77;
    const MacroRecord& macro = Recorded();
    ASSERT_EQ(StepsOf(macro), (std::vector<Step>{KeyDown(kSlotLeftCtrl), Delay(), KeyDown(kSlotC), Delay(),
                                                 KeyUp(kSlotC), Delay(), KeyUp(kSlotLeftCtrl)}));
    // What the delays hold depends on when the window took each key; the
    // measuring is tested with a clock of the test's own below.
    EXPECT_EQ(TextOf(macro.name), u"second");
    const std::vector<std::wstring> rows = ui.RowTexts();
    ASSERT_EQ(rows.size(), 7u);
    EXPECT_EQ(rows[0], L"L_Ctrl");
    EXPECT_EQ(rows[3], DelayLabel(macro.steps[3].value, kSeconds, DelayLabelForm::kRebuilt));
    EXPECT_EQ(StepsOf(Configuration().storedMacroSets[0][1]), StepsOf(macro)) << "the stop stores the set";
    const std::optional<std::u16string> list = ReadListFile(folder.Path() + L"profile\\Macros");
    ASSERT_TRUE(list.has_value()) << "and saves the library";
    EXPECT_NE(list->find(u"macro_02=second"), std::u16string::npos);
}

TEST_F(MacroRecorderTest, IgnoringDelaysWhileAnotherWindowHasTheFocusRecordsKeysOnly) {
    ChooseOption(L"ignoredelayoption");
    Record();
    // A plain window of this same thread takes the focus, so the recorder's window has to get the
    // keys without being in the foreground.
    const HWND other = CreateWindowExW(0, L"STATIC", L"other", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 300, 300,
                                       200, 100, nullptr, nullptr, nullptr, nullptr);
    SetForegroundWindow(other);
    SetFocus(other);
    PumpFor(100);
    // Two keys with a press and a release each give the four steps waited for; the pause between
    // them must leave no delay step.
    TypeAndWait(L"key a sleep 0.05 key s", 4);
    // Checked after the typing: had the focus gone back to the main window, the test would prove
    // nothing about input in the background.
    EXPECT_EQ(GetForegroundWindow(), other);
    DestroyWindow(other);
    StopAndCheck();
    constexpr uint8_t kSlotS = 59;
    EXPECT_EQ(StepsOf(Recorded()),
              (std::vector<Step>{KeyDown(kSlotA), KeyUp(kSlotA), KeyDown(kSlotS), KeyUp(kSlotS)}));
}

TEST_F(MacroRecorderTest, EachShiftKeyIsRecordedAsItself) {
    ChooseOption(L"ignoredelayoption");
    Record();
    // xdotool holds the left Shift around the right one; the host reports
    // the generic Shift code for both, their positions tell them apart.
    TypeAndWait(L"keydown Shift_R sleep 0.05 keyup Shift_R", 4);
    StopAndCheck();
    constexpr uint8_t kSlotLeftShift = 74, kSlotRightShift = 85;
    EXPECT_EQ(StepsOf(Recorded()), (std::vector<Step>{KeyDown(kSlotLeftShift), KeyDown(kSlotRightShift),
                                                      KeyUp(kSlotLeftShift), KeyUp(kSlotRightShift)}));
}

// Keys pressed as a keyboard driver reports them: by their scan codes alone,
// so the host's keyboard layout gives them whatever virtual-key codes it has.
void PressPositions(std::initializer_list<uint16_t> scanCodes) {
    std::vector<INPUT> inputs;
    for (uint16_t scanCode : scanCodes) {
        for (DWORD up : {DWORD{0}, DWORD{KEYEVENTF_KEYUP}}) {
            INPUT input = {};
            input.type = INPUT_KEYBOARD;
            input.ki.wScan = scanCode;
            input.ki.dwFlags = KEYEVENTF_SCANCODE | up;
            inputs.push_back(input);
        }
    }
    ASSERT_EQ(SendInput(static_cast<UINT>(inputs.size()), inputs.data(), sizeof(INPUT)), inputs.size());
}

TEST_F(MacroRecorderTest, KeysAreRecordedByTheirPositionInTheLayoutShown) {
    const struct {
        uint8_t language;
        uint8_t layoutChoice;
        std::initializer_list<uint16_t> scanCodes;
        std::vector<uint8_t> slots;
    } cases[] = {
        // German: the upper-row "Z", the bottom-row "Y", ö, #, < and M.
        {3, 0, {0x15, 0x2C, 0x27, 0x2B, 0x56, 0x32}, {43, 75, 67, 114, 108, 81}},
        // Japanese: ろ, ￥, 變換, 無變換, カタカナ and the key beside Enter.
        {4, 0, {0x73, 0x7D, 0x79, 0x7B, 0x70, 0x2B}, {109, 111, 112, 113, 110, 50}},
        // A German board with an English window.
        {0, 2, {0x2B, 0x15}, {114, 43}},
    };
    ChooseOption(L"ignoredelayoption");
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message()
                     << "language " << int(c.language) << ", layout choice " << int(c.layoutChoice));
        SetLanguageIndex(c.language);
        SetKeyboardLayoutChoice(c.layoutChoice);
        Record();
        PressPositions(c.scanCodes);
        const int steps = static_cast<int>(2 * c.slots.size());
        EXPECT_TRUE(PumpUntil([&] { return Recorded().stepCount >= steps; }));
        StopAndCheck();
        std::vector<Step> expected;
        for (uint8_t slot : c.slots) {
            expected.push_back(KeyDown(slot));
            expected.push_back(KeyUp(slot));
        }
        EXPECT_EQ(StepsOf(Recorded()), expected);
    }
    SetLanguageIndex(0);
    SetKeyboardLayoutChoice(0);
}

TEST_F(MacroRecorderTest, TheDefaultDelayPrecedesEveryLaterKeyAndTheMouseAddsNothing) {
    ChooseOption(L"insertdelayoption");
    // The edit takes milliseconds: 50 is stored as the value 50 and shown as 0.050 seconds.
    ui.Control(L"defaultdelaytimeedit")->SetText(L"50");
    Record();
    // Of all this input just the press and release of a count. With the delay between them that
    // makes three steps.
    TypeAndWait(L"mousemove 500 400 click 1 mousemove 520 410 key a", 3);
    StopAndCheck();
    EXPECT_EQ(StepsOf(Recorded()), (std::vector<Step>{KeyDown(kSlotA), Delay(), KeyUp(kSlotA)}));
    EXPECT_EQ(Recorded().steps[1].value, 50u);
    // Press and release rows show the same text, so the directions have to be checked through
    // StepsOf above.
    EXPECT_EQ(ui.RowTexts(), (std::vector<std::wstring>{L" A ", L"0.050 Seconds delay ", L" A "}));
}

TEST_F(MacroRecorderTest, AFixedDelayTypedOnTheKeyboardIsRecordedWithoutEnter) {
    ASSERT_TRUE(test::HasXInput()) << "needs DISPLAY and xdotool (scripts/test-windows)";
    ChooseOption(L"insertdelayoption");
    SetForegroundWindow(ui.hwnd);
    ui.window.PaintManager().UpdateLayout();
    ASSERT_TRUE(test::ClickOnDisplay(ui.hwnd, ui.Control(L"defaultdelaytimeedit")->GetPos()));
    ASSERT_TRUE(test::RunXdotool(L"type --delay 40 200"));
    ASSERT_TRUE(test::ClickOnDisplay(ui.hwnd, ui.Control(L"mr_record_btn")->GetPos()));
    ASSERT_TRUE(PumpUntil([&] { return Recording(); }));
    TypeAndWait(L"key a", 3);
    StopAndCheck();
    ASSERT_EQ(StepsOf(Recorded()), (std::vector<Step>{KeyDown(kSlotA), Delay(), KeyUp(kSlotA)}));
    EXPECT_EQ(Recorded().steps[1].value, 200u) << "the typed delay, not the one before it";
}

TEST_F(MacroRecorderTest, ADefaultDelayThatIsNoNumberAboveZeroStartsNoRecording) {
    ChooseOption(L"insertdelayoption");
    // 0 and -5 are numbers outside the range, while 12a is no number; the two kinds of mistake
    // have different notices.
    const struct {
        const wchar_t* typed;
        const wchar_t* notice;
    } cases[] = {{L"0", L"Please input the correct number word ."},
                 {L"-5", L"Please input the correct number word ."},
                 {L"12a", L"Please input the number word ."}};
    for (const auto& c : cases) {
        // Cleared in each round, so the comparison below sees the notice of this input alone.
        ui.host.notices.clear();
        ui.Control(L"defaultdelaytimeedit")->SetText(c.typed);
        ui.ClickControl(L"mr_record_btn");
        EXPECT_FALSE(Recording()) << testing::PrintToString(std::wstring(c.typed));
        ASSERT_EQ(ui.Notices(), std::vector<std::wstring>{c.notice});
        // The caption is spelled APP here, but App in the notice for a read of the wrong size;
        // both are compared exactly.
        EXPECT_EQ(ui.host.notices[0].caption, L"Notice by APP");
    }
    EXPECT_EQ(Recorded().name[0], u's') << "the macro keeps its steps and name";
}

TEST_F(MacroRecorderTest, WhileRecordingOnlyTheStopButtonActsAndTheRecordButtonBlinks) {
    auto* record = static_cast<CButtonUI*>(ui.Control(L"mr_record_btn"));
    Record();
    EXPECT_EQ(record->GetNormalImage(), L"file='RecordButtonNormal.png' mask='0xffffffff' ");
    const std::wstring images[] = {L"file='RecordButtonNormal.png' mask='0xffffffff' ",
                                   L"file='RecordButtonClick.bmp' mask='0xffffffff' "};
    for (int tick = 0; tick < 4; ++tick) {
        // Sent by hand, so the test need not wait for the real timer. The first tick sets the
        // normal image once more, the second the clicked one, then they alternate.
        SendMessageW(ui.hwnd, WM_TIMER, kRecordButtonTimer, 0);
        EXPECT_EQ(record->GetNormalImage(), images[tick % 2]) << tick;
    }
    // Both clicks go through the window's mouse messages and so meet the click filter; no playback
    // may start and no popup may open.
    ui.ClickControl(L"mr_play_btn");
    ui.ClickControl(L"macronewbtn");
    EXPECT_FALSE(ui.window.Playback().Running());
    EXPECT_TRUE(test::WindowsOfClass(L"PopupWnd").empty());
    StopAndCheck();
    EXPECT_EQ(record->GetNormalImage(), L"file='RecordButtonNon.bmp' mask='0xffffffff' ");
    // Ticks that come after the stop must not start the blinking again; two are sent to cover both
    // images of the cycle.
    SendMessageW(ui.hwnd, WM_TIMER, kRecordButtonTimer, 0);
    SendMessageW(ui.hwnd, WM_TIMER, kRecordButtonTimer, 0);
    EXPECT_EQ(record->GetNormalImage(), L"file='RecordButtonNon.bmp' mask='0xffffffff' ");
}

TEST_F(MacroRecorderTest, AFullMacroEndsTheRecordingWithANoticeAndAShortReadIsStillUsed) {
    SyntheticRawInput input;
    ui.window.SetRawInputReader(&input);
    ChooseOption(L"ignoredelayoption");
    Record();
    input.shortReads = true;
    SendMessageW(ui.hwnd, WM_INPUT, RIM_INPUTSINK, SyntheticRawInput::Key(WM_KEYDOWN, 'A'));
    EXPECT_EQ(ui.Notices(), std::vector<std::wstring>{L"GetRawInputData does not return correct size !\n"});
    EXPECT_EQ(ui.host.notices[0].caption, L"Notice by App");
    EXPECT_EQ(Recorded().stepCount, 1);
    input.shortReads = false;
    ui.host.notices.clear();
    for (int i = 1; i < kMacroStepCapacity + 5; ++i) {
        const UINT message = i % 2 == 0 ? WM_SYSKEYDOWN : WM_SYSKEYUP;
        SendMessageW(ui.hwnd, WM_INPUT, RIM_INPUTSINK, SyntheticRawInput::Key(message, 'A'));
    }
    // The last place would hold a press without its release: the recording
    // ends one step before, with every key released.
    EXPECT_EQ(Recorded().stepCount, kMacroStepCapacity - 1);
    EXPECT_TRUE(KeysLeftDown(Recorded()).empty());
    EXPECT_FALSE(Recording());
    EXPECT_EQ(ui.Notices(), std::vector<std::wstring>{L"A macro can hold at most 333 steps."});
    EXPECT_EQ(Configuration().storedMacroSets[0][1].stepCount, kMacroStepCapacity - 1)
        << "stopped and stored";
    EXPECT_EQ(ui.Steps().Count(), kMacroStepCapacity - 1);
}

TEST_F(MacroRecorderTest, KeysStillHeldAtStopAreReleasedLastPressedFirst) {
    SyntheticRawInput input;
    ui.window.SetRawInputReader(&input);
    ChooseOption(L"ignoredelayoption");
    Record();
    constexpr uint8_t kSlotLeftShift = 74, kSlotLeftCtrl = 90;
    for (const uint8_t key : {uint8_t{VK_SHIFT}, uint8_t{VK_CONTROL}, uint8_t{'A'}})
        SendMessageW(ui.hwnd, WM_INPUT, RIM_INPUTSINK, SyntheticRawInput::Key(WM_KEYDOWN, key));
    SendMessageW(ui.hwnd, WM_INPUT, RIM_INPUTSINK, SyntheticRawInput::Key(WM_KEYUP, 'A'));
    StopAndCheck();
    EXPECT_EQ(StepsOf(Recorded()),
              (std::vector<Step>{KeyDown(kSlotLeftShift), KeyDown(kSlotLeftCtrl), KeyDown(kSlotA),
                                 KeyUp(kSlotA), KeyUp(kSlotLeftCtrl), KeyUp(kSlotLeftShift)}));
    EXPECT_EQ(ui.Steps().Count(), 6);
    EXPECT_EQ(Configuration().storedMacroSets[0][1].stepCount, 6) << "stored with its releases";
}

TEST_F(MacroRecorderTest, AMeasuredDelayIsTheTimeBetweenTwoKeysInWholeMilliseconds) {
    SyntheticRawInput input;
    ui.window.SetRawInputReader(&input);
    SetClock clock;
    clock.now = 5000000;
    ui.window.SetRecorderClock(clock);
    Record();
    SendMessageW(ui.hwnd, WM_INPUT, RIM_INPUTSINK, SyntheticRawInput::Key(WM_KEYDOWN, 'A'));
    const struct {
        int64_t gapUs;
        std::optional<uint32_t> delay;  // none: no delay step before the key
    } gaps[] = {{100000, 100}, {200000, 200},     {100999, 100},        {999, std::nullopt},
                {1000, 1},     {0, std::nullopt}, {3600000000, 3600000}};
    std::vector<Step> expected = {KeyDown(kSlotA)};
    std::vector<uint32_t> delays;
    for (size_t i = 0; i < std::size(gaps); ++i) {
        clock.now += gaps[i].gapUs;
        const bool down = i % 2 == 1;
        SendMessageW(ui.hwnd, WM_INPUT, RIM_INPUTSINK,
                     SyntheticRawInput::Key(down ? WM_KEYDOWN : WM_KEYUP, 'A'));
        if (gaps[i].delay) {
            expected.push_back(Delay());
            delays.push_back(*gaps[i].delay);
        }
        expected.push_back(down ? KeyDown(kSlotA) : KeyUp(kSlotA));
    }
    StopAndCheck();
    ASSERT_EQ(StepsOf(Recorded()), expected);
    std::vector<uint32_t> recordedDelays;
    for (int i = 0; i < Recorded().stepCount; ++i)
        if (Recorded().steps[i].kind == kStepDelay) recordedDelays.push_back(Recorded().steps[i].value);
    EXPECT_EQ(recordedDelays, delays);
}

TEST_F(MacroRecorderTest, KeysOfNoTableEntryAndOtherMessagesAddNothing) {
    SyntheticRawInput input;
    ui.window.SetRawInputReader(&input);
    Record();
    // The first two records pair a good message with a key that has no entry; the third pairs a
    // good key with a message that is neither press nor release. No delay may be added for them
    // either.
    for (const LPARAM key : {SyntheticRawInput::Key(WM_KEYDOWN, 0), SyntheticRawInput::Key(WM_KEYDOWN, 0xE7),
                             SyntheticRawInput::Key(WM_CHAR, 'A')})
        SendMessageW(ui.hwnd, WM_INPUT, RIM_INPUTSINK, key);
    EXPECT_EQ(Recorded().stepCount, 0);
}

TEST_F(MacroRecorderTest, AProfileSwitchEndsTheRecordingKeepingItsSteps) {
    SyntheticRawInput input;
    ui.window.SetRawInputReader(&input);
    Record();
    SendMessageW(ui.hwnd, WM_INPUT, RIM_INPUTSINK, SyntheticRawInput::Key(WM_KEYDOWN, 'A'));
    // The tray menu's second profile.
    SendMessageW(ui.hwnd, WM_COMMAND, kFirstProfileCommand + 1, 0);
    EXPECT_FALSE(Recording());
    EXPECT_EQ(ui.window.State().CurrentProfile(), 1);
    // Ended like a stop: the key still held gets its release.
    EXPECT_EQ(StepsOf(Configuration().storedMacroSets[0][1]),
              (std::vector<Step>{KeyDown(kSlotA), KeyUp(kSlotA)}));
    SendMessageW(ui.hwnd, WM_INPUT, RIM_INPUTSINK, SyntheticRawInput::Key(WM_KEYUP, 'A'));
    EXPECT_EQ(Configuration().storedMacroSets[0][1].stepCount, 2);
    EXPECT_EQ(Configuration().workingMacroSet[1].stepCount, 0);
}

// The keyboard learns of the recording through the GUI state block, and
// the keyboard's own question is answered with it.
class MacroRecorderKeyboardTest : public ::testing::Test {
  protected:
    static void SetUpTestSuite() { CPaintManagerUI::SetInstance(GetModuleHandleW(nullptr)); }
    void SetUp() override {
        Configuration() = *std::make_unique<ConfigurationData>();
        // The emulator must run before the window opens, as the window is given its device there.
        ASSERT_TRUE(keyboard.Start());
        ui.Open(folder, &keyboard.device);
        // The test waits for this label to be filled before it gives its own macros, so that it
        // does not start in the middle of the window's start.
        ASSERT_TRUE(PumpUntil([&] { return !ui.Control(L"fwversionlabel")->GetText().empty(); }));
        ui.GiveProfileMacros(0, {MacroOf(u"first", {})});
        ui.SelectMacro(0);
    }
    void TearDown() override { ui.Close(); }

    std::string Ask(const std::string& line) { return keyboard.Command(line).text; }
    // The block the program answers the keyboard's question with; three
    // chances on a loaded machine, as the emulator waits two seconds.
    std::string Answer() {
        for (int attempt = 0; attempt < 3; ++attempt) {
            const std::string text = Ask("ask-gui-state");
            const size_t at = text.find("gui state ");
            // Skips the 10 characters of "gui state " and takes 17: six bytes of two hex digits
            // with five blanks between them.
            if (at != std::string::npos) return text.substr(at + 10, 17);
        }
        // Matches no expected block, so a missing answer shows up as such in the failed
        // comparison.
        return "no answer";
    }
    std::string Stored() {
        const std::string dump = Ask("dump --json");
        const size_t at = dump.find("\"gui_state\":");
        // The key with its quotes and colon is 12 characters long, and the length keeps the
        // closing character. With the key at 100 and the block [172,0,0,0,0,0], the bracket is at
        // 126 and 126 - 100 - 11 gives all 15 characters.
        return at != std::string::npos ? dump.substr(at + 12, dump.find_first_of("]l", at) - at - 11) : "";
    }

    // Declared first and so destroyed last, because the window in ui was given a pointer to its
    // device.
    test::EmulatedKeyboard keyboard;
    test::TempFolder folder;
    test::MacroWindowDriver ui;
};

TEST_F(MacroRecorderKeyboardTest, TheKeyboardIsToldOfTheRecordingAndItsStopAlsoWithoutOne) {
    ui.ClickControl(L"mr_stop_btn");
    EXPECT_EQ(Stored(), "[0,0,0,0,0,0]") << "a stop without a recording tells the keyboard too";
    EXPECT_TRUE(folder.Exists(L"profile\\Macros")) << "and saves the library";
    ui.ClickControl(L"mr_record_btn");
    ASSERT_TRUE(ui.window.State().Recording());
    // The first byte marks the recording: 172 in the dump is the AC of the answer below. Both ways
    // are checked, what the keyboard was told and what it gets when it asks.
    EXPECT_EQ(Stored(), "[172,0,0,0,0,0]");
    EXPECT_EQ(Answer(), "AC 00 00 00 00 00");
    ui.ClickControl(L"mr_stop_btn");
    EXPECT_EQ(Stored(), "[0,0,0,0,0,0]");
    EXPECT_EQ(Answer(), "00 00 00 00 00 00");
}

}  // namespace
}  // namespace corvane
