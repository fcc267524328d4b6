// How the automatic profiles window shows the rules: its texts in the
// language, one row per rule (the program and its profile), the selected
// rule's profile, the default and the switch. Shared by the window and its
// preview; it changes controls only, never the rules.
#pragma once

#include <cstdint>

#include "corvane_kit/paint_manager.h"
#include "model/auto_profile_rules.h"

namespace corvane {

namespace names {
// The window's controls that the view fills and the window answers.
inline constexpr const wchar_t* AutoRuleList = L"autoprofiles_rule_list";
inline constexpr const wchar_t* AutoRuleProfile = L"autoprofiles_rule_profile_combo";
inline constexpr const wchar_t* AutoDefaultProfile = L"autoprofiles_default_combo";
inline constexpr const wchar_t* AutoSwitching = L"autoprofiles_switch_option";
inline constexpr const wchar_t* AutoRemoveRule = L"autoprofiles_remove_btn";
inline constexpr const wchar_t* AutoAddProgram = L"autoprofiles_add_btn";
inline constexpr const wchar_t* AutoDone = L"autoprofiles_done_btn";
}  // namespace names

// The fixed texts of the window and the items of its combos.
void ShowAutoProfileTexts(CPaintManagerUI& window, uint8_t language);

// The rows, the switch and the default, and the selected rule as below.
// Raises no notifications.
void ShowAutoProfileRules(CPaintManagerUI& window, const AutoProfileRules& rules, int selectedRule,
                          uint8_t language);

// selectedRule (-1 for none) selected in the list and its profile shown; the
// controls that act on it enabled only while there is one. The rows stay
// as they are, so a row's own selection can call it. No notifications.
void ShowSelectedAutoProfileRule(CPaintManagerUI& window, const AutoProfileRules& rules, int selectedRule);

// "Profile 3" in the language, for profile 2 counted from 0.
std::wstring AutoProfileName(uint8_t profile, uint8_t language);

}  // namespace corvane
