// The items the window puts into its combos: the language combo and the
// three combos the window fills again after every change of language.
#pragma once

#include <array>
#include <cstdint>
#include <span>

namespace corvane {

// Drop-down height of every combo the window fills.
inline constexpr int kComboDropHeight = 600;
// Item hot text colour ("itemhottextcolor") of the filled combos.
inline constexpr const wchar_t* kComboItemHotTextColor = L"#FFFF3C3C";
// Font index (layout 162) of the language combo's items.
inline constexpr int kLanguageComboItemFont = 4;

// What one combo receives for one language.
struct ComboFill {
    const wchar_t* comboName;               // the control's name in the layouts
    std::span<const wchar_t* const> items;  // one list-label item per text, in item order
    const wchar_t* itemHotTextColor;        // nullptr: the layout's colour stays
    const wchar_t* tooltip;                 // nullptr: no tooltip is set
};

// "basiccommandcombo" (9 items), "additionalcommandcombo" (8) and
// "multimediakeycombo" (16), in the order they are filled. The two command
// combos also get the hot text colour and the language's "Please Select "
// text as tooltip.
std::array<ComboFill, 3> CombosFilledForLanguage(uint8_t language);

// The seven language names, in language index order.
std::span<const wchar_t* const> LanguageComboItems();

// The item the language combo selects for a stored language index: the last
// item for an index above the last language.
uint8_t LanguageComboSelection(uint32_t storedLanguage);

}  // namespace corvane
