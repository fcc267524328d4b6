#include "ui/macros/macro_play_option_wnd.h"

#include <string>

#include "corvane_kit/combo.h"
#include "corvane_kit/control.h"
#include "corvane_kit/control_kind.h"
#include "corvane_kit/edit.h"
#include "storage/program_state.h"
#include "ui/popups/popup_result.h"
#include "ui/texts/kept_work_texts.h"
#include "ui/texts/language_texts.h"
#include "ui/texts/macro_step_texts.h"
#include "ui/frame/controls.h"

namespace corvane {
namespace {

constexpr const wchar_t* kMacroCombo = L"keyspopup_macro_combo";
constexpr const wchar_t* kPlayModeCombo = L"macro_playback_combo";
constexpr const wchar_t* kRepeatLabel = L"macro_repeattimes_label";
constexpr const wchar_t* kRepeatEdit = L"macro_repeattimes_edit";
// The play-mode item that asks for a repeat count (" Play N times ").
constexpr int kPlayTimesItem = 1;
constexpr int kMaxRepeatCount = 99;

// A mode without facts of its own falls back to those of KeyPlayOption, so the constructor and
// both answers have a layout and answer names to read.
const PopupFacts& FactsOfMode(uint32_t mode) {
    const PopupFacts* facts = FindPopupOfClass(PopupClass::MacroPlayOption, mode);
    return facts != nullptr ? *facts : FactsOf(PopupKind::KeyPlayOption);
}

void AddItem(CComboUI& combo, const std::wstring& text) {
    auto* item = new CListLabelElementUI;
    item->SetText(text);
    combo.Add(item);
}

void StyleDropDown(CComboUI& combo) {
    combo.SetDropBoxSize(SIZE{0, 600});
    combo.SetAttribute(L"itemhotbkcolor", L"#FFFF3C3C");
    combo.SetAttribute(L"itemselectedbkcolor", L"#FF3C3C3C");
}

}  // namespace

CMacroPlayOptionWnd::CMacroPlayOptionWnd(uint32_t mode, HostServices* notices)
    : CPopupWndBase(mode, FactsOfMode(mode).layout), notices_(notices) {}

// Since 0 is never a valid count it doubles as the refusal: "5" gives 5, while "0", "100" and text
// that is not a number give 0.
int CMacroPlayOptionWnd::ValidRepeatCount(const std::wstring& text) {
    const TypedNumber number = ReadTypedNumber(text);
    return number.valid && number.value >= 1 && number.value <= kMaxRepeatCount
               ? static_cast<int>(number.value)
               : 0;
}

void CMacroPlayOptionWnd::ShowLabels() {
    repeatCount_ = 1;
    noticeOpen_ = false;
    ClearPopupResult();
    UseLayoutFontAsDefault(1);
    FillMacroCombo();
    for (const wchar_t* name : {kRepeatLabel, kRepeatEdit}) {
        if (CControlUI* control = FindControl(name)) control->SetVisible(false);
    }
    if (auto* edit = kit::ControlAs<CEditUI>(FindControl(kRepeatEdit))) {
        edit->SetAttribute(L"font", L"4");
        edit->SetBkColor(0xFF000000);
        edit->SetAttribute(L"nativebkcolor", L"#FF000000");
        edit->SetAttribute(L"textcolor", L"#00FFFFFF");
        edit->SetAttribute(L"maxchar", L"2");
    }
    FillPlayModeCombo();
    SetPopupOpenFlag(1);
}

// The macros of the main window's combo, in its order.
void CMacroPlayOptionWnd::FillMacroCombo() {
    CComboUI* combo = kit::ControlAs<CComboUI>(FindControl(kMacroCombo));
    CComboUI* macros = FindAs<CComboUI>(*Anchor()->GetManager(), names::MacroName);
    if (combo == nullptr || combo->GetCount() > 0 || macros == nullptr || macros->GetCount() == 0) return;
    StyleDropDown(*combo);
    combo->SetAttribute(L"font", L"4");
    for (int i = 0; i < macros->GetCount(); ++i) AddItem(*combo, macros->GetItemAt(i)->GetText());
}

void CMacroPlayOptionWnd::FillPlayModeCombo() {
    CComboUI* combo = kit::ControlAs<CComboUI>(FindControl(kPlayModeCombo));
    if (combo == nullptr || combo->GetCount() > 0) return;
    StyleDropDown(*combo);
    const uint8_t language = LanguageIndex();
    for (TextGroup mode : {kPlayOnceText, kPlayNTimesText, kPlayWhilePressedText, kToggleContinuousPlayText})
        AddItem(*combo, LanguageText(mode, language));
}

void CMacroPlayOptionWnd::PlayModeChosen() {
    CComboUI* modes = kit::ControlAs<CComboUI>(FindControl(kPlayModeCombo));
    if (modes == nullptr || modes->GetCount() == 0 || modes->GetCurSel() < 0) return;
    const bool askCount = modes->GetCurSel() == kPlayTimesItem;
    CControlUI* label = FindControl(kRepeatLabel);
    CControlUI* edit = FindControl(kRepeatEdit);
    if (label != nullptr) {
        label->SetVisible(askCount);
        if (askCount) {
            label->SetAttribute(L"font", L"0");
            label->SetText(LanguageText(kDefineNText, LanguageIndex()));
        }
    }
    if (edit != nullptr) {
        edit->SetVisible(askCount);
        if (askCount) edit->SetFocus();
    }
}

void CMacroPlayOptionWnd::AnswerOk() {
    CControlUI* edit = FindControl(kRepeatEdit);
    CComboUI* macros = kit::ControlAs<CComboUI>(FindControl(kMacroCombo));
    CComboUI* modes = kit::ControlAs<CComboUI>(FindControl(kPlayModeCombo));
    if (edit == nullptr || macros == nullptr || modes == nullptr) return;
    if (macros->GetCount() == 0) {
        // Nothing can be chosen until the profile has a macro: say where one is made.
        if (notices_ != nullptr)
            notices_->ShowNotice(KeptWorkTextOf(KeptWorkText::kNoMacroToCall, LanguageIndex()),
                                 kMacroEditorCaption);
        AnswerCancel();
        return;
    }
    const int macro = macros->GetCurSel();
    const int mode = modes->GetCurSel();
    if (macro < 0 || mode < 0) return;
    int repeatCount = 1;
    if (mode == kPlayTimesItem) {
        repeatCount = ValidRepeatCount(edit->GetText());
        if (repeatCount == 0) {
            OpenRepeatNotice();
            return;
        }
    }
    repeatCount_ = repeatCount;
    ClearPopupResult();
    SetResultSlot(0, static_cast<uint16_t>(macro & 0xFF));
    SetResultSlot(1, static_cast<uint16_t>((macro >> 8) & 0xFF));
    SetResultSlot(2, static_cast<uint16_t>(mode + 1));
    SetResultSlot(3, 0);
    SetResultSlot(4, static_cast<uint16_t>(repeatCount & 0xFF));
    SetResultSlot(5, static_cast<uint16_t>((repeatCount >> 8) & 0xFF));
    SetPopupOpenFlag(0);
    Answer(FactsOfMode(Kind()).answers[0]);
}

// Writes no result slots; the cancel name alone tells the receiver that nothing was chosen.
void CMacroPlayOptionWnd::AnswerCancel() {
    SetPopupOpenFlag(0);
    Answer(FactsOfMode(Kind()).cancels[0]);
}

void CMacroPlayOptionWnd::OpenRepeatNotice() {
    if (noticeOpen_) return;
    RECT window = {};
    GetWindowRect(GetHWND(), &window);
    const uint8_t flag = PopupOpenFlag();
    // noticeOpen_ is set only when the notice really opened. Otherwise Notify would wait for an OK
    // that never comes and ignore the popup's buttons.
    if (OpenPopup<CMessageBoxWnd>(1, FindControl(kRepeatEdit), POINT{window.left, window.top}) != nullptr)
        noticeOpen_ = true;
    // The notice leaves the popup-open flag as it was.
    SetPopupOpenFlag(flag);
}

void CMacroPlayOptionWnd::Notify(TNotifyUI& msg) {
    // This has to come before the noticeOpen_ test below, which would drop the very notification
    // that ends the blocked state.
    if (msg.sType == L"msgbox_ok_btn") {
        noticeOpen_ = false;
        return;
    }
    if (noticeOpen_ || msg.pSender == nullptr) return;
    const std::wstring& name = msg.pSender->GetName();
    if (msg.sType == L"itemselect" && (name == kMacroCombo || name == kPlayModeCombo)) {
        PlayModeChosen();
    } else if (msg.sType == L"click" && name == L"macroplay_ok_btn") {
        AnswerOk();
    } else if (msg.sType == L"click" && (name == L"macroplay_cancel_btn" || name == L"macroplay_close_btn")) {
        AnswerCancel();
    }
}

bool CMacroPlayOptionWnd::OverACombo(LPARAM lParam) const {
    const POINT client = {static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))};
    for (const wchar_t* name : {kMacroCombo, kPlayModeCombo}) {
        if (CControlUI* combo = FindControl(name)) {
            const POINT pt = combo->GetManager()->ToLayout(client);
            const RECT rc = combo->GetPos();
            if (PtInRect(&rc, pt)) return true;
        }
    }
    return false;
}

LRESULT CMacroPlayOptionWnd::MessageHandler(UINT uMsg, WPARAM, LPARAM lParam, bool& bHandled) {
    // While the notice is open the combos take no presses.
    if (noticeOpen_ && (uMsg == WM_LBUTTONDOWN || uMsg == WM_LBUTTONDBLCLK) && OverACombo(lParam))
        bHandled = true;
    return 0;
}

HWND OpenPlayOptionPopup(uint32_t mode, CControlUI* anchor, POINT screenPoint, HostServices& notices) {
    auto* popup = new CMacroPlayOptionWnd(mode, &notices);
    if (popup->Open(anchor, screenPoint.x, screenPoint.y)) return popup->GetHWND();
    delete popup;
    return nullptr;
}

}  // namespace corvane
