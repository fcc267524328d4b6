// The main window used from the keyboard alone: keys pressed on the test
// run's X display (xdotool) go to the focused window as the user's do; the
// private keyboard emulator shows what reached the keyboard.
#include <gtest/gtest.h>

#include <oleacc.h>

#include <memory>
#include <string>
#include <vector>

#include "app/corvane_wnd.h"
#include "corvane_kit/combo.h"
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

// Drives a real main window with key presses, then checks the outcome in the window's state, in
// its accessibility tree or in the emulator's dump. The fixture starts the emulator, points the
// program at a temporary folder and opens the window before each test. Window and test share one
// thread, so after sending keys a test pumps messages until a condition holds or kWait runs out.
// WalkClient copies the accessibility tree into plain values, so elements can be looked up by name
// and role after the COM object is released.
constexpr DWORD kWait = 10000;
constexpr uint8_t kSlotF = 61;

// The identifier spelled out: the import library's symbol resolves to another one here.
constexpr IID kIidAccessible = {0x618736e0, 0x3c3d, 0x11cf, {0x81, 0x0c, 0x00, 0xaa, 0x00, 0x38, 0x9b, 0x71}};

struct Element {
    std::wstring name;
    long role = 0;
    long state = 0;
};

// What a screen reader finds in the window's client area: its name and its elements.
struct AccessibleTree {
    std::wstring name;
    std::vector<Element> elements;

    // The first element of the role whose name is name; a role of 0 when there is none.
    Element Find(const std::wstring& wanted, long role) const {
        for (const Element& e : elements)
            if (e.name == wanted && e.role == role) return e;
        return Element{};
    }
};

// Reads the client area's accessible name, then the name, role and state of its children. If the
// window yields no accessible object the tree comes back empty, and a later Find gives role 0.
AccessibleTree WalkClient(HWND window) {
    AccessibleTree tree;
    // A screen reader's thread has COM; the marshalled object is released before it goes.
    const HRESULT com = CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    struct ComScope {
        HRESULT status;
        ~ComScope() {
            // S_FALSE, the answer for a thread that already has COM, counts as success and needs
            // its own CoUninitialize; RPC_E_CHANGED_MODE is a failure and must not be balanced.
            if (SUCCEEDED(status)) CoUninitialize();
        }
    } scope{com};
    IAccessible* client = nullptr;
    if (FAILED(AccessibleObjectFromWindow(window, static_cast<DWORD>(OBJID_CLIENT), kIidAccessible,
                                          reinterpret_cast<void**>(&client))))
        return tree;
    VARIANT self{};
    self.vt = VT_I4;
    self.lVal = CHILDID_SELF;
    BSTR text = nullptr;
    // S_OK is tested rather than SUCCEEDED: an element without a name answers S_FALSE and leaves
    // text null, which must not be turned into a wstring.
    if (client->get_accName(self, &text) == S_OK) tree.name = text;
    SysFreeString(text);
    long count = 0;
    client->get_accChildCount(&count);
    // Child ids start at 1 because 0 is CHILDID_SELF, the client area itself. A count that could
    // not be read stays 0 and the loop is skipped.
    for (long id = 1; id <= count; ++id) {
        VARIANT child{};
        child.vt = VT_I4;
        child.lVal = id;
        Element element;
        // The pointer still holds the string freed before, so it is cleared for the next call;
        // SysFreeString accepts null.
        text = nullptr;
        if (client->get_accName(child, &text) == S_OK) element.name = text;
        SysFreeString(text);
        VARIANT value{};
        if (client->get_accRole(child, &value) == S_OK) element.role = value.lVal;
        if (client->get_accState(child, &value) == S_OK) element.state = value.lVal;
        tree.elements.push_back(element);
    }
    client->Release();
    return tree;
}

// Gives each test its own emulator, folder and window. A failed ASSERT in SetUp skips the test
// body but still runs TearDown, which therefore copes with a window that was not created.
class KeyboardUseTest : public ::testing::Test {
  protected:
    static void SetUpTestSuite() { CPaintManagerUI::SetInstance(GetModuleHandleW(nullptr)); }

    void SetUp() override {
        ASSERT_TRUE(test::HasXInput()) << "needs DISPLAY and xdotool (scripts/test-windows)";
        ASSERT_TRUE(keyboard.Start());
        test::UseAsWindowProgramFolder(folder);
        window = std::make_unique<CCorvaneSEWnd>(area);
        // Both pointers are set before Create, since the first window-init, which the wait below
        // watches for, already reads the keyboard.
        window->SetDeviceLibrary(&keyboard.device);
        window->SetHostServices(&keyboard.host);
        hwnd = window->Create(nullptr, L" Orvex Talvern Utility ", WS_VISIBLE | WS_OVERLAPPEDWINDOW, 0, 0, 0,
                              1025, 701);
        ASSERT_NE(hwnd, nullptr);
        ASSERT_TRUE(PumpMessagesUntil([&] { return !Control(L"fwversionlabel")->GetText().empty(); }, kWait))
            << "the first window-init reads the keyboard";
        // xdotool's keys go to the focused window, so this one is brought to the front. The
        // condition on the next line is never true, which turns that pump into a plain pause for
        // the activation to arrive.
        SetForegroundWindow(hwnd);
        PumpMessagesUntil([] { return false; }, 100);
    }

    void TearDown() override {
        // A test that stopped halfway can leave popups open; they are destroyed before the main
        // window.
        for (const wchar_t* name : {kPopupWindowClass, L"KeysPopupWnd"}) {
            for (HWND popup : test::WindowsOfClass(name)) DestroyWindow(popup);
        }
        // The flag is set through a free function and not through the window object, so it is
        // cleared here to keep it from reaching the next test.
        SetPopupOpenFlag(0);
        if (hwnd != nullptr) DestroyWindow(hwnd);
        // What is still queued is dispatched while the window object exists; window.reset() has to
        // stay after this loop.
        MSG msg;
        while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&msg);
        window.reset();
    }

    CControlUI* Control(const wchar_t* name) { return window->PaintManager().FindControl(name); }
    std::wstring Focused() {
        CControlUI* focus = window->PaintManager().GetFocus();
        return focus != nullptr ? focus->GetName() : std::wstring(L"<none>");
    }
    // Takes one or several xdotool key names separated by spaces and presses them in that order.
    static bool Keys(const std::wstring& keys) { return test::RunXdotool(L"key --delay 40 " + keys); }
    // Presses key until the focus is on the control named target, at most limit times.
    ::testing::AssertionResult PressUntilFocused(const std::wstring& key, const std::wstring& target,
                                                 int limit = 80) {
        // The focus is checked before each press, so a target already focused costs no key. With a
        // limit of 3, the effect of the third press is judged after the loop.
        for (int i = 0; i < limit && Focused() != target; ++i) {
            if (!Keys(key)) return ::testing::AssertionFailure() << "xdotool failed";
        }
        if (Focused() == target) return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure() << key << " never reached " << testing::PrintToString(target)
                                             << ", the focus is on " << testing::PrintToString(Focused());
    }

    // Declared before window and so destroyed after it: the window is given pointers into
    // keyboard, and area as well.
    test::EmulatedKeyboard keyboard;
    test::TempFolder folder;
    test::RecordingNotifyArea area;
    std::unique_ptr<CCorvaneSEWnd> window;
    HWND hwnd = nullptr;
};

// Goes the whole way from the key map to the keyboard's memory: select F, open the capture popup,
// press B, confirm, save, then read the emulator.
TEST_F(KeyboardUseTest, ATabbedToKeyGetsAFunctionThatTheSaveBringsToTheKeyboard) {
    // Tab reaches the keyboard map as one stop; the arrows walk it row by row, key by key.
    ASSERT_TRUE(PressUntilFocused(L"Tab", L"km_ESC_option"));
    EXPECT_TRUE(window->PaintManager().IsFocusMarkShown());
    ASSERT_TRUE(Keys(L"Down Down Down"));
    // A, S, D and F follow Caps Lock, so four presses should do; the limit of 6 leaves a little
    // slack.
    ASSERT_TRUE(PressUntilFocused(L"Right", L"km_F_option", 6)) << "from Caps Lock along its row";
    ASSERT_TRUE(Keys(L"space"));
    ASSERT_TRUE(PumpMessagesUntil([&] { return window->Keys().SelectedKey() == kSlotF; }, kWait));

    // The function: a single key, captured from the keyboard, confirmed by Enter twice.
    ASSERT_TRUE(PressUntilFocused(L"Tab", L"singlekeyoption"));
    ASSERT_TRUE(Keys(L"space"));
    ASSERT_TRUE(PumpMessagesUntil([] { return !test::WindowsOfClass(L"KeysPopupWnd").empty(); }, kWait));
    // Finding the popup does not prove that it has the focus yet. Keys sent too early would go to
    // the main window, hence the pause.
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
            // In the HID usages 0x09 is F and 0x05 is B, so the line says that key F sends B. The
            // dump is requested afresh at each check, because the write may end after the popup
            // has closed.
            return keyboard.Command("dump").text.find("usage 0x09: combination of usages 5") !=
                   std::string::npos;
        },
        kWait))
        << keyboard.Command("dump").text;
}

// Runs two captures on key A: the first is cancelled and must leave the record's kind as it was,
// the second assigns Esc.
TEST_F(KeyboardUseTest, EscEscLeavesTheKeyCaptureWithoutAFunctionAndEscAloneIsAKey) {
    ASSERT_TRUE(PressUntilFocused(L"Tab", L"km_ESC_option"));
    ASSERT_TRUE(Keys(L"Down Down Down"));
    ASSERT_TRUE(PressUntilFocused(L"Right", L"km_A_option", 3));
    ASSERT_TRUE(Keys(L"space"));
    ASSERT_TRUE(PressUntilFocused(L"Tab", L"singlekeyoption"));
    // An ASSERT that fails in here ends the lambda, not the test body.
    auto capture = [&] {
        ASSERT_TRUE(Keys(L"space"));
        ASSERT_TRUE(PumpMessagesUntil([] { return !test::WindowsOfClass(L"KeysPopupWnd").empty(); }, kWait));
        PumpMessagesUntil([] { return false; }, 100);
    };
    auto closed = [] { return test::WindowsOfClass(L"KeysPopupWnd").empty(); };
    constexpr uint8_t kSlotA = 58;
    // A copy, because a reference would follow the record and compare it with itself.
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

// Writes F's function straight into the profile, then reads the page's accessibility tree in two
// languages. G is left alone to show how a key without a function of its own is named.
TEST_F(KeyboardUseTest, AScreenReaderFindsNamedControlsAndKeysWithTheirFunctionInTheLanguage) {
    // F does what B does in the profile shown.
    KeyRecord& f = window->State().Data().profiles[0].keys[kSlotF];
    f.kind = kKindSingleKey;
    f.slot = kSlotF;
    constexpr uint8_t kSlotC = 77;
    // Slot 77 is 0x4D, so the value is 0x4D43: the slot in the high byte, the virtual key 0x43 in
    // the low one.
    f.first =
        static_cast<uint16_t>(0x43 | (kSlotC << 8));  // C's virtual key and slot, as the popup writes them
    // The language number doubles as the item index in the language combo. A key's name joins the
    // key, its function and, for F, the key it sends.
    const struct {
        uint8_t language;
        const wchar_t* exit;
        const wchar_t* saveProfile1;
        const wchar_t* singleKey;
        const wchar_t* keyF;
        const wchar_t* keyG;
    } languages[] = {
        {0, L"EXIT", L"SAVE: PROFILE 1", L"Single key / combination", L"F, Single key / combination: C",
         L"G, Default function"},
        {3, L"BEENDEN", L"SICHERN: PROFIL 1", L"Einzeltaste / Kombination",
         L"F, Einzeltaste / Kombination: C", L"G, Standardfunktion"},
    };
    auto* combo = static_cast<CComboUI*>(Control(L"selectlanguagecmb")->GetInterface(L"Combo"));
    for (const auto& language : languages) {
        SCOPED_TRACE(static_cast<int>(language.language));
        combo->SelectItem(language.language);
        PumpMessagesUntil([] { return false; }, 100);
        const AccessibleTree tree = WalkClient(hwnd);
        ASSERT_GT(tree.elements.size(), 100u) << "every key, option and button of the page";
        // Find gives role 0 when nothing matches, so comparing the role proves that an element
        // with this name and role exists.
        EXPECT_EQ(tree.Find(language.exit, ROLE_SYSTEM_PUSHBUTTON).role, ROLE_SYSTEM_PUSHBUTTON);
        EXPECT_EQ(tree.Find(language.saveProfile1, ROLE_SYSTEM_PUSHBUTTON).role, ROLE_SYSTEM_PUSHBUTTON);
        EXPECT_EQ(tree.Find(language.singleKey, ROLE_SYSTEM_CHECKBUTTON).role, ROLE_SYSTEM_CHECKBUTTON);
        EXPECT_EQ(tree.Find(language.keyG, ROLE_SYSTEM_RADIOBUTTON).role, ROLE_SYSTEM_RADIOBUTTON);
        EXPECT_EQ(tree.Find(language.keyF, ROLE_SYSTEM_RADIOBUTTON).role, ROLE_SYSTEM_RADIOBUTTON)
            << "the key F with its function";
    }
    // The loop ends on item 3; this puts the first language back.
    combo->SelectItem(0);
}

// Follows the keyboard focus into a second window, along its parts and out again with Esc.
TEST_F(KeyboardUseTest, ThePartsWindowOpenedFromTheKeyboardTakesTheKeysAndEscHidesIt) {
    ASSERT_TRUE(PressUntilFocused(L"Tab", L"ox_part_btn"));
    ASSERT_TRUE(Keys(L"Return"));
    ASSERT_TRUE(PumpMessagesUntil([&] { return window->Parts().Window() != nullptr; }, kWait));
    HWND parts = window->Parts().Window();
    // Existing is not enough: the keys reach the parts window once it is in the foreground.
    ASSERT_TRUE(PumpMessagesUntil([&] { return GetForegroundWindow() == parts; }, kWait));
    // Tab reaches the parts, the arrows walk them.
    auto focusedName = [&] {
        // Focus is read from the accessible state, as a screen reader would see it. The loop's
        // range refers to a member of the temporary tree, which keeps the whole tree alive until
        // the loop ends.
        for (const Element& e : WalkClient(parts).elements)
            if ((e.state & STATE_SYSTEM_FOCUSED) != 0) return e.name;
        return std::wstring(L"<none>");
    };
    // rfind from position 0 can match there alone, which makes it a prefix test. Up to three Tabs
    // are sent, and none if a part already has the focus.
    for (int i = 0; i < 3 && focusedName().rfind(L"PARTS ", 0) != 0; ++i) ASSERT_TRUE(Keys(L"Tab"));
    const std::wstring first = focusedName();
    EXPECT_EQ(first.rfind(L"PARTS ", 0), 0u) << testing::PrintToString(first);
    ASSERT_TRUE(Keys(L"Right"));
    EXPECT_NE(focusedName(), first);
    EXPECT_EQ(focusedName().rfind(L"PARTS ", 0), 0u);
    ASSERT_TRUE(Keys(L"Escape"));
    ASSERT_TRUE(PumpMessagesUntil([&] { return window->Parts().Window() == nullptr; }, kWait))
        << "Esc hides it as its hide button does";
}

// Opens the exit question from its button, reads its name and buttons as a screen reader would,
// then cancels it.
TEST_F(KeyboardUseTest, APopupIsNamedByItsQuestionAndEscCancelsIt) {
    ASSERT_TRUE(PressUntilFocused(L"Tab", L"quitbtn"));
    ASSERT_TRUE(Keys(L"Return"));
    HWND popup = nullptr;
    ASSERT_TRUE(PumpMessagesUntil(
        [&] {
            const auto open = test::WindowsOfClass(kPopupWindowClass);
            popup = open.empty() ? nullptr : open.front();
            return popup != nullptr;
        },
        kWait));
    PumpMessagesUntil([] { return false; }, 100);
    const AccessibleTree tree = WalkClient(popup);
    EXPECT_EQ(tree.name, L"Exit the Talvern keyboard program?");
    EXPECT_EQ(tree.Find(L"OK", ROLE_SYSTEM_PUSHBUTTON).role, ROLE_SYSTEM_PUSHBUTTON);
    EXPECT_EQ(tree.Find(L"CANCEL", ROLE_SYSTEM_PUSHBUTTON).role, ROLE_SYSTEM_PUSHBUTTON);
    ASSERT_TRUE(Keys(L"Escape"));
    ASSERT_TRUE(PumpMessagesUntil([] { return test::WindowsOfClass(kPopupWindowClass).empty(); }, kWait));
    EXPECT_TRUE(IsWindow(hwnd)) << "the program goes on";
}

}  // namespace
}  // namespace corvane
