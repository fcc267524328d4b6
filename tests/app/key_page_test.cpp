// The key page end to end: the main window of this process driven by
// synthesized mouse and key input, the real device library and a private
// keyboard emulator whose memory shows what the page wrote.
#include <windows.h>

#include <gtest/gtest.h>

#include <array>
#include <future>
#include <initializer_list>
#include <optional>
#include <string>

#include "app/corvane_wnd.h"
#include "corvane_kit/button.h"
#include "corvane_kit/combo.h"
#include "device/device_library_binding.h"
#include "tests/app/emulated_keyboard.h"
#include "tests/app/window_program_folder.h"
#include "emulator_process.h"
#include "link_name.h"
#include "model/text_field.h"
#include "model_fixture.h"
#include "platform/file_dialogs.h"
#include "storage/program_state.h"
#include "tests/support/recording_host_services.h"
#include "tests/support/temp_folder.h"
#include "tests/support/wine_paths.h"
#include "tests/ui/notify_test_support.h"
#include "ui/popups/popup_message_wnd.h"
#include "ui/popups/popup_result.h"

namespace corvane {
namespace {

using test::PumpMessagesUntil;
using test::TempFolder;
using test::WindowsPath;

constexpr DWORD kWait = 10000;
constexpr uint8_t kSlotF5 = 5, kSlotPageUp = 32, kSlotA = 58, kSlotS = 59, kSlotD = 60, kSlotF = 61,
                  kSlotG = 62, kSlotH = 63, kSlotJ = 64, kSlotRightAlt = 94;

class ScriptedFileDialog final : public FileDialogs {
  public:
    std::optional<std::wstring> ChooseFileToOpen(const FileDialogRequest&) override {
        ++asked;
        return answer;
    }
    std::optional<std::wstring> ChooseFileToSave(const FileDialogRequest&) override { return std::nullopt; }
    std::optional<std::wstring> answer;
    int asked = 0;
};

// The first visible window of this thread with the class name.
HWND FindPopup(const wchar_t* className) {
    struct Search {
        const wchar_t* name;
        HWND found;
    } search{className, nullptr};
    EnumThreadWindows(
        GetCurrentThreadId(),
        [](HWND hwnd, LPARAM param) -> BOOL {
            auto* s = reinterpret_cast<Search*>(param);
            wchar_t name[64] = {};
            GetClassNameW(hwnd, name, 63);
            if (wcscmp(name, s->name) == 0 && IsWindowVisible(hwnd)) {
                s->found = hwnd;
                return FALSE;
            }
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&search));
    return search.found;
}

void HoldKeys(std::initializer_list<uint8_t> codes) {
    std::array<uint8_t, 256> state{};
    for (uint8_t code : codes) state[code] = 0x80;
    SetKeyboardState(state.data());
}

class KeyPageTest : public ::testing::Test {
  protected:
    static void SetUpTestSuite() { CPaintManagerUI::SetInstance(GetModuleHandleW(nullptr)); }

    void SetUp() override {
        ASSERT_TRUE(keyboard.Start());
        test::UseAsWindowProgramFolder(folder);
        OpenWindow();
    }

    void TearDown() override {
        CloseWindow();
        HoldKeys({});
    }

    void OpenWindow() {
        window = std::make_unique<CCorvaneSEWnd>(area);
        window->SetDeviceLibrary(&keyboard.device);
        window->SetHostServices(&keyboard.host);
        window->SetFileDialogs(&dialog);
        hwnd = window->Create(nullptr, L" Orvex Talvern Utility ", WS_VISIBLE | WS_OVERLAPPEDWINDOW, 0, 0, 0,
                              1025, 701);
        ASSERT_NE(hwnd, nullptr);
        ASSERT_TRUE(PumpMessagesUntil([&] { return !Text(L"fwversionlabel").empty(); }, kWait))
            << "the first window-init reads the keyboard";
        Paint();
    }

    void CloseWindow() {
        if (hwnd != nullptr) DestroyWindow(hwnd);
        hwnd = nullptr;
        SetPopupOpenFlag(0);
        MSG msg;
        while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&msg);
        window.reset();
    }

    WindowState& State() { return window->State(); }
    CControlUI* Control(const wchar_t* name) { return window->PaintManager().FindControl(name); }
    std::wstring Text(const wchar_t* name) {
        CControlUI* control = Control(name);
        return control != nullptr ? control->GetText() : L"<missing>";
    }
    KeyRecord& Record(uint8_t slot) { return State().Data().profiles[State().CurrentProfile()].keys[slot]; }

    // Handles what is queued and lets the window paint (and the page's after-paint step run).
    void Paint() {
        for (int i = 0; i < 3; ++i) {
            CPaintManagerUI::PumpMessages();
            UpdateWindow(hwnd);
        }
    }
    POINT CentreOfKey(uint8_t slot) {
        const KeyRect& r = State().Data().keyTable[slot].rect;
        return POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
    }
    void MoveTo(POINT pt) {
        SendMessageW(hwnd, WM_MOUSEMOVE, 0, MAKELPARAM(pt.x, pt.y));
        Paint();
    }
    void ClickAt(POINT pt, UINT press = WM_LBUTTONDOWN) {
        SendMessageW(hwnd, WM_MOUSEMOVE, 0, MAKELPARAM(pt.x, pt.y));
        SendMessageW(hwnd, press, MK_LBUTTON, MAKELPARAM(pt.x, pt.y));
        SendMessageW(hwnd, WM_LBUTTONUP, 0, MAKELPARAM(pt.x, pt.y));
        Paint();
    }
    void ClickKey(uint8_t slot) { ClickAt(CentreOfKey(slot)); }
    void ClickControl(const wchar_t* name) {
        CControlUI* control = Control(name);
        ASSERT_NE(control, nullptr) << name;
        const RECT& rc = control->GetPos();
        ClickAt(POINT{(rc.left + rc.right) / 2, (rc.top + rc.bottom) / 2});
    }
    std::wstring NormalImageOfKey(uint8_t slot) {
        auto* button = static_cast<CButtonUI*>(State().Data().keyTable[slot].button);
        return button != nullptr ? button->GetNormalImage() : L"<no button>";
    }
    bool IsChecked(const wchar_t* name) {
        CControlUI* control = Control(name);
        auto* option =
            control != nullptr ? static_cast<COptionUI*>(control->GetInterface(L"Option")) : nullptr;
        return option != nullptr && option->IsSelected();
    }

    talvern::testing::ControlAnswer Command(const std::string& line) { return keyboard.Command(line); }
    std::string Dump() { return Command("dump").text; }

    // Presses a key in the key popup with the keys held, then its OK button.
    void PressInPopupAndConfirm(HWND popup, UINT key, std::initializer_list<uint8_t> held) {
        HoldKeys(held);
        PostMessageW(popup, WM_KEYDOWN, key, 0);
        CPaintManagerUI::PumpMessages();
        HoldKeys({});
        const LPARAM ok = MAKELPARAM(228, 255);
        SendMessageW(popup, WM_MOUSEMOVE, 0, ok);
        SendMessageW(popup, WM_LBUTTONDOWN, MK_LBUTTON, ok);
        SendMessageW(popup, WM_LBUTTONUP, 0, ok);
        ASSERT_TRUE(PumpMessagesUntil([&] { return !State().Popups().AnyOpen(); }, kWait));
    }

    // Clicks the current profile's save button and confirms with Enter.
    void Save() {
        ClickControl((L"kprofile" + std::to_wstring(State().CurrentProfile() + 1) + L"savebtn").c_str());
        HWND confirmation = FindPopup(kPopupWindowClass);
        ASSERT_NE(confirmation, nullptr) << "the save confirmation opens";
        SendMessageW(confirmation, WM_KEYDOWN, VK_RETURN, 0);
        // The write runs on its own thread; the window takes its outcome when it ends.
        ASSERT_TRUE(
            PumpMessagesUntil([&] { return !State().Popups().AnyOpen() && !State().KeyboardBusy(); }, kWait));
        Paint();
    }

    test::EmulatedKeyboard keyboard;
    TempFolder folder;
    test::RecordingNotifyArea area;
    ScriptedFileDialog dialog;
    std::unique_ptr<CCorvaneSEWnd> window;
    HWND hwnd = nullptr;
};

TEST_F(KeyPageTest, ReservedKeysAndHiddenKeysAreNeverSelected) {
    ClickKey(kSlotF5);
    EXPECT_EQ(window->Keys().SelectedKey(), kNoSlot);
    ClickAt(POINT{103, 310});  // inside the hidden M1 only
    EXPECT_EQ(window->Keys().SelectedKey(), kNoSlot);
    EXPECT_TRUE(NormalImageOfKey(kSlotF5).find(L"KMBox.bmp") != std::wstring::npos);
}

TEST_F(KeyPageTest, EveryVisibleKeyCanBeClickedOnItsEdges) {
    // Esc's left part and the first row's top lie outside the old click area.
    const KeyRect esc = State().Data().keyTable[0].rect;
    ClickAt(POINT{esc.left, esc.top});
    EXPECT_EQ(window->Keys().SelectedKey(), 0);
}

TEST_F(KeyPageTest, ClickingAThenBSelectsBAndDrawsAAsBefore) {
    Record(kSlotA) = testing::SimpleKind(kSlotA, kKindDisabled, State().Data().keyTable);
    ClickKey(kSlotA);
    EXPECT_EQ(window->Keys().SelectedKey(), kSlotA);
    EXPECT_NE(NormalImageOfKey(kSlotA).find(L"KMBoxClick.bmp"), std::wstring::npos);
    EXPECT_TRUE(IsChecked(L"disablekeyoption")) << "the option of the stored kind";
    ClickKey(kSlotS);
    EXPECT_EQ(window->Keys().SelectedKey(), kSlotS);
    EXPECT_NE(NormalImageOfKey(kSlotS).find(L"KMBoxClick.bmp"), std::wstring::npos);
    EXPECT_NE(NormalImageOfKey(kSlotA).find(L"KMBoxSelect.bmp"), std::wstring::npos) << "assigned again";
    EXPECT_FALSE(IsChecked(L"disablekeyoption"));
    EXPECT_EQ(Text(L"keyinfo_textlabel"), L" S ");
}

TEST_F(KeyPageTest, ADoubleClickDeselectsAndTheKeyShowsItsAssignment) {
    Record(kSlotA) = testing::SimpleKind(kSlotA, kKindDisabled, State().Data().keyTable);
    ClickKey(kSlotA);
    ClickAt(CentreOfKey(kSlotA), WM_LBUTTONDBLCLK);
    EXPECT_EQ(window->Keys().SelectedKey(), kNoSlot);
    EXPECT_NE(NormalImageOfKey(kSlotA).find(L"KMBoxSelect.bmp"), std::wstring::npos);
}

TEST_F(KeyPageTest, KeyInformationFollowsTheMouseInTheLanguage) {
    MoveTo(CentreOfKey(kSlotPageUp));
    EXPECT_EQ(Text(L"keyinfo_textlabel"), L"PageUp(6nKey)");
    EXPECT_EQ(Control(L"keyinfo_iconlabel")->GetBkImage(), L"file='DefaultKey.bmp' mask='0xffffffff' ");
    static_cast<CComboUI*>(Control(L"selectlanguagecmb")->GetInterface(L"Combo"))->SelectItem(3);
    Paint();
    MoveTo(CentreOfKey(kSlotA));
    MoveTo(CentreOfKey(kSlotPageUp));
    EXPECT_EQ(Text(L"keyinfo_textlabel"), L"Bild\u2191");
    auto* button = static_cast<CControlUI*>(State().Data().keyTable[kSlotPageUp].button);
    EXPECT_EQ(button->GetToolTip(), L"") << "reserved keys have no tooltip";
    auto* semicolon = static_cast<CControlUI*>(State().Data().keyTable[67].button);
    EXPECT_EQ(semicolon->GetToolTip(), L"\u00d6  ") << "tooltips follow the relabelling";
    static_cast<CComboUI*>(Control(L"selectlanguagecmb")->GetInterface(L"Combo"))->SelectItem(0);
}

TEST_F(KeyPageTest, TheJapaneseLayoutNeverSelectsRightAlt) {
    const POINT rightAlt = CentreOfKey(kSlotRightAlt);
    static_cast<CComboUI*>(Control(L"selectlanguagecmb")->GetInterface(L"Combo"))->SelectItem(4);
    Paint();
    ClickAt(rightAlt);
    EXPECT_NE(window->Keys().SelectedKey(), kSlotRightAlt);
    static_cast<CComboUI*>(Control(L"selectlanguagecmb")->GetInterface(L"Combo"))->SelectItem(0);
}

TEST_F(KeyPageTest, ACombinationShowsItsModifiersThenTheKey) {
    KeyRecord& record = Record(kSlotS);
    record = {};
    record.kind = kKindSingleKey;
    record.slot = kSlotS;
    record.first = kSlotA * 256 + 0x41;
    record.third = kModLeftCtrl | kModLeftAlt;
    MoveTo(CentreOfKey(kSlotS));
    EXPECT_EQ(Text(L"keyinfo_textlabel"), L"Alt+Ctrl+ A ");
    EXPECT_EQ(Control(L"keyinfo_iconlabel")->GetBkImage(), L"file='SingleKey.bmp' mask='0xffffffff' ");
}

TEST_F(KeyPageTest, WithoutMacrosTheCallMacroOptionIsGreyed) {
    ClickKey(kSlotA);
    auto* option = static_cast<CButtonUI*>(Control(L"callmacrooption")->GetInterface(L"Button"));
    EXPECT_EQ(option->GetNormalImage(), L"file='KMBoxSelect.bmp' source='689,303,710,324' ");
}

TEST_F(KeyPageTest, OnlyTheCurrentProfilesSaveButtonAsks) {
    const int other = State().CurrentProfile() == 0 ? 2 : 1;
    ClickControl((L"kprofile" + std::to_wstring(other) + L"savebtn").c_str());
    EXPECT_EQ(FindPopup(kPopupWindowClass), nullptr);
    EXPECT_FALSE(State().Popups().AnyOpen());
}

TEST_F(KeyPageTest, TheAmbientLightTimeSelectsRippleModeWhenNoLightingModeIsOn) {
    ASSERT_FALSE(IsChecked(L"led_ripple_mode_option"));
    ASSERT_FALSE(IsChecked(L"led_save_mode_option"));
    ClickControl(L"ambient_light_20s_option");
    const ProfileSettings& settings = State().Data().profiles[State().CurrentProfile()].settings;
    EXPECT_EQ(settings.ambientLightTimeout, 20);
    EXPECT_TRUE(IsChecked(L"led_ripple_mode_option"));
    EXPECT_EQ(settings.lightingMode, kLightingRipple);
    EXPECT_TRUE(Control(L"led_save_mode_option")->IsEnabled());
}

TEST_F(KeyPageTest, TheSingleKeyPopupOpensOnceAndItsAnswerWritesTheRecord) {
    ClickKey(kSlotA);
    ClickControl(L"singlekeyoption");
    ClickControl(L"key_singlekey_btn_title");  // a second way in opens no second popup
    HWND popup = FindPopup(L"KeysPopupWnd");
    ASSERT_NE(popup, nullptr);
    EXPECT_TRUE(State().Popups().IsOpen(PopupKind::SingleKey));
    int popups = 0;
    EnumThreadWindows(
        GetCurrentThreadId(),
        [](HWND h, LPARAM count) -> BOOL {
            wchar_t name[32] = {};
            GetClassNameW(h, name, 31);
            if (wcscmp(name, L"KeysPopupWnd") == 0) ++*reinterpret_cast<int*>(count);
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&popups));
    EXPECT_EQ(popups, 1);
    PressInPopupAndConfirm(popup, 'C', {'C', VK_CONTROL, VK_LCONTROL});
    EXPECT_EQ(Record(kSlotA).kind, kKindSingleKey);
    EXPECT_EQ(Record(kSlotA).first, 77 * 256 + 0x43);
    EXPECT_EQ(Record(kSlotA).third, kModLeftCtrl);
    EXPECT_EQ(window->Keys().SelectedKey(), kNoSlot);
}

TEST_F(KeyPageTest, PluggingTheKeyboardBackClosesAnOpenKeyPopup) {
    ClickKey(kSlotA);
    ClickControl(L"singlekeyoption");
    ASSERT_NE(FindPopup(L"KeysPopupWnd"), nullptr);
    ASSERT_TRUE(Command("unplug").ok);
    ASSERT_TRUE(PumpMessagesUntil([&] { return !State().KeyboardPresent(); }, kWait));
    ASSERT_TRUE(Command("plug").ok);
    ASSERT_TRUE(PumpMessagesUntil(
        [&] { return State().KeyboardPresent() && !State().KeyboardBusy() && !State().Popups().AnyOpen(); },
        kWait));
    EXPECT_EQ(FindPopup(L"KeysPopupWnd"), nullptr);
    EXPECT_EQ(PopupOpenFlag(), 0);
}

TEST_F(KeyPageTest, WithoutAKeyboardKeysSaveAndDefaultDoNothing) {
    const uint8_t profile = State().CurrentProfile();
    const std::wstring number = std::to_wstring(profile + 1);
    State().SetKeyboardPresent(false);
    ClickKey(kSlotA);
    EXPECT_EQ(window->Keys().SelectedKey(), kNoSlot) << "a press the window keeps from its controls";
    window->PaintManager().SendNotify(Control((L"kprofile" + number + L"savebtn").c_str()), L"click");
    window->PaintManager().SendNotify(Control((L"kprofile" + number + L"defaultbtn").c_str()), L"click");
    EXPECT_FALSE(State().Popups().IsOpen(PopupKind::SaveProfile));
    EXPECT_FALSE(State().Popups().IsOpen(PopupKind::ResetProfile));
    Record(kSlotA) = testing::SimpleKind(kSlotA, kKindDisabled, State().Data().keyTable);
    window->PaintManager().SendNotify(Control(L"quitbtn"), L"save_profile_setting");
    window->PaintManager().SendNotify(Control(L"quitbtn"), L"reset_profile_default");
    EXPECT_EQ(Dump().find("disabled"), std::string::npos);
    EXPECT_FALSE(folder.Exists(L"profile\\profile" + number + L".oxp"));
    EXPECT_EQ(Record(kSlotA).kind, kKindDisabled) << "no reset either";
}

TEST_F(KeyPageTest, EveryKindOfFunctionReachesTheKeyboardWithTheSettings) {
    ConfigurationData& data = State().Data();
    const uint8_t profile = State().CurrentProfile();
    data.workingMacroSet[0] = testing::TypingMacro(u"tap d", kSlotD, 2);
    ClickControl((L"kprofile" + std::to_wstring(profile + 1) + L"option").c_str());

    // Showing the profile lists its macros.
    ASSERT_EQ(static_cast<CComboUI*>(Control(L"macronamecombo")->GetInterface(L"Combo"))->GetCount(), 1);
    // Single key: the popup's answer as it leaves it.
    ClickKey(kSlotA);
    ClickControl(L"singlekeyoption");
    HWND popup = FindPopup(L"KeysPopupWnd");
    ASSERT_NE(popup, nullptr);
    PressInPopupAndConfirm(popup, 'B', {'B'});
    Paint();

    // Multimedia: item 5, media stop.
    ClickKey(kSlotS);
    ClickControl(L"multimediaoption");
    auto* media = static_cast<CComboUI*>(Control(L"multimediakeycombo")->GetInterface(L"Combo"));
    media->CloseDropDown();
    media->SelectItem(5);
    Paint();
    EXPECT_EQ(Record(kSlotS).kind, kKindMultimedia);
    EXPECT_EQ(Record(kSlotS).second, 5);
    EXPECT_EQ(TextOf(Record(kSlotS).text), u" Media stop   Key");

    // Call macro: the play-option popup's answer.
    ClickKey(kSlotD);
    ClearPopupResult();
    SetResultSlot(2, kPlayOnce);
    SetResultSlot(4, 1);
    window->PaintManager().SendNotify(Control(L"callmacrooption"), L"km_macrokey", 0, 0, true);
    Paint();
    EXPECT_EQ(Record(kSlotD).kind, kKindMacro);
    EXPECT_EQ(TextOf(Record(kSlotD).text), u"tap d");

    // Launch program: cancelled first, then chosen.
    ClickKey(kSlotF);
    ClickControl(L"lauchprogramoption");
    EXPECT_EQ(Record(kSlotF).kind, kKindDefault) << "a cancelled dialog changes nothing";
    dialog.answer = L"C:\\Tools\\notes.exe";
    ClickControl(L"lauchprogramoption");
    EXPECT_EQ(Record(kSlotF).kind, kKindLaunchProgram);
    EXPECT_EQ(dialog.asked, 2);

    // Disable, and a key given a function and then its default back.
    ClickKey(kSlotG);
    ClickControl(L"disablekeyoption");
    ClickKey(kSlotH);
    ClickControl(L"disablekeyoption");
    ClickKey(kSlotH);
    ClickControl(L"restoredefaultoption");
    EXPECT_EQ(Record(kSlotH).kind, kKindDefault);

    // Settings: 125 Hz, light for 60 s in save mode.
    ClickControl(L"usbrate125option");
    ClickControl(L"ambient_light_60s_option");
    ClickControl(L"led_save_mode_option");
    Save();

    const std::string dump = Dump();
    const std::string number = std::to_string(profile + 1);
    EXPECT_NE(dump.find("profile " + number + ": report interval 8, light timeout 60 s, lighting mode 1"),
              std::string::npos)
        << dump;
    EXPECT_NE(dump.find("usage 0x04: combination of usages 5"), std::string::npos) << dump;
    EXPECT_NE(dump.find("usage 0x16: multimedia code 0xF1, slot 59, function 5"), std::string::npos) << dump;
    EXPECT_NE(dump.find("usage 0x07: macro slot 1, repeat style 1"), std::string::npos) << dump;
    EXPECT_NE(dump.find("usage 0x09: launch program, slot 61"), std::string::npos) << dump;
    EXPECT_NE(dump.find("usage 0x0A: disabled"), std::string::npos) << dump;
    EXPECT_EQ(dump.find("usage 0x0B:"), std::string::npos) << "restored to its default: " << dump;
    EXPECT_TRUE(folder.Exists(L"profile\\profile" + std::wstring(number.begin(), number.end()) + L".oxp"));

    // A new start reads it all back and shows it.
    CloseWindow();
    Configuration().profiles[profile] = ProfileRecord{};
    OpenWindow();
    ASSERT_EQ(State().CurrentProfile(), profile);
    EXPECT_EQ(Record(kSlotG).kind, kKindDisabled);
    EXPECT_EQ(Record(kSlotD).kind, kKindMacro);
    EXPECT_NE(NormalImageOfKey(kSlotG).find(L"KMBoxSelect.bmp"), std::wstring::npos);
    EXPECT_NE(NormalImageOfKey(kSlotH).find(L"KMBox.bmp"), std::wstring::npos);
    EXPECT_TRUE(IsChecked(L"usbrate125option"));
    EXPECT_TRUE(IsChecked(L"ambient_light_60s_option"));
    EXPECT_TRUE(IsChecked(L"led_save_mode_option"));
    MoveTo(CentreOfKey(kSlotS));
    EXPECT_EQ(Text(L"keyinfo_textlabel"), L" Media stop  Key");
    MoveTo(CentreOfKey(kSlotJ));
    EXPECT_EQ(Text(L"keyinfo_textlabel"), L" J ");
}

}  // namespace
}  // namespace corvane
