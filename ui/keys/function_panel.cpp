// The key-function panel: the six function options (with their hidden
// buttons and the title buttons that forward to them) and the answers that
// write the selected key's record.
#include <array>
#include <string>

#include "model/key_assignment.h"
#include "model/macro_key_count.h"
#include "model/multimedia_functions.h"
#include "model/profile_encoder.h"
#include "platform/file_dialogs.h"
#include "storage/program_state.h"
#include "storage/wide_text.h"
#include "ui/frame/window_ids.h"
#include "ui/keys/key_page.h"
#include "ui/keys/keys_message_wnd.h"
#include "ui/keys/kit_controls.h"
#include "ui/popups/popup_result.h"
#include "ui/texts/kept_work_texts.h"
#include "ui/texts/language_texts.h"
#include "ui/texts/macro_step_texts.h"
#include "ui/texts/macro_warning_texts.h"
#include "ui/frame/controls.h"

namespace corvane {
namespace {

struct FunctionRow {
    const wchar_t* option;
    const wchar_t* button;
    const wchar_t* title;
};

// By UI number 1..6: restore default, single key, multimedia, call macro,
// launch program, disable.
constexpr std::array<FunctionRow, 6> kFunctionRows = {{
    {L"restoredefaultoption", L"key_restorekey_btn", L"key_restorekey_btn_title"},
    {L"singlekeyoption", L"key_singlekey_btn", L"key_singlekey_btn_title"},
    {L"multimediaoption", L"key_multimediakey_btn", L"key_multimediakey_btn_title"},
    {L"callmacrooption", L"key_macrokey_btn", L"key_macrokey_btn_title"},
    {L"lauchprogramoption", L"key_lauchprogram_btn", L"key_lauchprogram_btn_title"},
    {L"disablekeyoption", L"key_disablekey_btn", L"key_disablekey_btn_title"},
}};

constexpr int kRestoreDefault = 1, kSingleKey = 2, kMultimedia = 3, kCallMacro = 4, kLaunchProgram = 5,
              kDisable = 6;
constexpr UINT kRestoreDefaultDelay = 1000;  // ms
constexpr const wchar_t* kNoticeCaption = L"Notice by APP";

// The option that shows a stored kind: kind 1 -> 2, ... kind 5 -> 6; none for kind 0.
int OptionOfKind(uint8_t kind) {
    return kind >= kKindSingleKey && kind <= kKindDisabled ? kind + 1 : 0;
}

}  // namespace

void KeyPage::AddFunctionRoutes(NotificationRoutes& routes) {
    for (int ui = 1; ui <= static_cast<int>(kFunctionRows.size()); ++ui) {
        const FunctionRow& row = kFunctionRows[ui - 1];
        // A title button stands for its hidden button, when that one can act.
        routes.Add(L"click", row.title, [this, button = row.button](TNotifyUI&) {
            CControlUI* target = Find(button);
            if (target != nullptr && target->IsEnabled()) frame_.Kit().SendNotify(target, L"click");
        });
        for (const wchar_t* sender : {row.option, row.button}) {
            routes.Add(L"click", sender, [this, ui](TNotifyUI& msg) { ChooseFunction(ui, msg); });
        }
    }
    routes.AddForAnySender(L"km_singlekey", [this](TNotifyUI&) { AssignSingleKeyFromPopupResult(); });
    routes.AddForAnySender(L"km_macrokey", [this](TNotifyUI&) { AssignMacroFromPopupResult(); });
    routes.Add(L"itemselect", L"multimediakeycombo",
               [this](TNotifyUI& msg) { AssignMultimedia(kit::ControlAs<CComboUI>(msg.pSender)); });
}

void KeyPage::ChooseFunction(int uiNumber, TNotifyUI& msg) {
    const bool keySelected = selectedKey_ != kNoSlot;
    if (keySelected && uiNumber == kCallMacro && !MacroKeyAllowed()) {
        // Refused: the options show the stored kind again.
        CheckFunctionOption(0);
        EndOptionClick(msg, OptionOfKind(RecordOf(selectedKey_).kind));
        return;
    }
    if (keySelected) {
        switch (uiNumber) {
            case kRestoreDefault:
                AssignSelectedKey(DefaultKeyFor(Table(), selectedKey_));
                CheckFunctionOption(kRestoreDefault);
                ClearSelection();
                SetTimer(frame_.Window(), kRestoreDefaultTimer, kRestoreDefaultDelay, nullptr);
                break;
            case kSingleKey:
                CheckFunctionOption(kSingleKey);
                OpenSingleKeyPopup(msg.pSender);
                break;
            case kMultimedia:
                if (CComboUI* combo = kit::ControlAs<CComboUI>(Find(L"multimediakeycombo")))
                    combo->Activate();
                CheckFunctionOption(kMultimedia);
                break;
            case kCallMacro:
                CheckFunctionOption(kCallMacro);
                OpenMacroPlayOption(msg.pSender);
                break;
            case kLaunchProgram:
                CheckFunctionOption(kLaunchProgram);
                ChooseProgram();
                break;
            case kDisable:
                AssignSelectedKey(DisabledKeyFor(Table(), selectedKey_));
                CheckFunctionOption(kDisable);
                ClearSelection();
                break;
            default:
                break;
        }
    }
    EndOptionClick(msg, keySelected ? uiNumber : 0);
}

void KeyPage::EndOptionClick(TNotifyUI& msg, int uiNumber) {
    // The kit toggles a clicked option after this notification: it is left
    // in the state opposite to the one it must end in.
    COptionUI* option = kit::ControlAs<COptionUI>(msg.pSender);
    if (option == nullptr) return;
    const bool endsSelected =
        uiNumber != 0 && option == kit::ControlAs<COptionUI>(Find(kFunctionRows[uiNumber - 1].option));
    option->Selected(!endsSelected, false);
}

void KeyPage::CheckFunctionOption(int uiNumber) {
    if (selectedKey_ == kNoSlot) return;
    const int checked = uiNumber != 0 ? uiNumber : OptionOfKind(RecordOf(selectedKey_).kind);
    for (int ui = 1; ui <= static_cast<int>(kFunctionRows.size()); ++ui) {
        SelectQuietly(Find(kFunctionRows[ui - 1].option), ui == checked);
    }
}

void KeyPage::UncheckFunctionOptions() {
    for (const FunctionRow& row : kFunctionRows) SelectQuietly(Find(row.option), false);
}

void KeyPage::AssignSelectedKey(const KeyAssignment& assignment) {
    AssignToKey(RecordOf(selectedKey_), selectedKey_, assignment);
}

void KeyPage::OpenSingleKeyPopup(CControlUI* anchor) {
    PopupMask& popups = frame_.State().Popups();
    if (popups.Blocks(PopupKind::SingleKey)) return;
    if (auto* popup = OpenPopup<CKeysMessageWnd>(kKeysPopupSingleKey, anchor, lastMouse_)) {
        popups.MarkOpen(PopupKind::SingleKey, popup->GetHWND());
    }
}

void KeyPage::OpenMacroPlayOption(CControlUI* anchor) {
    PopupMask& popups = frame_.State().Popups();
    if (!openPlayOption_ || popups.Blocks(PopupKind::KeyPlayOption)) return;
    if (HWND popup = openPlayOption_(anchor, lastMouse_)) popups.MarkOpen(PopupKind::KeyPlayOption, popup);
}

void KeyPage::ChooseProgram() {
    FileDialogRequest request;
    request.owner = frame_.Window();
    request.filter = L"All files(*.*)|*.*||";
    request.fileMustExist = true;
    const std::optional<std::wstring> path = frame_.Dialogs().ChooseFileToOpen(request);
    if (!path) {
        // Nothing changes: the options show the stored kind again.
        CheckFunctionOption(0);
        return;
    }
    AssignSelectedKey(ProgramLaunchFor(Table(), selectedKey_, Utf16Of(*path)));
    ClearSelection();
}

void KeyPage::AssignSingleKeyFromPopupResult() {
    if (selectedKey_ == kNoSlot) return;
    AssignSelectedKey(KeyCombinationOf(PackedResultFields()));
    ClearSelection();
}

bool KeyPage::MacroKeyAllowed() {
    WindowState& state = frame_.State();
    if (MayCallMacro(state.Data(), state.CurrentProfile(), selectedKey_)) return true;
    frame_.Host().ShowNotice(KeptWorkTextOf(KeptWorkText::kMacroKeyLimit, LanguageIndex()), kNoticeCaption);
    return false;
}

void KeyPage::AssignMacroFromPopupResult() {
    if (selectedKey_ == kNoSlot || !MacroKeyAllowed()) return;
    const KeyRecordValues chosen = PackedResultFields();
    std::wstring name;
    if (CComboUI* macros = FindAs<CComboUI>(frame_.Kit(), names::MacroName);
        macros != nullptr && chosen.first < macros->GetCount()) {
        name = macros->GetItemAt(chosen.first)->GetText();
    }
    AssignSelectedKey(MacroCallOf(chosen, Utf16Of(name)));
    ClearSelection();
    // The last macro key the profile can hold: the user hears of the limit now, not at the save.
    const uint8_t profile = frame_.State().CurrentProfile();
    if (MacroKeyCount(frame_.State().Data().profiles[profile]) == kDeviceMacroKeyLimit)
        Host().ShowInformationNotice(FillIn(MacroWarningText(MacroWarning::kTenthMacroKey, LanguageIndex()),
                                            {std::to_wstring(profile + 1)})
                                         .c_str(),
                                     kMacroEditorCaption);
}

void KeyPage::AssignMultimedia(CComboUI* combo) {
    if (combo == nullptr || combo->GetCount() < 1 || combo->GetCount() >= kMultimediaFunctionCount) return;
    const int function = combo->GetCurSel();
    if (function < 0 || function >= combo->GetCount() || selectedKey_ == kNoSlot) return;
    // Only the named functions have a key text; the others keep the record's.
    std::wstring keyText;
    if (function < kNamedMultimediaFunctions) {
        const uint8_t language = LanguageIndex();
        keyText = std::wstring(LanguageText(kMultimediaTexts, language, function)) + L" " +
                  LanguageText(kKeyWordText, language);
    }
    AssignSelectedKey(MultimediaFunctionKeyFor(function, Utf16Of(keyText)));
    ClearSelection();
}

void KeyPage::OnRestoreDefaultTimer() {
    KillTimer(frame_.Window(), kRestoreDefaultTimer);
    SelectQuietly(Find(kFunctionRows[kRestoreDefault - 1].option), false);
}

}  // namespace corvane
