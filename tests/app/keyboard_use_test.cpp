// The main window used from the keyboard alone: keys pressed on the test
// run's X display (xdotool) go to the focused window as the user's do; the
// private keyboard emulator shows what reached the keyboard.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "app/corvane_wnd.h"
#include "corvane_kit/control.h"
#include "model/key_record.h"
#include "storage/program_state.h"
#include "tests/app/emulated_keyboard.h"
#include "tests/app/window_program_folder.h"
#include "tests/support/temp_folder.h"
#include "tests/support/thread_windows.h"
#include "tests/support/x_input.h"
#include "tests/ui/notify_test_support.h"
#include "ui/popups/popup_message_wnd.h"

namespace corvane {
namespace {

using test::PumpMessagesUntil;

constexpr DWORD kWait = 10000;
constexpr uint8_t kSlotF = 61;

class KeyboardUseTest : public ::testing::Test {
  protected:
    static void SetUpTestSuite() { CPaintManagerUI::SetInstance(GetModuleHandleW(nullptr)); }

    void SetUp() override {
        ASSERT_TRUE(test::HasXInput()) << "needs DISPLAY and xdotool (scripts/test-windows)";
        ASSERT_TRUE(keyboard.Start());
        test::UseAsWindowProgramFolder(folder);
        window = std::make_unique<CCorvaneSEWnd>(area);
        window->SetDeviceLibrary(&keyboard.device);
        window->SetHostServices(&keyboard.host);
        hwnd = window->Create(nullptr, L" Orvex Talvern Utility ", WS_VISIBLE | WS_OVERLAPPEDWINDOW, 0, 0, 0,
                              1025, 701);
        ASSERT_NE(hwnd, nullptr);
        ASSERT_TRUE(PumpMessagesUntil([&] { return !Control(L"fwversionlabel")->GetText().empty(); }, kWait))
            << "the first window-init reads the keyboard";
        SetForegroundWindow(hwnd);
        PumpMessagesUntil([] { return false; }, 100);
    }

    void TearDown() override {
        for (const wchar_t* name : {kPopupWindowClass, L"KeysPopupWnd"}) {
            for (HWND popup : test::WindowsOfClass(name)) DestroyWindow(popup);
        }
        SetPopupOpenFlag(0);
        if (hwnd != nullptr) DestroyWindow(hwnd);
        MSG msg;
        while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&msg);
        window.reset();
    }

    CControlUI* Control(const wchar_t* name) { return window->PaintManager().FindControl(name); }
    std::wstring Focused() {
        CControlUI* focus = window->PaintManager().GetFocus();
        return focus != nullptr ? focus->GetName() : std::wstring(L"<none>");
    }
    static bool Keys(const std::wstring& keys) { return test::RunXdotool(L"key --delay 40 " + keys); }
    // Presses key until the focus is on the control named target, at most limit times.
    ::testing::AssertionResult PressUntilFocused(const std::wstring& key, const std::wstring& target,
                                                 int limit = 80) {
        for (int i = 0; i < limit && Focused() != target; ++i) {
            if (!Keys(key)) return ::testing::AssertionFailure() << "xdotool failed";
        }
        if (Focused() == target) return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure() << key << " never reached " << testing::PrintToString(target)
                                             << ", the focus is on " << testing::PrintToString(Focused());
    }

    test::EmulatedKeyboard keyboard;
    test::TempFolder folder;
    test::RecordingNotifyArea area;
    std::unique_ptr<CCorvaneSEWnd> window;
    HWND hwnd = nullptr;
};

TEST_F(KeyboardUseTest, ATabbedToKeyGetsAFunctionThatTheSaveBringsToTheKeyboard) {
    // Tab reaches the keyboard map as one stop; the arrows walk it row by row, key by key.
    ASSERT_TRUE(PressUntilFocused(L"Tab", L"km_ESC_option"));
    EXPECT_TRUE(window->PaintManager().IsFocusMarkShown());
    ASSERT_TRUE(Keys(L"Down Down Down"));
    ASSERT_TRUE(PressUntilFocused(L"Right", L"km_F_option", 6)) << "from Caps Lock along its row";
    ASSERT_TRUE(Keys(L"space"));
    ASSERT_TRUE(PumpMessagesUntil([&] { return window->Keys().SelectedKey() == kSlotF; }, kWait));

    // The function: a single key, captured from the keyboard, confirmed by Enter twice.
    ASSERT_TRUE(PressUntilFocused(L"Tab", L"singlekeyoption"));
    ASSERT_TRUE(Keys(L"space"));
    ASSERT_TRUE(PumpMessagesUntil([] { return !test::WindowsOfClass(L"KeysPopupWnd").empty(); }, kWait));
    PumpMessagesUntil([] { return false; }, 100);
    ASSERT_TRUE(Keys(L"b Return Return"));
    ASSERT_TRUE(PumpMessagesUntil([] { return test::WindowsOfClass(L"KeysPopupWnd").empty(); }, kWait));

    // Saved with the profile's save button and confirmed with Enter.
    ASSERT_TRUE(PressUntilFocused(L"Tab", L"kprofile1savebtn"));
    ASSERT_TRUE(Keys(L"Return"));
    ASSERT_TRUE(PumpMessagesUntil([] { return !test::WindowsOfClass(kPopupWindowClass).empty(); }, kWait));
    PumpMessagesUntil([] { return false; }, 100);
    ASSERT_TRUE(Keys(L"Return"));
    ASSERT_TRUE(PumpMessagesUntil(
        [&] {
            return keyboard.Command("dump").text.find("usage 0x09: combination of usages 5") !=
                   std::string::npos;
        },
        kWait))
        << keyboard.Command("dump").text;
}

TEST_F(KeyboardUseTest, EscEscLeavesTheKeyCaptureWithoutAFunctionAndEscAloneIsAKey) {
    ASSERT_TRUE(PressUntilFocused(L"Tab", L"km_ESC_option"));
    ASSERT_TRUE(Keys(L"Down Down Down"));
    ASSERT_TRUE(PressUntilFocused(L"Right", L"km_A_option", 3));
    ASSERT_TRUE(Keys(L"space"));
    ASSERT_TRUE(PressUntilFocused(L"Tab", L"singlekeyoption"));
    auto capture = [&] {
        ASSERT_TRUE(Keys(L"space"));
        ASSERT_TRUE(PumpMessagesUntil([] { return !test::WindowsOfClass(L"KeysPopupWnd").empty(); }, kWait));
        PumpMessagesUntil([] { return false; }, 100);
    };
    auto closed = [] { return test::WindowsOfClass(L"KeysPopupWnd").empty(); };
    constexpr uint8_t kSlotA = 58;
    const KeyRecord before = window->State().Data().profiles[0].keys[kSlotA];
    capture();
    ASSERT_TRUE(Keys(L"Escape Escape"));
    ASSERT_TRUE(PumpMessagesUntil(closed, kWait)) << "a second Esc cancels";
    EXPECT_EQ(window->State().Data().profiles[0].keys[kSlotA].kind, before.kind) << "nothing assigned";
    // Esc itself can be the key: Esc, then Enter twice.
    ASSERT_TRUE(PressUntilFocused(L"Tab", L"singlekeyoption"));
    capture();
    ASSERT_TRUE(Keys(L"Escape Return Return"));
    ASSERT_TRUE(PumpMessagesUntil(closed, kWait));
    const KeyRecord& after = window->State().Data().profiles[0].keys[kSlotA];
    EXPECT_EQ(after.kind, kKindSingleKey);
    EXPECT_EQ(after.second, 0x29) << "the usage of Esc";
}

}  // namespace
}  // namespace corvane
