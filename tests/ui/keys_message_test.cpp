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
#include "ui/texts/language_texts.h"
#include "win/scoped_win.h"

namespace corvane {
namespace {

using test::AnchorWindow;

// The anchor window needs just one control, the one Open names as the place the popup is opened
// from.
const wchar_t* kAnchorLayout =
    L"<Window size=\"400,300\"><VerticalLayout><Option name=\"singlekeyoption\" height=\"40\" "
    L"/></VerticalLayout></Window>";

// Slots are indexes into the KeyTable, not virtual-key codes: 'A' is code 0x41 but slot 58.
constexpr uint8_t kSlotA = 58, kSlotC = 77, kSlotLeftCtrl = 90, kSlotF5 = 5;

// Waits for the window to be destroyed, for ten seconds at most. It reports no timeout itself, so
// the caller's next check has to show it. The last pump delivers messages that were still queued
// when the window went.
void PumpUntilGone(HWND window) {
    const ULONGLONG end = GetTickCount64() + 10000;
    while (IsWindow(window) && GetTickCount64() < end) {
        CPaintManagerUI::PumpMessages();
        Sleep(5);
    }
    CPaintManagerUI::PumpMessages();
}

// The keyboard as the popup reads it when a key-down arrives.
void HoldKeys(std::initializer_list<uint8_t> codes) {
    // Codes that are not listed read as released, because SetKeyboardState replaces the calling
    // thread's whole table. HoldKeys({}) therefore lets go of everything.
    std::array<uint8_t, 256> state{};
    // The high bit of a key's byte means it is down.
    for (uint8_t code : codes) state[code] = 0x80;
    SetKeyboardState(state.data());
}

// Opens one popup at a time over an anchor window and drives it by messages and notifications.
// Open must succeed before the other helpers are used, since they work on popup_ and window_. The
// popup is given table and notices when it is made, so a test that needs another language sets the
// index and relabels the table before Open.
class KeysMessageTest : public ::testing::Test {
  protected:
    static void SetUpTestSuite() { CPaintManagerUI::SetInstance(GetModuleHandleW(nullptr)); }
    void SetUp() override {
        // Language and layout choice are program-wide and several tests change them, so each test
        // starts from English with layout choice 0.
        SetLanguageIndex(0);
        SetKeyboardLayoutChoice(0);
    }
    void TearDown() override {
        HoldKeys({});
        // A popup that has answered has already closed its window while popup_ still holds the old
        // pointer. IsWindow keeps such a window from being destroyed twice, and popup_ is compared
        // but not followed.
        if (popup_ != nullptr && IsWindow(window_)) DestroyWindow(window_);
        // The flag does not belong to the fixture, so a test that ends with its popup open would
        // otherwise pass it on to the next.
        SetPopupOpenFlag(0);
    }

    CKeysMessageWnd* Open(uint32_t mode) {
        popup_ = new CKeysMessageWnd(mode, table, notices);
        if (!popup_->Open(anchor.Control(L"singlekeyoption"), 0, 0)) {
            // The object is deleted here only when no popup was opened. After a successful Open
            // the tests end it through its window and just drop the pointer.
            delete popup_;
            popup_ = nullptr;
            return nullptr;
        }
        window_ = popup_->GetHWND();
        anchor.WatchPopup(window_);
        return popup_;
    }
    void PressKey(UINT key) { kit_test::PressKey(window_, key); }
    // A key message as the host sends it for the key at a position.
    void PressAt(UINT key, UINT scanCode, bool extended = false) {
        // Bits 0 to 15 hold the repeat count, 16 to 23 the scan code and bit 24 the extended flag.
        // Right Ctrl, scan code 0x1D and extended, gives 0x011D0001.
        const LPARAM lParam = static_cast<LPARAM>(1 | scanCode << 16 | (extended ? 1u << 24 : 0u));
        // Windows reports Alt by the WM_SYSKEY messages. The messages are posted rather than sent
        // so that they pass through the message loop, where the popup's filter sees them.
        PostMessageW(window_, key == VK_MENU ? WM_SYSKEYDOWN : WM_KEYDOWN, key, lParam);
        // Bits 30 and 31 say that the key was down before and is now being released, as a real
        // key-up does.
        PostMessageW(window_, key == VK_MENU ? WM_SYSKEYUP : WM_KEYUP, key, lParam | (3 << 30));
        CPaintManagerUI::PumpMessages();
    }
    void Type(const wchar_t* text) {
        // The text goes into the native EDIT child, which must exist by now. A failed ASSERT
        // leaves only this helper and the calling test goes on.
        HWND native = FindWindowExW(window_, nullptr, L"EDIT", nullptr);
        ASSERT_NE(native, nullptr) << "the delay edit is being edited";
        SetWindowTextW(native, text);
        CPaintManagerUI::PumpMessages();
    }
    void ClickButton(const wchar_t* name) {
        CControlUI* button = popup_->FindControl(name);
        ASSERT_NE(button, nullptr) << name;
        // Raises the click notification directly, so neither the button's position nor the mouse
        // matters.
        button->GetManager()->SendNotify(button, L"click");
    }
    // Gives the answer's type only if exactly one arrived. None or several give a text that
    // matches no expected answer, so a test that opens a second popup has to clear anchor.received
    // first.
    std::wstring Answer() {
        PumpUntilGone(window_);
        return anchor.received.size() == 1 ? anchor.received[0].type : L"<none or several>";
    }
    // The text's width in the control's font, as the popup draws it.
    int TextWidth(CLabelUI* control, const std::wstring& text) {
        const win::WindowDc dc(window_);
        // Without the control's own font selected, the width would be measured in the device
        // context's default font. Being declared after dc, this object is destroyed before it.
        const win::SelectedObject font(dc.get(), control->GetManager()->GetFont(control->GetFont()));
        SIZE extent = {};
        GetTextExtentPoint32W(dc.get(), text.c_str(), static_cast<int>(text.size()), &extent);
        return extent.cx;
    }
    // Width left for text between the side paddings: a control from 10 to 210 with paddings of 5
    // and 5 has room for 190. The position is only meaningful once the layout has run.
    static int RoomOf(const CLabelUI* control) {
        const RECT& rc = control->GetPos();
        const RECT& padding = control->GetTextPadding();
        return rc.right - rc.left - padding.left - padding.right;
    }
    std::wstring Text(const wchar_t* name) {
        CControlUI* control = popup_->FindControl(name);
        return control != nullptr ? control->GetText() : L"<missing>";
    }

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
        // For a modifier both the neutral code and the code of its side are listed, because
        // Windows marks both as down in the keyboard state.
        std::initializer_list<uint8_t> held;
        UINT pressed;
        uint8_t slot;
        uint8_t modifiers;
        const wchar_t* shown;
    };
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
    // One popup serves all the cases, so each press also has to replace the key and modifiers of
    // the one before. The last case leaves 'A', which the mouse button check below relies on.
    ASSERT_NE(Open(kKeysPopupSingleKey), nullptr);
    for (const Case& c : cases) {
        HoldKeys(c.held);
        PressKey(c.pressed);
        EXPECT_EQ(popup_->EditText(), c.shown);
        EXPECT_EQ(ResultSlot(1), c.slot) << popup_->EditText();
        EXPECT_EQ(ResultSlot(4), c.modifiers) << popup_->EditText();
        // The usage is split over two slots, low byte first: 300 would be 44 in slot 2 and 1 in
        // slot 3.
        EXPECT_EQ(ResultSlot(2) + 256 * ResultSlot(3), table[c.slot].usage);
        EXPECT_EQ(ResultSlot(0), table[c.slot].virtualKey);
    }
    // Only a mouse button held: nothing is taken and the last key stays.
    HoldKeys({VK_LBUTTON});
    PressKey(VK_LBUTTON);
    EXPECT_EQ(ResultSlot(1), kSlotA);

    ClickButton(L"keyspopup_ok_btn");
    EXPECT_EQ(PopupOpenFlag(), 0);
    EXPECT_EQ(Answer(), L"km_singlekey");
    // The answer must arrive when the popup is already gone, so the receiver may open another one
    // at once.
    EXPECT_FALSE(anchor.received[0].popupAlive);
    // The first packed field is the slot times 256 plus the virtual-key code: 58 * 256 + 0x41 is
    // 14913.
    EXPECT_EQ(PackedResultFields().first, kSlotA * 256 + 0x41);
}

TEST_F(KeysMessageTest, KeyStepModeRefusesReservedKeysAndRightAltAndWaitsForAKey) {
    ASSERT_NE(Open(kKeysPopupKeyStep), nullptr);
    EXPECT_EQ(Text(L"keysmessagetitlelabel"), L"TO Edit the Single Key In the Macro List ");
    EXPECT_FALSE(popup_->FindControl(L"singlekeyctrllabel")->IsVisible());
    const struct {
        UINT key, scanCode;
        // The extended flag is what makes scan code 0x38 the right Alt; without it the same code
        // is the left one.
        bool extended;
    } refused[] = {
        {VK_MENU, 0x38, true}, {VK_F5, 0x3F, false}, {VK_PRIOR, 0x49, true}, {VK_LWIN, 0x5B, true}};
    for (const auto& key : refused) {
        PressAt(key.key, key.scanCode, key.extended);
        EXPECT_EQ(popup_->EditText(), L"") << key.key;
        EXPECT_EQ(ResultSlot(1), kNoSlot) << key.key;
    }
    ClickButton(L"keyspopup_ok_btn");
    // Gives a popup that was wrongly closing the chance to do so, or the check below would prove
    // nothing.
    CPaintManagerUI::PumpMessages();
    EXPECT_TRUE(IsWindow(window_)) << "nothing captured: OK keeps the popup open";
    EXPECT_EQ(PopupOpenFlag(), 1);

    PressKey(VK_ESCAPE);  // Escape is a key of the table here
    EXPECT_EQ(popup_->EditText(), L"ESC");
    PressKey('A');
    EXPECT_EQ(ResultSlot(1), kSlotA);
    EXPECT_EQ(ResultSlot(4), 0);
    ClickButton(L"keyspopup_ok_btn");
    EXPECT_EQ(Answer(), L"km_singlekey_edit");
}

TEST_F(KeysMessageTest, KeyStepModeTellsTheRightHandModifiersFromTheLeft) {
    // Windows sends one neutral code for both sides. The extended flag turns Alt into 0xA5 and
    // Ctrl into 0xA3, while Shift is told apart by scan code 0x36. The left-hand keys keep the
    // neutral code.
    EXPECT_EQ(KeyPressOfMessage(VK_MENU, 1u << 24).virtualKey, 0xA5);
    EXPECT_EQ(KeyPressOfMessage(VK_MENU, 0).virtualKey, VK_MENU);
    EXPECT_EQ(KeyPressOfMessage(VK_CONTROL, 1u << 24).virtualKey, 0xA3);
    EXPECT_EQ(KeyPressOfMessage(VK_SHIFT, 0x36u << 16).virtualKey, 0xA1);
    EXPECT_EQ(KeyPressOfMessage(VK_SHIFT, 0x2Au << 16).virtualKey, VK_SHIFT);
    const KeyTable shipped = ShippedKeyTable();
    EXPECT_EQ(CaptureStepKey(shipped, kLayoutUs, KeyPressOfMessage(VK_CONTROL, 0x1Du << 16 | 1u << 24)).slot,
              96);
    // Right Alt is recognised and still refused: the step capture has no slot to give for it.
    EXPECT_EQ(CaptureStepKey(shipped, kLayoutUs, KeyPressOfMessage(VK_MENU, 0x38u << 16 | 1u << 24)).slot,
              kNoSlot);
    EXPECT_EQ(CaptureStepKey(shipped, kLayoutUs, KeyPressOfMessage(VK_SHIFT, 0x36u << 16)).slot, 85);
    // Without a position, as input made up from a virtual-key code alone.
    EXPECT_EQ(CaptureStepKey(shipped, kLayoutUs, KeyPressOfMessage(VK_CONTROL, 1u << 24)).slot, 96);
}

TEST_F(KeysMessageTest, BothModesCaptureEachKeyByItsPositionInTheLayoutShown) {
    // The virtual-key codes a German or Japanese host gives these keys are
    // those of other keys on a US host.
    const struct {
        uint8_t language;
        UINT key, scanCode;
        // The slot follows the scan code, not the virtual-key code. Scan code 0x15 is slot 43 both
        // for 'Z' in language 3 here and for 'Y' in the English test further down.
        uint8_t slot;
        const wchar_t* shown;
    } cases[] = {
        {3, 'M', 0x32, 81, L" M "},
        {3, 'Z', 0x15, 43, L" Z "},
        {3, 'Y', 0x2C, 75, L" Y "},
        {3, VK_OEM_3, 0x27, 67, L"\u00d6  "},
        {3, VK_OEM_7, 0x28, 68, L"\u00c4  "},
        {3, VK_OEM_1, 0x1A, 48, L"\u00dc  "},
        {3, VK_OEM_4, 0x0C, 27, L"\u00df  "},
        {3, VK_OEM_6, 0x0D, 28, L" \u00b4 "},
        {3, VK_OEM_5, 0x29, 16, L" ^ "},
        {3, VK_OEM_2, 0x2B, 114, L" # "},
        {3, VK_OEM_102, 0x56, 108, L" < "},
        {0, VK_OEM_5, 0x2B, 50, L" \\"},
        {4, VK_OEM_102, 0x73, 109, L" \\ "},
        {4, VK_OEM_5, 0x7D, 111, L" \uffe5 "},
        {4, VK_CONVERT, 0x79, 112, L" \u8b8a\u63db "},
        {4, VK_NONCONVERT, 0x7B, 113, L" \u7121\u8b8a\u63db "},
    };
    for (uint32_t mode : {kKeysPopupSingleKey, kKeysPopupKeyStep}) {
        for (const auto& c : cases) {
            SCOPED_TRACE(::testing::Message() << "mode " << mode << " scan 0x" << std::hex << c.scanCode);
            SetLanguageIndex(c.language);
            // Relabelling changes the table in place, so each round starts from a fresh one;
            // otherwise labels of the previous language could remain.
            table = ShippedKeyTable();
            RelabelForLayout(table, LayoutGroupOfLanguage(c.language));
            ASSERT_NE(Open(mode), nullptr);
            HoldKeys({static_cast<uint8_t>(c.key)});
            PressAt(c.key, c.scanCode);
            EXPECT_EQ(ResultSlot(1), c.slot);
            EXPECT_EQ(ResultSlot(2) + 256 * ResultSlot(3), table[c.slot].usage);
            EXPECT_EQ(popup_->EditText(), c.shown);
            // No answer is given here, so the popup is ended by hand: the window is destroyed, the
            // pointer dropped and the open flag put back for the next round.
            DestroyWindow(window_);
            popup_ = nullptr;
            SetPopupOpenFlag(0);
        }
    }
    // A German board in an English window: the key beside Enter is its own.
    SetLanguageIndex(0);
    // The layout choice outweighs the language. Scan code 0x2B gave slot 50 for language 0 above,
    // and with choice 2 it gives slot 114.
    SetKeyboardLayoutChoice(2);
    table = ShippedKeyTable();
    ASSERT_NE(Open(kKeysPopupSingleKey), nullptr);
    PressAt(VK_OEM_2, 0x2B);
    EXPECT_EQ(ResultSlot(1), 114);
    SetKeyboardLayoutChoice(0);
}

TEST_F(KeysMessageTest, AModifierPressedAfterAHeldKeyJoinsIt) {
    ASSERT_NE(Open(kKeysPopupSingleKey), nullptr);
    HoldKeys({'Y'});
    PressAt('Y', 0x15);
    // 'Y' is still in the held keys although PressAt has already posted its key-up. The keyboard
    // state therefore decides that Shift joins it: slot 43 stays and only the modifiers change.
    HoldKeys({'Y', VK_SHIFT, VK_RSHIFT});
    PressAt(VK_SHIFT, 0x36);
    EXPECT_EQ(ResultSlot(1), 43);
    EXPECT_EQ(ResultSlot(4), kModRightShift);
    EXPECT_EQ(popup_->EditText(), L"Shift+ Y ");
    // Once the key is let go, a modifier is a key of its own, by its hand.
    HoldKeys({VK_SHIFT, VK_RSHIFT});
    PressAt(VK_SHIFT, 0x36);
    EXPECT_EQ(ResultSlot(1), 85);
    EXPECT_EQ(ResultSlot(4), 0);
    HoldKeys({VK_CONTROL, VK_RCONTROL});
    PressAt(VK_CONTROL, 0x1D, true);
    EXPECT_EQ(ResultSlot(1), 96);
}

TEST_F(KeysMessageTest, DelayModeRefusesWhatIsNoDelayAndStaysOpen) {
    struct Case {
        const wchar_t* typed;
        const wchar_t* notice;
    };
    // The first two are not numbers and the rest are numbers out of range. 3276751 is one more
    // than the largest delay, 3276750, which the next test accepts.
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
        // Cleared for each case so that the count of one below means this refusal alone.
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
    // A refusal must not reach the anchor at all, not even as a cancel.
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
        anchor.received.clear();
        ASSERT_NE(Open(kKeysPopupDelayStep), nullptr);
        Type(c.typed);
        if (c.enter) {
            // Enter has to give the same answer as the OK button.
            PressKey(VK_RETURN);
        } else {
            ClickButton(L"keyspopup_ok_btn");
        }
        EXPECT_EQ(Answer(), L"km_delaytime_edit") << c.typed;
        EXPECT_EQ(ResultValue32(), c.delay);
    }
    // The last case left 3276750 in the result area. Its lowest byte is 206, which shows that slot
    // 0 holds the low end of the value.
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
    anchor.received.clear();
    ASSERT_NE(Open(kKeysPopupDelayStep), nullptr);
    // Escape cancels in delay mode, whereas in key step mode it is captured as a key.
    PressKey(VK_ESCAPE);
    EXPECT_EQ(Answer(), L"km_delaytimeedit_cancel");
    EXPECT_EQ(PopupOpenFlag(), 0);
}

TEST_F(KeysMessageTest, EveryTextFitsItsControlInEveryLanguageAndMode) {
    for (uint8_t language = 0; language < kLanguageCount; ++language) {
        SetLanguageIndex(language);
        table = ShippedKeyTable();
        // Key names differ between layouts, so the widths are measured with the labels that belong
        // to the language.
        RelabelForLayout(table, LayoutGroupOfLanguage(language));
        for (uint32_t mode : {kKeysPopupSingleKey, kKeysPopupKeyStep, kKeysPopupDelayStep}) {
            ASSERT_NE(Open(mode), nullptr);
            // Positions come from the layout pass; it is forced here because RoomOf would
            // otherwise read rectangles that may not be set yet.
            popup_->FindControl(L"keyspopup_name_edit")->GetManager()->UpdateLayout();
            for (const wchar_t* name : {L"keysmessagetitlelabel", L"inputmessagelabel"}) {
                auto* label = static_cast<CLabelUI*>(popup_->FindControl(name));
                EXPECT_LE(TextWidth(label, label->GetText()), RoomOf(label))
                    << "language " << int(language) << ", mode " << mode << ": " << name;
            }
            if (mode == kKeysPopupSingleKey) {
                // The longest text a capture shows: two modifiers and a key.
                auto* edit = static_cast<CLabelUI*>(popup_->FindControl(L"keyspopup_name_edit"));
                // Tries each slot's name together with Ctrl and Shift, since it is not known
                // beforehand which name is the widest in a language.
                for (uint8_t slot = 0; slot < kSlotCount; ++slot) {
                    const CapturedKey key{table[slot].virtualKey, slot, table[slot].usage,
                                          kModLeftCtrl | kModLeftShift};
                    const std::wstring shown = CapturedKeyText(table, key);
                    EXPECT_LE(TextWidth(edit, shown), RoomOf(edit))
                        << "language " << int(language) << ": " << testing::PrintToString(shown);
                }
            }
            DestroyWindow(window_);
            popup_ = nullptr;
            SetPopupOpenFlag(0);
        }
    }
}

}  // namespace
}  // namespace corvane
