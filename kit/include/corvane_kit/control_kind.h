#pragma once
// A control taken as the kind it is, through the interface name that kind
// answers to: a control of another kind (a layout whose control changed)
// gives null instead of an object of the wrong class.
#include "corvane_kit/button.h"
#include "corvane_kit/combo.h"
#include "corvane_kit/container.h"
#include "corvane_kit/edit.h"
#include "corvane_kit/label.h"
#include "corvane_kit/list.h"

namespace kit {

template <typename Control>
inline constexpr const wchar_t* kInterfaceNameOf = nullptr;
template <>
inline constexpr const wchar_t* kInterfaceNameOf<CLabelUI> = L"Label";
template <>
inline constexpr const wchar_t* kInterfaceNameOf<CButtonUI> = L"Button";
template <>
inline constexpr const wchar_t* kInterfaceNameOf<COptionUI> = L"Option";
template <>
inline constexpr const wchar_t* kInterfaceNameOf<CEditUI> = L"Edit";
template <>
inline constexpr const wchar_t* kInterfaceNameOf<CListUI> = L"List";
template <>
inline constexpr const wchar_t* kInterfaceNameOf<CComboUI> = L"Combo";
template <>
inline constexpr const wchar_t* kInterfaceNameOf<CTabLayoutUI> = L"TabLayout";

// control as a Control; null when control is null or of another kind.
template <typename Control>
Control* ControlAs(CControlUI* control) {
    static_assert(kInterfaceNameOf<Control> != nullptr, "a kind of control without an interface name");
    return control != nullptr ? static_cast<Control*>(control->GetInterface(kInterfaceNameOf<Control>))
                              : nullptr;
}

}  // namespace kit
