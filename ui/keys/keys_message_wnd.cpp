#include "ui/frame/controls.h"
#include "ui/keys/keys_message_wnd.h"

#include <array>
#include <string>

#include "corvane_kit/control_kind.h"
#include "corvane_kit/edit.h"
#include "model/configuration_data.h"
#include "platform/host_services_win32.h"
#include "storage/program_state.h"
#include "ui/keys/key_capture.h"
#include "ui/popups/popup_result.h"
#include "ui/texts/language_texts.h"

namespace corvane {
namespace {

constexpr int kPopupDefaultFont = 1;
// Seven characters allow at most 9999999 to be typed; ParseDelayText then judges whether the value
// is acceptable.
constexpr int kDelayEditLength = 7;

constexpr const wchar_t* kHiddenControls[] = {
    L"keyspopup_macro_combo", L"macrokey_playonce_option", L"macrokey_playmultiple_option",
    L"macrokey_playwhilepressdown_option", L"macrokey_playuntilpressdown_option"};
constexpr const wchar_t* kModifierLabels[] = {L"singlekeyshiftlabel", L"singlekeyctrllabel",
                                              L"singlekeyaltlabel"};

struct ModeFacts {
    TextGroup title;
    TextGroup prompt;
    const wchar_t* answer;
    const wchar_t* cancel;
};

// The default branch serves mode 0 and also numbers outside the enum: mode 1, for example, would
// show the single-key texts and answer with the single-key names.
ModeFacts FactsOfMode(uint32_t mode) {
    switch (mode) {
        case kKeysPopupKeyStep:
            return {kKeyStepEditTitle, kSingleKeyPrompt, L"km_singlekey_edit", L"km_singlekeyedit_cancel"};
        case kKeysPopupDelayStep:
            return {kDelayStepEditTitle, kDelayPrompt, L"km_delaytime_edit", L"km_delaytimeedit_cancel"};
        default:
            return {kSingleKeySettingTitle, kSingleKeyPrompt, L"km_singlekey", L"km_singlekey_cancel"};
    }
}

bool IsKeyDown(UINT uMsg) {
    return uMsg == WM_KEYDOWN || uMsg == WM_SYSKEYDOWN;
}

bool IsKeyUp(UINT uMsg) {
    return uMsg == WM_KEYUP || uMsg == WM_SYSKEYUP;
}

void SetText(CControlUI* control, const wchar_t* text) {
    if (control != nullptr) control->SetText(text);
}

// Slots are a byte wide, so the usage is split: 0x0192 goes out as 0x92 in slot 2 and 0x01 in slot
// 3. Slot 5 is written as zero so that no older value stays in it.
void WriteCapturedSlots(const CapturedKey& key) {
    SetResultSlot(0, key.virtualKey);
    SetResultSlot(1, key.slot);
    SetResultSlot(2, key.usage & 0xFF);
    SetResultSlot(3, key.usage >> 8);
    SetResultSlot(4, key.modifiers);
    SetResultSlot(5, 0);
}

}  // namespace

CKeysMessageWnd::CKeysMessageWnd(uint32_t mode)
    : CKeysMessageWnd(mode, Configuration().keyTable, TheHostServices()) {}

// Both references are kept for the popup's whole life, so a table or host passed in here must
// outlive it.
CKeysMessageWnd::CKeysMessageWnd(uint32_t mode, const KeyTable& table, HostServices& notices)
    : CPopupWndBase(mode, FactsOf(PopupKind::SingleKey).layout), table_(table), notices_(notices) {}

const wchar_t* CKeysMessageWnd::GetWindowClassName() const {
    return FactsOf(PopupKind::SingleKey).windowClass;
}

std::wstring CKeysMessageWnd::EditText() const {
    return edit_ != nullptr ? edit_->GetText() : std::wstring();
}

void CKeysMessageWnd::ShowLabels() {
    SetPopupOpenFlag(1);
    ClearPopupResult();
    if (const TFontInfo* font = manager_->GetFontInfo(kPopupDefaultFont)) {
        manager_->SetDefaultFont(font->name, font->size, font->bold, font->underline, font->italic);
    }
    edit_ = kit::ControlAs<CEditUI>(FindControl(L"keyspopup_name_edit"));
    for (const wchar_t* name : kHiddenControls) {
        if (CControlUI* control = FindControl(name)) control->SetVisible(false);
    }
    if (edit_ != nullptr) {
        edit_->SetAttribute(L"font", L"1");
        edit_->SetBkColor(0xFF000000);
        edit_->SetAttribute(L"nativebkcolor", L"#FF000000");
        edit_->SetAttribute(L"textcolor", L"#00FFFFFF");
        edit_->SetAttribute(L"textpadding", L"200,0,0,-2");
    }
    ShowModeTexts();
    if (Kind() != kKeysPopupSingleKey) {
        for (const wchar_t* name : kModifierLabels) {
            if (CControlUI* label = FindControl(name)) label->SetVisible(false);
        }
    }
    if (Kind() == kKeysPopupDelayStep) {
        if (edit_ != nullptr) edit_->SetMaxChar(kDelayEditLength);
        FocusEdit();
    } else {
        SetResultSlot(1, kNoSlot);
    }
}

void CKeysMessageWnd::ShowModeTexts() {
    const ModeFacts facts = FactsOfMode(Kind());
    const uint8_t language = LanguageIndex();
    SetText(FindControl(L"keysmessagetitlelabel"), LanguageText(facts.title, language));
    SetText(FindControl(L"inputmessagelabel"), LanguageText(facts.prompt, language));
}

LRESULT CKeysMessageWnd::MessageHandler(UINT uMsg, WPARAM wParam, LPARAM lParam, bool& bHandled) {
    if (!IsKeyDown(uMsg) && !IsKeyUp(uMsg)) return 0;
    switch (Kind()) {
        case kKeysPopupSingleKey:
        case kKeysPopupKeyStep:
            if (IsKeyDown(uMsg)) OnCaptureKeyDown(wParam, lParam);
            bHandled = true;
            break;
        case kKeysPopupDelayStep:
            if (IsKeyDown(uMsg) && wParam == VK_RETURN) {
                Confirm();
                bHandled = true;
            } else if (IsKeyDown(uMsg) && wParam == VK_ESCAPE) {
                Cancel();
                bHandled = true;
            }
            break;
        default:
            break;
    }
    return 0;
}

void CKeysMessageWnd::OnCaptureKeyDown(WPARAM wParam, LPARAM lParam) {
    // Every key may be the one to assign, Esc and Enter too. The same key
    // again right after it is the keyboard's way out: a second Esc cancels,
    // a second Enter confirms the key taken before the first (or Enter).
    constexpr LPARAM kRepeatBit = LPARAM{1} << 30;
    if ((lParam & kRepeatBit) != 0) return;
    const WPARAM previous = lastKeyDown_;
    lastKeyDown_ = wParam;
    if (wParam == VK_ESCAPE && previous == VK_ESCAPE) {
        Cancel();
        return;
    }
    if (wParam == VK_RETURN && previous == VK_RETURN) {
        if (beforeLast_) ShowCaptured(*beforeLast_);
        Confirm();
        return;
    }
    beforeLast_ = lastCaptured_;
    if (Kind() == kKeysPopupSingleKey)
        CaptureSingleKey(wParam, lParam);
    else
        CaptureStep(wParam, lParam);
}

void CKeysMessageWnd::CaptureSingleKey(WPARAM wParam, LPARAM lParam) {
    std::array<uint8_t, 256> state{};
    if (!GetKeyboardState(state.data())) return;
    const KeyPress pressed = KeyPressOfMessage(static_cast<uint32_t>(wParam), static_cast<uint32_t>(lParam));
    const std::optional<CapturedKey> key =
        corvane::CaptureSingleKey(table_, ShownKeyboardLayout(), pressed, heldKey_, state);
    if (!key) return;
    if (!IsModifierCode(pressed.virtualKey)) heldKey_ = pressed;
    FocusEdit();
    ShowCaptured(*key);
}

void CKeysMessageWnd::CaptureStep(WPARAM wParam, LPARAM lParam) {
    FocusEdit();
    SetResultSlot(1, kNoSlot);
    ShowCaptured(
        CaptureStepKey(table_, ShownKeyboardLayout(),
                       KeyPressOfMessage(static_cast<uint32_t>(wParam), static_cast<uint32_t>(lParam))));
}

void CKeysMessageWnd::ShowCaptured(const CapturedKey& key) {
    lastCaptured_ = key;
    WriteCapturedSlots(key);
    if (edit_ != nullptr) edit_->SetText(CapturedKeyText(table_, key));
}

void CKeysMessageWnd::Notify(TNotifyUI& msg) {
    if (msg.sType != L"click" || msg.pSender == nullptr) return;
    const std::wstring& name = msg.pSender->GetName();
    if (name == L"keyspopup_ok_btn") Confirm();
    if (name == L"keyspopup_cancel_btn") Cancel();
}

// The edit's text shows whether something was entered: both step modes refuse an empty one, while
// single-key mode answers even then, with slot 1 still saying none.
void CKeysMessageWnd::Confirm() {
    if (Kind() != kKeysPopupSingleKey && EditText().empty()) {
        // Nothing to hand back yet: the popup stays, and so does its flag.
        FocusEdit();
        return;
    }
    if (Kind() == kKeysPopupDelayStep) {
        ConfirmDelay();
        return;
    }
    SetPopupOpenFlag(0);
    // The slots were already filled when the key was captured, so only the name is left to send.
    Answer(FactsOfMode(Kind()).answer);
}

// The value is stored before the answer is sent. A delay of 1500 ms is 0x5DC and fills slots 0 to
// 3 with DC, 05, 00, 00. On bad input the popup stays open with its flag set, and the edit is
// emptied for another try.
void CKeysMessageWnd::ConfirmDelay() {
    const DelayParse delay = ParseDelayText(EditText());
    if (delay.outcome == DelayInput::kValid) {
        SetResultValue32(delay.milliseconds);
        SetPopupOpenFlag(0);
        Answer(FactsOfMode(Kind()).answer);
        return;
    }
    notices_.ShowNotice(delay.outcome == DelayInput::kNotANumber ? L"Please input the number word ."
                                                                 : L"Please input the correct number word .",
                        kKeysPopupNoticeCaption);
    if (edit_ != nullptr) edit_->SetText(L"");
    FocusEdit();
}

// A key captured earlier remains in the slots, so the receiver must go by the answer's name and
// not by the slots.
void CKeysMessageWnd::Cancel() {
    SetPopupOpenFlag(0);
    Answer(FactsOfMode(Kind()).cancel);
}

void CKeysMessageWnd::ShowDelay(uint32_t milliseconds) {
    if (Kind() != kKeysPopupDelayStep || edit_ == nullptr) return;
    edit_->SetText(std::to_wstring(milliseconds));
    FocusEdit();
    edit_->SelectAll();
}

void CKeysMessageWnd::FocusEdit() {
    if (edit_ != nullptr) edit_->SetFocus();
}

}  // namespace corvane
