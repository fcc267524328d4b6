// The names of the window's controls that several screens look up, in one
// place, and the typed look-up they go through: a control is found by its
// name and its kind together, or not at all.
#pragma once

#include <string_view>

#include "corvane_kit/control_kind.h"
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

// The control called name if it is a Control; null when there is none or it
// is of another kind.
template <typename Control>
Control* FindAs(const CPaintManagerUI& kit, std::wstring_view name) {
    return kit::ControlAs<Control>(kit.FindControl(name));
}

}  // namespace corvane
