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

// One bit of the popup mask per kind.
namespace bit {
constexpr uint32_t NewMacro = 0x0001;
constexpr uint32_t RenameMacro = 0x0002;
constexpr uint32_t DeleteMacro = 0x0004;
constexpr uint32_t SingleKey = 0x0008;
constexpr uint32_t KeyPlayOption = 0x0010;
constexpr uint32_t PartPlayOption = 0x0020;
constexpr uint32_t StepEdit = 0x0080;
constexpr uint32_t SaveProfile = 0x1000;
constexpr uint32_t ResetProfile = 0x2000;
constexpr uint32_t ExitProgram = 0x4000;
constexpr uint32_t KeyboardNotDetected = 0x8000;
constexpr uint32_t AutoProfiles = 0x0100;
constexpr uint32_t TypeText = 0x0400;
constexpr uint32_t UnsavedChanges = 0x0800;
constexpr uint32_t KeyboardWrite = 0x0200;
}  // namespace bit

// Macro popups, key capture and step edits do not open over a macro popup.
constexpr uint32_t kMacroPopupBits = bit::NewMacro | bit::RenameMacro | bit::DeleteMacro;
// The play options of a key and of a part key do not open over one another.
constexpr uint32_t kPlayOptionBits = bit::KeyPlayOption | bit::PartPlayOption;
// Confirmations do not open over one another.
constexpr uint32_t kConfirmationBits = bit::SaveProfile | bit::ResetProfile | bit::ExitProgram;

constexpr PopupFacts kPopups[] = {
    {.kind = PopupKind::NewMacro,
     .bit = bit::NewMacro,
     .popupClass = PopupClass::MacroMessage,
     .classKind = 0,
     .windowClass = kPopupWindowClass,
     .layout = kMacroMessageLayout,
     .answers = {L"macro_new", nullptr},
     .cancels = {L"macro_new_cancel", nullptr},
     .blockedBy = kMacroPopupBits},
    {.kind = PopupKind::RenameMacro,
     .bit = bit::RenameMacro,
     .popupClass = PopupClass::MacroMessage,
     .classKind = 1,
     .windowClass = kPopupWindowClass,
     .layout = kMacroMessageLayout,
     .answers = {L"macro_rename", nullptr},
     .cancels = {L"macro_rename_cancel", nullptr},
     .blockedBy = kMacroPopupBits},
    {.kind = PopupKind::DeleteMacro,
     .bit = bit::DeleteMacro,
     .popupClass = PopupClass::MacroMessage,
     .classKind = 2,
     .windowClass = kPopupWindowClass,
     .layout = kMacroMessageLayout,
     .answers = {L"macro_delete", nullptr},
     .cancels = {L"macro_delete_cancel", nullptr},
     .blockedBy = kMacroPopupBits},
    {.kind = PopupKind::SingleKey,
     .bit = bit::SingleKey,
     .popupClass = PopupClass::KeysMessage,
     .classKind = 0,
     .windowClass = L"KeysPopupWnd",
     .layout = kKeysMessageLayout,
     .answers = {L"km_singlekey", nullptr},
     .cancels = {L"km_singlekey_cancel", nullptr},
     .blockedBy = kMacroPopupBits | bit::SingleKey},
    {.kind = PopupKind::KeyPlayOption,
     .bit = bit::KeyPlayOption,
     .popupClass = PopupClass::MacroPlayOption,
     .classKind = 0,
     .windowClass = L"MacroPlayOptionWnd",
     .layout = kPlayOptionLayout,
     .answers = {L"km_macrokey", nullptr},
     .cancels = {L"km_macrokey_cancel", nullptr},
     .blockedBy = kMacroPopupBits | bit::SingleKey | kPlayOptionBits},
    {.kind = PopupKind::PartPlayOption,
     .bit = bit::PartPlayOption,
     .popupClass = PopupClass::MacroPlayOption,
     .classKind = 1,
     .windowClass = L"MacroPlayOptionWnd",
     .layout = kPlayOptionLayout,
     .answers = {L"parts_macrokey", nullptr},
     .cancels = {L"parts_macrokey_cancel", nullptr},
     .blockedBy = kMacroPopupBits | bit::SingleKey | kPlayOptionBits},
    {.kind = PopupKind::StepEdit,
     .bit = bit::StepEdit,
     .popupClass = PopupClass::KeysMessage,
     .classKind = 2,
     .windowClass = L"KeysPopupWnd",
     .layout = kKeysMessageLayout,
     .answers = {L"km_singlekey_edit", L"km_delaytime_edit"},
     .cancels = {L"km_singlekeyedit_cancel", L"km_delaytimeedit_cancel"},
     .blockedBy = kMacroPopupBits | bit::StepEdit},
    {.kind = PopupKind::SaveProfile,
     .bit = bit::SaveProfile,
     .popupClass = PopupClass::Confirmation,
     .classKind = 4,
     .windowClass = kPopupWindowClass,
     .layout = kConfirmationLayout,
     .label = L"applynewsettinglabel",
     .answers = {L"save_profile_setting", nullptr},
     .cancels = {L"save_profile_setting_cancel", nullptr},
     .blockedBy = kConfirmationBits},
    {.kind = PopupKind::ResetProfile,
     .bit = bit::ResetProfile,
     .popupClass = PopupClass::Confirmation,
     .classKind = 5,
     .windowClass = kPopupWindowClass,
     .layout = kConfirmationLayout,
     .label = L"resetallsettinglabel",
     .answers = {L"reset_profile_default", nullptr},
     .cancels = {L"reset_profile_default_cancel", nullptr},
     .blockedBy = kConfirmationBits},
    {.kind = PopupKind::ExitProgram,
     .bit = bit::ExitProgram,
     .popupClass = PopupClass::Confirmation,
     .classKind = 2,
     .windowClass = kPopupWindowClass,
     .layout = kConfirmationLayout,
     .label = L"exitprogramlabel",
     .answers = {L"exit_program", nullptr},
     .cancels = {L"exit_program_cancel", nullptr},
     .blockedBy = kConfirmationBits},
    {.kind = PopupKind::KeyboardNotDetected,
     .bit = bit::KeyboardNotDetected,
     .popupClass = PopupClass::Confirmation,
     .classKind = 3,
     .windowClass = kPopupWindowClass,
     .layout = kConfirmationLayout,
     .label = L"keyboardnotdetectedlabel",
     .answers = {L"keyboard_not_detected", nullptr},
     .cancels = {L"keyboard_not_detected_cancel", nullptr},
     .blockedBy = bit::KeyboardNotDetected},
    // It edits and saves as it goes: closing it is its only answer.
    {.kind = PopupKind::AutoProfiles,
     .bit = bit::AutoProfiles,
     .popupClass = PopupClass::AutoProfiles,
     .classKind = 0,
     .windowClass = kPopupWindowClass,
     .layout = kAutoProfilesLayout,
     .cancels = {L"autoprofiles_close", nullptr},
     .blockedBy = bit::AutoProfiles},
    {.kind = PopupKind::TypeText,
     .bit = bit::TypeText,
     .popupClass = PopupClass::MacroMessage,
     .classKind = 3,
     .windowClass = kPopupWindowClass,
     .layout = kMacroMessageLayout,
     .answers = {L"macro_type_text", nullptr},
     .cancels = {L"macro_type_text_cancel", nullptr},
     .blockedBy = kMacroPopupBits | bit::TypeText},
    // Asked before closing with changes that are not on the keyboard; discard is its second answer.
    {.kind = PopupKind::UnsavedChanges,
     .bit = bit::UnsavedChanges,
     .popupClass = PopupClass::UnsavedQuestion,
     .classKind = 0,
     .windowClass = kPopupWindowClass,
     .layout = kUnsavedQuestionLayout,
     .answers = {L"unsaved_save", L"unsaved_discard"},
     .cancels = {L"unsaved_cancel", nullptr},
     .blockedBy = kConfirmationBits | bit::UnsavedChanges | bit::KeyboardWrite},
    // Closed by the program when the write ends; it has no answer.
    {.kind = PopupKind::KeyboardWrite,
     .bit = bit::KeyboardWrite,
     .popupClass = PopupClass::WriteProgress,
     .classKind = 0,
     .windowClass = kPopupWindowClass,
     .layout = kWriteProgressLayout,
     .blockedBy = bit::KeyboardWrite},
};

// FactsOf finds a kind's row by its number.
constexpr bool RowsInKindOrder() {
    // Checked at compile time by the static_assert below: a row out of place would make FactsOf
    // return another kind's facts. A new kind needs its row at the same position as in the enum.
    for (size_t i = 0; i < std::size(kPopups); ++i) {
        if (static_cast<size_t>(kPopups[i].kind) != i) return false;
    }
    return true;
}
static_assert(RowsInKindOrder());

// The mask tells open kinds apart by their bits alone: each kind has one bit
// of its own, and is among the kinds that keep it from opening.
constexpr bool EachKindHasABitOfItsOwn() {
    uint32_t seen = 0;
    for (const PopupFacts& facts : kPopups) {
        const bool single = facts.bit != 0 && (facts.bit & (facts.bit - 1)) == 0;
        if (!single || (seen & facts.bit) != 0 || (facts.blockedBy & facts.bit) == 0) return false;
        seen |= facts.bit;
    }
    return true;
}
static_assert(EachKindHasABitOfItsOwn());

// The lengths are compared first, because type need not end with a zero and a mere prefix must not
// match: "macro_new" is not "macro_new_cancel". A null name, the filler for kinds with fewer
// names, matches nothing.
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

// Confirmation with 4 finds SaveProfile; KeysMessage with 1 finds nothing, as its rows carry 0 and
// 2.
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

// AutoProfiles has no answers, only a cancel, so this is false for it whatever the type.
bool IsOkAnswer(const PopupFacts& facts, std::wstring_view type) {
    return AnyEquals(facts.answers, type);
}

bool IsProgramPopupClass(std::wstring_view windowClass) {
    // The context menu has no row in the table, so its class is tested apart.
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
