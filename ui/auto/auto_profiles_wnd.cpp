#include "ui/auto/auto_profiles_wnd.h"

#include "corvane_kit/button.h"
#include "corvane_kit/control_kind.h"
#include "storage/program_state.h"
#include "ui/auto/auto_profiles_view.h"

namespace corvane {

CAutoProfilesWnd::CAutoProfilesWnd(AutoProfileEditor& editor, std::function<void()> gone)
    : CPopupWndBase(0, FactsOf(PopupKind::AutoProfiles).layout), editor_(editor), gone_(std::move(gone)) {}

void CAutoProfilesWnd::ShowLabels() {
    UseLayoutFontAsDefault(1);
    if (manager_ != nullptr) ShowAutoProfileTexts(*manager_, LanguageIndex());
    ShowRules();
    SetPopupOpenFlag(1);
}

void CAutoProfilesWnd::ShowRules() {
    const AutoProfileRules& rules = editor_.Rules();
    // With row 2 selected and one rule left the selection becomes 0; with none left it becomes -1,
    // no selection.
    if (selectedRule_ >= static_cast<int>(rules.rules.size()))
        selectedRule_ = static_cast<int>(rules.rules.size()) - 1;
    if (manager_ != nullptr) ShowAutoProfileRules(*manager_, rules, selectedRule_, LanguageIndex());
}

void CAutoProfilesWnd::Notify(TNotifyUI& msg) {
    if (msg.pSender == nullptr) return;
    const std::wstring& name = msg.pSender->GetName();
    if (msg.sType == L"click") {
        OnClick(name);
    } else if (msg.sType == L"itemselect") {
        OnItemSelect(name, static_cast<int>(msg.wParam));
    } else if (msg.sType == L"selectchanged" && name == names::AutoSwitching) {
        const COptionUI* option = kit::ControlAs<COptionUI>(msg.pSender);
        AutoProfileRules rules = editor_.Rules();
        rules.switching = option != nullptr && option->IsSelected();
        Change(rules, selectedRule_);
    }
}

void CAutoProfilesWnd::OnClick(const std::wstring& name) {
    if (name == L"autoprofiles_close_btn" || name == names::AutoDone) {
        CloseWindow();
    } else if (name == names::AutoAddProgram) {
        AddProgram();
    } else if (name == names::AutoRemoveRule) {
        RemoveSelected();
    }
}

void CAutoProfilesWnd::OnItemSelect(const std::wstring& name, int item) {
    if (name == names::AutoRuleList) {
        selectedRule_ = item;
        if (manager_ != nullptr) ShowSelectedAutoProfileRule(*manager_, editor_.Rules(), selectedRule_);
        return;
    }
    AutoProfileRules rules = editor_.Rules();
    if (name == names::AutoRuleProfile) {
        if (selectedRule_ < 0 || selectedRule_ >= static_cast<int>(rules.rules.size()) || item < 0) return;
        rules.rules[selectedRule_].profile = static_cast<uint8_t>(item);
    } else if (name == names::AutoDefaultProfile) {
        if (item < 0) return;
        rules.defaultProfile =
            item == 0 ? std::nullopt : std::optional<uint8_t>(static_cast<uint8_t>(item - 1));
    } else {
        return;
    }
    Change(rules, selectedRule_);
}

void CAutoProfilesWnd::AddProgram() {
    const std::optional<std::u16string> program = editor_.ChooseProgram(GetHWND());
    if (!program) return;
    AutoProfileRules rules = editor_.Rules();
    const AutoProfileRule* existing = FindRule(rules, *program);
    // The pointer leads into rules, so the profile is read before SetRule changes them. A program
    // that already has a rule keeps its profile.
    const uint8_t profile = existing != nullptr ? existing->profile : editor_.CurrentProfile();
    if (!SetRule(rules, *program, profile)) return;
    // The row is searched for, not assumed to be the last; the loop counts on SetRule having left
    // a rule for this program.
    int row = 0;
    while (!SameProgram(rules.rules[row].program, *program)) ++row;
    Change(rules, row);
}

void CAutoProfilesWnd::RemoveSelected() {
    AutoProfileRules rules = editor_.Rules();
    if (selectedRule_ < 0 || selectedRule_ >= static_cast<int>(rules.rules.size())) return;
    rules.rules.erase(rules.rules.begin() + selectedRule_);
    // Of three rules, removing row 1 keeps 1, now the next rule; removing row 2 selects 1;
    // removing the only rule gives -1.
    Change(rules, selectedRule_ < static_cast<int>(rules.rules.size()) ? selectedRule_ : selectedRule_ - 1);
}

void CAutoProfilesWnd::Change(const AutoProfileRules& rules, int selectRule) {
    // The row is taken over only after a save, since it refers to the new rules.
    if (editor_.ChangeRules(rules)) selectedRule_ = selectRule;
    // Shown as they now are: a change that could not be saved shows undone.
    ShowRules();
}

void CAutoProfilesWnd::CloseWindow() {
    SetPopupOpenFlag(0);
    Answer(FactsOf(PopupKind::AutoProfiles).cancels[0]);
}

LRESULT CAutoProfilesWnd::MessageHandler(UINT uMsg, WPARAM wParam, LPARAM, bool&) {
    if (uMsg == WM_KEYDOWN && wParam == VK_ESCAPE) CloseWindow();
    return 0;
}

void CAutoProfilesWnd::OnFinalMessage(HWND hwnd) {
    // Taken out first, because the object may be freed in the base call; no member is touched
    // after it.
    std::function<void()> gone = std::move(gone_);
    CPopupWndBase::OnFinalMessage(hwnd);
    if (gone) gone();
}

}  // namespace corvane
