// Saving profiles end to end: the main window of this process driven by
// input injected as the user's (SendInput: clicks and keys reach it through
// the system's input queue), the real device library and a private keyboard
// emulator whose memory shows what arrived. A save that does not reach the
// keyboard is told; closing with changes that are not on the keyboard asks;
// the window keeps answering while a long save waits for the keyboard.
#include <windows.h>

#include <gtest/gtest.h>

#include <atomic>
#include <cwctype>
#include <initializer_list>
#include <memory>
#include <span>
#include <string>
#include <thread>
#include <vector>

#include "app/corvane_wnd.h"
#include "corvane_kit/button.h"
#include "corvane_kit/control.h"
#include "model/device_library.h"
#include "model/host_services.h"
#include "model_fixture.h"
#include "storage/program_state.h"
#include "tests/app/emulated_keyboard.h"
#include "tests/app/window_program_folder.h"
#include "tests/support/forwarding_device.h"
#include "tests/support/temp_folder.h"
#include "tests/support/thread_windows.h"
#include "tests/ui/notify_test_support.h"
#include "ui/keys/settings_option_names.h"
#include "model/keyboard_records.h"
#include "platform/file_dialogs.h"
#include "storage/configuration_history.h"
#include "win/atomic_file.h"
#include "win/whole_file.h"
#include "storage/profile_files.h"
#include "ui/frame/window_ids.h"
#include "ui/popups/popup_message_wnd.h"

namespace corvane {
namespace {

using test::FirstWindowOfClass;
using test::PumpMessagesUntil;

// Upper bound in milliseconds for the waits on a condition. A wait ends as soon as its condition
// holds, so the full time is spent just in a test that fails.
constexpr DWORD kWait = 15000;
// The index is the option's index in kReportRateOptions: ChangeReportRate clicks the option and
// returns the interval of the same index, so both tables must keep the same order.
constexpr uint8_t kIntervals[] = {kReportInterval125Hz, kReportInterval250Hz, kReportInterval500Hz,
                                  kReportInterval1000Hz};

// The window's notices, and the keyboard's pauses slept for real when asked
// (the write's thread sleeps them; nothing else touches the notices then).
class TestHost final : public HostServices {
  public:
    // How a notice was shown, by the same index as its text.
    struct Shown {
        std::wstring caption;
        bool owned;  // by the main window
        // The id of the thread that made the call, so a test can tell a notice of the window's
        // thread from one of the write's thread.
        DWORD thread;
    };
    void ShowNotice(const wchar_t* text, const wchar_t* caption) override { Record(text, caption, false); }
    void ShowOwnedNotice(const wchar_t* text, const wchar_t* caption) override {
        Record(text, caption, true);
    }
    // The saves of these tests keep their macros as they are (their typing
    // macros may end on a press).
    bool AskYesNo(const wchar_t* text, const wchar_t*) override {
        // Every question gets the same answer, whatever its words. A test that needs a yes sets
        // answerYes first and counts the questions afterwards.
        questions.emplace_back(text);
        return answerYes;
    }
    void SleepMilliseconds(uint32_t ms) override {
        // With realPauses off the call returns at once, so a write costs the tests none of the
        // keyboard's storing time.
        if (realPauses) Sleep(ms);
    }
    // The notices after the first `from` that contain words.
    int Told(const std::wstring& words, size_t from = 0) const {
        // Each matching notice adds one, however often it holds the words. Tests take
        // notices.size() before an action and pass it as from, so notices of earlier rounds are
        // not counted again.
        int count = 0;
        for (size_t i = from; i < notices.size(); ++i) count += notices[i].find(words) != std::wstring::npos;
        return count;
    }
    // notices and shown grow together in Record, so one index means the same notice in both.
    // Neither has a lock: tests read them once the keyboard work has ended.
    std::vector<std::wstring> notices;
    std::vector<Shown> shown;
    std::vector<std::wstring> questions;
    bool answerYes = false;
    // Atomic because the test sets it on the window's thread while the write's thread may read it
    // in SleepMilliseconds.
    std::atomic<bool> realPauses{false};

  private:
    void Record(const wchar_t* text, const wchar_t* caption, bool owned) {
        notices.emplace_back(text);
        // Record runs on the caller's thread, so this id is that of whoever showed the notice.
        shown.push_back({caption, owned, GetCurrentThreadId()});
    }
};

// The keyboard's device library, counting how often the firmware version is
// asked for (from whatever thread).
class CountingDevice final : public test::ForwardingDevice {
  public:
    using test::ForwardingDevice::ForwardingDevice;
    bool GetFwVersion(uint8_t* version) override {
        // Counted before the call is forwarded, so a read that fails counts too.
        ++firmwareReads;
        return test::ForwardingDevice::GetFwVersion(version);
    }
    void SetCurrProfileNumber(uint8_t profile) override {
        // Noted before forwarding, so the thread is known even when the link drops during the
        // switch.
        switchThread = GetCurrentThreadId();
        test::ForwardingDevice::SetCurrProfileNumber(profile);
    }

    std::atomic<int> firmwareReads{0};
    // The thread that sent the last switch of profiles.
    std::atomic<DWORD> switchThread{0};
};

// The file the user picks in either dialog.
class AnsweringFileDialogs final : public FileDialogs {
  public:
    // The request is ignored. The answer is empty until a test sets it, and it stays set for later
    // dialogs until it is replaced.
    std::optional<std::wstring> ChooseFileToOpen(const FileDialogRequest&) override { return answer; }
    std::optional<std::wstring> ChooseFileToSave(const FileDialogRequest&) override { return answer; }
    std::optional<std::wstring> answer;
};

// Another program that keeps the emulated keyboard's writers' turn: it holds
// the named mutex every writer of that keyboard opens.
class OtherWriter {
  public:
    // The name must come out exactly as the keyboard's writers build it, or two different mutexes
    // would exist and nobody would wait. ASCII letters, digits, dots, underscores and hyphens
    // stay, in lower case, and each other character becomes an underscore: a pipe named
    // \\.\pipe\Kbd-1 gives the ending __._pipe_kbd-1.
    explicit OtherWriter(const std::wstring& pipe) {
        std::wstring name = L"Local\\TalvernWriterTurn.emulator.";
        for (const wchar_t c : pipe) {
            // The range check comes first because iswalnum depends on the locale and may accept
            // letters beyond ASCII.
            const bool plain = (c < 0x80 && iswalnum(c)) || c == L'.' || c == L'_' || c == L'-';
            name += plain ? static_cast<wchar_t>(towlower(c)) : L'_';
        }
        // Opens the mutex if a writer has already created it. It is created unowned, so ownership
        // comes from the wait below in both cases.
        mutex_ = CreateMutexW(nullptr, FALSE, name.c_str());
        // A mutex belongs to a thread, and its owner can take it again without waiting. Holding it
        // here, on the test's thread, blocks a save just because the save writes from another
        // thread.
        held_ = mutex_ != nullptr && WaitForSingleObject(mutex_, 5000) == WAIT_OBJECT_0;
    }
    ~OtherWriter() {
        Done();
        if (mutex_ != nullptr) CloseHandle(mutex_);
    }
    bool Holds() const { return held_; }
    // May be called more than once: held_ is cleared, so the destructor does not release a second
    // time. It must run on the thread that constructed the object, since no other thread can
    // release the mutex.
    void Done() {
        if (held_) ReleaseMutex(mutex_);
        held_ = false;
    }

  private:
    HANDLE mutex_ = nullptr;
    bool held_ = false;
};

void Send(std::vector<INPUT> inputs) {
    // SendInput returns how many events it inserted; fewer means the system refused some. One call
    // for the whole batch keeps other input from slipping in between. A failed assertion leaves
    // just this function, and the caller goes on.
    ASSERT_EQ(SendInput(static_cast<UINT>(inputs.size()), inputs.data(), sizeof(INPUT)), inputs.size());
}

// A left click at a point of the screen.
void ClickScreen(POINT at) {
    // Absolute mouse coordinates run from 0 to 65535 across the primary screen, so the last pixel
    // must map to 65535, hence the division by size minus one. On a screen 1920 wide, x = 960
    // gives 960 * 65535 / 1919 = 32784 and x = 1919 gives 65535.
    const int width = GetSystemMetrics(SM_CXSCREEN), height = GetSystemMetrics(SM_CYSCREEN);
    INPUT move = {};
    move.type = INPUT_MOUSE;
    move.mi.dx = at.x * 65535 / (width - 1);
    move.mi.dy = at.y * 65535 / (height - 1);
    move.mi.dwFlags = MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE;
    // Press and release carry no move flag, so they happen where the first event left the cursor.
    // The click goes to whatever window lies there, so the target must not be covered.
    INPUT down = move, up = move;
    down.mi.dwFlags = MOUSEEVENTF_LEFTDOWN | MOUSEEVENTF_ABSOLUTE;
    up.mi.dwFlags = MOUSEEVENTF_LEFTUP | MOUSEEVENTF_ABSOLUTE;
    Send({move, down, up});
}

// Keys pressed in order and released in the reverse order, as a chord.
void PressChord(std::initializer_list<WORD> keys) {
    // For Alt+F4 the list becomes Alt down, F4 down, F4 up, Alt up. Every key pressed is released
    // again, so no modifier stays down for later clicks.
    std::vector<INPUT> inputs;
    for (WORD key : keys) {
        INPUT press = {};
        press.type = INPUT_KEYBOARD;
        press.ki.wVk = key;
        inputs.push_back(press);
    }
    for (auto key = std::rbegin(keys); key != std::rend(keys); ++key) {
        INPUT release = {};
        release.type = INPUT_KEYBOARD;
        release.ki.wVk = *key;
        release.ki.dwFlags = KEYEVENTF_KEYUP;
        inputs.push_back(release);
    }
    // Keys go to the foreground window, unlike clicks, which go by position. The tests therefore
    // call SetForegroundWindow before a chord.
    Send(inputs);
}

// Dispatches messages until done() holds or the time is up, and tells
// whether the program asked to quit meanwhile (the quit message is taken).
bool PumpWatchingQuit(const std::function<bool(bool quit)>& done, DWORD milliseconds) {
    // A quit does not end the loop by itself, done decides. With a done that waits for the quit, a
    // run without one lasts the full time, which is how a test proves that the program did not ask
    // to quit.
    const ULONGLONG deadline = GetTickCount64() + milliseconds;
    bool quit = false;
    while (!done(quit) && GetTickCount64() < deadline) {
        // Waits at most 10 ms even when no message comes, since done may depend on something
        // another thread changes without posting a message.
        MsgWaitForMultipleObjects(0, nullptr, FALSE, 10, QS_ALLINPUT);
        CPaintManagerUI::RunSignalledWaits();
        MSG msg;
        while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
            // Taken out and not posted again, so one test can go through several ways of closing
            // with the same window. It belongs to no window, so there is nothing to dispatch.
            if (msg.message == WM_QUIT) {
                quit = true;
                continue;
            }
            TranslateMessage(&msg);
            DispatchMessageW(&msg);
        }
    }
    return quit;
}

class ProfileWritesTest : public ::testing::Test {
  protected:
    // Process-wide, so it is set once, before the first fixture creates its window.
    static void SetUpTestSuite() { CPaintManagerUI::SetInstance(GetModuleHandleW(nullptr)); }

    void SetUp() override {
        // The order matters: creating the window starts reading the keyboard, so the emulator, the
        // program folder, empty configuration data, and the device, host and dialogs must all be
        // in place before Create.
        ASSERT_TRUE(keyboard.Start());
        test::UseAsWindowProgramFolder(folder);
        // The window works on the process's configuration data: each test starts from none.
        Configuration() = *std::make_unique<ConfigurationData>();
        window = std::make_unique<CCorvaneSEWnd>(area);
        window->SetDeviceLibrary(&device);
        window->SetHostServices(&host);
        window->SetFileDialogs(&dialogs);
        // Placed at the screen's top left corner, because the injected clicks reach a control only
        // where it is really visible on the screen.
        hwnd = window->Create(nullptr, L" Orvex Talvern Utility ", WS_VISIBLE | WS_OVERLAPPEDWINDOW, 0, 0, 0,
                              1025, 701);
        ASSERT_NE(hwnd, nullptr);
        ASSERT_TRUE(Pump([&] { return !Text(L"fwversionlabel").empty(); })) << "the start reads the keyboard";
        // Injected keys need the window in front. The short pump lets it handle its activation
        // before the first click.
        SetForegroundWindow(hwnd);
        PumpFor(50);
    }

    void TearDown() override {
        // A write still running after a failed test ends sooner without its pauses. The window is
        // destroyed only after that wait, so the writer does not normally lose it in the middle of
        // its work.
        host.realPauses = false;
        PumpMessagesUntil([&] { return !State().KeyboardBusy(); }, kWait);
        DestroyWindow(hwnd);
        // This flag is set through a free function and not through the window, so it is cleared by
        // hand for the next test.
        SetPopupOpenFlag(0);
        // What is left in the thread's queue, a quit message included, would otherwise reach the
        // next test. The window object goes last, after the messages that might still lead to it.
        MSG msg;
        while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&msg);
        window.reset();
    }

    bool Pump(const std::function<bool()>& done, DWORD wait = kWait) { return PumpMessagesUntil(done, wait); }
    void PumpFor(DWORD ms) {
        // The condition never holds, so the whole time passes. A plain Sleep would not do: the
        // window lives on this thread and would handle nothing meanwhile.
        PumpMessagesUntil([] { return false; }, ms);
    }

    WindowState& State() { return window->State(); }
    CControlUI* Control(const wchar_t* name) { return window->PaintManager().FindControl(name); }
    std::wstring Text(const wchar_t* name) {
        // A missing control gives a text that shows up in the failure message instead of a null
        // access.
        CControlUI* control = Control(name);
        return control != nullptr ? control->GetText() : L"<missing>";
    }
    // The emulator's own account of its memory. Comparing with it, and not with the window's data,
    // shows what really arrived.
    std::string Dump() { return keyboard.Command("dump").text; }

    POINT OnScreen(HWND owner, POINT client) {
        ClientToScreen(owner, &client);
        return client;
    }
    void ClickControl(const wchar_t* name) {
        // Brings the layout up to date first, so that the rectangle read below is the one on the
        // screen. The click goes to its middle: edges at 100 and 180 give 140.
        window->PaintManager().UpdateLayout();
        CControlUI* control = Control(name);
        ASSERT_NE(control, nullptr) << name;
        const RECT& rc = control->GetPos();
        ClickScreen(OnScreen(hwnd, POINT{(rc.left + rc.right) / 2, (rc.top + rc.bottom) / 2}));
        // The click is only queued when ClickControl sends it. Pumping lets the window act on it
        // before the test's next step looks at the result.
        PumpFor(60);
    }
    // A switch of profiles talks to the keyboard on the writer's thread: its click waits for its end.
    void ClickProfile(const std::wstring& name) {
        // The pump at the end of ClickControl gives the switch time to start; without it the wait
        // below could find the keyboard idle and return too early.
        ClickControl(name.c_str());
        ASSERT_TRUE(Pump([&] { return !State().KeyboardBusy(); }));
    }

    // The keyboard's report interval of a profile as its memory holds it.
    int KeyboardInterval(int profile = 1) {
        // Finds the profile's line and reads the number behind it: "profile 2: report interval 4"
        // gives 4, as stoi stops at the first character that is no digit. A profile without such a
        // line gives -1, which is no interval.
        const std::string dump = Dump();
        const std::string line = "profile " + std::to_string(profile) + ": report interval ";
        const size_t at = dump.find(line);
        return at == std::string::npos ? -1 : std::stoi(dump.substr(at + line.size()));
    }
    // Chooses a report rate the keyboard does not have; returns its interval.
    int ChangeReportRate() {
        // Takes the first rate that differs from both the keyboard's and the window's. The first
        // makes it an unsaved change, the second makes the click change something. At most two of
        // the four are ruled out, so one is left: with 125 Hz in both places it clicks 250 Hz.
        // Profile 1 must be on show, since the click changes the profile shown.
        const int held = KeyboardInterval();
        for (int option = 0; option < 4; ++option) {
            if (kIntervals[option] == held ||
                kIntervals[option] == State().Data().profiles[0].settings.reportInterval)
                continue;
            ClickControl(kReportRateOptions[option]);
            return kIntervals[option];
        }
        return -1;
    }
    bool Marked(int profile = 1) {
        // The profile's button shows a filled circle and nothing else while the profile has
        // changes that are not on the keyboard.
        return Text((L"kprofile" + std::to_wstring(profile) + L"option").c_str()) == L"\u25CF";
    }
    bool Checked(const wchar_t* name) {
        CControlUI* control = Control(name);
        // A control of another kind has no such interface, so a missing control and a wrong one
        // both count as not checked.
        auto* option =
            control != nullptr ? static_cast<COptionUI*>(control->GetInterface(L"Option")) : nullptr;
        return option != nullptr && option->IsSelected();
    }
    static int OptionOf(int interval) {
        // The reverse of kIntervals, used to find the option that should be checked for an
        // interval.
        for (int option = 0; option < 4; ++option)
            if (kIntervals[option] == interval) return option;
        return 0;
    }
    // The default button of profile 1, then OK in its confirmation; waits for the write.
    void ClickDefault() {
        ClickControl(L"kprofile1defaultbtn");
        HWND confirmation = FirstWindowOfClass(kPopupWindowClass);
        ASSERT_NE(confirmation, nullptr) << "the default confirmation opens";
        // The OK button's place in client coordinates of the confirmation, fixed by its layout.
        // ClickSave uses the same point.
        ClickScreen(OnScreen(confirmation, POINT{228, 200}));
        // Both conditions are needed: just after the click the write has not begun, so the
        // keyboard alone would look idle, but the confirmation is still open until the click is
        // handled.
        ASSERT_TRUE(Pump([&] { return !State().Popups().AnyOpen() && !State().KeyboardBusy(); }));
        PumpFor(50);
    }

    // The save button of profile 1, then OK in its confirmation, both clicked.
    void ClickSave() {
        // Returns with the click on OK still queued and the write not begun, so a test can act
        // while the save runs. SaveAndWait is the form for tests that need just the result.
        ClickControl(L"kprofile1savebtn");
        HWND confirmation = FirstWindowOfClass(kPopupWindowClass);
        ASSERT_NE(confirmation, nullptr) << "the save confirmation opens";
        ClickScreen(OnScreen(confirmation, POINT{228, 200}));
    }
    void SaveAndWait() {
        ClickSave();
        ASSERT_TRUE(Pump([&] { return !State().Popups().AnyOpen() && !State().KeyboardBusy(); }));
    }

    // Profile 1 with keys that call macros of steps key presses each.
    void GiveMacroKeys(int keys, int steps) {
        // Changes the data directly, with no click in the window. Key k gets slot 58 + k and macro
        // k, so ten keys fill slots 58 to 67 with macros 0 to 9. The macro's name ends in a single
        // digit, so keys must not exceed ten.
        ConfigurationData& data = State().Data();
        for (int k = 0; k < keys; ++k) {
            const int slot = 58 + k;  // A, S, D, ...
            data.workingMacroSet[k] = testing::TypingMacro(u"m" + std::u16string(1, u'0' + k), slot, steps);
            data.profiles[0].keys[slot] = testing::MacroKey(slot, k, kPlayOnce, 1, u"m");
        }
    }

    // A tray menu item chosen; waits for its work and the read-back after it.
    void ChooseTrayItem(UINT command) {
        // SendMessageW returns after the window has handled the command, so the work it starts on
        // the window's thread is under way before the wait begins.
        SendMessageW(hwnd, WM_COMMAND, command, 0);
        WaitForKeyboardWork();
    }
    // A button of the support page clicked, then back on the key page.
    void ClickOnSupportPage(const wchar_t* button) {
        ClickControl(L"techsupportbtn");
        ClickControl(button);
        WaitForKeyboardWork();
        // The report rate options and the profile buttons are used from the key page, so the next
        // step of a test finds them on show.
        ClickControl(L"keysmanagebtn");
    }
    void WaitForKeyboardWork() {
        // Waits twice because one command can cause two pieces of work: the write ends, the pump
        // lets the read-back begin, and the second wait sees that end too.
        ASSERT_TRUE(Pump([&] { return !State().KeyboardBusy(); }));
        PumpFor(50);
        ASSERT_TRUE(Pump([&] { return !State().KeyboardBusy(); }));
    }
    // Reads through the emulator's own device and not through the counting one, so these reads do
    // not disturb its counters. Entry p is profile p + 1, and it is empty when the read failed.
    std::vector<std::optional<KeyboardRecords>> AllRecords() {
        std::vector<std::optional<KeyboardRecords>> all;
        for (int p = 0; p < 4; ++p) all.push_back(ReadKeyboardRecords(keyboard.device, p));
        return all;
    }
    static bool SameRecords(const std::optional<KeyboardRecords>& a,
                            const std::optional<KeyboardRecords>& b) {
        // Two failed reads do not count as the same, so a true result also proves that both reads
        // worked.
        return a && b && a->deviceRecord == b->deviceRecord && a->macroIndex == b->macroIndex &&
               a->macroBlock == b->macroBlock;
    }

    // Members are built from top to bottom and destroyed in reverse. The keyboard comes first
    // because device wraps its library, and the window comes after the area, host, dialogs and
    // device it is given, so it is gone before them.
    test::EmulatedKeyboard keyboard;
    AnsweringFileDialogs dialogs;
    CountingDevice device{keyboard.device};
    test::TempFolder folder;
    test::RecordingNotifyArea area;
    TestHost host;
    std::unique_ptr<CCorvaneSEWnd> window;
    HWND hwnd = nullptr;
};

// The failed save must leave the keyboard's interval untouched and the change marked, so that a
// second save, with no further edit, can deliver it.
TEST_F(ProfileWritesTest, ASaveCutOffByTheLinkIsToldKeepsTheChangeMarkedAndTheNextSaveReachesTheKeyboard) {
    for (int cut : {1, 2, 5}) {
        SCOPED_TRACE(::testing::Message() << "link dropped after report " << cut);
        // Read anew in each round, because the round before ended with a save that arrived.
        const int held = KeyboardInterval();
        const int chosen = ChangeReportRate();
        ASSERT_NE(chosen, -1);
        ASSERT_TRUE(Marked()) << "the profile shows its change is not on the keyboard";
        // Marks where this round's notices begin, so the count below cannot include the failure
        // told in an earlier round.
        const size_t before = host.notices.size();
        ASSERT_TRUE(keyboard.Command("drop-link-after " + std::to_string(cut)).ok);
        SaveAndWait();

        EXPECT_EQ(host.Told(L"Profile 1 was not saved: the change did not reach the keyboard", before), 1);
        EXPECT_EQ(KeyboardInterval(), held);
        EXPECT_TRUE(Marked());
        EXPECT_TRUE(State().KeyboardPresent()) << "the link was opened again";

        const size_t second = host.notices.size();
        SaveAndWait();
        // The text after << is built only when the check fails. There is a last notice to name,
        // since the failed save has already told one.
        EXPECT_EQ(host.notices.size(), second) << host.notices.back();
        EXPECT_EQ(KeyboardInterval(), chosen);
        EXPECT_FALSE(Marked());
    }
}

// A save while another program keeps the keyboard is told as such, sends
// nothing and keeps the change; once the other program is done it arrives.
TEST_F(ProfileWritesTest, ASaveWhileAnotherProgramWritesSaysTheKeyboardIsBusyAndTheNextSaveArrives) {
    // A short limit, so the save gives up quickly while the other writer holds the mutex.
    window->Writes().SetWritersTurnWait(300);
    const int held = KeyboardInterval();
    const int chosen = ChangeReportRate();
    ASSERT_NE(chosen, -1);
    // Declared after the change is made. If a later assertion ends the test, its destructor still
    // gives the mutex back.
    OtherWriter other(keyboard.emulator.pipe_name());
    ASSERT_TRUE(other.Holds());
    const size_t before = host.notices.size();
    SaveAndWait();
    EXPECT_EQ(host.Told(L"Profile 1 was not saved: the keyboard is busy with another program", before), 1);
    // The two reasons must not be mixed up: a save that never got its turn sent nothing, so it
    // must not be told as a broken link.
    EXPECT_EQ(host.Told(L"did not reach the keyboard", before), 0);
    EXPECT_EQ(KeyboardInterval(), held);
    EXPECT_TRUE(Marked());

    other.Done();
    const size_t second = host.notices.size();
    SaveAndWait();
    EXPECT_EQ(host.notices.size(), second) << host.notices.back();
    EXPECT_EQ(KeyboardInterval(), chosen);
    EXPECT_FALSE(Marked());
}

TEST_F(ProfileWritesTest, AProfileSwitchCutOffByTheLinkIsSentAgainOnTheReopenedLink) {
    for (int cut : {1, 2}) {
        SCOPED_TRACE(::testing::Message() << "link dropped after report " << cut);
        // CurrentProfile counts from 0, the buttons and the dump from 1. The first round starts at
        // 0, so it clicks button 2 and expects 1; the second starts at 1, clicks button 3 and
        // expects 2. Each round is thus a real switch.
        const int other = State().CurrentProfile() == 1 ? 3 : 2;
        ASSERT_TRUE(keyboard.Command("drop-link-after " + std::to_string(cut)).ok);
        ClickProfile(L"kprofile" + std::to_wstring(other) + L"option");
        EXPECT_EQ(State().CurrentProfile(), other - 1);
        EXPECT_NE(Dump().find("current profile " + std::to_string(other) + "\n"), std::string::npos);
        EXPECT_TRUE(State().KeyboardPresent()) << "the link was opened again";
        EXPECT_EQ(host.notices.size(), 0u) << "the switch arrived";
    }
}

TEST_F(ProfileWritesTest, ASwitchOfProfilesTalksToTheKeyboardOffTheWindowsThread) {
    ClickProfile(L"kprofile3option");
    EXPECT_EQ(State().CurrentProfile(), 2);
    EXPECT_NE(Dump().find("current profile 3\n"), std::string::npos);
    // Without this check the next one would also pass when no switch had reached the device at
    // all, as 0 is never a window's thread.
    EXPECT_NE(device.switchThread, 0u);
    EXPECT_NE(device.switchThread, GetWindowThreadProcessId(hwnd, nullptr));
}

TEST_F(ProfileWritesTest, SwitchingProfilesAsksTheKeyboardForNoFirmwareVersion) {
    // The start has already read the version, so the test compares with this count and not with
    // zero.
    const int reads = device.firmwareReads;
    const std::wstring label = Text(L"fwversionlabel");
    ASSERT_NE(label.find(L"V1.05"), std::wstring::npos) << "read once, at the start";
    // Each button differs from the profile then on show, so all three are real switches, and the
    // last one returns to profile 1.
    for (const wchar_t* button : {L"kprofile2option", L"kprofile4option", L"kprofile1option"})
        ClickProfile(button);
    EXPECT_EQ(State().CurrentProfile(), 0);
    EXPECT_EQ(device.firmwareReads, reads);
    EXPECT_EQ(Text(L"fwversionlabel"), label);
}

TEST_F(ProfileWritesTest, ADefaultCutOffByTheLinkIsToldAndTheWindowKeepsTheProfile) {
    // Saves a rate other than the default first, so window and keyboard agree and a default that
    // did arrive would be visible in both.
    const int chosen = ChangeReportRate();
    SaveAndWait();
    ASSERT_EQ(KeyboardInterval(), chosen);
    ASSERT_NE(chosen, kReportInterval1000Hz) << "the defaults differ from it";

    const size_t before = host.notices.size();
    ASSERT_TRUE(keyboard.Command("drop-link-after 1").ok);
    ClickDefault();
    EXPECT_EQ(host.Told(L"Profile 1 did not get its defaults: the change did not reach the keyboard", before),
              1);
    EXPECT_EQ(KeyboardInterval(), chosen);
    // Checks both the data and the option on show, because the defaults must not have replaced
    // either of them.
    EXPECT_EQ(State().Data().profiles[0].settings.reportInterval, chosen) << "the window keeps the profile";
    EXPECT_TRUE(Checked(kReportRateOptions[OptionOf(chosen)]));

    ClickDefault();
    // Only the notice of the first attempt is there: the second arrived and told nothing.
    EXPECT_EQ(host.notices.size(), before + 1);
    EXPECT_EQ(KeyboardInterval(), kReportInterval1000Hz);
    EXPECT_TRUE(Checked(L"usbrate1000option"));
}

TEST_F(ProfileWritesTest, AKeyboardPulledDuringASaveGetsTheProfileOrAWordAndTheReplugShowsTheKeyboardWhole) {
    host.realPauses = true;  // the macro block's store takes its 500 ms
    GiveMacroKeys(1, 100);
    int landed = 0, told = 0;
    // Different moments hit the save before it begins, while it stores and near or after its end.
    // Where exactly each one lands depends on the machine.
    for (DWORD moment : {0, 120, 350, 800}) {
        SCOPED_TRACE(::testing::Message() << "pulled " << moment << " ms after the confirmation");
        const int chosen = ChangeReportRate();
        ASSERT_NE(chosen, -1);
        const size_t before = host.notices.size();
        ClickSave();
        PumpFor(moment);
        ASSERT_TRUE(keyboard.Command("unplug").ok);
        // The write must give up by itself once the keyboard is gone; a writer that kept waiting
        // would make this run out of time.
        ASSERT_TRUE(Pump([&] { return !State().KeyboardBusy() && !State().KeyboardPresent(); }));

        // Asked through the emulator's command channel, which still answers while the keyboard is
        // unplugged.
        const bool arrived = KeyboardInterval() == chosen;
        const bool toldLost = host.Told(L"Profile 1 was not saved", before) == 1;
        EXPECT_TRUE(arrived || toldLost) << "a save that did not arrive is never silent";
        // A save that arrived but was told as lost counts as told, so no round is counted in both.
        landed += arrived && !toldLost;
        told += toldLost;

        const size_t beforePlug = host.notices.size();
        ASSERT_TRUE(keyboard.Command("plug").ok);
        ASSERT_TRUE(Pump([&] { return State().KeyboardPresent() && !State().KeyboardBusy(); }));
        PumpFor(100);
        // The window now shows what the keyboard holds, all of it.
        EXPECT_FALSE(Marked());
        EXPECT_EQ(State().Data().profiles[0].settings.reportInterval, KeyboardInterval());
        // Only a profile that did not arrive still had unsaved changes for the replug to replace.
        if (!arrived) {
            EXPECT_EQ(host.Told(L"The unsaved changes of profile 1 were replaced", beforePlug), 1);
        }
        CPaintManagerUI::PumpMessages();
        // Closes the notice without a click and then clears what the program remembers of it, so
        // the confirmation of the next round can open.
        if (HWND notice = FirstWindowOfClass(kPopupWindowClass)) DestroyWindow(notice);
        SetPopupOpenFlag(0);
        State().Popups().ForgetClosed();
        // The replug replaced the window's data with what the keyboard holds, so the macro that
        // makes the save long is given again.
        GiveMacroKeys(1, 100);
    }
    // How many rounds end either way depends on timing, so the split is printed and not checked.
    std::printf("pulled during a save: %d arrived, %d told\n", landed, told);
}

TEST_F(ProfileWritesTest, AReplugShowsTheKeyboardsProfileWholeAndNamesTheUnsavedChangesItReplaced) {
    constexpr uint8_t kSlotG = 62;
    const int held = KeyboardInterval();
    ChangeReportRate();
    // The key's rectangle is in client coordinates, like a control's. The click selects the key
    // that the disable option then changes.
    const KeyRect& g = State().Data().keyTable[kSlotG].rect;
    ClickScreen(OnScreen(hwnd, POINT{(g.left + g.right) / 2, (g.top + g.bottom) / 2}));
    PumpFor(60);
    ClickControl(L"disablekeyoption");
    ASSERT_EQ(State().Data().profiles[0].keys[kSlotG].kind, kKindDisabled);
    ASSERT_TRUE(Marked());

    ASSERT_TRUE(keyboard.Command("unplug").ok);
    ASSERT_TRUE(Pump([&] { return !State().KeyboardPresent(); }));
    const size_t before = host.notices.size();
    ASSERT_TRUE(keyboard.Command("plug").ok);
    ASSERT_TRUE(Pump([&] { return State().KeyboardPresent() && !State().KeyboardBusy(); }));
    PumpFor(100);

    // Neither the unsaved setting nor the unsaved key stays: the keyboard's profile, whole.
    EXPECT_EQ(State().Data().profiles[0].settings.reportInterval, held);
    EXPECT_EQ(State().Data().profiles[0].keys[kSlotG].kind, kKindDefault);
    EXPECT_FALSE(Marked());
    EXPECT_EQ(
        host.Told(L"The unsaved changes of profile 1 were replaced by what the keyboard holds.", before), 1);
}

TEST_F(ProfileWritesTest, AltF4AndExitWithUnsavedChangesAskAndEachAnswerDoesWhatItSays) {
    // The order matters: Save comes last, so each pass over the cases ends with nothing unsaved,
    // which the check after both loops relies on.
    const struct {
        const wchar_t* answer;
        POINT button;  // in the question's window (layout 167)
        bool quits;
        bool saves;
    } cases[] = {
        {L"Cancel", {403, 175}, false, false},
        {L"Discard", {260, 175}, true, false},
        {L"Save", {117, 175}, true, true},
    };
    for (bool exitButton : {false, true})
        for (const auto& c : cases) {
            SCOPED_TRACE(::testing::Message() << (exitButton ? "EXIT" : "Alt+F4") << ", answered "
                                              << ::testing::PrintToString(std::wstring(c.answer)));
            const int held = KeyboardInterval();
            // Cancel and Discard leave the window's change in place, so each case needs a new
            // rate. With 1000 Hz on the keyboard the cases choose 125, then 250, then 125 again,
            // since only the latest unsaved rate and the keyboard's are skipped.
            const int chosen = ChangeReportRate();
            ASSERT_TRUE(Marked());
            SetForegroundWindow(hwnd);
            if (exitButton) {
                ClickControl(L"quitbtn");
            } else {
                PressChord({VK_MENU, VK_F4});
            }
            ASSERT_TRUE(Pump([&] { return State().Popups().IsOpen(PopupKind::UnsavedChanges); }))
                << "it asks before the changes are lost";
            HWND question = FirstWindowOfClass(kPopupWindowClass);
            ASSERT_NE(question, nullptr);
            ClickScreen(OnScreen(question, c.button));
            // A save ends the program once the keyboard has the profile; the others answer at once.
            const bool quit = PumpWatchingQuit([&](bool quit) { return quit; }, c.saves ? kWait : 1000);
            // For Cancel the whole second has passed without a quit message. For Discard and Save
            // the message was taken, so the window lives on for the next case.
            EXPECT_EQ(quit, c.quits);
            EXPECT_EQ(KeyboardInterval(), c.saves ? chosen : held);
            // Discard ends the program without undoing the change in the window's data, so the
            // mark stays after it as after Cancel.
            EXPECT_EQ(Marked(), !c.saves);
            EXPECT_FALSE(State().Popups().IsOpen(PopupKind::UnsavedChanges));
        }
    // Without changes it ends at once, as before.
    ASSERT_FALSE(Marked());
    SetForegroundWindow(hwnd);
    PressChord({VK_MENU, VK_F4});
    EXPECT_TRUE(PumpWatchingQuit([](bool quit) { return quit; }, kWait));
}

TEST_F(ProfileWritesTest, SavingOnTheWayOutWritesEveryProfileWithChangesAndLeavesTheOneOnShowActive) {
    // Two different rates, so a profile written in the other's place would show in the checks
    // below.
    ClickControl(L"usbrate125option");
    ClickControl(L"kprofile2option");
    ClickControl(L"usbrate250option");
    ASSERT_TRUE(Marked(1));
    ASSERT_TRUE(Marked(2));
    SetForegroundWindow(hwnd);
    PressChord({VK_MENU, VK_F4});
    ASSERT_TRUE(Pump([&] { return State().Popups().IsOpen(PopupKind::UnsavedChanges); }));
    HWND question = FirstWindowOfClass(kPopupWindowClass);
    ASSERT_NE(question, nullptr);
    ClickScreen(OnScreen(question, POINT{117, 175}));
    EXPECT_TRUE(PumpWatchingQuit([](bool quit) { return quit; }, kWait));
    EXPECT_EQ(KeyboardInterval(1), kReportInterval125Hz);
    EXPECT_EQ(KeyboardInterval(2), kReportInterval250Hz);
    // Writing profile 1 as well must not leave the keyboard on it: profile 2 was on show, so it
    // stays the active one.
    EXPECT_NE(Dump().find("current profile 2\n"), std::string::npos);
    EXPECT_FALSE(Marked(1));
    EXPECT_FALSE(Marked(2));
}

TEST_F(ProfileWritesTest, TheWindowAnswersDuringALongSaveShowsItsProgressAndKeepsItsControlsStill) {
    host.realPauses = true;  // ten macros of 333 steps: the keyboard needs 3 s to store them
    GiveMacroKeys(10, 333);
    ChangeReportRate();
    std::atomic<bool> writing{true};
    std::atomic<int> answered{0}, unanswered{0};
    ClickSave();
    // Makes sure the write has begun, so that the probes below measure the window during it and
    // not before.
    ASSERT_TRUE(Pump([&] { return State().KeyboardBusy(); })) << "the write runs";
    // The probes come from another thread, because a message sent on the window's own thread would
    // call its procedure directly and prove nothing about its message loop.
    std::thread prober([&] {
        while (writing) {
            DWORD_PTR result = 0;
            // A generous bound: the window answers between its messages, never after the write.
            if (SendMessageTimeoutW(hwnd, WM_NULL, 0, 0, SMTO_ABORTIFHUNG, 2000, &result) != 0) {
                ++answered;
            } else {
                ++unanswered;
            }
            Sleep(20);
        }
    });
    ASSERT_TRUE(Pump([&] { return State().Popups().IsOpen(PopupKind::KeyboardWrite); }))
        << "a write longer than half a second shows its progress";
    // Another profile's button does nothing while the keyboard is written;
    // the keyboard's own switch waits for the write.
    ClickControl(L"kprofile2option");
    ASSERT_TRUE(keyboard.Command("switch-profile 3").ok);
    PumpFor(100);
    EXPECT_EQ(State().CurrentProfile(), 0);
    // Confirms that the two checks before it were made during the write; otherwise an unchanged
    // profile would say nothing.
    EXPECT_TRUE(State().KeyboardBusy());
    ASSERT_TRUE(Pump([&] { return !State().KeyboardBusy(); }));
    EXPECT_TRUE(Pump([&] { return State().CurrentProfile() == 2; })) << "then it is shown";
    writing = false;
    prober.join();
    PumpFor(50);

    // Shows that the prober really ran during the write; without it zero unanswered probes could
    // mean that none was sent.
    EXPECT_GT(answered.load(), 5);
    EXPECT_EQ(unanswered.load(), 0);
    EXPECT_FALSE(State().Popups().IsOpen(PopupKind::KeyboardWrite));
    EXPECT_EQ(FirstWindowOfClass(kPopupWindowClass), nullptr) << "the progress closed with the write";
    const std::string dump = Dump();
    // The dump counts macro slots from 1, so this is the last of the ten macros: the whole save
    // arrived and not just its beginning.
    EXPECT_NE(dump.find("macro slot 10: offset"), std::string::npos) << dump;
    EXPECT_NE(dump.find("current profile 3\n"), std::string::npos) << dump;
    EXPECT_FALSE(Marked());
    // The message is guarded because, unlike in the tests with an earlier failure, the list may be
    // empty here.
    EXPECT_EQ(host.notices.size(), 0u) << (host.notices.empty() ? std::wstring() : host.notices[0]);
}

TEST_F(ProfileWritesTest, AReadBackThatFailsAtAReplugKeepsTheProfileWholeAndSaysSo) {
    GiveMacroKeys(1, 40);
    // Puts the macro on the keyboard first, so the read-back after the replug has keys and a macro
    // to read.
    SaveAndWait();
    ASSERT_NE(Dump().find("macro slot 1: offset"), std::string::npos);
    int failedReads = 0;
    for (int cut : {3, 5, 8}) {
        SCOPED_TRACE(::testing::Message() << "link dropped after report " << cut);
        ASSERT_TRUE(keyboard.Command("unplug").ok);
        ASSERT_TRUE(Pump([&] { return !State().KeyboardPresent(); }));
        const size_t before = host.notices.size();
        // Armed while the keyboard is unplugged, so the count starts with the first reports after
        // the replug.
        ASSERT_TRUE(keyboard.Command("drop-link-after " + std::to_string(cut)).ok);
        ASSERT_TRUE(keyboard.Command("plug").ok);
        ASSERT_TRUE(Pump([&] { return State().KeyboardPresent() && !State().KeyboardBusy(); }));
        PumpFor(200);
        // A cut outside the read-back gives no such notice and proves nothing, so the round is
        // skipped. The check after the loop requires at least one that did land.
        if (host.Told(L"could not be read from the keyboard", before) == 0) continue;
        ++failedReads;
        // Keys and macros together, as they were.
        const KeyRecord& key = State().Data().profiles[0].keys[58];
        EXPECT_EQ(key.kind, kKindMacro);
        EXPECT_EQ(State().Data().workingMacroSet[0].stepCount, 40);
        if (HWND notice = FirstWindowOfClass(kPopupWindowClass)) DestroyWindow(notice);
        SetPopupOpenFlag(0);
        State().Popups().ForgetClosed();
        // A save needs the keyboard, so a round that ended without it stops here.
        if (!State().KeyboardPresent()) continue;
        // A save now writes the kept macro, never an empty one.
        const size_t beforeSave = host.notices.size();
        SaveAndWait();
        EXPECT_EQ(host.Told(L"without key or delay steps", beforeSave), 0);
        EXPECT_NE(Dump().find("macro slot 1: offset"), std::string::npos);
    }
    EXPECT_GT(failedReads, 0) << "no cut landed in the read-back";
}

}  // namespace
}  // namespace corvane

namespace corvane {
namespace {

TEST_F(ProfileWritesTest, ASaveIsKeptInTheHistoryAndUndoPutsTheKeyboardsOldBytesBack) {
    const int held = KeyboardInterval();
    const std::optional<KeyboardRecords> before = ReadKeyboardRecords(keyboard.device, 0);
    // Set before the first undo. That undo finds nothing and asks nothing, which is why exactly
    // one question is counted after the second.
    host.answerYes = true;
    ChooseTrayItem(kUndoLastSaveCommand);
    EXPECT_EQ(host.Told(L"no save to undo"), 1) << "nothing saved yet: nothing to undo";

    const int chosen = ChangeReportRate();
    ASSERT_NE(chosen, -1);
    SaveAndWait();
    ASSERT_EQ(KeyboardInterval(), chosen) << "the save reached the keyboard";
    const ConfigurationHistory history(ProgramFolder());
    ASSERT_EQ(history.Numbers().size(), 1u) << "the save kept what the keyboard held";

    ClickOnSupportPage(L"undolastsavebtn");
    ASSERT_EQ(host.questions.size(), 1u) << "the undo asks first";
    EXPECT_EQ(KeyboardInterval(), held) << "the keyboard holds what it held before the save";
    // Compares the records byte for byte, which the interval alone would not show.
    EXPECT_TRUE(SameRecords(ReadKeyboardRecords(keyboard.device, 0), before));
    EXPECT_EQ(State().Data().profiles[0].settings.reportInterval, held) << "the window shows it";
    EXPECT_TRUE(Checked(kReportRateOptions[OptionOf(held)]));
    EXPECT_EQ(history.Numbers().size(), 2u) << "what the undo replaced is kept too";

    // Two saves undone one after the other go back to before the first.
    const int first = ChangeReportRate();
    SaveAndWait();
    const int second = ChangeReportRate();
    SaveAndWait();
    ASSERT_EQ(KeyboardInterval(), second);
    ChooseTrayItem(kUndoLastSaveCommand);
    EXPECT_EQ(KeyboardInterval(), first);
    ChooseTrayItem(kUndoLastSaveCommand);
    EXPECT_EQ(KeyboardInterval(), held);
    ChooseTrayItem(kUndoLastSaveCommand);
    EXPECT_EQ(host.Told(L"no save to undo"), 2) << "every save is undone";

    // Answering No changes nothing.
    host.answerYes = false;
    const int chosenAgain = ChangeReportRate();
    SaveAndWait();
    ChooseTrayItem(kUndoLastSaveCommand);
    // The save stays on the keyboard, since the undo was refused.
    EXPECT_EQ(KeyboardInterval(), chosenAgain);
}

TEST_F(ProfileWritesTest, ASaveWhoseHistoryCannotBeKeptIsNotWrittenAndSaysSo) {
    // A file where the history's folder goes: no entry can be written.
    folder.WriteFile(L"profile\\History", "not a folder");
    const int held = KeyboardInterval();
    const int chosen = ChangeReportRate();
    ASSERT_NE(chosen, -1);
    // The old contents must be kept before anything is sent, so a history that cannot be written
    // stops the save while the keyboard is still unchanged.
    const size_t told = host.notices.size();
    SaveAndWait();
    EXPECT_EQ(KeyboardInterval(), held) << "nothing reached the keyboard";
    EXPECT_EQ(host.Told(L"could not be kept in the history", told), 1);
    EXPECT_TRUE(Marked()) << "the change is still the window's, not the keyboard's";
}

// A key whose macro has only mouse steps would play whatever the keyboard's
// slot held before: the save writes nothing and says why, from the window's
// thread once the write has ended, and the profile stays marked.
TEST_F(ProfileWritesTest, ASaveOfAKeyWithAnEmptyMacroWritesNothingAndIsToldOnTheWindowsThread) {
    ConfigurationData& data = State().Data();
    // The macro's one step turns the wheel, so it holds neither key nor delay steps. The changed
    // report rate then gives the save something it would otherwise have written.
    data.workingMacroSet[0] = testing::MakeMacro(u"wheel", {MacroStep{kStepMouseWheel, {}, 1, 0, {}}});
    data.profiles[0].keys[58] = testing::MacroKey(58, 0, kPlayOnce, 1, u"wheel");
    ChangeReportRate();
    ASSERT_TRUE(Marked());
    const std::vector<std::optional<KeyboardRecords>> before = AllRecords();
    const size_t from = host.notices.size();
    SaveAndWait();
    // The notice is shown after the write has ended, so it may come later than the moment the
    // keyboard looks idle.
    ASSERT_TRUE(Pump([&] { return host.notices.size() > from; }));
    ASSERT_EQ(host.notices.size(), from + 1);
    EXPECT_EQ(host.notices[from], L"A key calls a macro without key or delay steps, please edit it !");
    EXPECT_EQ(host.shown[from].caption, L"notice by APP");
    EXPECT_FALSE(host.shown[from].owned);
    // The test's thread created the window, so it is the window's thread.
    EXPECT_EQ(host.shown[from].thread, GetCurrentThreadId());
    const std::vector<std::optional<KeyboardRecords>> after = AllRecords();
    // All four profiles are compared, as the refused save must not have touched another one
    // either.
    for (int p = 0; p < 4; ++p) EXPECT_TRUE(SameRecords(before[p], after[p])) << "profile " << p + 1;
    EXPECT_TRUE(Marked()) << "the change is still not on the keyboard";
}

TEST_F(ProfileWritesTest, AnExportedSetupComesBackWholeAfterAWipeAndADamagedOneIsRefused) {
    const int chosen = ChangeReportRate();
    ASSERT_NE(chosen, -1);
    SaveAndWait();
    const std::wstring profileFile = AutomaticProfilePath(ProgramFolder(), 0);
    // The reference for everything below: the refused imports must leave these records alone, and
    // the good one must bring them back.
    const std::vector<std::optional<KeyboardRecords>> exported = AllRecords();
    const std::optional<std::vector<uint8_t>> listBefore = ReadFileBytes(profileFile, 1 << 20);

    const std::wstring file = ProgramFolder() + L"setup.cvsetup";
    dialogs.answer = file;
    ClickOnSupportPage(L"exportsetupbtn");
    const std::optional<std::vector<uint8_t>> bytes = ReadFileBytes(file, 64 << 20);
    ASSERT_TRUE(bytes) << "the export wrote its file";

    // A file cut in half or changed is refused, and the keyboard keeps what it holds.
    const std::wstring damaged = ProgramFolder() + L"damaged.cvsetup";
    std::vector<uint8_t> cut(bytes->begin(), bytes->begin() + bytes->size() / 2);
    ASSERT_GT(bytes->size(), 64u);
    std::vector<uint8_t> changed = *bytes;
    // An exclusive or with a value other than zero is sure to change the byte. The length stays
    // the same, so this file can be refused only for its contents, while the half file is also too
    // short.
    for (uint8_t& byte : std::span(changed).last(1)) byte ^= 0x5A;
    const size_t entries = ConfigurationHistory(ProgramFolder()).Numbers().size();
    for (const std::vector<uint8_t>& bad : {cut, changed}) {
        ASSERT_TRUE(WriteFileAtomically(damaged, bad));
        dialogs.answer = damaged;
        const size_t told = host.notices.size();
        ChooseTrayItem(kImportSetupCommand);
        EXPECT_EQ(host.Told(L"damaged", told), 1);
        for (int p = 0; p < 4; ++p)
            EXPECT_TRUE(SameRecords(ReadKeyboardRecords(keyboard.device, p), exported[p]));
        // A refused import adds no entry, so the file is checked before the current setup is kept.
        EXPECT_EQ(ConfigurationHistory(ProgramFolder()).Numbers().size(), entries) << "nothing changed";
    }

    // The keyboard and the program's files wiped, then the setup imported.
    ASSERT_TRUE(keyboard.Command("factory-reset").ok);
    // Needed for the comparison after the import: if the file had not existed before, two empty
    // results would count as equal.
    ASSERT_TRUE(listBefore) << "the save wrote the profile's file";
    ASSERT_TRUE(DeleteFileW(profileFile.c_str()));
    // Makes sure the reset really changed the keyboard; otherwise the records would match after an
    // import that did nothing.
    ASSERT_NE(KeyboardInterval(), chosen);
    dialogs.answer = file;
    ClickOnSupportPage(L"importsetupbtn");
    for (int p = 0; p < 4; ++p)
        EXPECT_TRUE(SameRecords(ReadKeyboardRecords(keyboard.device, p), exported[p])) << "profile " << p + 1;
    // The setup holds the program's own profile file too, and it must come back with the same
    // bytes.
    EXPECT_EQ(ReadFileBytes(profileFile, 1 << 20), listBefore);
    EXPECT_EQ(State().Data().profiles[0].settings.reportInterval, chosen) << "the window read it back";
    EXPECT_EQ(ConfigurationHistory(ProgramFolder()).Numbers().size(), entries + 1)
        << "the wiped setup is kept before the import";
}

}  // namespace
}  // namespace corvane
