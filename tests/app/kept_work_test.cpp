// The user's work that the keyboard cannot hold, end to end: the main window
// of this process driven with clicks and typing on the test run's display
// (xdotool, so the input comes the way the X server delivers it, through the
// kit's own message loop as in the program), the real
// device library and a private emulator, and a new start of the program
// (window and all its data made again) in the same program folder.
#include <windows.h>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/corvane_wnd.h"
#include "corvane_kit/combo.h"
#include "corvane_kit/control.h"
#include "model/key_assignment.h"
#include "model/text_field.h"
#include "platform/file_dialogs.h"
#include "platform/host_shell.h"
#include "storage/program_state.h"
#include "storage/wide_text.h"
#include "tests/app/emulated_keyboard.h"
#include "tests/app/macro_window_driver.h"
#include "tests/app/window_program_folder.h"
#include "tests/support/temp_folder.h"
#include "tests/support/thread_windows.h"
#include "tests/support/x_input.h"
#include "tests/ui/notify_test_support.h"
#include "ui/popups/popup_kinds.h"
#include "ui/popups/popup_message_wnd.h"
#include "ui/texts/kept_work_texts.h"

namespace corvane {
namespace {

using test::PumpUntil;

constexpr DWORD kWait = 10000;
constexpr uint8_t kSlotA = 58, kSlotF = 61;

class AnsweringFileDialogs final : public FileDialogs {
  public:
    std::optional<std::wstring> ChooseFileToOpen(const FileDialogRequest&) override { return answer; }
    std::optional<std::wstring> ChooseFileToSave(const FileDialogRequest&) override { return std::nullopt; }
    std::optional<std::wstring> answer;
};

class RecordingShell final : public HostShell {
  public:
    StartResult OpenFile(HWND, const std::wstring& file, const std::wstring&, int) override {
        opened.push_back(file);
        return StartResult::kStarted;
    }
    void PressKey(uint8_t) override {}
    std::vector<std::wstring> opened;
};

HWND OnlyVisibleWindowOfClass(const wchar_t* className) {
    HWND found = nullptr;
    for (HWND window : test::WindowsOfClass(className)) {
        if (!IsWindowVisible(window)) continue;
        if (found != nullptr) return nullptr;
        found = window;
    }
    return found;
}

std::wstring Number(long value) {
    return std::to_wstring(value);
}

// A click at a point of the screen, as the user clicks.
void ClickOnScreen(POINT at) {
    ASSERT_TRUE(test::RunXdotool(L"mousemove " + Number(at.x) + L" " + Number(at.y) + L" click 1"));
}

class KeptWorkTest : public ::testing::Test {
  protected:
    static void SetUpTestSuite() { CPaintManagerUI::SetInstance(GetModuleHandleW(nullptr)); }

    void SetUp() override {
        ASSERT_TRUE(test::HasXInput()) << "needs DISPLAY and xdotool (scripts/test-windows)";
        ASSERT_TRUE(keyboard.Start());
        test::UseAsWindowProgramFolder(folder);
        // Under Wine no folder reads back as the administrators' own: the
        // launch keys of these tests come from a folder taken as safe.
        SetProgramFilesTrusted(true);
        Start();
    }

    void TearDown() override { Stop(); }

    // A start of the program: a window with nothing in memory from before.
    void Start() {
        Configuration() = *std::make_unique<ConfigurationData>();
        SetPopupOpenFlag(0);
        window = std::make_unique<CCorvaneSEWnd>(area);
        window->SetDeviceLibrary(&keyboard.device);
        window->SetHostServices(&keyboard.host);
        window->SetFileDialogs(&dialogs);
        window->SetHostShell(&shell);
        hwnd = window->Create(nullptr, L" Orvex Talvern Utility ", WS_VISIBLE | WS_POPUP, 0, 0, 0, 1025, 701);
        ASSERT_NE(hwnd, nullptr);
        ASSERT_TRUE(PumpUntil([&] { return !Control(L"fwversionlabel")->GetText().empty(); }, kWait))
            << "the start reads the keyboard";
        SetForegroundWindow(hwnd);
    }

    void Stop() {
        for (const wchar_t* name : {kPopupWindowClass, L"MacroPlayOptionWnd", L"KeysPopupWnd"})
            for (HWND popup : test::WindowsOfClass(name)) DestroyWindow(popup);
        if (hwnd != nullptr) DestroyWindow(hwnd);
        hwnd = nullptr;
        MSG msg;
        while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&msg);
        window.reset();
    }

    void Restart() {
        Stop();
        keyboard.host.notices.clear();
        Start();
    }

    CControlUI* Control(const wchar_t* name) { return window->PaintManager().FindControl(name); }
    CComboUI* Combo(const wchar_t* name) {
        return static_cast<CComboUI*>(Control(name)->GetInterface(L"Combo"));
    }
    ProfileRecord& Profile() { return window->State().Data().profiles[window->State().CurrentProfile()]; }

    void Settle() {
        PumpUntil([] { return false; }, 50);
        window->PaintManager().UpdateLayout();
    }
    POINT OnScreen(POINT client) {
        ClientToScreen(hwnd, &client);
        return client;
    }
    void ClickControl(const wchar_t* name) {
        Settle();
        CControlUI* control = Control(name);
        ASSERT_NE(control, nullptr) << name;
        const RECT& rc = control->GetPos();
        ClickOnScreen(OnScreen(POINT{(rc.left + rc.right) / 2, (rc.top + rc.bottom) / 2}));
        Settle();
    }
    void ClickKey(uint8_t slot) {
        ClickControl(L"keysmanagebtn");
        const KeyRect& key = window->State().Data().keyTable[slot].rect;
        ClickOnScreen(OnScreen(POINT{(key.left + key.right) / 2, (key.top + key.bottom) / 2}));
        Settle();
    }
    bool WaitUntilNoPopup() {
        return PumpUntil([&] { return !window->State().Popups().AnyOpen(); }, kWait);
    }

    // New, a click into the name field, the name typed and Return.
    void CreateMacro(const std::wstring& name) {
        ClickControl(L"macronewbtn");
        HWND popup = nullptr;
        ASSERT_TRUE(PumpUntil([&] { return (popup = OnlyVisibleWindowOfClass(kPopupWindowClass)); }, kWait));
        RECT at = {};
        GetWindowRect(popup, &at);
        ClickOnScreen(POINT{at.left + 300, at.top + 161});
        ASSERT_TRUE(test::RunXdotool(L"type --delay 20 '" + name + L"'"));
        ASSERT_TRUE(test::RunXdotool(L"key Return"));
        ASSERT_TRUE(WaitUntilNoPopup());
        // The write runs on the writer's thread; the window takes it in when it ends.
        ASSERT_TRUE(PumpUntil([&] { return !window->State().KeyboardBusy(); }, kWait));
        ASSERT_TRUE(WaitUntilNoPopup());
    }

    // The chosen basic command (Copy, Paste, ...) appended to the current macro.
    void AppendCommand(int item) {
        Combo(L"basiccommandcombo")->SelectItem(item);
        ClickControl(L"insertbasiccmdbtn");
    }

    // The selected key plays the profile's first macro while held.
    void AssignFirstMacroToKey(uint8_t slot) {
        ClickKey(slot);
        ClickControl(L"callmacrooption");
        ChooseFirstMacroHeldInPlayOption();
    }

    // The play-option popup: the first macro, played while held, and OK clicked.
    void ChooseFirstMacroHeldInPlayOption() {
        HWND popup = nullptr;
        ASSERT_TRUE(
            PumpUntil([&] { return (popup = OnlyVisibleWindowOfClass(L"MacroPlayOptionWnd")); }, kWait));
        auto* options = dynamic_cast<CPopupWndBase*>(
            reinterpret_cast<CWindowWnd*>(GetWindowLongPtrW(popup, GWLP_USERDATA)));
        ASSERT_NE(options, nullptr);
        static_cast<CComboUI*>(options->FindControl(L"keyspopup_macro_combo"))->SelectItem(0);
        static_cast<CComboUI*>(options->FindControl(L"macro_playback_combo"))->SelectItem(2);
        Settle();
        const RECT& ok = options->FindControl(L"macroplay_ok_btn")->GetPos();
        RECT at = {};
        GetWindowRect(popup, &at);
        ClickOnScreen(POINT{at.left + (ok.left + ok.right) / 2, at.top + (ok.top + ok.bottom) / 2});
        ASSERT_TRUE(WaitUntilNoPopup());
    }

    // The current profile's save button on the key page, confirmed with Return.
    void Save() {
        ClickControl(L"keysmanagebtn");
        ClickControl((L"kprofile" + Number(window->State().CurrentProfile() + 1) + L"savebtn").c_str());
        ASSERT_TRUE(PumpUntil([&] { return OnlyVisibleWindowOfClass(kPopupWindowClass) != nullptr; }, kWait));
        ASSERT_TRUE(test::RunXdotool(L"key Return"));
        ASSERT_TRUE(WaitUntilNoPopup());
        // The write runs on the writer's thread; the window takes it in when it ends.
        ASSERT_TRUE(PumpUntil([&] { return !window->State().KeyboardBusy(); }, kWait));
        ASSERT_TRUE(WaitUntilNoPopup());
    }

    std::string Dump() { return keyboard.Command("dump").text; }

    AnsweringFileDialogs dialogs;
    RecordingShell shell;
    test::EmulatedKeyboard keyboard;
    test::TempFolder folder;
    test::RecordingNotifyArea area;
    std::unique_ptr<CCorvaneSEWnd> window;
    HWND hwnd = nullptr;
};

TEST_F(KeptWorkTest, ALaunchKeyAndANamedMacroNoKeyCallsSurviveARestart) {
    const std::wstring notepad = L"C:\\windows\\notepad.exe";
    ClickControl(L"macromanagebtn");
    CreateMacro(L"Copy it");
    AppendCommand(1);
    CreateMacro(L"Never on a key");
    AppendCommand(2);
    AssignFirstMacroToKey(kSlotA);
    dialogs.answer = notepad;
    ClickKey(kSlotF);
    ClickControl(L"lauchprogramoption");
    ASSERT_EQ(Profile().keys[kSlotF].kind, kKindLaunchProgram);
    Save();
    ASSERT_NE(Dump().find("launch program, slot 61"), std::string::npos);

    Restart();
    EXPECT_TRUE(keyboard.host.notices.empty()) << "the files and the keyboard agree";
    EXPECT_EQ(WideOf(std::u16string(TextOf(Profile().keys[kSlotF].text))), notepad);
    // Pointing at F shows its program, and the keyboard's press of F starts it.
    const KeyRect& f = window->State().Data().keyTable[kSlotF].rect;
    const POINT onF = OnScreen(POINT{(f.left + f.right) / 2, (f.top + f.bottom) / 2});
    ASSERT_TRUE(test::RunXdotool(L"mousemove " + Number(onF.x) + L" " + Number(onF.y)));
    EXPECT_TRUE(PumpUntil([&] { return Control(L"keyinfo_textlabel")->GetText() == L"notepad.exe"; }, kWait));
    ASSERT_TRUE(keyboard.Command("press 61").ok);
    ASSERT_TRUE(keyboard.Command("release 61").ok);
    EXPECT_TRUE(PumpUntil([&] { return !shell.opened.empty(); }, kWait));
    EXPECT_EQ(shell.opened, (std::vector<std::wstring>{notepad}));
    // Both macros, with their names; A calls the first under its name.
    EXPECT_EQ(TextOf(Profile().keys[kSlotA].text), u"Copy it");
    ClickControl(L"macromanagebtn");
    ASSERT_EQ(Combo(L"macronamecombo")->GetCount(), 2);
    EXPECT_EQ(Combo(L"macronamecombo")->GetItemAt(0)->GetText(), L"Copy it");
    EXPECT_EQ(Combo(L"macronamecombo")->GetItemAt(1)->GetText(), L"Never on a key");
    EXPECT_EQ(window->State().Data().workingMacroSet[1].stepCount, 4);

    // A second save keeps the path, and a third start still finds it.
    Save();
    Restart();
    EXPECT_EQ(WideOf(std::u16string(TextOf(Profile().keys[kSlotF].text))), notepad);
}

TEST_F(KeptWorkTest, AnEleventhMacroKeyIsRefusedWithTheLimitNamedAndLaterKeysKeepTheirFunctions) {
    ClickControl(L"macromanagebtn");
    CreateMacro(L"Tap");
    AppendCommand(1);
    // Ten keys before A call it (the key page's own answer, one key after the other).
    const uint8_t macroKeys[] = {0, 1, 2, 3, 4, 9, 10, 13, 14, 15};
    for (uint8_t slot : macroKeys)
        Profile().keys[slot] = MakeKeyRecord(slot, MacroCall{0, kPlayWhileHeld, 1, u"Tap"});
    ClickKey(kSlotA);
    ClickControl(L"callmacrooption");
    EXPECT_EQ(OnlyVisibleWindowOfClass(L"MacroPlayOptionWnd"), nullptr) << "no macro can be chosen";
    ASSERT_EQ(keyboard.host.notices.size(), 1u);
    EXPECT_EQ(keyboard.host.notices[0].text, KeptWorkTextOf(KeptWorkText::kMacroKeyLimit, 0));
    EXPECT_EQ(Profile().keys[kSlotA].kind, kKindDefault);
    // A key after the tenth macro key still gets its function on the keyboard.
    ClickKey(kSlotF);
    ClickControl(L"disablekeyoption");
    ASSERT_EQ(Profile().keys[kSlotF].kind, kKindDisabled);
    Save();
    const std::string dump = Dump();
    EXPECT_NE(dump.find("usage 0x09: disabled"), std::string::npos) << dump;
    EXPECT_NE(dump.find("macro slot 10, repeat style"), std::string::npos) << dump;
}

TEST_F(KeptWorkTest, CallMacroWithoutAMacroSaysWhereToMakeOne) {
    ClickKey(kSlotA);
    ClickControl(L"callmacrooption");
    HWND popup = nullptr;
    ASSERT_TRUE(PumpUntil([&] { return (popup = OnlyVisibleWindowOfClass(L"MacroPlayOptionWnd")); }, kWait));
    auto* options =
        dynamic_cast<CPopupWndBase*>(reinterpret_cast<CWindowWnd*>(GetWindowLongPtrW(popup, GWLP_USERDATA)));
    ASSERT_NE(options, nullptr);
    Settle();
    const RECT& ok = options->FindControl(L"macroplay_ok_btn")->GetPos();
    RECT at = {};
    GetWindowRect(popup, &at);
    ClickOnScreen(POINT{at.left + (ok.left + ok.right) / 2, at.top + (ok.top + ok.bottom) / 2});
    ASSERT_TRUE(WaitUntilNoPopup());
    ASSERT_EQ(keyboard.host.notices.size(), 1u);
    EXPECT_EQ(keyboard.host.notices[0].text, KeptWorkTextOf(KeptWorkText::kNoMacroToCall, 0));
    EXPECT_EQ(Profile().keys[kSlotA].kind, kKindDefault);
}

TEST_F(KeptWorkTest, WhatAPartOfTheModulePlaysIsShownAgainAfterARestart) {
    ClickControl(L"macromanagebtn");
    CreateMacro(L"Boss");
    AppendCommand(1);
    ASSERT_TRUE(keyboard.Command("parts-plug").ok);
    ASSERT_TRUE(PumpUntil([&] { return window->State().PartsModulePresent(); }, kWait));
    ClickControl(L"keysmanagebtn");
    ClickControl(L"ox_part_btn");
    ASSERT_TRUE(PumpUntil([&] { return window->Parts().Window() != nullptr; }, kWait));
    const auto partOnScreen = [&](POINT inParts) {
        RECT at = {};
        GetWindowRect(window->Parts().Window(), &at);
        return POINT{at.left + inParts.x, at.top + inParts.y};
    };
    ClickOnScreen(partOnScreen(POINT{90, 75}));  // part 5
    ChooseFirstMacroHeldInPlayOption();
    ASSERT_EQ(window->Parts().Assignments()[5].name, L"Boss");

    Restart();
    EXPECT_EQ(window->Parts().Assignments()[5].macro, 1);
    EXPECT_EQ(window->Parts().Assignments()[5].playMode, kPlayWhileHeld);
    ClickControl(L"ox_part_btn");
    ASSERT_TRUE(PumpUntil([&] { return window->Parts().Window() != nullptr; }, kWait));
    const POINT onPart = partOnScreen(POINT{90, 75});
    ASSERT_TRUE(test::RunXdotool(L"mousemove " + Number(onPart.x) + L" " + Number(onPart.y)));
    EXPECT_TRUE(PumpUntil([&] { return Control(L"keyinfo_textlabel")->GetText() == L"Boss"; }, kWait));
    ASSERT_TRUE(keyboard.Command("parts-unplug").ok);
}

TEST_F(KeptWorkTest, ALaunchKeyWhoseProfileFileIsGoneIsToldOnceAndLaunchesNothing) {
    dialogs.answer = L"C:\\windows\\notepad.exe";
    ClickKey(kSlotF);
    ClickControl(L"lauchprogramoption");
    Save();
    const std::wstring number = Number(window->State().CurrentProfile() + 1);
    ASSERT_TRUE(DeleteFileW((folder.Path() + L"profile\\profile" + number + L".oxp").c_str()));

    Restart();
    ASSERT_EQ(keyboard.host.notices.size(), 1u);
    EXPECT_EQ(keyboard.host.notices[0].text, FillIn(KeptWorkTextOf(KeptWorkText::kLaunchFileMissing, 0),
                                                    {number, L"F", L"profile" + number + L".oxp"}));
    EXPECT_EQ(Profile().keys[kSlotF].kind, kKindLaunchProgram);
    EXPECT_EQ(TextOf(Profile().keys[kSlotF].text), u"");
    ASSERT_TRUE(keyboard.Command("press 61").ok);
    ASSERT_TRUE(keyboard.Command("release 61").ok);
    PumpUntil([] { return false; }, 300);
    EXPECT_TRUE(shell.opened.empty());

    // The keyboard plugged in again finds the same: it is not told again.
    ASSERT_TRUE(keyboard.Command("unplug").ok);
    ASSERT_TRUE(PumpUntil([&] { return !window->State().KeyboardPresent(); }, kWait));
    for (HWND popup : test::WindowsOfClass(kPopupWindowClass)) DestroyWindow(popup);
    ASSERT_TRUE(keyboard.Command("plug").ok);
    ASSERT_TRUE(PumpUntil([&] { return window->State().KeyboardPresent(); }, kWait));
    EXPECT_EQ(keyboard.host.notices.size(), 1u);
}

}  // namespace
}  // namespace corvane
