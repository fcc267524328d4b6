/*
 * Asks one question in a popup and sends back one answer. The popup's kind picks the layout, the
 * visible labels and the answer names, with the new-macro kind standing in for an unknown one.
 * ShowLabels sets the popup up and raises the open flag; clicks and keys then lead to AnswerOk or
 * AnswerCancel, which lower the flag before they answer.
 */
#include "ui/macros/macro_message_wnd.h"

#include <string>

#include "corvane_kit/combo.h"
#include "corvane_kit/control.h"
#include "corvane_kit/edit.h"
#include "storage/wide_text.h"
#include "ui/popups/popup_result.h"
#include "ui/frame/controls.h"

namespace corvane {
namespace {

constexpr const wchar_t* kNameEdit = L"macropopup_newname_edit";

// Gives a usable reference for an unknown kind too, so the constructor and both answers need no
// check.
const PopupFacts& FactsOfKind(uint32_t kind) {
    const PopupFacts* facts = FindPopupOfClass(PopupClass::MacroMessage, kind);
    return facts != nullptr ? *facts : FactsOf(PopupKind::NewMacro);
}

// Which labels each kind shows: new, rename, delete, type a text.
struct LabelVisibility {
    const wchar_t* name;
    // Indexed by MacroPopupKind, so the flags must keep the enum's order: {true, true, false,
    // true} hides the name edit for kDeleteMacro (2) only.
    bool shown[4];
};
constexpr LabelVisibility kLabels[] = {
    {L"createnewmacrolabel", {true, false, false, false}},
    {L"renamemacrolabel", {false, true, false, false}},
    {L"deletemacrolabel", {false, false, true, false}},
    {L"typetextlabel", {false, false, false, true}},
    {L"typetextcaptionlabel", {false, false, false, true}},
    {L"createrenamemacronamelabel", {true, true, false, false}},
    {L"createrenamemacroblacklabel", {false, false, true, false}},
    {kNameEdit, {true, true, false, true}},
    {L"todeletemacronamelabel", {false, false, true, false}},
};

}  // namespace

CMacroMessageWnd::CMacroMessageWnd(uint32_t kind) : CPopupWndBase(kind, FactsOfKind(kind).layout) {}

// "Jump" gives "Jump ? "; without a macro the name is ignored.
std::wstring CMacroMessageWnd::DeleteQuestion(const std::wstring& name, bool anyMacro) {
    return anyMacro ? name + L" ? " : L" No find any macro to be deleted ! ";
}

void CMacroMessageWnd::ShowLabels() {
    UseLayoutFontAsDefault(1);
    if (CControlUI* edit = FindControl(kNameEdit)) {
        edit->SetAttribute(L"font", L"1");
        edit->SetBkColor(0xFF000000);
        edit->SetAttribute(L"nativebkcolor", L"#FF000000");
        edit->SetAttribute(L"textcolor", L"#00FFFFFF");
    }
    // A kind above 3 would read past the four flags of a label.
    const uint32_t kind = Kind() <= kTypeText ? Kind() : kNewMacro;
    for (const LabelVisibility& label : kLabels) {
        if (CControlUI* control = FindControl(label.name)) control->SetVisible(label.shown[kind]);
    }
    if (kind == kDeleteMacro) {
        if (CControlUI* question = FindControl(L"todeletemacronamelabel")) {
            question->SetAttribute(L"textcolor", L"#00FFFFFF");
            // The combo belongs to the window the popup was opened from, so it is looked up
            // through the anchor's manager. A missing combo counts as an empty one.
            CComboUI* macros = FindAs<CComboUI>(*Anchor()->GetManager(), names::MacroName);
            const bool any = macros != nullptr && macros->GetCount() > 0;
            question->SetText(DeleteQuestion(any ? macros->GetText() : std::wstring(), any));
        }
    }
    SetPopupOpenFlag(1);
    // The name is typed at once: the caret waits in its field.
    if (kind != kDeleteMacro) {
        if (CControlUI* edit = FindControl(kNameEdit)) edit->SetFocus();
    }
}

void CMacroMessageWnd::AnswerOk() {
    const PopupFacts& facts = FactsOfKind(Kind());
    if (Kind() != kDeleteMacro) {
        CControlUI* edit = FindControl(kNameEdit);
        const std::wstring name = edit != nullptr ? edit->GetText() : std::wstring();
        if (name.empty()) {
            // A macro needs a name, a text to type some text: the popup stays, ready for one.
            if (edit != nullptr) edit->SetFocus();
            return;
        }
        // The text must be in the buffer before Answer, because the receiver reads it from there.
        // A delete carries no text and leaves the buffer alone.
        ClearPopupResult();
        SetPopupResultText(Utf16Of(name));
    }
    SetPopupOpenFlag(0);
    Answer(facts.answers[0]);
}

void CMacroMessageWnd::AnswerCancel() {
    SetPopupOpenFlag(0);
    Answer(FactsOfKind(Kind()).cancels[0]);
}

void CMacroMessageWnd::Notify(TNotifyUI& msg) {
    if (msg.sType != L"click" || msg.pSender == nullptr) return;
    const std::wstring& name = msg.pSender->GetName();
    if (name == L"macropopup_ok_btn") {
        AnswerOk();
    } else if (name == L"macropopup_cancel_btn" || name == L"macropopup_close_btn") {
        AnswerCancel();
    }
}

LRESULT CMacroMessageWnd::MessageHandler(UINT uMsg, WPARAM wParam, LPARAM, bool& bHandled) {
    // bHandled changes only for a key that is answered here.
    if (uMsg != WM_KEYDOWN) return 0;
    // Enter and Esc answer before the name edit sees them.
    if (wParam == VK_RETURN && !FocusIsOnButton()) {
        bHandled = true;
        AnswerOk();
    } else if (wParam == VK_ESCAPE) {
        bHandled = true;
        AnswerCancel();
    }
    return 0;
}

}  // namespace corvane
