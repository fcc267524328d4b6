#include "ui/popups/unsaved_question_wnd.h"

#include "corvane_kit/control.h"
#include "storage/program_state.h"
#include "ui/texts/keyboard_write_texts.h"

namespace corvane {
namespace {

constexpr int kTitleFont = 0;

const PopupFacts& Facts() {
    return FactsOf(PopupKind::UnsavedChanges);
}

}  // namespace

CUnsavedQuestionWnd::CUnsavedQuestionWnd(uint32_t profileMask) : CPopupWndBase(profileMask, Facts().layout) {}

void CUnsavedQuestionWnd::ShowLabels() {
    UseLayoutFontAsDefault(kTitleFont);
    const uint8_t language = LanguageIndex();
    const uint8_t profiles = static_cast<uint8_t>(Kind());
    const struct {
        const wchar_t* control;
        WriteText text;
    } labels[] = {{L"unsaved_title_label", WriteText::kUnsavedTitle},
                  {L"unsaved_text_label", WriteText::kUnsavedQuestion},
                  {L"unsaved_save_btn", WriteText::kSaveButton},
                  {L"unsaved_discard_btn", WriteText::kDiscardButton},
                  {L"unsaved_cancel_btn", WriteText::kCancelButton}};
    for (const auto& label : labels) {
        if (CControlUI* control = FindControl(label.control))
            control->SetText(ProfilesTextOf(label.text, language, profiles));
    }
    SetPopupOpenFlag(1);
}

void CUnsavedQuestionWnd::Notify(TNotifyUI& msg) {
    if (msg.sType != L"click" || msg.pSender == nullptr) return;
    const std::wstring& name = msg.pSender->GetName();
    const wchar_t* answer = nullptr;
    if (name == L"unsaved_save_btn") answer = Facts().answers[0];
    if (name == L"unsaved_discard_btn") answer = Facts().answers[1];
    if (name == L"unsaved_cancel_btn" || name == L"unsaved_close_btn") answer = Facts().cancels[0];
    if (answer == nullptr) return;
    SetPopupOpenFlag(0);
    Answer(answer);
}

LRESULT CUnsavedQuestionWnd::MessageHandler(UINT uMsg, WPARAM wParam, LPARAM, bool&) {
    // Return saves, as the first button does; Escape cancels. The key goes on to the controls as well.
    if (uMsg == WM_KEYDOWN && (wParam == VK_RETURN || wParam == VK_ESCAPE)) {
        SetPopupOpenFlag(0);
        Answer(wParam == VK_RETURN ? Facts().answers[0] : Facts().cancels[0]);
    }
    return 0;
}

}  // namespace corvane
