// The names of the window's controls that several screens look up, in one
// place, and the typed look-up they go through: a control is found by its
// name and its kind together, or not at all.
#pragma once

#include <string_view>

#include "corvane_kit/button.h"
#include "corvane_kit/combo.h"
#include "corvane_kit/container.h"
#include "corvane_kit/control.h"
#include "corvane_kit/edit.h"
#include "corvane_kit/paint_manager.h"

namespace corvane {

namespace names {
// The macros of the current profile, in slot order.
inline constexpr const wchar_t* MacroName = L"macronamecombo";
// The page buttons above the tabs, and the tabs they choose between.
inline constexpr const wchar_t* KeysTabButton = L"keysmanagebtn";
inline constexpr const wchar_t* MacrosTabButton = L"macromanagebtn";
inline constexpr const wchar_t* SupportTabButton = L"techsupportbtn";
inline constexpr const wchar_t* Tabs = L"Tabs";
// The language of the window's texts.
inline constexpr const wchar_t* LanguageCombo = L"selectlanguagecmb";
// The window's own buttons: hide to the tray, quit, and the anchor of the
// notices about the whole keyboard.
inline constexpr const wchar_t* CloseButton = L"closebtn";
inline constexpr const wchar_t* QuitButton = L"quitbtn";
inline constexpr const wchar_t* MasterResetButton = L"masterresetbtn";
// Ends a recording; the one control that acts while a macro is recorded.
inline constexpr const wchar_t* RecordStopButton = L"mr_stop_btn";
}  // namespace names

// The name each kind of control answers to when asked for its interface.
template <typename Control>
inline constexpr const wchar_t* kInterfaceOf = nullptr;
template <>
inline constexpr const wchar_t* kInterfaceOf<CComboUI> = L"Combo";
template <>
inline constexpr const wchar_t* kInterfaceOf<COptionUI> = L"Option";
template <>
inline constexpr const wchar_t* kInterfaceOf<CButtonUI> = L"Button";
template <>
inline constexpr const wchar_t* kInterfaceOf<CEditUI> = L"Edit";
template <>
inline constexpr const wchar_t* kInterfaceOf<CTabLayoutUI> = L"TabLayout";

// The control as a Control; null when it is none or of another kind.
template <typename Control>
Control* As(CControlUI* control) {
    static_assert(kInterfaceOf<Control> != nullptr, "a kind of control without an interface name");
    return control != nullptr ? static_cast<Control*>(control->GetInterface(kInterfaceOf<Control>)) : nullptr;
}

// The control called name if it is a Control; null when there is none or it
// is of another kind.
template <typename Control>
Control* FindAs(const CPaintManagerUI& kit, std::wstring_view name) {
    return As<Control>(kit.FindControl(name));
}

}  // namespace corvane
