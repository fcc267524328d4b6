// A macro from the macro page to the keyboard and back: the main window of
// this process driven by synthesized input, the real device library and a
// private keyboard emulator whose memory shows what was written.
#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <future>
#include <memory>
#include <string>
#include <vector>

#include "app/corvane_wnd.h"
#include "corvane_kit/combo.h"
#include "corvane_kit/list.h"
#include "device/device_library_binding.h"
#include "tests/app/emulated_keyboard.h"
#include "emulator_process.h"
#include "kbctl_process.h"
#include "link_name.h"
#include "model/profile_image.h"
#include "model/text_field.h"
#include "platform/file_dialogs.h"
#include "storage/list_file.h"
#include "storage/wide_text.h"
#include "storage/program_state.h"
#include "tests/support/recording_host_services.h"
#include "tests/support/temp_folder.h"
#include "tests/support/thread_windows.h"
#include "tests/support/x_input.h"
#include "tests/app/window_program_folder.h"
#include "tests/ui/notify_test_support.h"
#include "ui/macros/step_list.h"
#include "ui/popups/popup_message_wnd.h"
#include "win/whole_file.h"

namespace corvane {
namespace {

using test::PumpMessagesUntil;
using test::WindowsOfClass;

// Follows macros along their whole path: steps built on the macro page, a macro put on a key, the
// profile saved, and the outcome read from the emulator, kbctl or the profile file. Most clicks
// are sent as window messages; context menus and the typed text go through the X display.
// CreateMacro needs the macro page, AssignMacroPlayedTimes switches to the key page, and Save is
// called there. A restart is CloseWindow, a fresh Configuration() and OpenWindow; emulator and
// folder stay, so what returns comes from them.
constexpr DWORD kWait = 10000;
// The emulator commands in ReportsOfKeyA spell the same number out as 58; the two must change
// together.
constexpr uint8_t kSlotA = 58;
constexpr uint8_t kSlotF = 61;

// Answers file requests without opening a real dialog. A test puts a path into answer before the
// click that asks for it; until then opening yields no file, and a request to save yields none in
// either case.
class AnsweringFileDialogs final : public FileDialogs {
  public:
    std::optional<std::wstring> ChooseFileToOpen(const FileDialogRequest&) override { return answer; }
    std::optional<std::wstring> ChooseFileToSave(const FileDialogRequest&) override { return std::nullopt; }
    std::optional<std::wstring> answer;
};

// Null means none or several. With two popups open it would be unclear which one a test drives, so
// the caller's null check stops it there.
HWND OnlyWindowOfClass(const wchar_t* className) {
    const std::vector<HWND> found = WindowsOfClass(className);
    return found.size() == 1 ? found.front() : nullptr;
}

// The kit object behind one of the program's popup windows.
CPopupWndBase* PopupOf(HWND window) {
    // The window's user data is read back as a CWindowWnd pointer, and dynamic_cast then finds the
    // popup object. The result is null if the user data is empty or belongs to another kind of
    // window.
    return dynamic_cast<CPopupWndBase*>(
        reinterpret_cast<CWindowWnd*>(GetWindowLongPtrW(window, GWLP_USERDATA)));
}

// SendMessage returns once the window has handled the message, so the click's handlers have run
// when this returns. The point is in client coordinates, and the button is up again in the last
// message, hence its 0.
void ClickIn(HWND window, POINT pt) {
    const LPARAM at = MAKELPARAM(pt.x, pt.y);
    SendMessageW(window, WM_MOUSEMOVE, 0, at);
    SendMessageW(window, WM_LBUTTONDOWN, MK_LBUTTON, at);
    SendMessageW(window, WM_LBUTTONUP, 0, at);
}

// The rectangle is as fresh as the last layout; a control that has moved since would be missed,
// which is why ClickControl settles first.
POINT CentreOf(const CControlUI* control) {
    const RECT& rc = control->GetPos();
    return POINT{(rc.left + rc.right) / 2, (rc.top + rc.bottom) / 2};
}

// Opening and closing have methods of their own so that a test can restart the program halfway.
// Keyboard, folder and dialogs outlive the window object, as a real keyboard and disk outlive the
// program.
class MacroEndToEndTest : public ::testing::Test {
  protected:
    static void SetUpTestSuite() { CPaintManagerUI::SetInstance(GetModuleHandleW(nullptr)); }

    void SetUp() override {
        ASSERT_TRUE(keyboard.Start());
        test::UseAsWindowProgramFolder(folder);
        OpenWindow();
    }

    void TearDown() override { CloseWindow(); }

    void OpenWindow() {
        window = std::make_unique<CCorvaneSEWnd>(area);
        // Library, host and dialogs are in place before Create, because the first window-init
        // already reads the keyboard.
        window->SetDeviceLibrary(&keyboard.device);
        window->SetHostServices(&keyboard.host);
        window->SetFileDialogs(&dialogs);
        hwnd = window->Create(nullptr, L" Orvex Talvern Utility ", WS_VISIBLE | WS_OVERLAPPEDWINDOW, 0, 0, 0,
                              1025, 701);
        ASSERT_NE(hwnd, nullptr);
        ASSERT_TRUE(PumpMessagesUntil([&] { return !Control(L"fwversionlabel")->GetText().empty(); }, kWait))
            << "the first window-init reads the keyboard";
    }

    void CloseWindow() {
        if (hwnd != nullptr) DestroyWindow(hwnd);
        // Set to null so that TearDown can call this again after a test that has closed the window
        // itself.
        hwnd = nullptr;
        SetPopupOpenFlag(0);
        // Messages still queued are dispatched before window.reset() frees the object they may
        // reach.
        MSG msg;
        while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&msg);
        window.reset();
    }

    CControlUI* Control(const wchar_t* name) { return window->PaintManager().FindControl(name); }
    // The named control must exist and be a combo: the result is used without a check.
    CComboUI* Combo(const wchar_t* name) {
        return static_cast<CComboUI*>(Control(name)->GetInterface(L"Combo"));
    }
    // Built anew at each call, so after a restart it refers to the new window's list and not to
    // one that has been freed.
    StepList Steps() {
        return StepList(static_cast<CListUI*>(Control(L"macroitemlist")->GetInterface(L"List")));
    }

    // The condition is never true, so the pump runs its full time. UpdateLayout then brings up to
    // date the rectangles that CentreOf reads.
    void Settle() {
        PumpMessagesUntil([] { return false; }, 30);
        window->PaintManager().UpdateLayout();
    }
    void Click(POINT pt) {
        ClickIn(hwnd, pt);
        Settle();
    }
    // Settles before reading the position, as an earlier step may have changed the page. A failed
    // ASSERT ends this helper and not the calling test.
    void ClickControl(const wchar_t* name) {
        Settle();
        ASSERT_NE(Control(name), nullptr) << name;
        Click(CentreOf(Control(name)));
    }
    // Rows count from 0 here, while the program's text about held keys counts from 1.
    void ClickRow(int row) { Click(CentreOf(Steps().Control()->GetItemAt(row))); }
    bool WaitUntilNoPopup() {
        return PumpMessagesUntil([&] { return !window->State().Popups().AnyOpen(); }, kWait);
    }

    // The new-macro popup answered with a typed name.
    void CreateMacro(const wchar_t* name) {
        ClickControl(L"macronewbtn");
        HWND popup = OnlyWindowOfClass(kPopupWindowClass);
        ASSERT_NE(popup, nullptr);
        // The click puts the name field into editing; the native EDIT child looked up next is what
        // receives the text.
        ClickIn(popup, POINT{300, 161});  // the name edit
        HWND native = FindWindowExW(popup, nullptr, L"EDIT", nullptr);
        ASSERT_NE(native, nullptr);
        SetWindowTextW(native, name);
        // Posted, so it is handled by the pump inside WaitUntilNoPopup and not within this call.
        PostMessageW(popup, WM_KEYDOWN, VK_RETURN, 0);
        ASSERT_TRUE(WaitUntilNoPopup());
    }

    // Key A of the key page plays macro 0 the given number of times.
    void AssignMacroPlayedTimes(const wchar_t* times) {
        ClickControl(L"keysmanagebtn");
        // The key is selected first, because the macro option clicked next applies to the selected
        // key.
        const KeyRect& key = window->State().Data().keyTable[kSlotA].rect;
        Click(POINT{(key.left + key.right) / 2, (key.top + key.bottom) / 2});
        ClickControl(L"callmacrooption");
        HWND popup = OnlyWindowOfClass(L"MacroPlayOptionWnd");
        ASSERT_NE(popup, nullptr);
        CPopupWndBase* options = PopupOf(popup);
        ASSERT_NE(options, nullptr);
        // Item 0 is the first macro. Item 1 of the playback combo is the fixed number of times,
        // which the key's record later shows as kPlayTimes. The pump afterwards lets the popup
        // react before its count field is clicked.
        static_cast<CComboUI*>(options->FindControl(L"keyspopup_macro_combo"))->SelectItem(0);
        static_cast<CComboUI*>(options->FindControl(L"macro_playback_combo"))->SelectItem(1);
        PumpMessagesUntil([] { return false; }, 30);
        ClickIn(popup, CentreOf(options->FindControl(L"macro_repeattimes_edit")));
        HWND native = FindWindowExW(popup, nullptr, L"EDIT", nullptr);
        ASSERT_NE(native, nullptr);
        SetWindowTextW(native, times);
        ClickIn(popup, CentreOf(options->FindControl(L"macroplay_ok_btn")));
        ASSERT_TRUE(WaitUntilNoPopup());
    }

    void Save() {
        // Profiles count from 0 in the state and from 1 in the control names: profile 0 is saved
        // with kprofile1savebtn.
        ClickControl(
            (L"kprofile" + std::to_wstring(window->State().CurrentProfile() + 1) + L"savebtn").c_str());
        HWND confirmation = OnlyWindowOfClass(kPopupWindowClass);
        ASSERT_NE(confirmation, nullptr);
        SendMessageW(confirmation, WM_KEYDOWN, VK_RETURN, 0);
        ASSERT_TRUE(WaitUntilNoPopup());
        // The write runs on its own thread; the window takes its outcome when it ends.
        ASSERT_TRUE(PumpMessagesUntil([&] { return !window->State().KeyboardBusy(); }, 10000));
    }

    std::string Dump() { return keyboard.Command("dump").text; }

    // A point of a window's client area on the X display, for xdotool.
    static std::wstring OnScreen(HWND of, POINT client) {
        // The point was passed by value, so converting it in place leaves the caller's alone. The
        // result, such as 412 305, fits straight behind xdotool's mousemove.
        ClientToScreen(of, &client);
        return std::to_wstring(client.x) + L" " + std::to_wstring(client.y);
    }
    // The keyboard's reports while key A is pressed and released, in order.
    std::vector<std::string> ReportsOfKeyA() {
        std::vector<std::string> reports;
        for (const char* action : {"press 58", "release 58"}) {
            const std::string text = keyboard.Command(action).text;
            // One reply can hold several reports. From "keyboard 02 00 0B" the 9 characters of the
            // word and its space are skipped and the next 8 kept: the modifiers, a reserved byte
            // and the first key's usage.
            for (std::size_t at = text.find("keyboard "); at != std::string::npos;
                 at = text.find("keyboard ", at + 1))
                reports.push_back(text.substr(at + 9, 8));
        }
        return reports;
    }

    std::vector<std::wstring> RowTexts() {
        std::vector<std::wstring> texts;
        StepList steps = Steps();
        for (int i = 0; i < steps.Count(); ++i) texts.push_back(steps.RowText(i));
        return texts;
    }

    // Switches to the key page first, since the key table's rectangles are positions on that page.
    void ClickKey(uint8_t slot) {
        ClickControl(L"keysmanagebtn");
        const KeyRect& key = window->State().Data().keyTable[slot].rect;
        Click(POINT{(key.left + key.right) / 2, (key.top + key.bottom) / 2});
    }

    // Declared before window and so destroyed after it; the window is given pointers to dialogs
    // and into keyboard.
    AnsweringFileDialogs dialogs;
    test::EmulatedKeyboard keyboard;
    test::TempFolder folder;
    test::RecordingNotifyArea area;
    std::unique_ptr<CCorvaneSEWnd> window;
    HWND hwnd = nullptr;
};

// Checks one macro at four points: the step list, the emulator's memory, kbctl's listing and the
// page after a restart.
TEST_F(MacroEndToEndTest, AMacroOfSixStepsPlayedThreeTimesReachesTheKeyboardAndComesBack) {
    ClickControl(L"macromanagebtn");
    CreateMacro(L"Copy twice");
    // Copy appended, then a delay after its last step and one after its first.
    Combo(L"basiccommandcombo")->SelectItem(1);
    ClickControl(L"insertbasiccmdbtn");
    // Copy gives rows 0 to 3. The delay after row 3 becomes row 4, and the one after row 0 then
    // becomes row 1; working from the bottom up keeps the earlier row numbers valid.
    ClickRow(3);
    Control(L"insertdelaytimeedit")->SetText(L"100");
    ClickControl(L"insertdelaytimebtn");
    ClickRow(0);
    Control(L"insertdelaytimeedit")->SetText(L"200");
    ClickControl(L"insertdelaytimebtn");
    ASSERT_EQ(RowTexts(), (std::vector<std::wstring>{L" Ctrl ", L"0.200  Seconds delay  ", L" C ", L" C ",
                                                     L" Ctrl ", L"0.100  Seconds delay  "}));

    AssignMacroPlayedTimes(L"3");
    const uint8_t profile = window->State().CurrentProfile();
    const KeyRecord& key = window->State().Data().profiles[profile].keys[kSlotA];
    ASSERT_EQ(key.kind, kKindMacro);
    // In a macro key's record, second holds the way of playing and third the number of times.
    EXPECT_EQ(key.second, kPlayTimes);
    EXPECT_EQ(key.third, 3);
    EXPECT_EQ(TextOf(key.text), u"Copy twice");
    Save();

    const std::string dump = Dump();
    // 0x04 is the HID usage of A, the key in kSlotA.
    EXPECT_NE(dump.find("usage 0x04: macro slot 1, repeat style 1"), std::string::npos) << dump;
    // Six steps and the closing repeat make seven entries in 21 bytes, three bytes each. 0xE0 is
    // left Ctrl and 0x06 is C.
    EXPECT_NE(dump.find("macro slot 1: offset 0, length 21: [key 0xE0 down] [delay 200 ms] [key 0x06 down] "
                        "[key 0x06 up] [key 0xE0 up] [delay 100 ms] [repeat 3 times]"),
              std::string::npos)
        << dump;
    // With a single macro stored, the whole block is as long as that macro.
    EXPECT_NE(dump.find("macro block 21 bytes"), std::string::npos) << dump;

    // kbctl reads the same from the keyboard: the key plays its macro three times.
    test::TempFolder kbctlFolder;
    const kbctl::test::KbctlProcess kbctl(talvern::testing::DistFolder(), kbctlFolder.Path());
    ASSERT_TRUE(kbctl.Installed());
    // kbctl runs on another thread because this one has to keep pumping the window's messages
    // meanwhile. The lambda captures by reference, so its result is collected while kbctl and
    // profile still exist.
    std::future<kbctl::test::KbctlRunResult> listing =
        std::async(std::launch::async, [&] { return kbctl.Run(L"show " + std::to_wstring(profile + 1)); });
    // A wait of zero seconds just polls the future, so the pump is not held up.
    PumpMessagesUntil([&] { return listing.wait_for(std::chrono::seconds(0)) == std::future_status::ready; },
                      kWait);
    const kbctl::test::KbctlRunResult shown = listing.get();
    EXPECT_EQ(shown.exitCode, 0) << shown.err;
    EXPECT_NE(shown.out.find("play 3 times"), std::string::npos) << shown.out;

    // A new start reads it back: the page shows the macro and its steps.
    CloseWindow();
    // Must stand between closing and opening: otherwise the new window could show what was left in
    // memory and the checks below would prove nothing. Making the value on the heap keeps a whole
    // ConfigurationData off the stack.
    Configuration() = *std::make_unique<ConfigurationData>();
    OpenWindow();
    ClickControl(L"macromanagebtn");
    ASSERT_EQ(Combo(L"macronamecombo")->GetCount(), 1);
    Combo(L"macronamecombo")->SelectItem(0);
    // The labels differ from those before the save, L_Ctrl for Ctrl, but order, keys and delays
    // must be the same.
    EXPECT_EQ(RowTexts(), (std::vector<std::wstring>{L"L_Ctrl", L"0.200 Seconds delay ", L" C ", L" C ",
                                                     L"L_Ctrl", L"0.100 Seconds delay "}));
    const KeyRecord& back = window->State().Data().profiles[profile].keys[kSlotA];
    EXPECT_EQ(back.kind, kKindMacro);
    EXPECT_EQ(back.second, kPlayTimes);
    EXPECT_EQ(back.third, 3);
}

// Types "Hi!" with real key events and follows it into the step list, the emulator's memory and
// the reports sent when the key is pressed.
TEST_F(MacroEndToEndTest, ATextTypedIntoTheTypeTextPopupReachesTheKeyboardAsTheKeysThatTypeIt) {
    ASSERT_TRUE(test::HasXInput()) << "needs DISPLAY and xdotool (scripts/test-windows)";
    ClickControl(L"macromanagebtn");
    CreateMacro(L"greeting");
    // This delay goes between the characters and not after the last one, so three characters get
    // two delays.
    Control(L"defaultdelaytimeedit")->SetText(L"100");
    // The step list's menu, its last item, the text typed into the popup's field.
    ASSERT_TRUE(test::RunXdotool(L"mousemove " + OnScreen(hwnd, CentreOf(Steps().Control())) + L" click 3"));
    // The click arrives through the X display and not as a sent message, so the menu has to be
    // waited for.
    ASSERT_TRUE(
        PumpMessagesUntil([] { return OnlyWindowOfClass(kContextMenuWindowClass) != nullptr; }, kWait));
    HWND menu = OnlyWindowOfClass(kContextMenuWindowClass);
    // A fixed point in the menu's client area; a change to its items or their height would move
    // the target.
    ASSERT_TRUE(test::RunXdotool(L"mousemove " + OnScreen(menu, POINT{100, 85}) + L" click 1"));
    ASSERT_TRUE(PumpMessagesUntil([] { return OnlyWindowOfClass(kPopupWindowClass) != nullptr; }, kWait));
    HWND popup = OnlyWindowOfClass(kPopupWindowClass);
    // The short sleep gives the field time to take the focus before the first character arrives.
    ASSERT_TRUE(test::RunXdotool(L"mousemove " + OnScreen(popup, POINT{300, 161}) +
                                 L" click 1 sleep 0.2 type --delay 40 'Hi!'"));
    // type takes the rest of its command line as the text: Return is a run of its own.
    ASSERT_TRUE(test::RunXdotool(L"key Return"));
    ASSERT_TRUE(WaitUntilNoPopup());
    // H takes four rows with Shift around it, i takes two, and ! takes four as Shift and 1; the
    // two delays make it twelve.
    EXPECT_EQ(RowTexts(), (std::vector<std::wstring>{
                              L"L_Shift", L" H ", L" H ", L"L_Shift", L"0.100 Seconds delay ", L" I ", L" I ",
                              L"0.100 Seconds delay ", L"L_Shift", L" 1 ", L" 1 ", L"L_Shift"}));
    EXPECT_TRUE(Control(L"macrobalancelabel")->GetText().empty());

    AssignMacroPlayedTimes(L"1");
    Save();
    const std::string dump = Dump();
    EXPECT_NE(dump.find("[key 0xE1 down] [key 0x0B down] [key 0x0B up] [key 0xE1 up] [delay 100 ms] "
                        "[key 0x0C down] [key 0x0C up] [delay 100 ms] [key 0xE1 down] [key 0x1E down] "
                        "[key 0x1E up] [key 0xE1 up] [repeat 1 times]"),
              std::string::npos)
        << dump;
    // The key types H, i and ! and leaves nothing held.
    const std::vector<std::string> reports = ReportsOfKeyA();
    // Gives the index of the report's first occurrence, or reports.size() when it is missing. The
    // three comparisons below form a chain ending at that size, so together they prove that all
    // three reports exist and come in this order.
    const auto at = [&](const std::string& report) {
        return std::find(reports.begin(), reports.end(), report) - reports.begin();
    };
    ASSERT_LT(at("02 00 0B"), at("00 00 0C"));
    ASSERT_LT(at("00 00 0C"), at("02 00 1E"));
    ASSERT_LT(at("02 00 1E"), static_cast<std::ptrdiff_t>(reports.size()));
    EXPECT_EQ(reports.back(), "00 00 00");
}

// Builds an unbalanced macro, checks that the page names the held key, and lets the save add the
// release after a question answered with yes.
TEST_F(MacroEndToEndTest, AMacroLeavingAKeyHeldIsShownAndOnSaveGetsItsReleaseOnTheKeyboard) {
    ASSERT_TRUE(test::HasXInput()) << "needs DISPLAY and xdotool (scripts/test-windows)";
    ClickControl(L"macromanagebtn");
    CreateMacro(L"cutter");
    // Cut, and then its last step, Ctrl's release, deleted through the step list's menu.
    Combo(L"basiccommandcombo")->SelectItem(0);
    ClickControl(L"insertbasiccmdbtn");
    EXPECT_FALSE(Control(L"macrobalancelabel")->IsVisible());
    // The left click selects the row and the right click opens the menu for it.
    ASSERT_TRUE(test::RunXdotool(L"mousemove " + OnScreen(hwnd, CentreOf(Steps().Control()->GetItemAt(3))) +
                                 L" click 1 sleep 0.1 click 3"));
    ASSERT_TRUE(
        PumpMessagesUntil([] { return OnlyWindowOfClass(kContextMenuWindowClass) != nullptr; }, kWait));
    HWND menu = OnlyWindowOfClass(kContextMenuWindowClass);
    ASSERT_TRUE(test::RunXdotool(L"mousemove " + OnScreen(menu, POINT{100, 63}) + L" click 1"));
    ASSERT_TRUE(PumpMessagesUntil([&] { return Steps().Count() == 3; }, kWait));
    Settle();
    // The text counts rows from 1, so the Ctrl press in row 0 is reported as row 1.
    EXPECT_EQ(Control(L"macrobalancelabel")->GetText(), L"Keys left held at the end: L_Ctrl (row 1)");
    EXPECT_TRUE(Control(L"macrobalancelabel")->IsVisible());

    AssignMacroPlayedTimes(L"1");
    // Cleared so that the count below covers this save alone. The answer is set beforehand because
    // the question comes up during Save.
    keyboard.host.questions.clear();
    keyboard.host.answerYes = true;
    Save();
    ASSERT_EQ(keyboard.host.questions.size(), 1u);
    EXPECT_EQ(
        keyboard.host.questions[0].text,
        L"Macro 'cutter' leaves keys held when it ends: L_Ctrl (row 1).\nAdd their releases at its end?");
    const std::string dump = Dump();
    // The added release, 0xE0 up, stands after the last step and before the repeat entry.
    EXPECT_NE(dump.find("[key 0xE0 down] [key 0x1B down] [key 0x1B up] [key 0xE0 up] [repeat 1 times]"),
              std::string::npos)
        << dump;
    EXPECT_FALSE(Control(L"macrobalancelabel")->IsVisible());
    EXPECT_EQ(ReportsOfKeyA().back(), "00 00 00");
}

// Covers data that the keyboard cannot give back: the path of a program to launch and a macro that
// is on no key. Both have to return from the program's folder.
TEST_F(MacroEndToEndTest, ALaunchKeyAndANamedMacroNoKeyCallsSurviveARestart) {
    ClickControl(L"macromanagebtn");
    CreateMacro(L"Copy twice");
    Combo(L"basiccommandcombo")->SelectItem(1);
    ClickControl(L"insertbasiccmdbtn");
    CreateMacro(L"Never on a key");
    // The second macro gets a different command, and AssignMacroPlayedTimes picks item 0, so this
    // one stays off every key.
    Combo(L"basiccommandcombo")->SelectItem(2);
    ClickControl(L"insertbasiccmdbtn");
    AssignMacroPlayedTimes(L"2");
    const std::wstring notepad = L"C:\\windows\\notepad.exe";
    // Set before the click on the launch option, which asks the file dialogs for the program.
    dialogs.answer = notepad;
    ClickKey(kSlotF);
    ClickControl(L"lauchprogramoption");
    const uint8_t profile = window->State().CurrentProfile();
    ASSERT_EQ(window->State().Data().profiles[profile].keys[kSlotF].kind, kKindLaunchProgram);
    Save();

    // A new start: the keyboard holds neither the path nor the macro no key calls.
    CloseWindow();
    Configuration() = *std::make_unique<ConfigurationData>();
    // Earlier notices are dropped so that the check below speaks for the new start alone.
    keyboard.host.notices.clear();
    OpenWindow();
    EXPECT_TRUE(keyboard.host.notices.empty()) << "files and keyboard agree";
    const ProfileRecord& back = window->State().Data().profiles[profile];
    EXPECT_EQ(back.keys[kSlotF].kind, kKindLaunchProgram);
    EXPECT_EQ(WideOf(std::u16string(TextOf(back.keys[kSlotF].text))), notepad);
    EXPECT_EQ(TextOf(back.keys[kSlotA].text), u"Copy twice");
    ClickControl(L"macromanagebtn");
    ASSERT_EQ(Combo(L"macronamecombo")->GetCount(), 2);
    EXPECT_EQ(Combo(L"macronamecombo")->GetItemAt(1)->GetText(), L"Never on a key");
    Combo(L"macronamecombo")->SelectItem(1);
    EXPECT_EQ(RowTexts().size(), 4u);

    // Saving again keeps the path in the profile file.
    ClickControl(L"keysmanagebtn");
    Save();
    // The file is decoded on its own rather than trusting the window's memory. File names count
    // from 1, so profile 0 is in profile1.oxp.
    const std::optional<std::vector<uint8_t>> file =
        ReadFileBytes(folder.Path() + L"profile\\profile" + std::to_wstring(profile + 1) + L".oxp", 1 << 20);
    ASSERT_TRUE(file.has_value());
    auto saved = std::make_unique<ProfileRecord>();
    ByteReader reader(*file);
    ASSERT_TRUE(ReadProfileImage(reader, *saved));
    EXPECT_EQ(WideOf(std::u16string(TextOf(saved->keys[kSlotF].text))), notepad);
}

}  // namespace
}  // namespace corvane
