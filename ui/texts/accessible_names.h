// What a screen reader calls the program's controls whose words are drawn
// into the skin's pictures (the controls themselves hold no text).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace corvane {

// The name of the control (by its layout name) in the language (0..6);
// empty for a control the pictures name nothing for.
std::wstring AccessibleNameOfControl(std::wstring_view control, uint8_t language);

// The words for a key's function of this kind (0 default .. 5 disabled) in
// the language.
std::wstring KeyFunctionWords(uint8_t kind, uint8_t language);

}  // namespace corvane
