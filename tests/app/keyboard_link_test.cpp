// The keyboard link end to end: the main window of this process, the real
// device library and a private keyboard emulator. The emulator's plug and
// unplug broadcasts reach the window like the system's; its special-key
// reports reach the program through the library's special-key channel.
#include <windows.h>

#include <dbt.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <thread>
#include <future>
#include <string>
#include <vector>

#include "app/corvane_wnd.h"
#include "corvane_kit/control.h"
#include "tests/app/emulated_keyboard.h"
#include "tests/app/window_program_folder.h"
#include "device/device_library_binding.h"
#include "device/special_key_report.h"
#include "emulator_process.h"
#include "link_name.h"
#include "model/configuration_data.h"
#include "model/key_assignment.h"
#include "model/key_record.h"
#include "model/multimedia_functions.h"
#include "model/text_field.h"
#include "platform/host_shell.h"
#include "storage/profile_apply.h"
#include "storage/program_state.h"
#include "storage/settings_store.h"
#include "tests/support/process_threads.h"
#include "tests/support/recording_host_services.h"
#include "tests/support/temp_folder.h"
#include "tests/support/wine_paths.h"
#include "tests/ui/notify_test_support.h"
#include "ui/popups/popup_message_wnd.h"
#include "ui/texts/language_texts.h"
#include "ui/texts/start_rights_texts.h"
#include "ui/tray/tray_menu.h"

namespace corvane {
namespace {

using test::PumpMessagesUntil;
using test::TempFolder;
using test::ThreadsOfThisProcess;
using test::WindowsPath;

constexpr DWORD kWait = 10000;
constexpr uint8_t kSlotF1 = 1, kSlotF2 = 2, kSlotF3 = 3;
constexpr uint8_t kCalculatorKey = 0xB6, kComputerFolderKey = 0xB7;

class RecordingShell final : public HostShell {
  public:
    StartResult OpenFile(HWND, const std::wstring& file, const std::wstring& parameters, int) override {
        opened.push_back(file + L"|" + parameters);
        return answer;
    }
    void PressKey(uint8_t virtualKey) override { pressed.push_back(virtualKey); }
    StartResult answer = StartResult::kStarted;
    std::vector<std::wstring> opened;
    std::vector<uint8_t> pressed;
};

// The visible popups of this thread, of any of the program's popup classes.
int CountPopups() {
    int count = 0;
    // Walks the top-level windows of the calling thread, so it has to run on the thread that owns
    // the main window. Popups of other processes are never counted. The callback captures nothing,
    // as a plain function pointer is needed, and gets the counter through the LPARAM.
    EnumThreadWindows(
        GetCurrentThreadId(),
        [](HWND hwnd, LPARAM found) -> BOOL {
            // Zeroed so that a failed GetClassNameW leaves an empty name instead of stray
            // characters.
            wchar_t name[32] = {};
            GetClassNameW(hwnd, name, 31);
            if (IsProgramPopupClass(name) && IsWindowVisible(hwnd)) ++*reinterpret_cast<int*>(found);
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&count));
    return count;
}

std::string WholeFile(const std::wstring& path) {
    // A missing file reads as an empty string, not as an error. The launch test relies on this
    // while the started program has not written its file yet. Binary mode keeps the bytes as they
    // are on disk.
    std::ifstream in(std::filesystem::path(path), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The value of a new handle: handles that leak push it up.
uintptr_t NextHandleValue() {
    // Only the number leaves this function. It is meant for comparing with a later one and must
    // not be used as a handle.
    const win::Handle probe(CreateEventW(nullptr, TRUE, FALSE, nullptr));
    return reinterpret_cast<uintptr_t>(probe.get());
}

class KeyboardLinkTest : public ::testing::Test {
  protected:
    // Runs once before the first fixture is constructed, so the instance is set before any window
    // member exists.
    static void SetUpTestSuite() { CPaintManagerUI::SetInstance(GetModuleHandleW(nullptr)); }

    void SetUp() override {
        ASSERT_TRUE(keyboard.Start());
        test::UseAsWindowProgramFolder(folder);
        const SettingsStore settings(folder.Path());
        settings.WriteLastProfile(1);
        ProgramOptions options;
        options.displayOption = 1;
        settings.WriteProgramOptions(options);

        window.SetDeviceLibrary(&keyboard.device);
        window.SetHostShell(&shell);
        window.SetHostServices(&notices);
        hwnd = window.Create(nullptr, L" Orvex Talvern Utility ", WS_VISIBLE | WS_OVERLAPPEDWINDOW, 0, 0, 0,
                             1025, 701);
        ASSERT_NE(hwnd, nullptr);
        ASSERT_TRUE(PumpMessagesUntil([&] { return !Text(L"fwversionlabel").empty(); }, kWait))
            << "the first window-init reads the keyboard";
        WaitUntilTheProgramListens();
    }

    void TearDown() override {
        DestroyWindow(hwnd);
        window.SetHostServices(nullptr);
        SetPopupOpenFlag(0);
        MSG msg;
        while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&msg);
    }

    std::wstring Text(const wchar_t* name) {
        CControlUI* control = window.PaintManager().FindControl(name);
        // A name without a control gives a readable text, so a comparison fails with a message
        // instead of a null access.
        return control != nullptr ? control->GetText() : L"<missing>";
    }

    talvern::testing::ControlAnswer Control(const std::string& line) { return keyboard.Command(line); }

    bool Pump(const std::function<bool()>& done, DWORD wait = kWait) { return PumpMessagesUntil(done, wait); }

    // The listener opens the special-key channel once the first picture is shown; what the
    // keyboard sends before then reaches no program, as with a real keyboard.
    // The emulator says so when it asks the program a question.
    void WaitUntilTheProgramListens() {
        const ULONGLONG deadline = GetTickCount64() + kWait;
        while (Control("ask-gui-state").text.find("no program has the special-key channel open") !=
               std::string::npos) {
            ASSERT_LT(GetTickCount64(), deadline) << "the program opens the special-key channel";
            Pump([] { return false; }, 20);
        }
    }

    void Unplug() {
        ASSERT_TRUE(Control("unplug").ok);
        ASSERT_TRUE(Pump([&] { return !window.State().KeyboardPresent(); }));
    }
    void Plug() {
        ASSERT_TRUE(Control("plug").ok);
        // The read-back of a replug runs on the writer's thread; the window takes it in when it ends.
        ASSERT_TRUE(Pump([&] { return window.State().KeyboardPresent() && !window.State().KeyboardBusy(); }));
    }

    // Gives a key of the current profile a record and applies the profile.
    void AssignAndApply(uint8_t slot, KeyRecord record) {
        const uint8_t profile = window.State().CurrentProfile();
        record.slot = slot;
        window.State().Data().profiles[profile].keys[slot] = record;
        ASSERT_EQ(ApplyProfileWithFile(keyboard.device, keyboard.host, window.State().Data(), profile,
                                       folder.Path()),
                  ApplyResult::kApplied);
    }

    static KeyRecord LaunchRecord(const std::wstring& path) {
        KeyRecord record = {};
        record.kind = kKindLaunchProgram;
        SetText(record.text, std::u16string(path.begin(), path.end()));
        return record;
    }

    // The multimedia function whose virtual-key code the host acts on.
    static KeyRecord MultimediaRecord(uint8_t slot, uint8_t virtualKey) {
        KeyRecord record = {};
        record.slot = slot;
        for (int function = 0; function < kNamedMultimediaFunctions; ++function) {
            if (kMultimediaFunctions[function].virtualKey == virtualKey)
                Assign(record, MultimediaFunctionKeyFor(function, u"key"));
        }
        return record;
    }

    // Counts changes to the tray icon that carry balloon data. Adding or removing the icon does
    // not count. The number runs from the start of the test and does not go down when a balloon
    // closes.
    int Balloons() const {
        return static_cast<int>(std::count_if(area.requests.begin(), area.requests.end(), [](const auto& r) {
            return r.message == NIM_MODIFY && (r.record.uFlags & NIF_INFO) != 0;
        }));
    }

    test::EmulatedKeyboard keyboard{L"--store-ms 20 --firmware 1.2a"};
    TempFolder folder;
    test::RecordingNotifyArea area;
    RecordingShell shell;
    test::RecordingHostServices notices;
    CCorvaneSEWnd window{area};
    HWND hwnd = nullptr;
};

TEST_F(KeyboardLinkTest, TheFirstWindowInitShowsTheFirmwareAndTheLastProfile) {
    EXPECT_TRUE(window.State().KeyboardPresent());
    const std::wstring label = Text(L"fwversionlabel");
    EXPECT_NE(label.find(L"V1.2a "), std::wstring::npos) << std::string(label.begin(), label.end());
    EXPECT_EQ(window.State().CurrentProfile(), 1);
    EXPECT_TRUE(window.State().DisplayOptionOn()) << "the program options are read";
    // The keyboard is told to use the profile on show.
    EXPECT_TRUE(Pump([&] { return Control("dump").text.find("current profile 2") != std::string::npos; }))
        << Control("dump").text;
}

TEST_F(KeyboardLinkTest, PullingWhileShownTellsOnceAndPluggingBackReadsAgain) {
    Unplug();
    EXPECT_EQ(CountPopups(), 1);
    EXPECT_TRUE(window.State().Popups().IsOpen(PopupKind::KeyboardNotDetected));
    // Showing the window again while the notice is open opens no second one.
    SendMessageW(hwnd, WM_COMMAND, kShowWindowCommand, 0);
    EXPECT_EQ(CountPopups(), 1);
    EXPECT_EQ(Balloons(), 0);

    Plug();
    EXPECT_EQ(CountPopups(), 0);
    EXPECT_FALSE(window.State().Popups().AnyOpen());
    // The listener reads again: the keyboard's own profile switch arrives.
    WaitUntilTheProgramListens();
    ASSERT_TRUE(Control("switch-profile 3").ok);
    EXPECT_TRUE(Pump([&] { return window.State().CurrentProfile() == 2; }));
}

TEST_F(KeyboardLinkTest, PullingWhileHiddenShowsTheBalloonAndNoPopup) {
    // Must come before the unplug: whether the window is shown at that moment decides between
    // popup and balloon.
    window.HideToTray();
    Unplug();
    EXPECT_EQ(Balloons(), 1);
    EXPECT_EQ(CountPopups(), 0);
}

TEST_F(KeyboardLinkTest, ThePartsModuleTogglesItsOwnFlagOnly) {
    EXPECT_FALSE(window.State().PartsModulePresent());
    ASSERT_TRUE(Control("parts-plug").ok);
    ASSERT_TRUE(Pump([&] { return window.State().PartsModulePresent(); }));
    // The module's broadcasts arrive through the same window as the keyboard's, so the keyboard's
    // flag and the popups are checked after both directions.
    EXPECT_TRUE(window.State().KeyboardPresent());
    EXPECT_EQ(CountPopups(), 0);
    ASSERT_TRUE(Control("parts-unplug").ok);
    ASSERT_TRUE(Pump([&] { return !window.State().PartsModulePresent(); }));
    EXPECT_TRUE(window.State().KeyboardPresent());
    EXPECT_EQ(CountPopups(), 0);
}

TEST_F(KeyboardLinkTest, AReplugClosesTheProgramsPopupsAndNoOtherProgramsWindow) {
    STARTUPINFOW startup = {};
    startup.cb = sizeof(startup);
    PROCESS_INFORMATION info = {};
    // The path is quoted because CreateProcessW gets no separate application name and would
    // otherwise split a path at its spaces. The string is not const, as CreateProcessW may write
    // into the command line it is given.
    std::wstring command = L"\"" + WindowsPath(FOREIGN_POPUP_EXE) + L"\"";
    ASSERT_TRUE(CreateProcessW(nullptr, command.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                               &startup, &info));
    const win::Handle foreignProcess = win::ProcessOf(info);
    HWND foreign = nullptr;
    // Stores the handle while it polls. The helper's window lives in another process, so
    // CountPopups does not see it; a replug that closed windows by class name across the desktop
    // would.
    ASSERT_TRUE(Pump([&] { return (foreign = FindWindowW(L"PopupWnd", L"foreign popup")) != nullptr; }));

    SendMessageW(hwnd, WM_COMMAND, kCloseProgramCommand, 0);  // the exit confirmation
    ASSERT_EQ(CountPopups(), 1);
    Unplug();
    Plug();
    EXPECT_EQ(CountPopups(), 0);
    EXPECT_FALSE(window.State().Popups().AnyOpen());
    EXPECT_TRUE(IsWindow(foreign));
    // Ended after the last look at its window, as the helper is not asked to close by itself.
    TerminateProcess(foreignProcess.get(), 0);
}

TEST_F(KeyboardLinkTest, ThePartsWindowFollowsTheModuleAndGoesWithAReplug) {
    CControlUI* button = window.PaintManager().FindControl(L"ox_part_btn");
    ASSERT_NE(button, nullptr);
    // Raises the button's click directly, without mouse messages, and the parts window is expected
    // to exist when the call returns.
    window.PaintManager().SendNotify(button, L"click");
    HWND parts = window.Parts().Window();
    ASSERT_NE(parts, nullptr);
    // Presses and releases at a point in the parts window's client area, then pumps for 100 ms.
    // The condition is never true, so the full time passes, which gives a click that should be
    // ignored the chance to show an effect.
    auto clickPart = [&](POINT pt) {
        SendMessageW(parts, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(pt.x, pt.y));
        SendMessageW(parts, WM_LBUTTONUP, 0, MAKELPARAM(pt.x, pt.y));
        Pump([] { return false; }, 100);
    };
    ASSERT_TRUE(Control("parts-plug").ok);
    ASSERT_TRUE(Pump([&] { return window.State().PartsModulePresent(); }));
    clickPart(POINT{60, 30});
    EXPECT_EQ(window.Parts().PendingPart(), 0);
    ASSERT_TRUE(Control("parts-unplug").ok);
    ASSERT_TRUE(Pump([&] { return !window.State().PartsModulePresent(); }));
    // A different point from the first click. Clicking the first one again would leave 0 whether
    // or not the click was taken.
    clickPart(POINT{86, 30});
    EXPECT_EQ(window.Parts().PendingPart(), 0) << "no part takes a click without the module";

    Unplug();
    Plug();
    EXPECT_FALSE(IsWindow(parts));
    // The stored handle must be cleared along with the window, or later code would work with a
    // dead one.
    EXPECT_EQ(window.Parts().Window(), nullptr);
}

TEST_F(KeyboardLinkTest, TheKeyboardsProfileSwitchIsShownAndRemembered) {
    ASSERT_TRUE(Pump([&] { return !area.requests.empty(); })) << "the icon is added";
    ASSERT_TRUE(Control("switch-profile 3").ok);
    ASSERT_TRUE(Pump([&] { return window.State().CurrentProfile() == 2; }));
    EXPECT_NE(folder.ReadFile(L"config.ini").find("profile=02"), std::string::npos);
    // The tray icon's tooltip names the profile now on show.
    const auto& last = area.requests.back();
    EXPECT_EQ(last.message, static_cast<DWORD>(NIM_MODIFY));
    EXPECT_EQ(std::wstring(last.record.szTip), std::wstring(LanguageText(kTrayTooltipText, LanguageIndex())) +
                                                   L" -" + TrayProfileText(LanguageIndex(), 2));
}

TEST_F(KeyboardLinkTest, TheKeyboardsQuestionIsAnsweredWithTheGuiState) {
    // The emulator waits two seconds for the answer; a loaded machine gets three chances.
    auto answered = [&](const std::string& block) {
        for (int attempt = 0; attempt < 3; ++attempt) {
            const std::string text = Control("ask-gui-state").text;
            // Tries again only when no answer came at all. An answer with the wrong bytes returns
            // false at once, so the retries cannot hide a wrong state.
            if (text.find("gui state ") != std::string::npos)
                return text.find("gui state " + block) != std::string::npos;
        }
        return false;
    };
    EXPECT_TRUE(answered("00 00 00 00 00 00"));
    // The flag is expected as the first of the six bytes, with the others still zero.
    window.State().SetGuiStateFlag(0xAC);
    EXPECT_TRUE(answered("AC 00 00 00 00 00"));
    window.State().SetGuiStateFlag(0);
}

TEST_F(KeyboardLinkTest, ALaunchKeyStartsItsProgramOnceAsTheDesktopUser) {
    const std::wstring marker = WindowsPath(LAUNCH_MARKER_EXE);
    AssignAndApply(kSlotF1, LaunchRecord(marker));
    SetProgramFilesTrusted(true);
    // Elevated, the desktop shell starts the program in its own process;
    // otherwise this process is the user's already and starts it itself.
    const struct {
        bool elevated;
        const char* startedBy;
    } cases[] = {{true, "explorer.exe\r\n"}, {false, "keyboard_link_test.exe\r\n"}};
    for (const auto& c : cases) {
        DeleteFileW((marker + L".ran").c_str());
        Win32HostShell platformShell(c.elevated);
        window.SetHostShell(&platformShell);
        ASSERT_TRUE(Control("press 1").ok);
        ASSERT_TRUE(Control("release 1").ok);
        ASSERT_TRUE(Pump([&] { return !WholeFile(marker + L".ran").empty(); })) << "elevated " << c.elevated;
        Sleep(500);
        EXPECT_EQ(WholeFile(marker + L".ran"), c.startedBy) << "started once, by its starter";
    }
    window.SetHostShell(&shell);
    EXPECT_TRUE(notices.notices.empty());
}

TEST_F(KeyboardLinkTest, EveryStartAKeyAsksForGoesToTheShellAndARefusedOneIsTold) {
    const std::wstring program = L"C:\\Games\\game.exe";
    AssignAndApply(kSlotF1, LaunchRecord(program));
    AssignAndApply(kSlotF2, MultimediaRecord(kSlotF2, kCalculatorKey));
    AssignAndApply(kSlotF3, MultimediaRecord(kSlotF3, kComputerFolderKey));
    SetProgramFilesTrusted(true);
    const std::vector<std::wstring> starts = {program + L"|", L"calc.exe|",
                                              L"explorer.exe|::{20D04FE0-3AEA-1069-A2D8-08002B30309D}"};
    for (const StartResult answer :
         {StartResult::kStarted, StartResult::kNotStarted, StartResult::kNoUnelevatedWay}) {
        shell.opened.clear();
        notices.notices.clear();
        shell.answer = answer;
        for (const char* key : {"1", "2", "3"}) {
            ASSERT_TRUE(Control(std::string("press ") + key).ok);
            ASSERT_TRUE(Control(std::string("release ") + key).ok);
            const size_t expected = std::stoul(key);
            ASSERT_TRUE(Pump([&] { return shell.opened.size() >= expected; })) << "key " << key;
        }
        EXPECT_EQ(shell.opened, starts);
        // A start the desktop would not take is told each time; the shell
        // reports its own failures.
        const size_t told = answer == StartResult::kNoUnelevatedWay ? 3u : 0u;
        ASSERT_EQ(notices.notices.size(), told);
        for (const auto& notice : notices.notices) {
            EXPECT_EQ(notice.text, StartRightsTextOf(StartRightsText::kNoUnelevatedStart, LanguageIndex()));
        }
    }
}

TEST_F(KeyboardLinkTest, FilesOthersCanChangeStartNoLaunchKeysProgramAndSayWhyOnce) {
    AssignAndApply(kSlotF1, LaunchRecord(WindowsPath(LAUNCH_MARKER_EXE)));
    AssignAndApply(kSlotF2, MultimediaRecord(kSlotF2, kCalculatorKey));
    SetProgramFilesTrusted(false);
    for (int press = 0; press < 2; ++press) {
        ASSERT_TRUE(Control("press 1").ok);
        ASSERT_TRUE(Control("release 1").ok);
        ASSERT_TRUE(Pump([&] { return notices.notices.size() == 1; }));
    }
    ASSERT_TRUE(Control("press 2").ok);
    ASSERT_TRUE(Control("release 2").ok);
    ASSERT_TRUE(Pump([&] { return !shell.opened.empty(); })) << "the calculator is named by no file";
    EXPECT_EQ(shell.opened, std::vector<std::wstring>{L"calc.exe|"});
    ASSERT_EQ(notices.notices.size(), 1u) << "said once";
    EXPECT_EQ(notices.notices[0].text,
              StartRightsTextOf(StartRightsText::kFilesOthersCanChange, LanguageIndex()));
    SetProgramFilesTrusted(true);
}

TEST_F(KeyboardLinkTest, PlugCyclesLeaveNoThreadsOrHandlesBehind) {
    // One cycle before measuring, so that whatever the first replug sets up once is part of the
    // baseline and does not look like a leak.
    Unplug();
    Plug();
    const int threads = ThreadsOfThisProcess();
    ASSERT_GT(threads, 1) << "the listener is one of them";
    const uintptr_t handle = NextHandleValue();
    for (int cycle = 0; cycle < 200; ++cycle) {
        Unplug();
        Plug();
    }
    // Not an equality, as a thread alive at the baseline may have ended since.
    EXPECT_LE(ThreadsOfThisProcess(), threads);
    // Handle values step by 4; a leak of one handle a cycle would add 800.
    EXPECT_LT((static_cast<intptr_t>(NextHandleValue()) - static_cast<intptr_t>(handle)) / 4, 20);
    EXPECT_EQ(CountPopups(), 0);
}

// A keyboard that is always there and whose special-key channel delivers
// the reports a test queues, as fast as the listener reads them.
class QueuedReportsKeyboard final : public DeviceLibrary {
  public:
    void Queue(std::array<uint8_t, kSpecialKeyReportSize> report) {
        std::lock_guard lock(mutex_);
        reports_.push_back(report);
        SetEvent(arrived_.get());
    }

    // What the next opens answer (then: opened), as a keyboard that has
    // just arrived may fail some.
    void ScriptOpens(std::initializer_list<bool> results) { openResults_.assign(results); }
    int opens = 0;

    bool OpenOxDevice() override {
        ++opens;
        if (openResults_.empty()) return true;
        const bool opened = openResults_.front();
        openResults_.pop_front();
        return opened;
    }
    void CloseOxDevice() override {}
    bool OpenSpecialDevice() override { return true; }
    void CloseSpecialDevice() override {}
    bool ReadSpecialDevice(uint8_t* report, uint32_t*, uint32_t* status) override {
        {
            std::lock_guard lock(mutex_);
            if (!reports_.empty()) {
                std::copy(reports_.front().begin(), reports_.front().end(), report);
                reports_.pop_front();
                *status = 0;
                return true;
            }
        }
        Sleep(5);  // the library's wait, shortened
        *status = 258;
        return true;
    }
    // The library's read without a waiting caller: its event is signalled while reports are queued.
    bool BeginSpecialRead(void** event) override {
        *event = arrived_.get();
        return true;
    }
    bool FinishSpecialRead(uint8_t* report, uint32_t* status) override {
        std::lock_guard lock(mutex_);
        *status = 258;
        if (!reports_.empty()) {
            std::copy(reports_.front().begin(), reports_.front().end(), report);
            reports_.pop_front();
            *status = 0;
        }
        if (reports_.empty()) ResetEvent(arrived_.get());
        return true;
    }
    void SetCurrGuiState(const uint8_t*, uint32_t) override {}
    bool WriteProfileData(uint8_t, const uint8_t*) override { return false; }
    bool ReadProfileData(uint8_t, uint8_t*) override { return false; }
    bool GetMacroIndexData(uint8_t, uint8_t*, uint32_t) override { return false; }
    bool GetMacroBlockData(uint8_t, uint8_t*, uint32_t) override { return false; }
    bool GetFwVersion(uint8_t*) override { return false; }
    bool GetCurrProfileNumber(uint8_t* profile) override {
        *profile = active_;
        return true;
    }
    void SetCurrProfileNumber(uint8_t profile) override { active_ = profile; }
    void WriteMacroIndexData(uint8_t, const uint8_t*, uint32_t) override {}
    void WriteMacroBlockData(uint8_t, const uint8_t*, uint32_t) override {}

  private:
    uint8_t active_ = 0;
    std::deque<bool> openResults_;
    std::mutex mutex_;
    std::deque<std::array<uint8_t, kSpecialKeyReportSize>> reports_;
    win::Handle arrived_{CreateEventW(nullptr, TRUE, FALSE, nullptr)};
};

TEST(SpecialKeyBurst, AThousandReportsAreCarriedOutInTheirOrder) {
    CPaintManagerUI::SetInstance(GetModuleHandleW(nullptr));
    TempFolder folder;
    SetProgramFolder(folder.Path());
    QueuedReportsKeyboard keyboard;
    RecordingShell shell;
    test::RecordingNotifyArea area;
    CCorvaneSEWnd window{area};
    window.SetDeviceLibrary(&keyboard);
    window.SetHostShell(&shell);
    // Its profiles cannot be read: the window says so.
    test::RecordingHostServices host;
    window.SetHostServices(&host);
    HWND hwnd = window.Create(nullptr, L"burst", WS_VISIBLE | WS_OVERLAPPEDWINDOW, 0, 0, 0, 1025, 701);
    ASSERT_NE(hwnd, nullptr);
    ASSERT_TRUE(PumpMessagesUntil(
        [&] { return !window.Kit().FindControl(L"fwversionlabel")->GetText().empty(); }, kWait));
    // Three media keys with their own codes in the current profile.
    const uint8_t slots[] = {5, 6, 7};
    const uint8_t codes[] = {0xAD, 0xAE, 0xAF};
    ProfileRecord& profile = window.State().Data().profiles[window.State().CurrentProfile()];
    for (int i = 0; i < 3; ++i) {
        profile.keys[slots[i]].kind = kKindMultimedia;
        profile.keys[slots[i]].first = codes[i];
    }
    std::vector<uint8_t> expected;
    for (int i = 0; i < 1000; ++i) {
        const int key = (i * 7 + i / 3) % 3;
        keyboard.Queue({9, static_cast<uint8_t>(i % 2 == 0 ? 0x30 : 0x40), 0, 0, slots[key]});
        expected.push_back(codes[key]);
    }
    EXPECT_TRUE(PumpMessagesUntil([&] { return shell.pressed.size() >= expected.size(); }, kWait));
    EXPECT_EQ(shell.pressed, expected);
    DestroyWindow(hwnd);
}

// The system's arrival broadcast of the keyboard's interface.
struct KeyboardArrival {
    KeyboardArrival() {
        // The system's structure ends in a name array of one character, and the real name runs on
        // behind it. The size therefore covers the whole object, including the room that follows
        // the record.
        record.dbcc_size = sizeof(*this);
        record.dbcc_devicetype = DBT_DEVTYP_DEVICEINTERFACE;
        const wchar_t name[] =
            L"\\\\?\\HID#VID_251F&PID_2000&MI_00#7&1a&0&0000#{4d1e55b2-f16f-11cf-88cb-001111000030}";
        // The end of the array lies behind its terminating zero, so that is copied too. The name
        // must fit into the record's own character and the room after it.
        std::copy(std::begin(name), std::end(name), record.dbcc_name);
    }
    DEV_BROADCAST_DEVICEINTERFACE_W record = {};
    // Must stay directly behind the record, as the rest of the name is stored here.
    wchar_t room[120] = {};
};

// Started in the tray, with the keyboard pulled after the window was made
// and before its first paint (the program composes a hidden window with a
// paint of its own). The keyboard is still followed: the first paint looks
// for it, finds none and says so, and its arrival is read.
TEST(KeyboardPulledBeforeTheFirstPaint, IsLookedForAndItsArrivalIsRead) {
    CPaintManagerUI::SetInstance(GetModuleHandleW(nullptr));
    TempFolder folder;
    SetProgramFolder(folder.Path());
    QueuedReportsKeyboard keyboard;
    // Gone when the pull is told and when the first paint looks.
    keyboard.ScriptOpens({false, false});
    RecordingShell shell;
    test::RecordingNotifyArea area;
    CCorvaneSEWnd window{area};
    window.SetDeviceLibrary(&keyboard);
    window.SetHostShell(&shell);
    test::RecordingHostServices host;
    window.SetHostServices(&host);
    HWND hwnd = window.Create(nullptr, L"pulled", WS_OVERLAPPEDWINDOW, 0, 0, 0, 1025, 701);
    ASSERT_NE(hwnd, nullptr);
    KeyboardArrival removal;  // the same record comes with the removal
    SendMessageW(hwnd, WM_DEVICECHANGE, DBT_DEVICEREMOVECOMPLETE, reinterpret_cast<LPARAM>(&removal.record));
    SendMessageW(hwnd, WM_PAINT, 0, 0);
    EXPECT_FALSE(window.Kit().FindControl(L"fwversionlabel")->GetText().empty())
        << "the keyboard was looked for";
    EXPECT_FALSE(window.State().KeyboardPresent());

    // Back: once the arrival is confirmed and read, a media key acts.
    KeyboardArrival arrival;
    SendMessageW(hwnd, WM_DEVICECHANGE, DBT_DEVICEARRIVAL, reinterpret_cast<LPARAM>(&arrival.record));
    ASSERT_TRUE(PumpMessagesUntil(
        [&] { return window.State().KeyboardPresent() && !window.State().KeyboardBusy(); }, kWait));
    ProfileRecord& profile = window.State().Data().profiles[window.State().CurrentProfile()];
    profile.keys[5].kind = kKindMultimedia;
    profile.keys[5].first = 0xAD;
    keyboard.Queue({9, 0x30, 0, 0, 5});
    EXPECT_TRUE(PumpMessagesUntil([&] { return !shell.pressed.empty(); }, kWait))
        << "the keys are listened to";
    EXPECT_EQ(shell.pressed, std::vector<uint8_t>{0xAD});
    DestroyWindow(hwnd);
    SetPopupOpenFlag(0);
}

TEST(KeyboardArrival, TheConfirmationKeepsTheWindowAliveAndReadsOnceTheKeyboardAnswers) {
    CPaintManagerUI::SetInstance(GetModuleHandleW(nullptr));
    TempFolder folder;
    SetProgramFolder(folder.Path());
    QueuedReportsKeyboard keyboard;
    keyboard.ScriptOpens({false});  // missing at start
    test::RecordingNotifyArea area;
    CCorvaneSEWnd window{area};
    window.SetDeviceLibrary(&keyboard);
    test::RecordingHostServices host;
    window.SetHostServices(&host);
    HWND hwnd = window.Create(nullptr, L"arrival", WS_VISIBLE | WS_OVERLAPPEDWINDOW, 0, 0, 0, 1025, 701);
    ASSERT_NE(hwnd, nullptr);
    ASSERT_TRUE(PumpMessagesUntil([&] { return keyboard.opens > 0; }, kWait));
    ASSERT_FALSE(window.State().KeyboardPresent());

    // It arrives and answers once, then fails three confirmation attempts.
    keyboard.ScriptOpens({true, false, false, false});
    KeyboardArrival arrival;
    const ULONGLONG start = GetTickCount64();
    SendMessageW(hwnd, WM_DEVICECHANGE, DBT_DEVICEARRIVAL, reinterpret_cast<LPARAM>(&arrival.record));
    EXPECT_FALSE(window.State().KeyboardPresent()) << "not yet confirmed";
    // Meanwhile the window answers, all through the confirmation. One that
    // waited out its attempts in a row would leave a question unanswered for
    // 1.5 s; a second is more than a loaded machine ever takes.
    std::atomic<bool> confirmed = false, asking = true;
    std::atomic<int> asked = 0, unanswered = 0;
    std::thread asker([&] {
        while (!confirmed) {
            DWORD_PTR result = 0;
            if (SendMessageTimeoutW(hwnd, WM_NULL, 0, 0, SMTO_NORMAL, 1000, &result) == 0) ++unanswered;
            ++asked;
            Sleep(10);
        }
        asking = false;
    });
    EXPECT_TRUE(PumpMessagesUntil([&] { return window.State().KeyboardPresent(); }, kWait));
    confirmed = true;
    // The question still on its way is answered here.
    EXPECT_TRUE(PumpMessagesUntil([&] { return !asking; }, kWait));
    asker.join();
    EXPECT_GT(asked, 0);
    EXPECT_EQ(unanswered, 0);
    EXPECT_GE(GetTickCount64() - start, 1400u) << "three attempts 500 ms apart";
    DestroyWindow(hwnd);
}

}  // namespace
}  // namespace corvane
