#include "ui/popups/popup_kinds.h"

#include <cwchar>
#include <iterator>

namespace corvane {
namespace {

constexpr UINT kMacroMessageLayout = 148;
constexpr UINT kConfirmationLayout = 153;
constexpr UINT kKeysMessageLayout = 158;
constexpr UINT kPlayOptionLayout = 160;
constexpr UINT kAutoProfilesLayout = 165;
constexpr UINT kWriteProgressLayout = 166;
constexpr UINT kUnsavedQuestionLayout = 167;

// Macro popups, key capture and step edits do not open over a macro popup.
constexpr uint32_t kMacroPopupBits = 0x0007;
// Confirmations do not open over one another.
constexpr uint32_t kConfirmationBits = 0x7000;

constexpr PopupFacts kPopups[] = {
    {PopupKind::NewMacro,
     0x0001,
     PopupClass::MacroMessage,
     0,
     kPopupWindowClass,
     kMacroMessageLayout,
     nullptr,
     {L"macro_new", nullptr},
     {L"macro_new_cancel", nullptr},
     kMacroPopupBits},
    {PopupKind::RenameMacro,
     0x0002,
     PopupClass::MacroMessage,
     1,
     kPopupWindowClass,
     kMacroMessageLayout,
     nullptr,
     {L"macro_rename", nullptr},
     {L"macro_rename_cancel", nullptr},
     kMacroPopupBits},
    {PopupKind::DeleteMacro,
     0x0004,
     PopupClass::MacroMessage,
     2,
     kPopupWindowClass,
     kMacroMessageLayout,
     nullptr,
     {L"macro_delete", nullptr},
     {L"macro_delete_cancel", nullptr},
     kMacroPopupBits},
    {PopupKind::SingleKey,
     0x0008,
     PopupClass::KeysMessage,
     0,
     L"KeysPopupWnd",
     kKeysMessageLayout,
     nullptr,
     {L"km_singlekey", nullptr},
     {L"km_singlekey_cancel", nullptr},
     kMacroPopupBits | 0x0008},
    {PopupKind::KeyPlayOption,
     0x0010,
     PopupClass::MacroPlayOption,
     0,
     L"MacroPlayOptionWnd",
     kPlayOptionLayout,
     nullptr,
     {L"km_macrokey", nullptr},
     {L"km_macrokey_cancel", nullptr},
     0x001F},
    {PopupKind::PartPlayOption,
     0x0010,
     PopupClass::MacroPlayOption,
     1,
     L"MacroPlayOptionWnd",
     kPlayOptionLayout,
     nullptr,
     {L"parts_macrokey", nullptr},
     {L"parts_macrokey_cancel", nullptr},
     0x001F},
    {PopupKind::StepEdit,
     0x0080,
     PopupClass::KeysMessage,
     2,
     L"KeysPopupWnd",
     kKeysMessageLayout,
     nullptr,
     {L"km_singlekey_edit", L"km_delaytime_edit"},
     {L"km_singlekeyedit_cancel", L"km_delaytimeedit_cancel"},
     kMacroPopupBits | 0x0080},
    {PopupKind::SaveProfile,
     0x1000,
     PopupClass::Confirmation,
     4,
     kPopupWindowClass,
     kConfirmationLayout,
     L"applynewsettinglabel",
     {L"save_profile_setting", nullptr},
     {L"save_profile_setting_cancel", nullptr},
     kConfirmationBits},
    {PopupKind::ResetProfile,
     0x2000,
     PopupClass::Confirmation,
     5,
     kPopupWindowClass,
     kConfirmationLayout,
     L"resetallsettinglabel",
     {L"reset_profile_default", nullptr},
     {L"reset_profile_default_cancel", nullptr},
     kConfirmationBits},
    {PopupKind::ExitProgram,
     0x4000,
     PopupClass::Confirmation,
     2,
     kPopupWindowClass,
     kConfirmationLayout,
     L"exitprogramlabel",
     {L"exit_program", nullptr},
     {L"exit_program_cancel", nullptr},
     kConfirmationBits},
    {PopupKind::KeyboardNotDetected,
     0x8000,
     PopupClass::Confirmation,
     3,
     kPopupWindowClass,
     kConfirmationLayout,
     L"keyboardnotdetectedlabel",
     {L"keyboard_not_detected", nullptr},
     {L"keyboard_not_detected_cancel", nullptr},
     0x8000},
    // It edits and saves as it goes: closing it is its only answer.
    {PopupKind::AutoProfiles,
     0x0100,
     PopupClass::AutoProfiles,
     0,
     kPopupWindowClass,
     kAutoProfilesLayout,
     nullptr,
     {nullptr, nullptr},
     {L"autoprofiles_close", nullptr},
     0x0100},
    {PopupKind::TypeText,
     0x0400,
     PopupClass::MacroMessage,
     3,
     kPopupWindowClass,
     kMacroMessageLayout,
     nullptr,
     {L"macro_type_text", nullptr},
     {L"macro_type_text_cancel", nullptr},
     kMacroPopupBits | 0x0400},
    // Asked before closing with changes that are not on the keyboard; discard is its second answer.
    {PopupKind::UnsavedChanges,
     0x0800,
     PopupClass::UnsavedQuestion,
     0,
     kPopupWindowClass,
     kUnsavedQuestionLayout,
     nullptr,
     {L"unsaved_save", L"unsaved_discard"},
     {L"unsaved_cancel", nullptr},
     kConfirmationBits | 0x0800 | 0x0200},
    // Closed by the program when the write ends; it has no answer.
    {PopupKind::KeyboardWrite,
     0x0200,
     PopupClass::WriteProgress,
     0,
     kPopupWindowClass,
     kWriteProgressLayout,
     nullptr,
     {nullptr, nullptr},
     {nullptr, nullptr},
     0x0200},
};

// FactsOf finds a kind's row by its number.
constexpr bool RowsInKindOrder() {
    for (size_t i = 0; i < std::size(kPopups); ++i) {
        if (static_cast<size_t>(kPopups[i].kind) != i) return false;
    }
    return true;
}
static_assert(RowsInKindOrder());

bool EqualsIgnoringCase(const wchar_t* name, std::wstring_view type) {
    return name != nullptr && std::wcslen(name) == type.size() &&
           _wcsnicmp(name, type.data(), type.size()) == 0;
}

bool AnyEquals(const std::array<const wchar_t*, 2>& names, std::wstring_view type) {
    return EqualsIgnoringCase(names[0], type) || EqualsIgnoringCase(names[1], type);
}

}  // namespace

std::span<const PopupFacts> AllPopupKinds() {
    return kPopups;
}

const PopupFacts& FactsOf(PopupKind kind) {
    return kPopups[static_cast<size_t>(kind)];
}

const PopupFacts* FindPopupOfClass(PopupClass popupClass, uint32_t classKind) {
    for (const PopupFacts& facts : kPopups) {
        if (facts.popupClass == popupClass && facts.classKind == classKind) return &facts;
    }
    return nullptr;
}

const PopupFacts* PopupAnsweredBy(std::wstring_view type) {
    for (const PopupFacts& facts : kPopups) {
        if (AnyEquals(facts.answers, type) || AnyEquals(facts.cancels, type)) return &facts;
    }
    return nullptr;
}

bool IsOkAnswer(const PopupFacts& facts, std::wstring_view type) {
    return AnyEquals(facts.answers, type);
}

bool IsProgramPopupClass(std::wstring_view windowClass) {
    if (EqualsIgnoringCase(kContextMenuWindowClass, windowClass)) return true;
    for (const PopupFacts& facts : kPopups) {
        if (EqualsIgnoringCase(facts.windowClass, windowClass)) return true;
    }
    return false;
}

bool IsBlocked(PopupKind kind, uint32_t mask) {
    return (FactsOf(kind).blockedBy & mask) != 0;
}

}  // namespace corvane
