// Automatic profiles end to end: the main window of this process with the
// real device library and a private emulator, and two small programs of
// other processes brought to the front by real clicks on the display
// (xdotool). The emulator's current profile is what the keyboard was told.
#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "app/corvane_wnd.h"
#include "corvane_kit/combo.h"
#include "corvane_kit/control.h"
#include "kit_driver.h"
#include "platform/file_dialogs.h"
#include "storage/auto_profile_file.h"
#include "storage/list_file.h"
#include "storage/program_state.h"
#include "storage/settings_store.h"
#include "storage/wide_text.h"
#include "tests/app/auto_profiles_support.h"
#include "tests/app/emulated_keyboard.h"
#include "tests/app/program_process.h"
#include "tests/app/window_program_folder.h"
#include "tests/support/temp_folder.h"
#include "tests/support/wine_paths.h"
#include "ui/popups/popup_message_wnd.h"
#include "ui/popups/program_popups.h"
#include "win/whole_file.h"

namespace corvane {
namespace {

using test::CentreOf;
using test::ClickOnScreen;
using test::NotingDevice;
using test::OtherProgram;
using test::PumpMessagesUntil;

// The limit of one wait, in milliseconds.
constexpr DWORD kWait = 10000;

// Replaces the file dialogs, so that no real dialog waits for a user: a request to open is noted
// and gets the answer the test has set, with nullopt while none is set. A request to save gets
// nullopt.
class AnsweringDialogs final : public FileDialogs {
  public:
    std::optional<std::wstring> ChooseFileToOpen(const FileDialogRequest& request) override {
        asked.push_back(request);
        return answer;
    }
    std::optional<std::wstring> ChooseFileToSave(const FileDialogRequest&) override { return std::nullopt; }
    std::optional<std::wstring> answer;
    std::vector<FileDialogRequest> asked;
};

// Profiles in rules count from 0 while the emulator and kbctl count from 1, so
// {u"front_program_a.exe", 1} leads to keyboard profile 2. Without a fallback there is no default
// profile.
AutoProfileRules RulesOf(std::initializer_list<AutoProfileRule> rules, std::optional<uint8_t> fallback = {}) {
    AutoProfileRules made;
    made.rules = rules;
    made.defaultProfile = fallback;
    return made;
}

class AutoProfilesTest : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        CPaintManagerUI::SetInstance(GetModuleHandleW(nullptr));
        // Started before the first fixture object exists, because the member device dereferences
        // keyboard while a fixture is constructed.
        keyboard = std::make_unique<test::EmulatedKeyboard>();
        ASSERT_TRUE(keyboard->Start());
        // The main window covers x 0 to 1025, so programs placed at x 1060 start to the right of
        // it and can be clicked while it is shown.
        ASSERT_TRUE(first.Start(test::WindowsPath(FRONT_A_EXE), L"front a", 1060, 60));
        ASSERT_TRUE(second.Start(test::WindowsPath(FRONT_B_EXE), L"front b", 1060, 420));
    }
    static void TearDownTestSuite() {
        first.Stop();
        second.Stop();
        keyboard.reset();
    }

    void TearDown() override {
        // The window goes first, while the device, dialogs and host it was given are still alive;
        // the messages left behind are then drained, so the next test does not receive them.
        if (hwnd != nullptr) DestroyWindow(hwnd);
        // This flag lives outside the fixture, so a popup left open by a failed test would
        // otherwise still count in the next one.
        SetPopupOpenFlag(0);
        MSG msg;
        while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&msg);
        // A test that failed half way leaves the next one a keyboard.
        keyboard->Command("plug");
    }

    // The main window in a fresh program folder, showing profile 1, with its
    // own window in front; then the rules, so that nothing is pending.
    void Open(const AutoProfileRules& rules) {
        // The folder has to be in place before the window is created. The stored last profile 0 is
        // the keyboard's profile 1, the one OpenWindow switches the emulator to.
        test::UseAsWindowProgramFolder(folder);
        SettingsStore(folder.Path()).WriteLastProfile(0);
        OpenWindow();
        BringOwnWindowToFront();
        ASSERT_TRUE(Automatic().ChangeRules(rules));
    }
    void OpenWindow() {
        // The window shows the profile the keyboard is using.
        ASSERT_TRUE(keyboard->Command("switch-profile 1").ok);
        // Given before Create, so that the window has them from its first message.
        window.SetDeviceLibrary(&device);
        window.SetFileDialogs(&dialogs);
        window.SetHostServices(&host);
        hwnd = window.Create(nullptr, L" Orvex Talvern Utility ", WS_VISIBLE | WS_POPUP, 0, 0, 0, 1025, 701);
        ASSERT_NE(hwnd, nullptr);
        ASSERT_TRUE(PumpMessagesUntil([&] { return !FirmwareLabel().empty(); }, kWait))
            << "the keyboard is read";
        ASSERT_EQ(KeyboardProfile(), 1);
        // Whatever was told during the start is dropped, so told holds what the test itself
        // causes.
        device.told.clear();
        device.toldAt.clear();
    }

    std::wstring FirmwareLabel() {
        CControlUI* label = window.PaintManager().FindControl(L"fwversionlabel");
        return label != nullptr ? label->GetText() : L"";
    }

    // The current profile the emulated keyboard holds, 1..4; 0 when it did not tell.
    int KeyboardProfile() {
        const std::string dump = keyboard->Command("dump").text;
        const std::size_t at = dump.find("current profile ");
        // "current profile " is 16 characters long, so the digit stands at + 16: "current profile
        // 3" gives 3.
        return at == std::string::npos ? 0 : dump[at + 16] - '0';
    }

    // Clicks the window until it is in front (a click can be lost while the
    // pointer still moves there) and the program takes it to be.
    void Click(POINT at, HWND front, const std::function<bool()>& seen) {
        for (int attempt = 0; attempt < 3; ++attempt) {
            ClickOnScreen(at);
            if (PumpMessagesUntil([&] { return GetForegroundWindow() == front; }, kWait / 3)) break;
        }
        ASSERT_EQ(GetForegroundWindow(), front);
        ASSERT_TRUE(PumpMessagesUntil(seen, kWait)) << "the program sees what is in front";
    }
    void BringOwnWindowToFront() {
        // The title strip: it takes no clicks of its own.
        Click(POINT{500, 20}, hwnd, [&] {
            return !Automatic().WatchingFront() || (Automatic().Front() && Automatic().Front()->own);
        });
    }
    // Whether the program takes the other program to be in front.
    bool InFront(const OtherProgram& program) {
        const std::optional<FrontProgram>& front = Automatic().Front();
        return front && !front->own &&
               SameProgram(FileNameOf(front->imagePath), FileNameOf(Utf16Of(program.exe)));
    }
    static std::u16string FileNameOf(const std::u16string& path) {
        const size_t slash = path.find_last_of(u"\\/");
        return slash == std::u16string::npos ? path : path.substr(slash + 1);
    }
    // Brings the other program's window to the front and waits until the
    // program has decided for it: the decision still pending for the program
    // before is no decision for this one.
    void BringToFront(const OtherProgram& program) {
        const uint32_t before = Automatic().DecisionsMade();
        Click(CentreOf(program.window), program.window, [&] { return InFront(program); });
        ASSERT_TRUE(PumpMessagesUntil(
            [&] {
                return InFront(program) && !Automatic().DecisionPending() &&
                       Automatic().DecisionsMade() > before;
            },
            kWait))
            << "the program in front was decided";
    }
    void ExpectKeyboardProfile(int profile) {
        EXPECT_EQ(window.State().CurrentProfile() + 1, profile);
        EXPECT_EQ(KeyboardProfile(), profile);
    }

    AutoProfiles& Automatic() { return window.Automatic(); }

    static inline std::unique_ptr<test::EmulatedKeyboard> keyboard;
    static inline OtherProgram first;
    static inline OtherProgram second;
    NotingDevice device{keyboard->device};
    AnsweringDialogs dialogs;
    test::RecordingHostServices host;
    test::TempFolder folder;
    test::RecordingNotifyArea area;
    uint64_t frozenNow = 0;  // the program's clock where a test sets it
    // Declared after the area, device, dialogs and host, so it is destroyed before them.
    CCorvaneSEWnd window{area};
    // Null until OpenWindow succeeds in creating the window; TearDown then has nothing to destroy.
    HWND hwnd = nullptr;
};

TEST_F(AutoProfilesTest, TheKeyboardsProfileFollowsTheProgramInFront) {
    Open(RulesOf({{u"front_program_a.exe", 1}, {u"FRONT_PROGRAM_B.EXE", 3}}));
    EXPECT_TRUE(Automatic().WatchingFront());
    BringToFront(first);
    ExpectKeyboardProfile(2);
    BringToFront(second);
    ExpectKeyboardProfile(4);
    BringToFront(first);
    ExpectKeyboardProfile(2);
    EXPECT_EQ(device.told, (std::vector<uint8_t>{1, 3, 1}));
    // Wine sends no foreground events across processes: the checks took over.
    EXPECT_EQ(Automatic().FrontSource(), ForegroundSource::kPeriodicCheck);
}

TEST_F(AutoProfilesTest, AProgramWithoutARuleLeavesTheProfileOrSwitchesToTheDefault) {
    Open(RulesOf({{u"front_program_a.exe", 1}}));
    BringToFront(first);
    BringToFront(second);
    ExpectKeyboardProfile(2);
    AutoProfileRules rules = Automatic().Rules();
    rules.defaultProfile = 2;
    ASSERT_TRUE(Automatic().ChangeRules(rules));
    BringToFront(first);
    BringToFront(second);
    ExpectKeyboardProfile(3);
    EXPECT_EQ(device.told, (std::vector<uint8_t>{1, 2}));
}

TEST_F(AutoProfilesTest, AQuickAlternationSwitchesOnce) {
    Open(RulesOf({{u"front_program_a.exe", 1}, {u"front_program_b.exe", 3}}));
    // The program's clock stands still while both come to the front, so
    // they come within the settling time however slowly the clicks go.
    frozenNow = GetTickCount64();
    Automatic().SetClock([this] { return frozenNow; });
    const uint32_t before = Automatic().DecisionsMade();
    Click(CentreOf(second.window), second.window, [&] { return InFront(second); });
    Click(CentreOf(first.window), first.window, [&] { return InFront(first); });
    test::PumpMessages(400);
    EXPECT_EQ(Automatic().DecisionsMade(), before) << "nothing is decided before the front settles";
    frozenNow += kAutoSwitchSettleMs;
    ASSERT_TRUE(PumpMessagesUntil([&] { return Automatic().DecisionsMade() > before; }, kWait));
    ExpectKeyboardProfile(2);
    EXPECT_EQ(device.told, std::vector<uint8_t>{1});
}

TEST_F(AutoProfilesTest, NothingSwitchesWhileBlockedOrForTheProgramsOwnWindow) {
    Open(RulesOf({{u"front_program_a.exe", 1}, {u"front_program_b.exe", 3}}, 2));
    // The program's own window is no program of the rules: with a default, any
    // other would switch.
    BringToFront(first);
    ExpectKeyboardProfile(2);
    BringOwnWindowToFront();
    test::PumpMessages(1200);
    ExpectKeyboardProfile(2);
    device.told.clear();

    struct Block {
        const char* what;
        std::function<void()> begin;
        std::function<void()> end;
    };
    const Block blocks[] = {
        {"recording", [&] { window.State().SetRecordingState(1); },
         [&] { window.State().SetRecordingState(0); }},
        {"a popup open", [&] { window.OpenConfirmation(PopupKind::ExitProgram, L"quitbtn"); },
         [&] {
             CloseProgramPopups();
             window.State().Popups().ForgetClosed();
         }},
        {"no keyboard",
         [&] {
             // Taken for hidden, the window tells of the pull with no notice (which would block too).
             window.State().SetWindowShown(false);
             ASSERT_TRUE(keyboard->Command("unplug").ok);
             ASSERT_TRUE(PumpMessagesUntil([&] { return !window.State().KeyboardPresent(); }, kWait));
         },
         [&] {
             ASSERT_TRUE(keyboard->Command("plug").ok);
             ASSERT_TRUE(PumpMessagesUntil(
                 [&] { return window.State().KeyboardPresent() && !window.State().KeyboardBusy(); }, kWait));
             window.State().SetWindowShown(true);
         }},
    };
    // Each time from the program's own window to the program without a decision yet.
    for (const Block& block : blocks) {
        SCOPED_TRACE(block.what);
        BringOwnWindowToFront();
        block.begin();
        BringToFront(second);
        block.end();
    }
    EXPECT_TRUE(std::none_of(device.told.begin(), device.told.end(), [](uint8_t p) { return p != 1; }))
        << "only the read-back after plugging in tells the keyboard its profile";
    ExpectKeyboardProfile(2);
}

TEST_F(AutoProfilesTest, AProfileChosenByHandHoldsUntilTheProgramInFrontChanges) {
    Open(RulesOf({{u"front_program_a.exe", 1}, {u"front_program_b.exe", 3}}));
    BringToFront(first);
    // The keyboard's own switch, then the tray menu's profile item.
    ASSERT_TRUE(keyboard->Command("switch-profile 3").ok);
    ASSERT_TRUE(PumpMessagesUntil([&] { return window.State().CurrentProfile() == 2; }, kWait));
    test::PumpMessages(1200);
    ExpectKeyboardProfile(3);
    SendMessageW(hwnd, WM_COMMAND, kFirstProfileCommand + 3, 0);
    BringOwnWindowToFront();
    ClickOnScreen(CentreOf(first.window));
    ASSERT_TRUE(PumpMessagesUntil([&] { return GetForegroundWindow() == first.window; }, kWait));
    test::PumpMessages(1200);
    ExpectKeyboardProfile(4);
    BringToFront(second);
    BringToFront(first);
    ExpectKeyboardProfile(2);
}

// Does not use Open: the damaged file has to be in the folder before the window is created,
// because the rules are read at the start.
TEST_F(AutoProfilesTest, ADamagedFileIsKeptAsideAndTheProgramStartsWithoutRules) {
    test::UseAsWindowProgramFolder(folder);
    SettingsStore(folder.Path()).WriteLastProfile(0);
    const std::wstring path = AutoProfileFilePath(folder.Path());
    // Profile 9 is what makes the file invalid, as the keyboard has profiles 1 to 4.
    const std::string damaged = "[automatic profiles]\r\nprogram_01=front_program_a.exe\r\nprofile_01=9\r\n";
    {
        // Opened without sharing, so the handle has to be closed, at the end of this block, before
        // the program can read the file.
        win::File file(CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr));
        DWORD written = 0;
        WriteFile(file.get(), damaged.data(), static_cast<DWORD>(damaged.size()), &written, nullptr);
    }
    OpenWindow();
    EXPECT_TRUE(Automatic().Rules().rules.empty());
    EXPECT_FALSE(Automatic().WatchingFront()) << "nothing is watched without rules";
    // The damaged file is no longer under its own name; its bytes are found unchanged under the
    // name with .unreadable added.
    EXPECT_EQ(ReadAutoProfileFile(path).state, AutoProfileFileState::kMissing);
    const std::optional<std::vector<uint8_t>> kept = ReadFileBytes(path + L".unreadable", 1024);
    ASSERT_TRUE(kept.has_value());
    EXPECT_EQ(std::string(kept->begin(), kept->end()), damaged);
}

// Runs kbctl from the program folder (it works on the files beside it).
DWORD RunKbctl(const std::wstring& folder, const std::wstring& arguments) {
    // The folder has to end with a backslash, since the name is appended directly. The string is
    // not const because CreateProcessW may write to the command line it is given.
    std::wstring command = L"\"" + folder + L"kbctl.exe\" " + arguments;
    STARTUPINFOW startup = {};
    startup.cb = sizeof(startup);
    PROCESS_INFORMATION info = {};
    if (!CreateProcessW(nullptr, command.data(), nullptr, nullptr, FALSE, CREATE_NO_WINDOW, nullptr, nullptr,
                        &startup, &info))
        return 999;
    const win::Handle process = win::ProcessOf(info);
    // Polls with a timeout of 0 and pumps messages in between, so the main window in this process
    // keeps working while kbctl runs.
    if (!PumpMessagesUntil([&] { return WaitForSingleObject(process.get(), 0) == WAIT_OBJECT_0; }, kWait))
        return 998;
    DWORD code = 0;
    GetExitCodeProcess(process.get(), &code);
    return code;
}

TEST_F(AutoProfilesTest, KbctlsChangesReachTheRunningProgram) {
    Open(AutoProfileRules{});
    ASSERT_TRUE(
        CopyFileW(test::WindowsPath(KBCTL_EXE).c_str(), (folder.Path() + L"kbctl.exe").c_str(), FALSE));
    EXPECT_FALSE(Automatic().WatchingFront());
    Click(CentreOf(first.window), first.window, [] { return true; });

    // A new rule for the program in front: noticed, and the program decided at once.
    EXPECT_EQ(RunKbctl(folder.Path(), L"auto set front_program_a.exe 3"), 0u);
    ASSERT_TRUE(PumpMessagesUntil([&] { return KeyboardProfile() == 3; }, kWait));
    EXPECT_EQ(Automatic().Rules(), RulesOf({{u"front_program_a.exe", 2}}));
    EXPECT_EQ(RunKbctl(folder.Path(), L"auto default 4"), 0u);
    ASSERT_TRUE(PumpMessagesUntil([&] { return Automatic().Rules().defaultProfile == 3; }, kWait));
    BringToFront(second);
    ExpectKeyboardProfile(4);

    EXPECT_EQ(RunKbctl(folder.Path(), L"auto remove front_program_b.exe"), 1u) << "no rule to remove";
    EXPECT_EQ(RunKbctl(folder.Path(), L"auto remove front_program_a.exe"), 0u);
    EXPECT_EQ(RunKbctl(folder.Path(), L"auto default none"), 0u);
    ASSERT_TRUE(PumpMessagesUntil([&] { return !Automatic().WatchingFront(); }, kWait))
        << "nothing left to watch";

    // A file damaged by hand: kbctl refuses it and leaves it; the program keeps its rules.
    EXPECT_EQ(RunKbctl(folder.Path(), L"auto set x.exe 1"), 0u);
    ASSERT_TRUE(PumpMessagesUntil([&] { return Automatic().WatchingFront(); }, kWait));
    const std::wstring path = AutoProfileFilePath(folder.Path());
    {
        win::File file(CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr));
        DWORD written = 0;
        WriteFile(file.get(), "[automatic", 10, &written, nullptr);
    }
    EXPECT_EQ(RunKbctl(folder.Path(), L"auto set y.exe 2"), 4u);
    EXPECT_EQ(ReadFileBytes(path, 100)->size(), 10u);
    test::PumpMessages(300);
    EXPECT_EQ(Automatic().Rules(), RulesOf({{u"x.exe", 0}}));
}

TEST_F(AutoProfilesTest, TheWindowAddsAndRemovesRules) {
    Open(AutoProfileRules{});
    // SendMessageW returns after the command has been handled, so the rules window can be asked
    // for right away.
    SendMessageW(hwnd, WM_COMMAND, kAutoProfilesCommand, 0);
    CAutoProfilesWnd* rules = Automatic().Window();
    ASSERT_NE(rules, nullptr);
    // The clicks aim at the centre of a control, which has no usable position before the first
    // layout.
    ASSERT_TRUE(PumpMessagesUntil(
        [&] { return rules->FindControl(L"autoprofiles_add_btn")->GetPos().right > 0; }, kWait))
        << "the window is laid out";
    EXPECT_TRUE(window.State().Popups().IsOpen(PopupKind::AutoProfiles));
    const auto click = [&](const wchar_t* name) {
        CControlUI* control = rules->FindControl(name);
        ASSERT_NE(control, nullptr) << name;
        const POINT at = kit_test::CenterOf(control);
        kit_test::Click(rules->GetHWND(), at.x, at.y);
        kit_test::Pump();
    };
    // Set before the click, because the dialog is asked while the click is being handled.
    dialogs.answer = test::WindowsPath(FRONT_B_EXE);
    click(L"autoprofiles_add_btn");
    ASSERT_EQ(dialogs.asked.size(), 1u);
    EXPECT_TRUE(dialogs.asked[0].fileMustExist);
    const AutoProfileFileRead saved = ReadAutoProfileFile(AutoProfileFilePath(folder.Path()));
    ASSERT_EQ(saved.state, AutoProfileFileState::kRead);
    ASSERT_EQ(saved.rules.rules.size(), 1u);
    // The rule keeps the full path of the chosen file, where the other tests give a bare file
    // name.
    EXPECT_EQ(WideOf(saved.rules.rules[0].program), *dialogs.answer);
    EXPECT_EQ(saved.rules.rules[0].profile, 0) << "a new rule takes the current profile";
    EXPECT_TRUE(Automatic().WatchingFront());

    auto* profile = static_cast<CComboUI*>(rules->FindControl(L"autoprofiles_rule_profile_combo"));
    ASSERT_NE(profile, nullptr);
    // The fourth item is index 3. The file is read straight afterwards: a choice is saved without
    // a further button.
    profile->SelectItem(3);
    EXPECT_EQ(ReadAutoProfileFile(AutoProfileFilePath(folder.Path())).rules.rules[0].profile, 3);

    // Removes the one rule there is; with no default either, the watching ends as well.
    click(L"autoprofiles_remove_btn");
    EXPECT_TRUE(ReadAutoProfileFile(AutoProfileFilePath(folder.Path())).rules.rules.empty());
    EXPECT_FALSE(Automatic().WatchingFront());

    click(L"autoprofiles_done_btn");
    // The window may close some messages after the click, so its disappearance is waited for.
    EXPECT_TRUE(PumpMessagesUntil([&] { return Automatic().Window() == nullptr; }, kWait));
    EXPECT_FALSE(window.State().Popups().AnyOpen());
    // The open popup is recorded in the window's state and in this separate flag, and both have to
    // be cleared.
    EXPECT_EQ(PopupOpenFlag(), 0);
}

}  // namespace
}  // namespace corvane
