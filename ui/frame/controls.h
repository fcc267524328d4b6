// The names of the window's controls that several screens look up, in one
// place, and the typed look-up they go through: a control is found by its
// name and its kind together, or not at all.
#pragma once

#include <string_view>

#include "corvane_kit/combo.h"
#include "corvane_kit/control.h"
#include "corvane_kit/paint_manager.h"

namespace corvane {

namespace names {
// The macros of the current profile, in slot order.
inline constexpr const wchar_t* MacroName = L"macronamecombo";

// The macro page's steps and delay settings, which the recorder and the
// playback use as well.
inline constexpr const wchar_t* MacroSteps = L"macroitemlist";
inline constexpr const wchar_t* IgnoreDelays = L"ignoredelayoption";
inline constexpr const wchar_t* InsertDefaultDelay = L"insertdelayoption";
inline constexpr const wchar_t* DefaultDelay = L"defaultdelaytimeedit";
// The information panel about the key (or part of the module) under the
// mouse: its text, its main icon, the macro icon and the arrow beside it.
inline constexpr const wchar_t* KeyInfoText = L"keyinfo_textlabel";
inline constexpr const wchar_t* KeyInfoIcon = L"keyinfo_iconlabel";
inline constexpr const wchar_t* KeyInfoMacroIcon = L"keyinfo1_iconlabel";
inline constexpr const wchar_t* KeyInfoArrow = L"keyinfo2_iconlabel";
}  // namespace names

// The name each kind of control answers to when asked for its interface.
template <typename Control>
inline constexpr const wchar_t* kInterfaceOf = nullptr;
template <>
inline constexpr const wchar_t* kInterfaceOf<CComboUI> = L"Combo";

// The control called name if it is a Control; null when there is none or it
// is of another kind.
template <typename Control>
Control* FindAs(const CPaintManagerUI& kit, std::wstring_view name) {
    static_assert(kInterfaceOf<Control> != nullptr, "a kind of control without an interface name");
    CControlUI* control = kit.FindControl(name);
    return control != nullptr ? static_cast<Control*>(control->GetInterface(kInterfaceOf<Control>)) : nullptr;
}

}  // namespace corvane
