// The key popup in its three modes, driven through its window: keys reach
// its message filter as they would from the message loop, and its answers
// arrive at the control it was opened from with the result exchange area
// filled.
#include "ui/keys/keys_message_wnd.h"

#include <gtest/gtest.h>

#include <array>
#include <initializer_list>

#include "corvane_kit/label.h"
#include "kit_driver.h"
#include "model/keyboard_layout.h"
#include "model/relabelling.h"
#include "model/key_table.h"
#include "storage/program_state.h"
#include "tests/support/recording_host_services.h"
#include "tests/ui/anchor_window.h"
#include "ui/keys/key_capture.h"
#include "ui/popups/popup_result.h"
#include "win/scoped_win.h"

namespace corvane {
namespace {

using test::AnchorWindow;

// Holds just the control that Open looks up by name and hands to the popup as its anchor. Renaming
// it here means renaming it there too.
const wchar_t* kAnchorLayout =
    L"<Window size=\"400,300\"><VerticalLayout><Option name=\"singlekeyoption\" height=\"40\" "
    L"/></VerticalLayout></Window>";

// Positions in the key table. The capture cases compare the reported usage and virtual key with
// table[slot], so a reordered table has to be followed by new numbers here.
constexpr uint8_t kSlotA = 58, kSlotC = 77, kSlotLeftCtrl = 90, kSlotF5 = 5;

// Gives up after ten seconds, so a popup that stays open makes the caller's checks fail instead of
// hanging the run. The short sleep keeps the wait from spinning.
void PumpUntilGone(HWND window) {
    const ULONGLONG end = GetTickCount64() + 10000;
    while (IsWindow(window) && GetTickCount64() < end) {
        CPaintManagerUI::PumpMessages();
        Sleep(5);
    }
    // One more round after the window has gone handles what is still queued, so an answer posted
    // during the closing is delivered before the caller looks for it.
    CPaintManagerUI::PumpMessages();
}

// The keyboard as the popup reads it when a key-down arrives.
void HoldKeys(std::initializer_list<uint8_t> codes) {
    // Starting from all keys up makes a call replace the earlier state instead of adding to it.
    // HoldKeys({}) therefore releases everything.
    std::array<uint8_t, 256> state{};
    // The high bit marks a key as down in a Win32 keyboard state array.
    for (uint8_t code : codes) state[code] = 0x80;
    SetKeyboardState(state.data());
}

// Runs one popup at a time against a live anchor window. After a successful Open the fixture does
// not delete popup_; it ends the popup through its window, so window_ is what tells whether the
// popup is still there.
class KeysMessageTest : public ::testing::Test {
  protected:
    // The anchor is a fixture member and is constructed before SetUp runs, so the instance has to
    // be set at suite level to be in place for it.
    static void SetUpTestSuite() { CPaintManagerUI::SetInstance(GetModuleHandleW(nullptr)); }
    // The language is global and the test over all languages leaves the last one selected, while
    // the expected texts in the other tests are the English ones.
    void SetUp() override { SetLanguageIndex(0); }
    void TearDown() override {
        // Keyboard state and open flag outlive a test's windows. Both are put back here even when
        // an assertion ended the test early.
        HoldKeys({});
        if (popup_ != nullptr && IsWindow(window_)) DestroyWindow(window_);
        SetPopupOpenFlag(0);
    }

    // Returns null when the window cannot be opened, and in that case alone deletes the object. On
    // success the anchor is told which window to watch, so a received answer can record whether
    // the popup was still alive.
    CKeysMessageWnd* Open(uint32_t mode) {
        popup_ = new CKeysMessageWnd(mode, table, notices);
        if (!popup_->Open(anchor.Control(L"singlekeyoption"), 0, 0)) {
            delete popup_;
            popup_ = nullptr;
            return nullptr;
        }
        window_ = popup_->GetHWND();
        anchor.WatchPopup(window_);
        return popup_;
    }
    void PressKey(UINT key) { kit_test::PressKey(window_, key); }
    // The text goes into the native edit window that is a direct child of the popup. A failed
    // ASSERT leaves this helper but not the calling test. The pump lets the popup take over the
    // new text before OK is clicked.
    void Type(const wchar_t* text) {
        HWND native = FindWindowExW(window_, nullptr, L"EDIT", nullptr);
        ASSERT_NE(native, nullptr) << "the delay edit is being edited";
        SetWindowTextW(native, text);
        CPaintManagerUI::PumpMessages();
    }
    // Raises the click notification directly, so a test depends neither on the button's position
    // nor on its being laid out.
    void ClickButton(const wchar_t* name) {
        CControlUI* button = popup_->FindControl(name);
        ASSERT_NE(button, nullptr) << name;
        button->GetManager()->SendNotify(button, L"click");
    }
    // Waits for the popup to close, then expects exactly one answer. Zero or several give a text
    // that matches no expected type, so a test that opens a second popup has to clear
    // anchor.received first.
    std::wstring Answer() {
        PumpUntilGone(window_);
        return anchor.received.size() == 1 ? anchor.received[0].type : L"<none or several>";
    }
    // The text's width in the control's font, as the popup draws it.
    int TextWidth(CLabelUI* control, const std::wstring& text) {
        const win::WindowDc dc(window_);
        // Declared after dc and so destroyed before it, while the device context is still held.
        const win::SelectedObject font(dc.get(), control->GetManager()->GetFont(control->GetFont()));
        SIZE extent = {};
        GetTextExtentPoint32W(dc.get(), text.c_str(), static_cast<int>(text.size()), &extent);
        return extent.cx;
    }
    // The width left for text between the paddings: a control 200 wide with paddings of 5 and 5
    // has room for 190.
    static int RoomOf(const CLabelUI* control) {
        const RECT& rc = control->GetPos();
        const RECT& padding = control->GetTextPadding();
        return rc.right - rc.left - padding.left - padding.right;
    }
    // A control missing from the layout shows up as a text mismatch instead of a null dereference.
    std::wstring Text(const wchar_t* name) {
        CControlUI* control = popup_->FindControl(name);
        return control != nullptr ? control->GetText() : L"<missing>";
    }

    // Table, notices and anchor are still there when TearDown destroys the popup's window, since
    // members go after it has run.
    KeyTable table = ShippedKeyTable();
    test::RecordingHostServices notices;
    AnchorWindow anchor{kAnchorLayout};
    CKeysMessageWnd* popup_ = nullptr;
    HWND window_ = nullptr;
};

TEST_F(KeysMessageTest, SingleKeyModeShowsItsTextsHidesThePlayOptionsAndHasItsOwnClass) {
    ASSERT_NE(Open(kKeysPopupSingleKey), nullptr);
    EXPECT_EQ(Text(L"keysmessagetitlelabel"), L"Single    Key    Setting");
    EXPECT_EQ(Text(L"inputmessagelabel"), L"Input a single key");
    EXPECT_FALSE(popup_->FindControl(L"keyspopup_macro_combo")->IsVisible());
    EXPECT_FALSE(popup_->FindControl(L"macrokey_playonce_option")->IsVisible());
    EXPECT_TRUE(popup_->FindControl(L"singlekeyctrllabel")->IsVisible());
    EXPECT_EQ(PopupOpenFlag(), 1);
    wchar_t name[32] = {};
    GetClassNameW(window_, name, 31);
    EXPECT_STREQ(name, L"KeysPopupWnd");
    EXPECT_EQ(ResultSlot(1), kNoSlot) << "no key until one is pressed";
}

TEST_F(KeysMessageTest, SingleKeyModeCapturesKeysCombinationsAndModifiersAlone) {
    struct Case {
        std::initializer_list<uint8_t> held;
        UINT pressed;
        uint8_t slot;
        uint8_t modifiers;
        const wchar_t* shown;
    };
    // Windows sets the general code, such as VK_CONTROL, together with the left or right one, so
    // the rows hold both. The shown text drops the side, the modifier bits keep it: right Ctrl
    // with left Alt reads "Alt+Ctrl+". A modifier held alone becomes the key itself, with
    // modifiers 0.
    const Case cases[] = {
        {{'C', VK_CONTROL, VK_LCONTROL}, 'C', kSlotC, kModLeftCtrl, L"Ctrl+ C "},
        {{'A', VK_CONTROL, VK_RCONTROL, VK_MENU, VK_LMENU},
         'A',
         kSlotA,
         kModRightCtrl | kModLeftAlt,
         L"Alt+Ctrl+ A "},
        {{VK_CONTROL, VK_LCONTROL}, VK_CONTROL, kSlotLeftCtrl, 0, L"L_Ctrl"},
        {{VK_F5}, VK_F5, kSlotF5, 0, L"F5"},                      // reserved keys are fine here
        {{VK_LBUTTON, VK_RBUTTON, 'A'}, 'A', kSlotA, 0, L" A "},  // mouse buttons are no keys
    };
    ASSERT_NE(Open(kKeysPopupSingleKey), nullptr);
    // One popup takes all the cases, so a capture also has to overwrite what the one before left,
    // including its modifier bits.
    for (const Case& c : cases) {
        HoldKeys(c.held);
        PressKey(c.pressed);
        EXPECT_EQ(popup_->EditText(), c.shown);
        EXPECT_EQ(ResultSlot(1), c.slot) << popup_->EditText();
        EXPECT_EQ(ResultSlot(4), c.modifiers) << popup_->EditText();
        // The usage is split over two slots, low byte in slot 2 and high byte in slot 3. A usage
        // of 0x0104 would be 4 and 1.
        EXPECT_EQ(ResultSlot(2) + 256 * ResultSlot(3), table[c.slot].usage);
        EXPECT_EQ(ResultSlot(0), table[c.slot].virtualKey);
    }
    // Only a mouse button held: nothing is taken and the last key stays.
    HoldKeys({VK_LBUTTON});
    PressKey(VK_LBUTTON);
    EXPECT_EQ(ResultSlot(1), kSlotA);

    ClickButton(L"keyspopup_ok_btn");
    // Read before Answer pumps any messages, so the click itself has to clear the flag.
    EXPECT_EQ(PopupOpenFlag(), 0);
    EXPECT_EQ(Answer(), L"km_singlekey");
    EXPECT_FALSE(anchor.received[0].popupAlive);
    // The first packed field has slot 1 as its high byte and slot 0 as its low byte: 58 * 256 + 65
    // = 14913.
    EXPECT_EQ(PackedResultFields().first, kSlotA * 256 + 0x41);
}

TEST_F(KeysMessageTest, KeyStepModeRefusesReservedKeysAndRightAltAndWaitsForAKey) {
    ASSERT_NE(Open(kKeysPopupKeyStep), nullptr);
    EXPECT_EQ(Text(L"keysmessagetitlelabel"), L"TO Edit the Single Key In the Macro List ");
    EXPECT_FALSE(popup_->FindControl(L"singlekeyctrllabel")->IsVisible());
    // No HoldKeys comes before these presses: this mode works from the key message, not from the
    // keyboard state. A refused key leaves both the edit and the result area as they were.
    for (UINT refused : {UINT{VK_RMENU}, UINT{VK_F5}, UINT{VK_PRIOR}}) {
        PressKey(refused);
        EXPECT_EQ(popup_->EditText(), L"") << refused;
        EXPECT_EQ(ResultSlot(1), kNoSlot) << refused;
    }
    ClickButton(L"keyspopup_ok_btn");
    // A close that was merely posted would take effect here, so the window check after it means
    // something.
    CPaintManagerUI::PumpMessages();
    EXPECT_TRUE(IsWindow(window_)) << "nothing captured: OK keeps the popup open";
    EXPECT_EQ(PopupOpenFlag(), 1);

    // In the delay mode the same key cancels the popup.
    PressKey(VK_ESCAPE);  // Escape is a key of the table here
    EXPECT_EQ(popup_->EditText(), L"ESC");
    PressKey('A');
    EXPECT_EQ(ResultSlot(1), kSlotA);
    EXPECT_EQ(ResultSlot(4), 0);
    ClickButton(L"keyspopup_ok_btn");
    EXPECT_EQ(Answer(), L"km_singlekey_edit");
}

TEST_F(KeysMessageTest, KeyStepModeTellsTheRightHandModifiersFromTheLeft) {
    // Bit 24 of a key message's lParam is the extended-key flag, which tells right Ctrl and Alt
    // from the left ones. Both Shift keys lack it, so they are told apart by the scan code in bits
    // 16 to 23: 0x36 is right, 0x2A left. A left key keeps its general code.
    EXPECT_EQ(VirtualKeyOfKeyMessage(VK_MENU, 1u << 24), 0xA5);
    EXPECT_EQ(VirtualKeyOfKeyMessage(VK_MENU, 0), VK_MENU);
    EXPECT_EQ(VirtualKeyOfKeyMessage(VK_CONTROL, 1u << 24), 0xA3);
    EXPECT_EQ(VirtualKeyOfKeyMessage(VK_SHIFT, 0x36u << 16), 0xA1);
    EXPECT_EQ(VirtualKeyOfKeyMessage(VK_SHIFT, 0x2Au << 16), VK_SHIFT);
    const KeyTable shipped = ShippedKeyTable();
    // Right Ctrl has a slot of its own, 96 against 90 for the left, while right Alt yields none
    // and is refused as in the popup test.
    EXPECT_EQ(CaptureStepKey(shipped, VirtualKeyOfKeyMessage(VK_CONTROL, 1u << 24)).slot, 96);
    EXPECT_EQ(CaptureStepKey(shipped, VirtualKeyOfKeyMessage(VK_MENU, 1u << 24)).slot, kNoSlot);
}

TEST_F(KeysMessageTest, DelayModeRefusesWhatIsNoDelayAndStaysOpen) {
    struct Case {
        const wchar_t* typed;
        const wchar_t* notice;
    };
    // Letters anywhere, even after digits as in "12a", give the first notice. A number outside the
    // range gives the second: zero, a negative, and 3276751, one above the largest delay the next
    // test sees accepted.
    const Case cases[] = {
        {L"12a", L"Please input the number word ."},
        {L"abc", L"Please input the number word ."},
        {L"0", L"Please input the correct number word ."},
        {L"-5", L"Please input the correct number word ."},
        {L"3276751", L"Please input the correct number word ."},
    };
    ASSERT_NE(Open(kKeysPopupDelayStep), nullptr);
    EXPECT_EQ(Text(L"inputmessagelabel"), L"Input the delay time (ms) ");
    for (const Case& c : cases) {
        // Cleared for each case so that the size check proves one notice per click. The same popup
        // serves all the cases because a refusal leaves it open.
        notices.notices.clear();
        Type(c.typed);
        ClickButton(L"keyspopup_ok_btn");
        CPaintManagerUI::PumpMessages();
        ASSERT_EQ(notices.notices.size(), 1u) << c.typed;
        EXPECT_EQ(notices.notices[0].text, c.notice) << c.typed;
        EXPECT_EQ(notices.notices[0].caption, L"Notice by App");
        EXPECT_EQ(popup_->EditText(), L"") << "the edit is emptied";
        EXPECT_TRUE(IsWindow(window_));
    }
    EXPECT_TRUE(anchor.received.empty());
}

TEST_F(KeysMessageTest, DelayModeHandsBackTheDelayOnOkAndOnEnter) {
    struct Case {
        const wchar_t* typed;
        bool enter;
        uint32_t delay;
    };
    for (const Case& c :
         {Case{L"1500", false, 1500}, Case{L"250", true, 250}, Case{L"3276750", false, 3276750}}) {
        // An accepted delay closes the popup, so every case opens a new one and starts with no
        // answers.
        anchor.received.clear();
        ASSERT_NE(Open(kKeysPopupDelayStep), nullptr);
        Type(c.typed);
        if (c.enter) {
            PressKey(VK_RETURN);
        } else {
            ClickButton(L"keyspopup_ok_btn");
        }
        EXPECT_EQ(Answer(), L"km_delaytime_edit") << c.typed;
        EXPECT_EQ(ResultValue32(), c.delay);
    }
    // The value lies in the slots lowest byte first. The last case is still there: 3276750 is
    // 0x31FFCE, so slot 0 holds 0xCE, which is 206.
    EXPECT_EQ(ResultSlot(0), 3276750u & 0xFF);
    // 1500 ms is 220, 5, 0, 0 in the slots.
    SetResultValue32(1500);
    EXPECT_EQ(ResultSlot(0), 220);
    EXPECT_EQ(ResultSlot(1), 5);
    EXPECT_EQ(ResultSlot(2), 0);
}

TEST_F(KeysMessageTest, CancelAndEscapeSendTheModesCancelAnswer) {
    ASSERT_NE(Open(kKeysPopupSingleKey), nullptr);
    ClickButton(L"keyspopup_cancel_btn");
    EXPECT_EQ(Answer(), L"km_singlekey_cancel");
    // Without this the second Answer would find two messages and report neither.
    anchor.received.clear();
    ASSERT_NE(Open(kKeysPopupDelayStep), nullptr);
    PressKey(VK_ESCAPE);
    EXPECT_EQ(Answer(), L"km_delaytimeedit_cancel");
    EXPECT_EQ(PopupOpenFlag(), 0);
}

TEST_F(KeysMessageTest, EveryTextFitsItsControlInEveryLanguageAndMode) {
    for (uint8_t language = 0; language < kLanguageCount; ++language) {
        SetLanguageIndex(language);
        // Relabelling changes the table in place, so each language starts from the shipped labels
        // and not from those of the language before.
        table = ShippedKeyTable();
        RelabelForLayout(table, LayoutGroupOfLanguage(language));
        for (uint32_t mode : {kKeysPopupSingleKey, kKeysPopupKeyStep, kKeysPopupDelayStep}) {
            ASSERT_NE(Open(mode), nullptr);
            // The controls' positions are read below, so the layout has to be computed first; no
            // messages have been pumped since the popup opened.
            popup_->FindControl(L"keyspopup_name_edit")->GetManager()->UpdateLayout();
            for (const wchar_t* name : {L"keysmessagetitlelabel", L"inputmessagelabel"}) {
                auto* label = static_cast<CLabelUI*>(popup_->FindControl(name));
                EXPECT_LE(TextWidth(label, label->GetText()), RoomOf(label))
                    << "language " << int(language) << ", mode " << mode << ": " << name;
            }
            if (mode == kKeysPopupSingleKey) {
                // The longest text a capture shows: two modifiers and a key.
                auto* edit = static_cast<CLabelUI*>(popup_->FindControl(L"keyspopup_name_edit"));
                // The texts are built from made-up captures of every slot, which needs no keyboard
                // state and also covers keys that a layout may not have.
                for (uint8_t slot = 0; slot < kSlotCount; ++slot) {
                    const CapturedKey key{table[slot].virtualKey, slot, table[slot].usage,
                                          kModLeftCtrl | kModLeftShift};
                    const std::wstring shown = CapturedKeyText(table, key);
                    EXPECT_LE(TextWidth(edit, shown), RoomOf(edit))
                        << "language " << int(language) << ": " << testing::PrintToString(shown);
                }
            }
            // Closed without OK or cancel, so the open flag is reset by hand before the next Open.
            // The null pointer keeps TearDown away from a window that is already gone.
            DestroyWindow(window_);
            popup_ = nullptr;
            SetPopupOpenFlag(0);
        }
    }
}

}  // namespace
}  // namespace corvane
