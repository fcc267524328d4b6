#include "ui/auto/auto_profiles_view.h"

#include <string>

#include "corvane_kit/button.h"
#include "corvane_kit/combo.h"
#include "corvane_kit/container.h"
#include "corvane_kit/control_kind.h"
#include "corvane_kit/label.h"
#include "corvane_kit/list.h"
#include "model/profile_record.h"
#include "storage/wide_text.h"
#include "ui/texts/auto_profile_texts.h"

namespace corvane {
namespace {

constexpr int kRowHeight = 24;
constexpr int kProfileColumnWidth = 112;

template <typename Control>
Control* Find(CPaintManagerUI& window, const wchar_t* name) {
    return kit::ControlAs<Control>(window.FindControl(name));
}

void SetText(CPaintManagerUI& window, const wchar_t* name, AutoProfileText text, uint8_t language) {
    if (CControlUI* control = window.FindControl(name)) control->SetText(AutoProfileTextOf(text, language));
}

// Can be called again, for another language: the old items go first, so nothing doubles. The leave
// item, when wanted, takes position 0 and moves each profile up by one.
void FillCombo(CComboUI* combo, bool withLeaveItem, uint8_t language) {
    if (combo == nullptr) return;
    combo->RemoveAll();
    if (withLeaveItem) {
        auto* leave = new CListLabelElementUI;
        leave->SetText(AutoProfileTextOf(AutoProfileText::kLeaveProfile, language));
        combo->Add(leave);
    }
    for (uint8_t profile = 0; profile < kKeyboardProfileCount; ++profile) {
        auto* item = new CListLabelElementUI;
        item->SetText(AutoProfileName(profile, language));
        combo->Add(item);
    }
}

// A width of 0 sets no fixed width, as for the program column; a text too long for the label ends
// in an ellipsis.
CLabelUI* RowLabel(const std::wstring& text, int width) {
    auto* label = new CLabelUI;
    label->SetText(text);
    label->SetAttribute(L"font", L"2");
    label->SetAttribute(L"textcolor", L"#FFDDDDDD");
    label->SetAttribute(L"textpadding", L"6,0,4,0");
    label->SetAttribute(L"endellipsis", L"true");
    label->SetAttribute(L"mouse", L"false");
    if (width > 0) label->SetFixedWidth(width);
    return label;
}

CListContainerElementUI* RuleRow(const AutoProfileRule& rule, uint8_t language) {
    auto* row = new CListContainerElementUI;
    row->SetFixedHeight(kRowHeight);
    auto* line = new CHorizontalLayoutUI;
    line->SetAttribute(L"mouse", L"false");
    line->Add(RowLabel(WideOf(rule.program), 0));
    line->Add(RowLabel(AutoProfileName(rule.profile, language), kProfileColumnWidth));
    row->Add(line);
    // The tooltip holds the whole path, which the label may cut short.
    row->SetToolTip(WideOf(rule.program));
    return row;
}

}  // namespace

std::wstring AutoProfileName(uint8_t profile, uint8_t language) {
    return AutoProfileTextOf(AutoProfileText::kProfilePrefix, language) + std::to_wstring(profile + 1);
}

void ShowAutoProfileTexts(CPaintManagerUI& window, uint8_t language) {
    SetText(window, L"autoprofiles_title_label", AutoProfileText::kWindowTitle, language);
    SetText(window, names::AutoSwitching, AutoProfileText::kSwitchOption, language);
    SetText(window, L"autoprofiles_program_header_label", AutoProfileText::kProgramColumn, language);
    SetText(window, L"autoprofiles_profile_header_label", AutoProfileText::kProfileColumn, language);
    SetText(window, names::AutoAddProgram, AutoProfileText::kAddButton, language);
    SetText(window, names::AutoRemoveRule, AutoProfileText::kRemoveButton, language);
    SetText(window, L"autoprofiles_rule_profile_label", AutoProfileText::kRuleProfile, language);
    SetText(window, L"autoprofiles_default_label", AutoProfileText::kDefaultProfile, language);
    SetText(window, names::AutoDone, AutoProfileText::kCloseButton, language);
    FillCombo(Find<CComboUI>(window, names::AutoRuleProfile), false, language);
    FillCombo(Find<CComboUI>(window, names::AutoDefaultProfile), true, language);
}

void ShowAutoProfileRules(CPaintManagerUI& window, const AutoProfileRules& rules, int selectedRule,
                          uint8_t language) {
    if (auto* list = Find<CListUI>(window, names::AutoRuleList)) {
        list->RemoveAll();
        for (const AutoProfileRule& rule : rules.rules) list->Add(RuleRow(rule, language));
    }
    if (auto* option = Find<COptionUI>(window, names::AutoSwitching))
        option->Selected(rules.switching, false);
    if (auto* combo = Find<CComboUI>(window, names::AutoDefaultProfile))
        combo->SelectItem(rules.defaultProfile ? *rules.defaultProfile + 1 : 0, false, false);
    ShowSelectedAutoProfileRule(window, rules, selectedRule);
}

void ShowSelectedAutoProfileRule(CPaintManagerUI& window, const AutoProfileRules& rules, int selectedRule) {
    const bool selected = selectedRule >= 0 && selectedRule < static_cast<int>(rules.rules.size());
    if (auto* list = Find<CListUI>(window, names::AutoRuleList)) {
        if (list->GetCurSel() != (selected ? selectedRule : -1))
            list->SelectItem(selected ? selectedRule : -1, false, false);
        if (selected) list->EnsureVisible(selectedRule);
    }
    if (auto* combo = Find<CComboUI>(window, names::AutoRuleProfile)) {
        combo->SelectItem(selected ? rules.rules[selectedRule].profile : -1, false, false);
        combo->SetEnabled(selected);
    }
    if (CControlUI* remove = window.FindControl(names::AutoRemoveRule)) remove->SetEnabled(selected);
}

}  // namespace corvane
